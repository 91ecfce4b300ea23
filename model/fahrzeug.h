#pragma once

#include "model/simulationsobjekt.h"
#include "model/vektor.h"

class Spur;

// One autonomous vehicle. Created by a generator on its start lane; belongs to
// the vehicle list. Shares its generator's route book, never owns it.
class Fahrzeug : public Simulationsobjekt {
public:
    // Enters startspur at once (lebensdauer other than -1 is stored + 1,
    // since entering the start lane counts). Throws Fehler*.
    Fahrzeug(int typ, double laenge, Vektor farbe, double beschleunigung, double verzoegerung,
             double hoechstgeschwindigkeit, Spur* startspur, double lebensdauer, int id);

    void initialisieren();

    void antakten(double dt) override;
    void ausgeben() override;
    void beenden() override;
    void exportieren(Csvdatei& datei) override;

    void fahren(double dt);
    double berechneBremsweg() const;
    double berechneAbstandVordermann() const;
    void beschleunigen(double dt);
    void halteGeschwindigkeit(double dt);
    // Does nothing for faktor outside 0.5..1.0.
    void bremsen(double dt, double faktor);
    // nullptr drives on to naechsteSpur.
    void wechsleSpur(Spur* neueSpur);
    void setzeFahrtenbuch(const int* eintraege, int anzahl);

    // Fields in the order one step reads them, so that a tick touches only
    // the first 128 bytes; the rest serves lane changes, the export and the view.
    double position;                // m from lane start to the rear
    double geschwindigkeit;         // km/h
    Spur* aktuelleSpur;
    double laenge;                  // m
    double verzoegerung;            // m/s^2, negative
    Spur* naechsteSpur;
    double alter;                   // s of simulated time driven
    double kilometerstand;          // km
    double beschleunigung;          // m/s^2
    double hoechstgeschwindigkeit;  // km/h, caps acceleration only
    int bremszaehler;               // > 0 while the brake light shows; -5 after accelerating
    unsigned platz;                 // slot number in aktuelleSpur's queue, set when it joins
    int richtung;                   // Abbiegerichtung towards naechsteSpur
    int typ;                        // Fahrzeugtyp
    double lebensdauer;             // lane changes left, -1 = unlimited
    const int* fahrtenbuch;         // the generator's array, shared
    int fahrtenbuchLaenge;          // 0 once used up
    int fahrtenbuchIndex;
    Vektor farbe;                   // 0..255

private:
    // The one step all three movements share: position and kilometerstand.
    void fortbewegen(double ds);
};
