#include "model/fahrzeug.h"
#include "model/meldungen.h"
#include "model/spur.h"
#include "model/typen.h"
#include "tests/model/testhilfen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double dt = 0.1;

// Vehicles made here keep the defaults of the class: 2.3 m/s^2, -11 m/s^2,
// 250 km/h, 4.5 m long.
class FahrzeugTest : public ::testing::Test {
protected:
    FesteUhr uhr;
    std::vector<std::unique_ptr<Spur>> spuren;
    std::vector<std::unique_ptr<Fahrzeug>> fahrzeuge;

    Spur* spur(double laenge = 100, int grenze = 50)
    {
        spuren.push_back(std::make_unique<Spur>(static_cast<int>(spuren.size()) + 1, laenge, grenze));
        return spuren.back().get();
    }
    // a -> b straight on, always.
    static void geradeaus(Spur* a, Spur* b) { a->setzeNachfolger(MITTE, b, 1.0); }

    Fahrzeug* fahrzeug(Spur* start, double lebensdauer = -1)
    {
        const int id = static_cast<int>(fahrzeuge.size()) + 1;
        fahrzeuge.push_back(std::make_unique<Fahrzeug>(PKW, 4.5, Vektor(125, 125, 125), 2.3,
                                                       -11.0, 250.0, start, lebensdauer, id));
        return fahrzeuge.back().get();
    }
};

TEST_F(FahrzeugTest, KonstruktionReihtAufDerStartspurEin)
{
    Spur* a = spur();
    Spur* b = spur();
    geradeaus(a, b);
    Fahrzeug f(BUS, 12.0, Vektor(1, 2, 3), 1.5, -4.5, 90.0, a, -1, 17);
    EXPECT_EQ(f.id, 17);
    EXPECT_EQ(f.typ, BUS);
    EXPECT_EQ(f.laenge, 12.0);
    EXPECT_EQ(f.farbe.y, 2.0);
    EXPECT_EQ(f.beschleunigung, 1.5);
    EXPECT_EQ(f.verzoegerung, -4.5);
    EXPECT_EQ(f.hoechstgeschwindigkeit, 90.0);
    EXPECT_EQ(f.geschwindigkeit, 0.0);
    EXPECT_EQ(f.position, 0.0);
    EXPECT_EQ(f.bremszaehler, 0);
    EXPECT_FALSE(f.fertig);
    EXPECT_EQ(f.aktuelleSpur, a);
    EXPECT_EQ(f.naechsteSpur, b);
    EXPECT_EQ(f.richtung, MITTE);
    EXPECT_EQ(a->anzahl(), 1);
    EXPECT_EQ(a->fahrzeuge()[0], &f);
    EXPECT_EQ(f.fahrtenbuch, nullptr);
    EXPECT_EQ(f.fahrtenbuchLaenge, 0);
}

TEST_F(FahrzeugTest, LebensdauerZaehltDieStartspurMit)
{
    // Entering the start lane counts: the argument is stored + 1 and falls by one at once.
    const struct {
        double argument;
        double danach;
    } faelle[] = {{-1, -1}, {0, 0}, {1, 1}, {5, 5}, {-2, -1}, {-3, -3}};
    for (const auto& fall : faelle) {
        Spur* a = spur();
        geradeaus(a, spur());
        EXPECT_EQ(fahrzeug(a, fall.argument)->lebensdauer, fall.danach) << fall.argument;
    }
}

TEST_F(FahrzeugTest, VolleStartspurLehntAb)
{
    Spur* a = spur();
    for (int i = 0; i < Spur::kapazitaet; ++i)
        fahrzeug(a);
    EXPECT_EQ(meldungVon([&] { fahrzeug(a); }),
              "Auf einer Spur befinden sich mehr als 1000 Fahrzeuge.");
    EXPECT_EQ(a->anzahl(), Spur::kapazitaet);
}

TEST_F(FahrzeugTest, Bremsweg)
{
    Fahrzeug* f = fahrzeug(spur());
    EXPECT_EQ(f->berechneBremsweg(), 0.0);
    f->geschwindigkeit = 36;  // 10 m/s
    EXPECT_NEAR(f->berechneBremsweg(), 100.0 / 22.0, 1e-12);
    f->verzoegerung = -5;
    EXPECT_NEAR(f->berechneBremsweg(), 10.0, 1e-12);
}

TEST_F(FahrzeugTest, AbstandVordermann)
{
    // a (100 m) -> b (80 m) -> c; the rear vehicle on a is 4.5 m long at position 20.
    Spur* a = spur(100);
    Spur* b = spur(80);
    geradeaus(a, b);
    geradeaus(b, spur());
    Fahrzeug* vorne = fahrzeug(a);
    Fahrzeug* hinten = fahrzeug(a);
    vorne->position = 40;
    hinten->position = 20;
    EXPECT_DOUBLE_EQ(hinten->berechneAbstandVordermann(), 15.5);

    // Nothing ahead on a green successor.
    EXPECT_EQ(vorne->berechneAbstandVordermann(), -1);
    // The successor shows a light that is not green: its end.
    b->endzustand = GELB;
    EXPECT_DOUBLE_EQ(vorne->berechneAbstandVordermann(), 80 + 100 - 40 - 4.5);
    b->endzustand = ROT;
    EXPECT_DOUBLE_EQ(vorne->berechneAbstandVordermann(), 80 + 100 - 40 - 4.5);
    // The last vehicle on the successor comes first, whatever the light.
    Fahrzeug* weiter = fahrzeug(b);
    weiter->position = 7;
    EXPECT_DOUBLE_EQ(vorne->berechneAbstandVordermann(), 100 - 40 + 7 - 4.5);

    // A vehicle with no successor sees nothing.
    Spur* sackgasse = spur();
    EXPECT_EQ(fahrzeug(sackgasse)->berechneAbstandVordermann(), -1);
}

TEST_F(FahrzeugTest, BremsenNurMitFaktorVonHalbBisEins)
{
    const struct {
        double faktor;
        bool wirkt;
    } faelle[] = {{0.49, false}, {0.5, true}, {0.75, true}, {1.0, true}, {1.01, false}, {3.0, false}};
    for (const auto& fall : faelle) {
        Fahrzeug* f = fahrzeug(spur());
        f->geschwindigkeit = 72;  // 20 m/s
        f->position = 10;
        f->bremszaehler = 2;
        f->bremsen(dt, fall.faktor);
        if (fall.wirkt) {
            EXPECT_DOUBLE_EQ(f->geschwindigkeit, 72 - 0.1 * 11 * fall.faktor * 3.6) << fall.faktor;
            const double ds = -0.5 * fall.faktor * 11 * 0.01 + 2.0;
            EXPECT_NEAR(f->position, 10 + ds, 1e-12) << fall.faktor;
            EXPECT_NEAR(f->kilometerstand, ds * 0.001, 1e-15) << fall.faktor;
            EXPECT_EQ(f->bremszaehler, 3);
        } else {
            EXPECT_EQ(f->geschwindigkeit, 72) << fall.faktor;
            EXPECT_EQ(f->position, 10) << fall.faktor;
            EXPECT_EQ(f->kilometerstand, 0) << fall.faktor;
            EXPECT_EQ(f->bremszaehler, 2) << fall.faktor;
        }
    }
}

TEST_F(FahrzeugTest, BremsenBisZumStillstand)
{
    Fahrzeug* f = fahrzeug(spur());
    f->geschwindigkeit = 1.0;
    f->position = 5;
    f->bremsen(dt, 1.0);
    EXPECT_EQ(f->geschwindigkeit, 0);
    EXPECT_EQ(f->position, 5);
    EXPECT_EQ(f->bremszaehler, 1);
    // A standing vehicle still counts its braking steps.
    f->bremsen(dt, 1.0);
    EXPECT_EQ(f->bremszaehler, 2);
    EXPECT_EQ(f->position, 5);
}

TEST_F(FahrzeugTest, BeschleunigenBisZurEigenenHoechstgeschwindigkeit)
{
    Fahrzeug* f = fahrzeug(spur());
    f->hoechstgeschwindigkeit = 100;
    f->geschwindigkeit = 99.5;
    f->beschleunigen(dt);
    // The whole tick is driven at top speed.
    EXPECT_EQ(f->geschwindigkeit, 100);
    EXPECT_NEAR(f->position, 100 * 0.1 / 3.6, 1e-12);
    EXPECT_EQ(f->bremszaehler, -5);

    f->halteGeschwindigkeit(dt);
    EXPECT_NEAR(f->position, 2 * 100 * 0.1 / 3.6, 1e-12);
    EXPECT_NEAR(f->kilometerstand, 2 * 100 * 0.1 / 3.6 / 1000, 1e-15);
    EXPECT_EQ(f->bremszaehler, 0);
}

TEST_F(FahrzeugTest, AnfahrenAusDemStand)
{
    Spur* a = spur();
    geradeaus(a, spur());
    Fahrzeug* f = fahrzeug(a);
    f->antakten(dt);
    EXPECT_DOUBLE_EQ(f->geschwindigkeit, 0.828);
    EXPECT_DOUBLE_EQ(f->position, 0.0115);
    EXPECT_DOUBLE_EQ(f->alter, 0.1);
    EXPECT_EQ(f->bremszaehler, -5);
}

TEST_F(FahrzeugTest, UeberDieGrenzeBeschleunigenUndImSelbenTaktBremsen)
{
    Spur* a = spur(1000, 50);
    geradeaus(a, spur());
    Fahrzeug* f = fahrzeug(a);
    f->geschwindigkeit = 49.5;
    f->fahren(dt);
    // +0.828 km/h to 50.328, then -1.98 km/h at half strength, both moving the vehicle.
    EXPECT_NEAR(f->geschwindigkeit, 48.348, 1e-9);
    EXPECT_NEAR(f->position, 1.3865 + 1.3705, 1e-9);
    EXPECT_NEAR(f->kilometerstand, 0.0027570, 1e-12);
    EXPECT_EQ(f->bremszaehler, -4);
}

TEST_F(FahrzeugTest, GrenzeGenauErreichtHaeltImSelbenTakt)
{
    // 0.5 s at 2.5 m/s^2 is +4.5 km/h: from 45.5 exactly onto the limit of 50.
    Spur* a = spur(1000, 50);
    geradeaus(a, spur());
    Fahrzeug* f = fahrzeug(a);
    f->beschleunigung = 2.5;
    f->geschwindigkeit = 45.5;
    f->fahren(0.5);
    ASSERT_EQ(f->geschwindigkeit, 50.0);
    EXPECT_EQ(f->bremszaehler, 0);
    EXPECT_NEAR(f->position, 0.3125 + 45.5 * 0.5 / 3.6 + 50 * 0.5 / 3.6, 1e-9);
}

TEST_F(FahrzeugTest, UeberlappungBremstVollUndEndetDenTakt)
{
    // Overlap: abstand -1 means "nothing ahead", below -1 brakes hard.
    const struct {
        double abstand;
        bool vollbremsung;
    } faelle[] = {{-1.0, false}, {-1.5, true}};
    for (const auto& fall : faelle) {
        Spur* a = spur(100);
        geradeaus(a, spur());
        Fahrzeug* vorne = fahrzeug(a);
        Fahrzeug* hinten = fahrzeug(a);
        vorne->position = 50;
        hinten->position = 50 - 4.5 - fall.abstand;
        hinten->geschwindigkeit = 36;
        hinten->fahren(dt);
        EXPECT_DOUBLE_EQ(hinten->alter, 0.1);
        if (fall.vollbremsung) {
            EXPECT_DOUBLE_EQ(hinten->geschwindigkeit, 36 - 0.1 * 11 * 3.6);
            EXPECT_EQ(hinten->bremszaehler, 1);
        } else {
            EXPECT_DOUBLE_EQ(hinten->geschwindigkeit, 36.828);
            EXPECT_EQ(hinten->bremszaehler, -5);
        }
    }
}

TEST_F(FahrzeugTest, HindernisNaeherAlsBremswegStehtStill)
{
    // q above 1: bremsen refuses the factor, so the vehicle neither moves nor slows.
    Spur* a = spur(100);
    geradeaus(a, spur());
    Fahrzeug* vorne = fahrzeug(a);
    Fahrzeug* hinten = fahrzeug(a);
    vorne->position = 50;
    hinten->position = 50 - 4.5 - 3.0;  // 3 m gap, sb 4.5 m at 36 km/h
    hinten->geschwindigkeit = 36;
    hinten->bremszaehler = 1;
    hinten->fahren(dt);
    EXPECT_EQ(hinten->geschwindigkeit, 36);
    EXPECT_EQ(hinten->position, 50 - 4.5 - 3.0);
    EXPECT_EQ(hinten->bremszaehler, 1);
    EXPECT_DOUBLE_EQ(hinten->alter, 0.1);
}

TEST_F(FahrzeugTest, QGenauEinHalbBremstMitHalberKraft)
{
    // Vehicle ahead at 9 m; standing follower: sb 0, q = 0.5 / 1 when the gap is 1 m.
    Spur* a = spur(100);
    geradeaus(a, spur());
    Fahrzeug* vorne = fahrzeug(a);
    Fahrzeug* hinten = fahrzeug(a);
    vorne->position = 50;
    hinten->position = 50 - 4.5 - 1.0;
    hinten->fahren(dt);
    EXPECT_EQ(hinten->bremszaehler, 1);
    EXPECT_EQ(hinten->geschwindigkeit, 0);
}

TEST_F(FahrzeugTest, SackgasseBeendetVorDemEnde)
{
    // 36 km/h on a 100-m dead end: one tick drives about 1.01 m.
    const struct {
        double position;
        bool fertig;
    } faelle[] = {{93.0, false}, {94.0, true}, {99.0, true}};
    for (const auto& fall : faelle) {
        Spur* a = spur(100);
        Fahrzeug* f = fahrzeug(a);
        f->position = fall.position;
        f->geschwindigkeit = 36;
        f->fahren(dt);
        EXPECT_EQ(f->fertig, fall.fertig) << fall.position;
        // Never a lane change at a dead end.
        EXPECT_EQ(f->aktuelleSpur, a);
        EXPECT_EQ(a->anzahl(), 1);
        EXPECT_GT(f->position, fall.position);
    }
}

TEST_F(FahrzeugTest, UeberhangTraegtAufDieNaechsteSpur)
{
    // At 36 km/h, holding the lane's limit, one tick is 1 m: front 0.5 m past the end.
    Spur* a = spur(100, 36);
    Spur* b = spur(60);
    geradeaus(a, b);
    Fahrzeug* f = fahrzeug(a);
    f->geschwindigkeit = 36;
    f->position = 95;
    f->fahren(dt);
    EXPECT_EQ(f->aktuelleSpur, b);
    EXPECT_NEAR(f->position, 0.5, 1e-9);
    EXPECT_EQ(a->anzahl(), 0);
    EXPECT_EQ(b->fahrzeuge()[0], f);
    EXPECT_EQ(a->holeDurchfahrten(PKW), 1);
    EXPECT_EQ(f->bremszaehler, 0);
    EXPECT_NEAR(f->kilometerstand, 0.001, 1e-12);
}

TEST_F(FahrzeugTest, LichtAmSpurende)
{
    // 36 km/h gives sb = 4.55 m; the front is `rest` m before the end of a 100-m lane.
    const struct {
        int licht;
        double rest;
        double v;
        bool bewegt;
        bool wechselt;
    } faelle[] = {
        {ROT, 0.0, 0, false, false},     // stands at the line: q infinite
        {ROT, 5.0, 36, false, false},    // target is the line, q > 1: stuck
        {GELB, 5.0, 36, false, false},
        {ROT, 20.0, 36, true, false},    // drives on towards the line
        {GELB, 0.5, 36, true, true},     // too late to stop: drives through
        {ROT, 0.5, 36, true, true},
        {GRUEN, 0.5, 36, true, true},
        {ROT, -0.5, 0, true, true},      // already over the line: goes on
    };
    for (const auto& fall : faelle) {
        Spur* a = spur(100, 50);
        Spur* b = spur();
        geradeaus(a, b);
        a->endzustand = fall.licht;
        Fahrzeug* f = fahrzeug(a);
        const double start = 100 - 4.5 - fall.rest;
        f->position = start;
        f->geschwindigkeit = fall.v;
        f->fahren(dt);
        const std::string fallText = std::to_string(fall.licht) + "/" + std::to_string(fall.rest);
        EXPECT_EQ(f->aktuelleSpur, fall.wechselt ? b : a) << fallText;
        if (!fall.wechselt)
            EXPECT_EQ(f->position != start, fall.bewegt) << fallText;
        else
            EXPECT_GT(f->kilometerstand, 0) << fallText;
    }
}

TEST_F(FahrzeugTest, VordermannHinterDemSpurendeZaehltNichtVorDerAmpel)
{
    // The vehicle ahead is 20 m into the next lane; the red line 10 m ahead is the target.
    const struct {
        int licht;
        double rest;
        bool haelt;
    } faelle[] = {{ROT, 0.0, true}, {GELB, 0.0, true}, {GRUEN, 0.0, false}};
    for (const auto& fall : faelle) {
        Spur* a = spur(100, 50);
        Spur* b = spur();
        geradeaus(a, b);
        geradeaus(b, spur());
        a->endzustand = fall.licht;
        Fahrzeug* weiter = fahrzeug(b);
        weiter->position = 20;
        Fahrzeug* f = fahrzeug(a);
        f->position = 100 - 4.5 - fall.rest;
        f->fahren(dt);
        EXPECT_EQ(f->position == 100 - 4.5 - fall.rest, fall.haelt) << fall.licht;
        EXPECT_EQ(f->geschwindigkeit == 0, fall.haelt) << fall.licht;
    }
}

TEST_F(FahrzeugTest, RotHaeltAuchWennDieFrontDasEndeErreicht)
{
    // The line is the target: the front may touch the end without changing lane.
    Spur* a = spur(100, 50);
    geradeaus(a, spur());
    a->endzustand = ROT;
    Fahrzeug* f = fahrzeug(a);
    f->position = 100 - 4.5 - 0.01;
    f->geschwindigkeit = 0.5;  // sb far below the 1 cm left; q below 0.5 once ziel is rest
    for (int i = 0; i < 50; ++i)
        f->fahren(dt);
    EXPECT_EQ(f->aktuelleSpur, a);
}

TEST_F(FahrzeugTest, OhneSpurFehlerUndNichtsAendertSich)
{
    Fahrzeug* f = fahrzeug(nullptr);
    EXPECT_TRUE(f->fertig);
    EXPECT_EQ(meldungVon([&] { f->fahren(dt); }), Meldung::keineSpur);
    EXPECT_EQ(f->alter, 0);
    EXPECT_EQ(meldungVon([&] { f->antakten(dt); }), Meldung::keineSpur);
}

TEST_F(FahrzeugTest, EintrittInSackgasse)
{
    Spur* a = spur();
    Spur* sackgasse = spur();
    geradeaus(a, sackgasse);
    Fahrzeug* f = fahrzeug(a, 7);
    f->position = 50;
    f->wechsleSpur(nullptr);
    EXPECT_EQ(f->aktuelleSpur, sackgasse);
    EXPECT_EQ(f->naechsteSpur, nullptr);
    EXPECT_EQ(f->richtung, MITTE);
    EXPECT_EQ(f->lebensdauer, 0);
    EXPECT_EQ(f->position, 0);
    EXPECT_FALSE(f->fertig);
    EXPECT_EQ(sackgasse->fahrzeuge()[0], f);
}

// A lane with a light but nothing to draw from is driven as a dead end.
TEST_F(FahrzeugTest, SpurOhneZiehbareRichtungWieSackgasse)
{
    const struct {
        const char* name;
        double p;         // each turn's probability
        bool nachfolger;  // linked, or only a light set by an intersection
        int licht;
    } faelle[] = {
        {"unter 1 %", 0.009, true, GRUEN},
        {"null", 0.0, true, GRUEN},
        {"ohne Nachfolger, rot", 0.0, false, ROT},
        {"unter 1 %, gelb", 0.005, true, GELB},
    };
    for (const auto& fall : faelle) {
        Spur* a = spur(100);
        Spur* b = spur(50);
        Spur* c = spur();
        geradeaus(a, b);
        if (fall.nachfolger)
            for (int r = LINKS; r <= RECHTS; ++r)
                b->setzeNachfolger(r, c, fall.p);
        b->endzustand = fall.licht;
        Fahrzeug* f = fahrzeug(a, 10);
        const int buch[] = {LINKS, MITTE};
        f->setzeFahrtenbuch(buch, 2);
        f->wechsleSpur(nullptr);
        EXPECT_EQ(f->aktuelleSpur, b) << fall.name;
        EXPECT_EQ(f->naechsteSpur, nullptr) << fall.name;
        EXPECT_EQ(f->richtung, MITTE) << fall.name;
        EXPECT_EQ(f->lebensdauer, 0) << fall.name;
        EXPECT_EQ(f->fahrtenbuchIndex, 0) << fall.name;

        // It waits at a light that is not green and finishes at the end once it may pass.
        for (int i = 0; i < 2000 && !f->fertig; ++i)
            f->antakten(dt);
        if (fall.licht != GRUEN) {
            EXPECT_FALSE(f->fertig) << fall.name;
            EXPECT_LE(f->position + f->laenge, b->laenge) << fall.name;
            b->endzustand = GRUEN;
            for (int i = 0; i < 2000 && !f->fertig; ++i)
                f->antakten(dt);
        }
        ASSERT_TRUE(f->fertig) << fall.name;
        EXPECT_EQ(f->aktuelleSpur, nullptr) << fall.name;
        EXPECT_EQ(b->anzahl(), 0) << fall.name;
        EXPECT_EQ(c->anzahl(), 0) << fall.name;
    }
}

TEST_F(FahrzeugTest, LebensdauerBegrenztDieSpurwechsel)
{
    // A ring a -> b -> a: lebensdauer n drives the start lane and n more.
    for (int n : {0, 1, 2, 5}) {
        Spur* a = spur();
        Spur* b = spur();
        geradeaus(a, b);
        geradeaus(b, a);
        Fahrzeug* f = fahrzeug(a, n);
        int spuren = 1;
        while (!f->fertig && spuren < 100) {
            f->wechsleSpur(nullptr);
            if (f->aktuelleSpur)
                ++spuren;
        }
        EXPECT_EQ(spuren, n + 1) << n;
        EXPECT_EQ(f->aktuelleSpur, nullptr);
        EXPECT_EQ(f->richtung, MITTE);
        EXPECT_EQ(a->anzahl() + b->anzahl(), 0);
    }
    Spur* a = spur();
    Spur* b = spur();
    geradeaus(a, b);
    geradeaus(b, a);
    Fahrzeug* ewig = fahrzeug(a, -1);
    for (int i = 0; i < 3000; ++i)
        ewig->wechsleSpur(nullptr);
    EXPECT_FALSE(ewig->fertig);
    EXPECT_EQ(ewig->lebensdauer, -1);
}

TEST_F(FahrzeugTest, WechselOhneNaechsteSpurBeendet)
{
    Fahrzeug* f = fahrzeug(spur());
    f->lebensdauer = 3;
    f->wechsleSpur(nullptr);
    EXPECT_TRUE(f->fertig);
    EXPECT_EQ(f->aktuelleSpur, nullptr);
}

TEST_F(FahrzeugTest, FehlendeRichtungMeldetDieSpur)
{
    // A probability without a linked successor: the chosen turn has no lane.
    Spur* a = spur();
    Spur* b = spur();
    geradeaus(a, b);
    b->endzustand = GRUEN;
    b->wahrscheinlichkeit[0] = 1.0;
    Fahrzeug* f = fahrzeug(a);
    EXPECT_EQ(meldungVon([&] { f->wechsleSpur(nullptr); }), Meldung::spurExistiertNicht);
    EXPECT_EQ(a->anzahl(), 0);
    EXPECT_EQ(b->anzahl(), 0);
}

TEST_F(FahrzeugTest, NurDasVordersteFahrzeugWechselt)
{
    Spur* a = spur();
    geradeaus(a, spur());
    fahrzeug(a);
    Fahrzeug* hinten = fahrzeug(a);
    EXPECT_EQ(meldungVon([&] { hinten->wechsleSpur(nullptr); }), Meldung::fahrzeugNichtAufSpur);
    EXPECT_EQ(hinten->aktuelleSpur, a);
    EXPECT_EQ(a->anzahl(), 2);
}

// Lane x with the given probabilities and a successor for every non-zero one;
// vehicle f comes from the start lane s and is its front vehicle.
class Verzweigung : public FahrzeugTest {
protected:
    Spur* s = nullptr;
    Spur* ziel[3] = {};

    Spur* kreuzung(double pl, double pm, double pr)
    {
        Spur* x = spur();
        const double p[3] = {pl, pm, pr};
        for (int r = LINKS; r <= RECHTS; ++r) {
            ziel[r - 1] = spur();
            geradeaus(ziel[r - 1], spur());
            if (p[r - 1] > 0)
                x->setzeNachfolger(r, ziel[r - 1], p[r - 1]);
        }
        return x;
    }
    Fahrzeug* vorKreuzung(Spur* x)
    {
        s = spur();
        geradeaus(s, x);
        return fahrzeug(s);
    }
    int richtungBei(Spur* x, int zug)
    {
        FesteUhr::stellen(FesteUhr::sekundeMitZug(zug));
        Fahrzeug* f = vorKreuzung(x);
        f->wechsleSpur(nullptr);
        return f->richtung;
    }
};

TEST_F(Verzweigung, GewichteterZug)
{
    // Whole per cent, cut towards zero: 0.29 * 100 lies just below 29.
    const struct {
        double pl, pm, pr;
        int zug;
        int richtung;
    } faelle[] = {
        {0.5, 0.3, 0.2, 1, LINKS},    {0.5, 0.3, 0.2, 50, LINKS},
        {0.5, 0.3, 0.2, 51, MITTE},   {0.5, 0.3, 0.2, 80, MITTE},
        {0.5, 0.3, 0.2, 81, RECHTS},  {0.5, 0.3, 0.2, 100, RECHTS},
        {0.29, 0.71, 0, 28, LINKS},   {0.29, 0.71, 0, 29, MITTE},
        {0.8, 0.5, 0, 80, LINKS},     {0.8, 0.5, 0, 81, MITTE},
        {0.8, 0.5, 0, 100, MITTE},    {0, 0.005, 0.3, 2, RECHTS},
    };
    for (const auto& fall : faelle) {
        Spur* x = kreuzung(fall.pl, fall.pm, fall.pr);
        EXPECT_EQ(richtungBei(x, fall.zug), fall.richtung)
            << fall.pl << "/" << fall.pm << "/" << fall.pr << " bei " << fall.zug;
    }
}

TEST_F(Verzweigung, ZuegeUeberDerSummeWerdenWiederholt)
{
    // Only 10 % in all: the first draw of 50 is repeated until one falls within 1..10.
    Spur* x = kreuzung(0.0, 0.0, 0.1);
    EXPECT_EQ(richtungBei(x, 50), RECHTS);
}

TEST_F(Verzweigung, GleicheSekundeGleicheWahl)
{
    FesteUhr::stellen(1700000123);
    int erste = 0;
    for (int i = 0; i < 20; ++i) {
        Spur* x = kreuzung(0.34, 0.33, 0.33);
        Fahrzeug* f = vorKreuzung(x);
        f->wechsleSpur(nullptr);
        if (i == 0)
            erste = f->richtung;
        EXPECT_EQ(f->richtung, erste);
    }
}

TEST_F(Verzweigung, NaechsteSpurIstDerGewaehlteNachfolger)
{
    Spur* x = kreuzung(0.5, 0.3, 0.2);
    FesteUhr::stellen(FesteUhr::sekundeMitZug(90));
    Fahrzeug* f = vorKreuzung(x);
    f->wechsleSpur(nullptr);
    EXPECT_EQ(f->aktuelleSpur, x);
    EXPECT_EQ(f->naechsteSpur, ziel[2]);
    EXPECT_EQ(x->fahrzeuge()[0], f);
}

TEST_F(Verzweigung, FahrtenbuchVorDemZug)
{
    // Book RECHTS, LINKS: 30/0/70 then 50/50/0 follow it, the third lane draws.
    Spur* x = kreuzung(0.3, 0, 0.7);
    Spur* y = spur();
    Spur* y1 = spur();
    Spur* y2 = spur();
    ziel[2]->nachfolger[1] = nullptr;
    ziel[2]->setzeNachfolger(MITTE, y, 1.0);
    y->setzeNachfolger(LINKS, y1, 0.5);
    y->setzeNachfolger(MITTE, y2, 0.5);
    geradeaus(y1, spur());
    FesteUhr::stellen(FesteUhr::sekundeMitZug(1));  // a draw would choose LINKS at x

    Fahrzeug* f = vorKreuzung(x);
    const int buch[] = {RECHTS, LINKS};
    f->setzeFahrtenbuch(buch, 2);
    f->wechsleSpur(nullptr);
    EXPECT_EQ(f->richtung, RECHTS);
    EXPECT_EQ(f->naechsteSpur, ziel[2]);
    f->wechsleSpur(nullptr);  // onto ziel[2], 100 % straight on
    // LINKS is passed over there, which uses the book up, and MITTE is drawn.
    EXPECT_EQ(f->richtung, MITTE);
    EXPECT_EQ(f->fahrtenbuchIndex, 2);
    EXPECT_EQ(f->fahrtenbuchLaenge, 0);
    f->wechsleSpur(nullptr);  // onto y: drawn
    EXPECT_EQ(f->richtung, LINKS);
    EXPECT_EQ(f->naechsteSpur, y1);
}

TEST_F(Verzweigung, FahrtenbuchAnDerZweitenSpurGenutzt)
{
    // Book RECHTS, LINKS at 30/0/70 and then at 50/50/0.
    Spur* x = kreuzung(0.3, 0, 0.7);
    Spur* y = spur();
    Spur* y1 = spur();
    ziel[2]->nachfolger[1] = nullptr;
    ziel[2]->wahrscheinlichkeit[1] = 0;
    ziel[2]->setzeNachfolger(LINKS, y, 0.5);
    ziel[2]->setzeNachfolger(MITTE, y1, 0.5);
    geradeaus(y, spur());
    FesteUhr::stellen(FesteUhr::sekundeMitZug(60));  // a draw would choose MITTE twice

    Fahrzeug* f = vorKreuzung(x);
    const int buch[] = {RECHTS, LINKS};
    f->setzeFahrtenbuch(buch, 2);
    f->wechsleSpur(nullptr);
    EXPECT_EQ(f->richtung, RECHTS);
    f->wechsleSpur(nullptr);
    EXPECT_EQ(f->richtung, LINKS);
    EXPECT_EQ(f->naechsteSpur, y);
    EXPECT_EQ(f->fahrtenbuchLaenge, 2);
    f->wechsleSpur(nullptr);  // onto y, book used up: drawn
    EXPECT_EQ(f->fahrtenbuchLaenge, 0);
    EXPECT_EQ(f->richtung, MITTE);
    EXPECT_EQ(buch[0], RECHTS);  // the shared array is read, never written
}

TEST_F(Verzweigung, FahrtenbuchEintraegeOhneChanceWerdenUebergangen)
{
    // LINKS and RECHTS at 0/100/0: both passed over, the book is used up, MITTE is drawn.
    const struct {
        std::vector<int> buch;
        int richtung;
        int index;
        int laenge;
    } faelle[] = {
        {{LINKS, RECHTS}, MITTE, 2, 0},
        {{LINKS, MITTE, RECHTS}, MITTE, 2, 3},
        {{0, 4, -7, MITTE}, MITTE, 4, 4},  // values that are no turn are passed over too
    };
    for (const auto& fall : faelle) {
        Spur* x = kreuzung(0, 1.0, 0);
        Fahrzeug* f = vorKreuzung(x);
        f->setzeFahrtenbuch(fall.buch.data(), static_cast<int>(fall.buch.size()));
        f->wechsleSpur(nullptr);
        EXPECT_EQ(f->richtung, fall.richtung);
        EXPECT_EQ(f->fahrtenbuchIndex, fall.index);
        EXPECT_EQ(f->fahrtenbuchLaenge, fall.laenge);
    }
}

TEST_F(FahrzeugTest, FahrtenbuchSetzen)
{
    Fahrzeug* f = fahrzeug(spur());
    const int buch[] = {LINKS, RECHTS};
    f->setzeFahrtenbuch(buch, 2);
    EXPECT_EQ(f->fahrtenbuch, buch);
    EXPECT_EQ(f->fahrtenbuchLaenge, 2);
    f->fahrtenbuchIndex = 1;

    EXPECT_EQ(meldungVon([&] { f->setzeFahrtenbuch(nullptr, 3); }), Meldung::fahrtenbuchUngueltig);
    EXPECT_EQ(f->fahrtenbuch, buch);
    EXPECT_EQ(f->fahrtenbuchLaenge, 2);

    f->setzeFahrtenbuch(nullptr, 0);
    EXPECT_EQ(f->fahrtenbuch, nullptr);
    EXPECT_EQ(f->fahrtenbuchLaenge, 0);
    EXPECT_EQ(f->fahrtenbuchIndex, 1);
}

TEST_F(FahrzeugTest, BeendenVerlaesstDieSpurEinmal)
{
    Spur* a = spur();
    Fahrzeug* f = fahrzeug(a);
    f->beenden();
    EXPECT_EQ(f->aktuelleSpur, nullptr);
    EXPECT_EQ(a->anzahl(), 0);
    EXPECT_EQ(a->holeDurchfahrten(PKW), 1);
    f->beenden();
    EXPECT_EQ(a->holeDurchfahrten(0), 0);
}

class FahrzeugDatei : public FahrzeugTest {
protected:
    Arbeitsordner arbeit{"fahrzeug"};
};

TEST_F(FahrzeugDatei, ZeileWirdAngehaengt)
{
    Fahrzeug* f = fahrzeug(nullptr);
    f->id = 3;
    f->alter = 61.5;
    f->kilometerstand = 0.85;
    {
        std::ofstream vorher("fahrzeuge.csv");
        vorher << "kopf\n";
    }
    exportiereAllein(*f, "fahrzeuge.csv");
    Fahrzeug* g = fahrzeug(nullptr);
    g->id = 4;
    g->typ = BIKE;
    g->alter = 1234567.8;
    g->kilometerstand = 0;
    exportiereAllein(*g, "fahrzeuge.csv");
    f->alter = 1.0 / 3.0;
    f->kilometerstand = 12.3456789;
    exportiereAllein(*f, "fahrzeuge.csv");
    EXPECT_EQ(liesDatei("fahrzeuge.csv"),
              "kopf\n"
              "\"3\";\"2\";\"61.5\";\"0.85\"\n"
              "\"4\";\"1\";\"1.23457e+06\";\"0\"\n"
              "\"3\";\"2\";\"0.333333\";\"12.3457\"\n");
}

std::string ausgabeVon(Fahrzeug& f)
{
    std::ostringstream puffer;
    std::streambuf* alt = std::cout.rdbuf(puffer.rdbuf());
    f.ausgeben();
    std::cout.rdbuf(alt);
    return puffer.str();
}

TEST_F(FahrzeugTest, AusgabeAufDerSpur)
{
    Spur* a = spur(100, 50);
    Spur* b = spur(80, 30);
    geradeaus(a, b);
    Fahrzeug* f = fahrzeug(a, 3);
    f->geschwindigkeit = 36;
    f->position = 20;
    f->kilometerstand = 1.5;
    std::ostringstream spurA, spurB;
    spurA << *a;
    spurB << *b;
    EXPECT_EQ(ausgabeVon(*f),
              "----------Fahrzeug----------\n"
              "ID:                   1\n"
              "Beschleunigung:       2.3 m/s^2\n"
              "Bremsen:              -11 m/s^2\n"
              "max. Geschwindigkeit: 250 km/h\n"
              "Typ:                  2 ( 1 = Motorrad | 2 = Pkw | 3 = Lkw | 4 = Bus )\n"
              "Farbe:                (125, 125, 125)\n"
              "Laenge:               4.5 m\n"
              "\n"
              "akt. Geschwindigkeit: 36 km/h\n"
              "Kilometerstand:       1.5 km\n"
              "akt. Position:        20 m auf Spur ??\n"
              "akt. Bremsweg:        4.54545 m bis auf 0 km/h\n"
              "Abstand. Vordermann:  -1 m\n"
              "Abstand. Kreuzung:    75.5 m\n"
              "Lebensdauer:          3\n"
              "aktuelle Spur:\n" +
                  spurA.str() + "\nnaechste Spur:\n" + spurB.str() + "\n");
}

TEST_F(FahrzeugTest, AusgabeOhneSpur)
{
    Fahrzeug* f = fahrzeug(nullptr);
    const std::string text = ausgabeVon(*f);
    EXPECT_EQ(text.find("Abstand."), std::string::npos);
    const std::string ende = "Lebensdauer:          -1\naktuelle Spur:\nleer\nnaechste Spur:\nleer\n";
    ASSERT_GE(text.size(), ende.size());
    EXPECT_EQ(text.substr(text.size() - ende.size()), ende);
}

}  // namespace
