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
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <unistd.h>

// An empty directory of the running test's own, the working directory while
// it lives (so it takes error.log and whatever the test writes); removed with
// everything in it afterwards, even where the test took its write right away.
class Arbeitsordner {
public:
    explicit Arbeitsordner(const std::string& art)
        : alt(std::filesystem::current_path()),
          ordner(std::filesystem::temp_directory_path() /
                 ("quendrova-" + art + "-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::remove_all(ordner);
        std::filesystem::create_directories(ordner);
        std::filesystem::current_path(ordner);
    }
    ~Arbeitsordner()
    {
        std::error_code egal;
        std::filesystem::current_path(alt, egal);
        std::filesystem::permissions(ordner, std::filesystem::perms::owner_all, egal);
        std::filesystem::remove_all(ordner, egal);
    }
    Arbeitsordner(const Arbeitsordner&) = delete;
    Arbeitsordner& operator=(const Arbeitsordner&) = delete;

    const std::filesystem::path alt;
    const std::filesystem::path ordner;
};

// The whole content of datei, "" when it cannot be read.
inline std::string liesDatei(const std::string& datei)
{
    std::ifstream ein(datei, std::ios::binary);
    std::ostringstream inhalt;
    inhalt << ein.rdbuf();
    return inhalt.str();
}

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
    Csvdatei csv(datei, {Meldung::fahrzeugDateiOeffnen, Meldung::fahrzeugDateiBelegt,
                         Meldung::fahrzeugDateiSchreiben, Meldung::fahrzeugDateiNichtWiederhergestellt});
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
