/*
 * Moves one vehicle along a chain of lanes, one tick at a time. fahren weighs the braking distance
 * against the gap to the vehicle ahead and the distance to the lane end, then accelerates, holds
 * or brakes, each through fortbewegen. When the front passes the lane end and fahren chose to
 * drive through, wechsleSpur moves it onto the next lane and picks the following turn: from the
 * shared route book while it lasts, else by a weighted random draw. lebensdauer counts the changes
 * left; fertig is set at 0, when no next lane exists, or near the end of a dead end.
 */
#include "model/fahrzeug.h"

#include "model/csvdatei.h"
#include "model/fehler.h"
#include "model/meldungen.h"
#include "model/spur.h"
#include "model/typen.h"
#include "model/uhr.h"
#include "model/zahlformat.h"
#include "model/zufall.h"

#include <cstdlib>
#include <iostream>

namespace {
constexpr double kmhInMs = 0.2777777777777778;  // the double nearest 1/3.6; never divide by 3.6
constexpr double msInKmh = 3.6;
constexpr double mInKm = 0.001;
constexpr double unbegrenzt = -1;     // lebensdauer without a limit
constexpr double nichtsVoraus = -1;   // berechneAbstandVordermann: nothing limits the vehicle
constexpr double ueberlappungGrenze = -1;  // m of overlap that forces full braking
constexpr double sackgassenRest = 1;  // m before a dead end at which the vehicle finishes
constexpr int prozent = 100;
constexpr double minFaktor = 0.5;
constexpr double maxFaktor = 1.0;
constexpr double halbeKraft = 0.5;
constexpr double volleKraft = 1.0;
constexpr int nachBeschleunigen = -5;  // bremszaehler: the brake light stays off a while
}  // namespace

Fahrzeug::Fahrzeug(int typ, double laenge, Vektor farbe, double beschleunigung,
                   double verzoegerung, double hoechstgeschwindigkeit, Spur* startspur,
                   double lebensdauer, int id)
{
    // Runs first so that every field not set from the arguments has a value before wechsleSpur
    // reads the lane, route book and lebensdauer fields.
    initialisieren();
    this->id = id;
    this->typ = typ;
    this->laenge = laenge;
    this->farbe = farbe;
    this->beschleunigung = beschleunigung;
    this->verzoegerung = verzoegerung;
    this->hoechstgeschwindigkeit = hoechstgeschwindigkeit;
    // Entering the start lane below already uses up one lane change.
    this->lebensdauer = lebensdauer == unbegrenzt ? unbegrenzt : lebensdauer + 1;
    // A null startspur falls through to the still null naechsteSpur, so the vehicle is fertig at
    // once and on no lane.
    wechsleSpur(startspur);
}

void Fahrzeug::initialisieren()
{
    id = 0;
    fertig = false;
    ruhend = false;
    beschleunigung = 2.3;
    verzoegerung = -11.0;
    hoechstgeschwindigkeit = 250.0;
    geschwindigkeit = 0;
    kilometerstand = 0;
    alter = 0;
    position = 0;
    aktuelleSpur = nullptr;
    naechsteSpur = nullptr;
    richtung = 0;
    lebensdauer = unbegrenzt;
    fahrtenbuch = nullptr;
    fahrtenbuchLaenge = 0;
    fahrtenbuchIndex = 0;
    typ = PKW;
    farbe = Vektor(125, 125, 125);
    laenge = 4.5;
    bremszaehler = 0;
    platz = 0;
}

void Fahrzeug::antakten(double dt)
{
    fahren(dt);
}

// Every running vehicle, every tick: the helpers below are pulled in.
__attribute__((flatten)) void Fahrzeug::fahren(double dt)
{
    if (!aktuelleSpur)
        throw new Fehler(Meldung::keineSpur);
    alter += dt;

    const double sb = berechneBremsweg();
    const double abstand = berechneAbstandVordermann();
    const double spurlaenge = aktuelleSpur->laenge;
    const double rest = spurlaenge - position - laenge;

    // Strictly below -1, so nichtsVoraus never triggers it: the vehicle overlaps the one ahead by
    // more than 1 m and brakes fully, with no further test or lane change this tick.
    if (abstand < ueberlappungGrenze) {
        bremsen(dt, volleKraft);
        return;
    }

    const int zustand = aktuelleSpur->endzustand;
    double ziel;
    bool durchfahren;
    // The branches pick the distance to aim at and whether the lane end may be crossed; a gap
    // shorter than the way to the lane end wins over any light.
    if (rest > abstand && abstand != nichtsVoraus) {
        ziel = abstand;
        durchfahren = false;
    } else if (zustand == ROT && sb <= rest) {
        ziel = rest;
        durchfahren = false;
    } else if (zustand == SACKGASSE || zustand == GRUEN) {
        ziel = abstand;
        durchfahren = true;
    } else if ((zustand == GELB || zustand == ROT) && sb > rest) {
        ziel = abstand;  // too close to stop: drive through
        durchfahren = true;
    } else {
        ziel = rest;
        durchfahren = false;
    }
    if (ziel == nichtsVoraus)
        ziel = 3 * sb + 10;  // free road: three braking distances and 10 m

    // Braking starts once the braking distance plus 0.5 m reaches half the target. Example: 36
    // km/h is 10 m/s; with verzoegerung -10 the braking distance is 5 m, so a 20 m target gives
    // 0.275 and the vehicle may speed up, while 10 m gives 0.55 and it brakes with that factor.
    const double q = (sb + 0.5) / ziel;
    if (q >= minFaktor) {
        bremsen(dt, q);
    } else {
        // Three separate tests: one tick may accelerate past the limit and brake back.
        const double grenze = aktuelleSpur->hoechstgeschwindigkeit;
        if (grenze > geschwindigkeit)
            beschleunigen(dt);
        if (grenze < geschwindigkeit)
            bremsen(dt, halbeKraft);
        if (grenze == geschwindigkeit)
            halteGeschwindigkeit(dt);
    }

    if (aktuelleSpur->endzustand == SACKGASSE &&
        spurlaenge - position - laenge < sackgassenRest)
        fertig = true;

    const double r = spurlaenge - position - laenge;
    if (r <= 0 && durchfahren && aktuelleSpur->endzustand != SACKGASSE) {
        wechsleSpur(nullptr);
        // wechsleSpur set position 0; for example a 4 m vehicle at position 97 on a 100 m lane has
        // r = -1 and starts the new lane at 1 m.
        position = -r;  // the front's overshoot carries over to the new lane
    }
}

double Fahrzeug::berechneBremsweg() const
{
    // Relies on verzoegerung being negative.
    const double v = geschwindigkeit * kmhInMs;
    // v²/(2·|a|) in m. Example: 72 km/h is 20 m/s; with verzoegerung -10 this gives 400/20 = 20 m.
    return -(v * v) / (2 * verzoegerung);
}

double Fahrzeug::berechneAbstandVordermann() const
{
    if (!aktuelleSpur)
        return nichtsVoraus;
    if (const Fahrzeug* vordermann = aktuelleSpur->gibVordermann(this))
        return vordermann->position - position - laenge;
    if (!naechsteSpur)
        return nichtsVoraus;
    const double spurlaenge = aktuelleSpur->laenge;
    if (const Fahrzeug* letztes = naechsteSpur->gibLetztesFahrzeug())
        return spurlaenge - position + letztes->position - laenge;
    if (naechsteSpur->endzustand == GELB || naechsteSpur->endzustand == ROT)
        return naechsteSpur->laenge + spurlaenge - position - laenge;
    return nichtsVoraus;
}

void Fahrzeug::fortbewegen(double ds)
{
    position += ds;
    kilometerstand += ds * mInKm;
}

void Fahrzeug::beschleunigen(double dt)
{
    const double v = geschwindigkeit;
    // m/s² times s gives m/s, times 3.6 km/h: 2.3 m/s² over 0.1 s adds 0.828 km/h.
    const double neu = v + dt * beschleunigung * msInKmh;
    double ds;
    if (neu >= hoechstgeschwindigkeit) {
        geschwindigkeit = hoechstgeschwindigkeit;
        ds = hoechstgeschwindigkeit * dt * kmhInMs;
    } else {
        geschwindigkeit = neu;
        ds = 0.5 * beschleunigung * dt * dt + v * dt * kmhInMs;
    }
    fortbewegen(ds);
    // bremsen counts up from here, so the counter turns positive only in the sixth braking tick in
    // a row.
    bremszaehler = nachBeschleunigen;
}

void Fahrzeug::halteGeschwindigkeit(double dt)
{
    fortbewegen(dt * geschwindigkeit * kmhInMs);
    bremszaehler = 0;
}

void Fahrzeug::bremsen(double dt, double faktor)
{
    if (!(faktor >= minFaktor && faktor <= maxFaktor))
        return;
    const double v = geschwindigkeit;
    const double neu = v + dt * verzoegerung * faktor * msInKmh;
    double ds;
    // A speed that would drop below zero stops the vehicle where it is, with no movement this
    // tick.
    if (neu <= 0) {
        geschwindigkeit = 0;
        ds = 0;
    } else {
        geschwindigkeit = neu;
        ds = 0.5 * faktor * verzoegerung * dt * dt + v * dt * kmhInMs;
    }
    fortbewegen(ds);
    ++bremszaehler;
}

void Fahrzeug::wechsleSpur(Spur* neueSpur)
{
    Zufall::saeen(static_cast<unsigned>(Uhr::jetzt()));

    if (aktuelleSpur) {
        aktuelleSpur->entferneFahrzeug(this);
        aktuelleSpur = nullptr;
    }
    if (lebensdauer == 0) {
        richtung = MITTE;
        fertig = true;
        return;
    }
    aktuelleSpur = neueSpur ? neueSpur : naechsteSpur;
    if (!aktuelleSpur) {
        fertig = true;
        return;
    }

    // Dead ends keep 0 %; other fractions are truncated, so 0.255 becomes 25.
    int p[3] = {0, 0, 0};
    if (aktuelleSpur->endzustand != SACKGASSE)
        for (int i = 0; i < 3; ++i)
            p[i] = static_cast<int>(aktuelleSpur->wahrscheinlichkeit[i] * prozent);

    // A lane whose turns all round down to 0 % offers nothing to draw from;
    // it is driven like a dead end instead of drawing for ever.
    const bool nichtsZuZiehen = p[0] < 1 && p[0] + p[1] < 1 && p[0] + p[1] + p[2] < 1;
    // Joined at position 0 with no next lane and lebensdauer 0, so the next call to wechsleSpur
    // ends the vehicle.
    if (aktuelleSpur->endzustand == SACKGASSE || nichtsZuZiehen) {
        naechsteSpur = nullptr;
        richtung = MITTE;
        aktuelleSpur->fuegeFahrzeugHinzu(this);
        lebensdauer = 0;
        position = 0;
        return;
    }

    // Route book entries are consumed in order across changes; an entry outside LINKS..RECHTS or
    // for a turn with 0 % is skipped and the next one read.
    int d = 0;
    while (fahrtenbuchLaenge != 0 && d == 0) {
        // Once exhausted, the book is switched off for this vehicle, and this change and every
        // later one draw at random.
        if (fahrtenbuchIndex >= fahrtenbuchLaenge) {
            fahrtenbuchLaenge = 0;
            break;
        }
        const int eintrag = fahrtenbuch[fahrtenbuchIndex++];
        if (eintrag >= LINKS && eintrag <= RECHTS && p[eintrag - 1] != 0)
            d = eintrag;
    }
    if (fahrtenbuchLaenge == 0) {
        // Draws above p1 + p2 + p3 are repeated; some draw succeeds, see above.
        while (d == 0) {
            // r runs 1..100. With p = {20, 50, 30}, 1..20 gives LINKS, 21..70 MITTE and 71..100
            // RECHTS; when the sum is below 100, higher draws are repeated.
            const int r = std::rand() % prozent + 1;
            if (r <= p[0])
                d = LINKS;
            else if (r <= p[0] + p[1])
                d = MITTE;
            else if (r <= p[0] + p[1] + p[2])
                d = RECHTS;
        }
    }

    naechsteSpur = aktuelleSpur->gibNachfolger(d);
    richtung = d;
    // Unlimited vehicles keep -1; others lose one change, so 3 becomes 2.
    if (lebensdauer != unbegrenzt)
        lebensdauer -= 1;
    aktuelleSpur->fuegeFahrzeugHinzu(this);
    position = 0;
}

void Fahrzeug::setzeFahrtenbuch(const int* eintraege, int anzahl)
{
    if (anzahl != 0 && !eintraege)
        throw new Fehler(Meldung::fahrtenbuchUngueltig);
    fahrtenbuch = eintraege;
    fahrtenbuchLaenge = anzahl;
}

void Fahrzeug::beenden()
{
    if (aktuelleSpur) {
        aktuelleSpur->entferneFahrzeug(this);
        aktuelleSpur = nullptr;
    }
    // Off its lane, every later call does nothing.
    ruhend = true;
}

void Fahrzeug::exportieren(Csvdatei& csv)
{
    csv.zeile({Zahlformat::text(id), Zahlformat::text(typ), Zahlformat::text(alter),
               Zahlformat::text(kilometerstand)});
}

void Fahrzeug::ausgeben()
{
    std::ostream& aus = std::cout;
    aus << "----------Fahrzeug----------\n"
        << "ID:                   " << Zahlformat::text(id) << '\n'
        << "Beschleunigung:       " << Zahlformat::text(beschleunigung) << " m/s^2\n"
        << "Bremsen:              " << Zahlformat::text(verzoegerung) << " m/s^2\n"
        << "max. Geschwindigkeit: " << Zahlformat::text(hoechstgeschwindigkeit) << " km/h\n"
        << "Typ:                  " << Zahlformat::text(typ)
        << " ( 1 = Motorrad | 2 = Pkw | 3 = Lkw | 4 = Bus )\n"
        << "Farbe:                " << farbe << '\n'
        << "Laenge:               " << Zahlformat::text(laenge) << " m\n"
        << '\n'
        << "akt. Geschwindigkeit: " << Zahlformat::text(geschwindigkeit) << " km/h\n"
        << "Kilometerstand:       " << Zahlformat::text(kilometerstand) << " km\n"
        << "akt. Position:        " << Zahlformat::text(position) << " m auf Spur ??\n"
        << "akt. Bremsweg:        " << Zahlformat::text(berechneBremsweg())
        << " m bis auf 0 km/h\n";
    if (aktuelleSpur) {
        aus << "Abstand. Vordermann:  " << Zahlformat::text(berechneAbstandVordermann()) << " m\n"
            << "Abstand. Kreuzung:    "
            << Zahlformat::text(aktuelleSpur->laenge - position - laenge) << " m\n";
    }
    aus << "Lebensdauer:          " << Zahlformat::text(lebensdauer) << '\n' << "aktuelle Spur:\n";
    if (aktuelleSpur)
        aus << *aktuelleSpur << '\n';
    else
        aus << "leer\n";
    aus << "naechste Spur:\n";
    if (naechsteSpur)
        aus << *naechsteSpur << '\n';
    else
        aus << "leer\n";
}
