#pragma once

#include <string>

class Simulationsobjekt;

// One node of a Liste ring; the sentinel carries no object.
struct Knoten {
    Simulationsobjekt* daten = nullptr;
    Knoten* naechster = nullptr;
    Knoten* vorheriger = nullptr;

    void antakten(double dt);
    void exportieren(const std::string& datei);
};
