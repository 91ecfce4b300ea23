#pragma once

#include <string>

class LaufendesGitter;

// Where the benchmarks find their scenario files, and the grids they share:
// loading and warming up a grid takes far longer than measuring it, so each
// grid is loaded once per run and stays warm between the benchmark's calls.
class Szenarien {
public:
    static void setzeOrdner(const std::string& ordner);
    static void setzeEinschwingzeit(double sekunden);
    static std::string datei(const std::string& name);
    static double einschwingzeit();  // most simulated seconds of warm-up
    // The grid file name in steady state; loaded and warmed up at the first
    // call. Throws Fehler* when the file does not load.
    static LaufendesGitter& eingeschwungen(const std::string& name);
};
