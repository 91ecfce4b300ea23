#pragma once

class Csvdatei;
class Simulationsobjekt;

// One node of a Liste ring; the sentinel carries no object.
struct Knoten {
    Simulationsobjekt* daten = nullptr;
    Knoten* naechster = nullptr;
    Knoten* vorheriger = nullptr;
    // The list's chain of the nodes its tick still visits (see Liste); null at its end.
    Knoten* naechsterAktiver = nullptr;

    void antakten(double dt);
    void exportieren(Csvdatei& datei);
};
