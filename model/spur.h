#pragma once

#include "model/fahrzeug.h"
#include "model/vektor.h"
#include "model/warteschlange.h"

#include <ostream>

// One straight lane. Lives in the controller's lane array; refers to its
// successors and queued vehicles but owns none of them. Every setter checks
// before it changes anything and throws Fehler*.
class Spur {
public:
    static constexpr int kapazitaet = 1000;  // vehicles per lane, the number in its message

    Spur(int kennung, double laenge, int hoechstgeschwindigkeit);

    void initialisieren();
    void setzePosition(Vektor position);
    void setzeNachfolgerId(int richtung, int id, double wahrscheinlichkeit);
    int gibNachfolgerId(int richtung) const;
    void setzeNachfolger(int richtung, Spur* nachfolger, double wahrscheinlichkeit);
    void setzeAbbiegerichtung(int richtung);
    Spur* gibNachfolger(int richtung) const;
    void fuegeFahrzeugHinzu(Fahrzeug* fahrzeug);
    // Only the front vehicle may leave; counts it in durchfahrten.
    void entferneFahrzeug(Fahrzeug* fahrzeug);
    Fahrzeug* gibVordermann(const Fahrzeug* fahrzeug) const;
    Fahrzeug* gibLetztesFahrzeug() const { return schlange.letztes(); }
    // Fetch-and-clear: typ 1..4 one counter, 0 all four summed.
    int holeDurchfahrten(int typ);
    // Vehicles queued, 0 to kapazitaet.
    int anzahl() const { return schlange.anzahl(); }
    // fahrzeuge()[0] is the front vehicle, fahrzeuge()[anzahl() - 1] the last.
    // Read only: vehicles join and leave through the lane, which keeps its cap.
    const Warteschlange& fahrzeuge() const { return schlange; }

    // The first 64 bytes hold what every vehicle step and the intersections'
    // tick read.
    int kennung;
    int hoechstgeschwindigkeit;  // km/h
    double laenge;               // m
    int endzustand;              // SACKGASSE, GRUEN, GELB, ROT
private:
    // The lane's own: only its joins and departures change it, under its cap.
    Warteschlange schlange;

public:
    int durchfahrten[4];   // departures since last fetched, index = typ - 1
    Spur* nachfolger[3];         // index = Abbiegerichtung - 1
    int nachfolgerId[3];
    double wahrscheinlichkeit[3];  // 0..1
    Vektor position;       // start point, scene units (0.1 m)
    int ausrichtung = 0;   // HOR or VER, written by the reader right after construction
    int richtung;          // drawing sign +1 / -1
    int abbiegerichtung;   // turn by which the lane is entered, 0 = none

private:
    // The scan for an object that is not in the slot its number names.
    Fahrzeug* gibVordermannNachId(const Fahrzeug* fahrzeug) const;
};

// Inline: every vehicle asks in every tick.
inline Fahrzeug* Spur::gibVordermann(const Fahrzeug* fahrzeug) const
{
    // A vehicle queued here is found by its slot number, without a search.
    Fahrzeug* vordermann;
    if (schlange.findeVordermann(fahrzeug, vordermann))
        return vordermann;
    // Any other object is looked up by its id, as a queued one would be.
    return gibVordermannNachId(fahrzeug);
}

// The nine-line lane dump.
std::ostream& operator<<(std::ostream& aus, const Spur& spur);
