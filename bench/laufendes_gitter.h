#pragma once

#include "scenario/verkehrsraum.h"

#include <string>

// A loaded grid scenario that the benchmarks tick. The wall clock that the
// model reads for its random draws is replaced by the simulated time, as if
// the program ran at speed factor 1 (one second of the clock per ten ticks of
// 0.1 s): the run is reproducible, and vehicles that choose within the same
// second choose alike exactly as often as in the program.
class LaufendesGitter {
public:
    // Throws Fehler* when the file does not load.
    explicit LaufendesGitter(const std::string& datei);
    ~LaufendesGitter();
    LaufendesGitter(const LaufendesGitter&) = delete;
    LaufendesGitter& operator=(const LaufendesGitter&) = delete;

    void takt();
    // Ticks in windows of ten simulated minutes until the mean count of running
    // vehicles of a window differs by less than 2 % from the one before, or
    // hoechstens seconds of simulated time have passed. Returns the ticks run.
    long einschwingen(double hoechstens);
    // Ticks until at least ziel vehicles run or hoechstens seconds have passed.
    long fuellen(int ziel, double hoechstens);

    int laufende() const;   // walks the vehicle list
    int fertige() const;    // finished vehicles still in the list
    int erzeugte() const;   // everything the generators released so far
    int spuren() const { return raum.anzahlSpuren; }

    Verkehrsraum raum;

private:
    void alsUhrSetzen();
};
