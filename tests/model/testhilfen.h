#pragma once

#include "model/csvdatei.h"
#include "model/fehler.h"
#include "model/liste.h"
#include "model/meldungen.h"
#include "model/simulationsobjekt.h"
#include "model/uhr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

// Runs aufruf and returns the message it threw, "" when it threw nothing.
inline std::string meldungVon(const std::function<void()>& aufruf)
{
    try {
        aufruf();
    } catch (Fehler* fehler) {
        std::string text = fehler->gibMeldung();
        delete fehler;
        return text;
    }
    return "";
}

// Appends the rows of objekt alone to datei, opened and closed as an export
// does. Throws Fehler*.
inline void exportiereAllein(Simulationsobjekt& objekt, const std::string& datei)
{
    Csvdatei csv(datei, Meldung::fahrzeugDateiOeffnen, Meldung::fahrzeugDateiSchreiben);
    objekt.exportieren(csv);
    csv.schliessen();
}

// Deletes the objects a test appended; the list frees only its nodes.
inline void loescheObjekte(Liste& liste)
{
    for (Knoten* k = liste.kopf->naechster; k != liste.kopf; k = k->naechster)
        delete k->daten;
}

// A wall clock the test sets by hand; every reseed of rand() reads it.
class FesteUhr {
public:
    FesteUhr(std::time_t start = 1700000000) { stellen(start); Uhr::setzeQuelle(lesen); }
    ~FesteUhr() { Uhr::setzeQuelle(nullptr); }
    FesteUhr(const FesteUhr&) = delete;
    FesteUhr& operator=(const FesteUhr&) = delete;

    static void stellen(std::time_t neu) { sekunden() = neu; }

    // A second whose first draw rand() % 100 + 1 gives wunsch.
    static std::time_t sekundeMitZug(int wunsch)
    {
        for (std::time_t t = 1700000000;; ++t) {
            std::srand(static_cast<unsigned>(t));
            if (std::rand() % 100 + 1 == wunsch)
                return t;
        }
    }

private:
    static std::time_t& sekunden()
    {
        static std::time_t wert = 0;
        return wert;
    }
    static std::time_t lesen() { return sekunden(); }
};
