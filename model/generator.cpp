/*
 * Turns a vehicle template into vehicles on one start lane at a steady pace. antakten adds up time
 * and, each time erstellzeit has passed, draws a fresh random template when zufall is set, then
 * calls erzeugeFahrzeug, which builds the vehicle on startspur, hands it the route book and
 * appends it to fahrzeuge, so fahrzeuge must be set before the first release. setzeFahrzeugvorlage
 * fixes the template and clears zufall; ergaenzeFahrtenbuch grows the route book, which the
 * destructor frees while vehicles only hold its pointer. After anzahl releases the generator marks
 * itself fertig.
 */
#include "model/generator.h"

#include "model/fahrzeug.h"
#include "model/fehler.h"
#include "model/liste.h"
#include "model/meldungen.h"
#include "model/typen.h"
#include "model/uhr.h"
#include "model/zahlformat.h"
#include "model/zufall.h"

#include <cstdlib>
#include <iostream>

namespace {
constexpr double zehntel = 0.1;
constexpr double negativesZehntel = -0.1;

// Ranges of one random template per Fahrzeugtyp: speed in km/h, acceleration and
// braking in 0.1 m/s^2, length in 0.1 m (bikes, cars) or in m (lorries, buses).
struct Bereich {
    int min;
    int max;
};
struct Typbereiche {
    Bereich hoechstgeschwindigkeit;
    Bereich beschleunigung;
    Bereich verzoegerung;
    Bereich laenge;
    double laengenFaktor;
};
// Rows are indexed by typ - 1. For the row marked PKW, speed is drawn from 170..250 km/h,
// acceleration from 1.9..3.5 m/s², braking from -6.0..-7.5 m/s² and length from 2.5..5.0 m.
constexpr Typbereiche typbereiche[] = {
    {{200, 360}, {70, 93}, {70, 100}, {13, 25}, zehntel},  // BIKE
    {{170, 250}, {19, 35}, {60, 75}, {25, 50}, zehntel},   // PKW
    {{70, 90}, {13, 14}, {45, 55}, {6, 12}, 1.0},          // LKW
    {{80, 130}, {15, 16}, {45, 55}, {6, 10}, 1.0},         // BUS
};
constexpr Bereich farbton{0, 2};  // red, green or blue
constexpr Bereich helligkeit{150, 255};
// -1 is among the values drawn and gives an unlimited vehicle.
constexpr Bereich lebensdauerBereich{-1, 1000};
}  // namespace

Generator::Generator(Spur* startspur, int kennung)
{
    // initialisieren does not touch vorlage.farbe, so it gets its value here.
    vorlage.farbe = Vektor(0, 0, 0);
    initialisieren();
    this->startspur = startspur;
    this->kennung = kennung;
}

Generator::~Generator()
{
    delete[] fahrtenbuch;
}

// Only the constructor calls it, before any route book exists.
void Generator::initialisieren()
{
    anzahl = 0;
    erzeugt = 0;
    zeit = 0.0;
    kennung = 0;
    fertig = false;
    ruhend = false;
    zufall = true;
    vorlage.typ = PKW;
    vorlage.beschleunigung = 3.0;
    vorlage.verzoegerung = 7.5;
    vorlage.lebensdauer = -1;
    vorlage.laenge = 3.5;
    vorlage.hoechstgeschwindigkeit = 200.0;
    fahrtenbuch = nullptr;
    fahrtenbuchLaenge = 0;
}

void Generator::antakten(double dt)
{
    zeit += dt;
    // Example: erstellzeit 2 and dt 0.5 release on every fourth tick; with dt 0.75 the third tick
    // reaches 2.25 and the 0.25 beyond is lost.
    if (zeit < erstellzeit)
        return;
    // After anzahl releases, the next tick that reaches erstellzeit sets fertig; with anzahl 0 the
    // first such tick does.
    if (erzeugt < anzahl) {
        if (zufall)
            erzeugeZufallsvorlage();
        erzeugeFahrzeug();
        zeit = 0.0;  // the remainder beyond erstellzeit is dropped
        ++erzeugt;
    } else {
        fertig = true;
    }
}

void Generator::ausgeben()
{
    std::cout << *this;
}

void Generator::beenden()
{
    ruhend = true;  // nothing to do now or in any later tick
}

void Generator::exportieren(Csvdatei&)
{
}

void Generator::setzeFahrzeugvorlage(int typ, double beschleunigung, double verzoegerung,
                                     int lebensdauer, double laenge, Vektor farbe,
                                     double hoechstgeschwindigkeit)
{
    // Checked first, so a rejected call leaves the template and zufall unchanged.
    if (typ < BIKE || typ > BUS)
        throw new Fehler(Meldung::vorlageTyp);
    zufall = false;
    vorlage.typ = typ;
    vorlage.beschleunigung = beschleunigung;
    vorlage.verzoegerung = verzoegerung;
    vorlage.lebensdauer = lebensdauer;
    vorlage.laenge = laenge;
    vorlage.farbe = farbe;
    vorlage.hoechstgeschwindigkeit = hoechstgeschwindigkeit;
}

void Generator::ergaenzeFahrtenbuch(int richtung)
{
    int* neu = new int[fahrtenbuchLaenge + 1];
    for (int i = 0; i < fahrtenbuchLaenge; ++i)
        neu[i] = fahrtenbuch[i];
    neu[fahrtenbuchLaenge] = richtung;
    delete[] fahrtenbuch;
    fahrtenbuch = neu;
    ++fahrtenbuchLaenge;
}

int Generator::ermittleZufallszahl(int min, int max)
{
    Zufall::saeen(static_cast<unsigned>(Uhr::jetzt()));
    // min equal to max is rejected as well.
    if (min >= max)
        throw new Fehler(Meldung::zufallsbereich);
    // Wide enough that max - min + 1 cannot overflow.
    const long long spanne = static_cast<long long>(max) - min + 1;
    long long r;
    do
        r = min + std::rand() % spanne;
    while (r < min || r > max);
    return static_cast<int>(r);
}

void Generator::erzeugeZufallsvorlage()
{
    vorlage.typ = ermittleZufallszahl(BIKE, BUS);
    const Typbereiche& b = typbereiche[vorlage.typ - 1];
    vorlage.hoechstgeschwindigkeit =
        ermittleZufallszahl(b.hoechstgeschwindigkeit.min, b.hoechstgeschwindigkeit.max);
    vorlage.beschleunigung =
        ermittleZufallszahl(b.beschleunigung.min, b.beschleunigung.max) * zehntel;
    vorlage.verzoegerung =
        ermittleZufallszahl(b.verzoegerung.min, b.verzoegerung.max) * negativesZehntel;
    vorlage.laenge = ermittleZufallszahl(b.laenge.min, b.laenge.max) * b.laengenFaktor;

    // One channel is lit: ton 1 with hell 200 gives (0, 200, 0).
    const int ton = ermittleZufallszahl(farbton.min, farbton.max);
    const double hell = ermittleZufallszahl(helligkeit.min, helligkeit.max);
    vorlage.farbe = Vektor(ton == 0 ? hell : 0, ton == 1 ? hell : 0, ton == 2 ? hell : 0);

    vorlage.lebensdauer = ermittleZufallszahl(lebensdauerBereich.min, lebensdauerBereich.max);
}

void Generator::erzeugeFahrzeug()
{
    // Checked against the shared list before anything is allocated, so a failing release leaves
    // erzeugt and the list unchanged.
    if (fahrzeuge->anzahl >= maxFahrzeuge)
        throw new Fehler(Meldung::zuVieleFahrzeugeAnfang + Zahlformat::text(maxFahrzeuge) +
                         Meldung::zuVieleFahrzeugeEnde);
    // Every vehicle made here gets id 0.
    Fahrzeug* fahrzeug = new Fahrzeug(vorlage.typ, vorlage.laenge, vorlage.farbe,
                                      vorlage.beschleunigung, vorlage.verzoegerung,
                                      vorlage.hoechstgeschwindigkeit, startspur,
                                      static_cast<double>(vorlage.lebensdauer), 0);
    if (fahrtenbuch)
        fahrzeug->setzeFahrtenbuch(fahrtenbuch, fahrtenbuchLaenge);
    fahrzeuge->anhaengen(fahrzeug);
}

std::ostream& operator<<(std::ostream& aus, const Generator& generator)
{
    aus << "----------Generator----------\n"
        << "ID:                   " << Zahlformat::text(generator.id) << '\n'
        << "Erstellzeit:          " << Zahlformat::text(generator.erstellzeit) << '\n'
        << "noch erstllende Fzg:  " << Zahlformat::text(generator.anzahl - generator.erzeugt)
        << '\n';
    return aus;
}
