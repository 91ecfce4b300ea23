#pragma once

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
    // Appends the object's CSV rows to the file that the whole export holds
    // open; throws Fehler*.
    virtual void exportieren(Csvdatei& datei) = 0;

    int id = 0;          // serial number given by Liste::anhaengen
    int kennung = 0;     // id from the scenario file (generators, intersections)
    bool fertig = false;
    // Set by a finished object whose beenden() has nothing left to do in any
    // later tick; the list then stops visiting it. Nothing sets fertig back
    // once a list has dropped the object.
    bool ruhend = false;
};
