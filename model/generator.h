#pragma once

#include "model/simulationsobjekt.h"
#include "model/vektor.h"

#include <ostream>

class Liste;
class Spur;

// Releases anzahl vehicles onto startspur, one every erstellzeit seconds.
// Owns its route book; every vehicle it makes shares that array.
class Generator : public Simulationsobjekt {
public:
    // Vehicles of one run, all generators together: the list keeps every
    // vehicle to the end of the run (about 220 bytes each), so this bounds a
    // run's memory; far more than any network sends in hours. The number in its message.
    static constexpr int maxFahrzeuge = 3000000;

    Generator(Spur* startspur, int kennung);
    ~Generator() override;
    Generator(const Generator&) = delete;
    Generator& operator=(const Generator&) = delete;

    void initialisieren();

    void antakten(double dt) override;
    void ausgeben() override;
    void beenden() override;
    void exportieren(Csvdatei& datei) override;

    // Fixed template; ends the random mode. Throws Fehler* for typ outside 1..4.
    void setzeFahrzeugvorlage(int typ, double beschleunigung, double verzoegerung,
                              int lebensdauer, double laenge, Vektor farbe,
                              double hoechstgeschwindigkeit);
    void ergaenzeFahrtenbuch(int richtung);
    // Reseeds rand() from the clock at every call. Throws Fehler* for min >= max.
    int ermittleZufallszahl(int min, int max);
    void erzeugeZufallsvorlage();
    // Throws Fehler* once the vehicle list holds maxFahrzeuge, before anything changes.
    void erzeugeFahrzeug();

    struct Vorlage {
        int typ;
        double beschleunigung;          // m/s^2
        double verzoegerung;            // m/s^2, negative
        int lebensdauer;                // lane changes, -1 = unlimited
        double laenge;                  // m
        Vektor farbe;                   // 0..255
        double hoechstgeschwindigkeit;  // km/h
    };

    int anzahl;           // vehicles to release
    int erzeugt;          // released so far
    Spur* startspur;
    Liste* fahrzeuge = nullptr;  // the controller's vehicle list, borrowed
    bool zufall;          // a fresh random template before every vehicle
    double erstellzeit = 0.0;  // s between two vehicles
    double zeit;          // s since the last vehicle
    Vorlage vorlage;
    int* fahrtenbuch;     // owned
    int fahrtenbuchLaenge;
};

// The four-line generator dump.
std::ostream& operator<<(std::ostream& aus, const Generator& generator);
