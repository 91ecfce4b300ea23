#pragma once

#include <string>

class Csvdatei;

// Common base of Fahrzeug, Generator and Kreuzung; they live in a Liste.
class Simulationsobjekt {
public:
    // Virtual so that a given-up scenario can be released through its lists.
    virtual ~Simulationsobjekt() = default;

    virtual void antakten(double dt) = 0;
    virtual void ausgeben() = 0;
    // Called in every tick instead of antakten once fertig is set.
    virtual void beenden() = 0;
    // Appends the object's CSV rows to datei (8-bit path), opened and closed
    // for them alone; throws Fehler*.
    virtual void exportieren(const std::string& datei) = 0;
    // Appends the rows to a file that a whole export holds open; throws
    // Fehler*. An object that writes only through its path gets that: what
    // the open file has buffered goes out first, so its rows still follow.
    virtual void schreibeZeilen(Csvdatei& datei);

    int id = 0;          // serial number given by Liste::anhaengen
    int kennung = 0;     // id from the scenario file (generators, intersections)
    bool fertig = false;
    // Set by a finished object whose beenden() has nothing left to do in any
    // later tick; the list then stops visiting it. Nothing sets fertig back
    // once a list has dropped the object.
    bool ruhend = false;
};
