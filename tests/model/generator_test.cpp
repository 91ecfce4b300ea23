/*
 * Exercises Generator, which releases vehicles onto a start lane and into a list. Each test gets a
 * start lane whose MITTE successor is weiter. The generator helper sets a fresh Generator's count,
 * interval and output list by hand, so several generators can add to the one list, and tests
 * compare its growth rather than its total. Timing is checked tick by tick with dt. Random
 * templates and numbers are checked against std::srand seeded with the second FesteUhr reports,
 * because each draw reseeds from the clock. Further cases cover a fixed template, the shared route
 * book, a full start lane, the cap on vehicles per run and the printed form.
 */
#include "model/fahrzeug.h"
#include "model/generator.h"
#include "model/liste.h"
#include "model/meldungen.h"
#include "model/spur.h"
#include "model/typen.h"
#include "tests/model/testhilfen.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double dt = 0.1;

// Counts from 1, starting at the node after kopf; nummer must lie between 1 and the list's length.
Fahrzeug* fahrzeugNr(Liste& liste, int nummer)
{
    Knoten* k = liste.kopf->naechster;
    for (int i = 1; i < nummer; ++i)
        k = k->naechster;
    return static_cast<Fahrzeug*>(k->daten);
}

class GeneratorTest : public ::testing::Test {
protected:
    FesteUhr uhr;
    Spur start{1, 200, 50};
    Spur weiter{2, 100, 50};
    Liste fahrzeuge;

    // Gives start a next lane for released vehicles; MITTE is its only successor, at weight 1.0.
    GeneratorTest() { start.setzeNachfolger(MITTE, &weiter, 1.0); }
    // Vehicles released by any generator in the test end up in fahrzeuge and are freed here.
    ~GeneratorTest() override { loescheObjekte(fahrzeuge); }

    std::unique_ptr<Generator> generator(int anzahl, double erstellzeit)
    {
        auto g = std::make_unique<Generator>(&start, 42);
        g->anzahl = anzahl;
        // erzeugt is reset, so each call starts with nothing released, and every generator writes
        // into the fixture's one list.
        g->erzeugt = 0;
        g->fahrzeuge = &fahrzeuge;
        g->erstellzeit = erstellzeit;
        return g;
    }
};

TEST_F(GeneratorTest, NachDerKonstruktion)
{
    Generator g(&start, 42);
    EXPECT_EQ(g.startspur, &start);
    EXPECT_EQ(g.kennung, 42);
    EXPECT_EQ(g.anzahl, 0);
    EXPECT_EQ(g.erzeugt, 0);
    EXPECT_EQ(g.zeit, 0.0);
    EXPECT_TRUE(g.zufall);
    EXPECT_FALSE(g.fertig);
    EXPECT_EQ(g.fahrtenbuch, nullptr);
    EXPECT_EQ(g.fahrtenbuchLaenge, 0);
    EXPECT_EQ(g.vorlage.typ, PKW);
    EXPECT_EQ(g.vorlage.beschleunigung, 3.0);
    EXPECT_EQ(g.vorlage.verzoegerung, 7.5);
    EXPECT_EQ(g.vorlage.lebensdauer, -1);
    EXPECT_EQ(g.vorlage.laenge, 3.5);
    EXPECT_EQ(g.vorlage.hoechstgeschwindigkeit, 200.0);
    EXPECT_EQ(g.vorlage.farbe.x + g.vorlage.farbe.y + g.vorlage.farbe.z, 0.0);
}

TEST_F(GeneratorTest, TakteDerFahrzeuge)
{
    // zeit restarts at 0, and ten additions of 0.1 stay just below 1.0.
    const struct {
        double erstellzeit;
        std::vector<int> takte;
    } faelle[] = {
        {0.5, {5, 10, 15, 20}},
        {2.0, {20, 40, 60}},
        {1.0, {11, 22, 33}},
    };
    for (const auto& fall : faelle) {
        const int vorher = fahrzeuge.anzahl;
        auto g = generator(static_cast<int>(fall.takte.size()), fall.erstellzeit);
        std::vector<int> takte;
        // A tick counts as a creation tick when the list grew during it; worked: 0.5 is reached
        // after 5 ticks and 2.0 after 20.
        for (int takt = 1; takt <= fall.takte.back(); ++takt) {
            const int davor = fahrzeuge.anzahl;
            g->antakten(dt);
            if (fahrzeuge.anzahl != davor)
                takte.push_back(takt);
        }
        EXPECT_EQ(takte, fall.takte) << fall.erstellzeit;
        EXPECT_EQ(g->erzeugt, static_cast<int>(fall.takte.size()));
        EXPECT_EQ(fahrzeuge.anzahl - vorher, static_cast<int>(fall.takte.size()));
        // Releasing the last vehicle does not yet end the generator.
        EXPECT_FALSE(g->fertig);
    }
}

TEST_F(GeneratorTest, FertigEinIntervallNachDemLetzten)
{
    const struct {
        int anzahl;
        int fertigImTakt;
    } faelle[] = {{3, 20}, {0, 5}};
    for (const auto& fall : faelle) {
        const int vorher = fahrzeuge.anzahl;
        auto g = generator(fall.anzahl, 0.5);
        int takt = 0;
        // The 100-tick cap ends the loop for a generator that never finishes.
        while (!g->fertig && takt < 100) {
            g->antakten(dt);
            ++takt;
        }
        EXPECT_EQ(takt, fall.fertigImTakt) << fall.anzahl;
        EXPECT_EQ(fahrzeuge.anzahl - vorher, fall.anzahl);
    }
}

TEST_F(GeneratorTest, FesteVorlage)
{
    auto g = generator(2, 0.5);
    // Arguments in the order the checks read them back: type, acceleration, deceleration,
    // lifetime, length, colour, top speed; a fixed template turns zufall off.
    g->setzeFahrzeugvorlage(LKW, 1.5, -5.0, -1, 12.0, Vektor(255, 0, 0), 80.0);
    EXPECT_FALSE(g->zufall);
    for (int i = 0; i < 10; ++i)
        g->antakten(dt);
    ASSERT_EQ(fahrzeuge.anzahl, 2);
    for (int nr = 1; nr <= 2; ++nr) {
        const Fahrzeug* f = fahrzeugNr(fahrzeuge, nr);
        // Ids count from 1 in release order, and each vehicle starts on the start lane with no
        // route book.
        EXPECT_EQ(f->id, nr);
        EXPECT_EQ(f->typ, LKW);
        EXPECT_EQ(f->beschleunigung, 1.5);
        EXPECT_EQ(f->verzoegerung, -5.0);
        EXPECT_EQ(f->lebensdauer, -1);
        EXPECT_EQ(f->laenge, 12.0);
        EXPECT_EQ(f->farbe.x, 255);
        EXPECT_EQ(f->farbe.y, 0);
        EXPECT_EQ(f->farbe.z, 0);
        EXPECT_EQ(f->hoechstgeschwindigkeit, 80.0);
        EXPECT_EQ(f->aktuelleSpur, &start);
        EXPECT_EQ(f->fahrtenbuch, nullptr);
    }
    EXPECT_EQ(start.anzahl(), 2);
}

TEST_F(GeneratorTest, FesteVorlageMitFalschemTyp)
{
    // 0 and 5 lie just outside BIKE..BUS; the rejected call reports and leaves the random template
    // and zufall as they were.
    for (int typ : {0, 5}) {
        auto g = generator(1, 0.5);
        EXPECT_EQ(meldungVon([&] {
                      g->setzeFahrzeugvorlage(typ, 1.5, -5.0, 3, 12.0, Vektor(1, 1, 1), 80.0);
                  }),
                  Meldung::vorlageTyp);
        EXPECT_TRUE(g->zufall);
        EXPECT_EQ(g->vorlage.beschleunigung, 3.0);
        EXPECT_EQ(g->vorlage.lebensdauer, -1);
    }
}

TEST_F(GeneratorTest, Zufallszahl)
{
    Generator g(&start, 1);
    // A range whose minimum is not below its maximum is reported, an equal pair included.
    EXPECT_EQ(meldungVon([&] { g.ermittleZufallszahl(5, 5); }), Meldung::zufallsbereich);
    EXPECT_EQ(meldungVon([&] { g.ermittleZufallszahl(6, 5); }), Meldung::zufallsbereich);
    std::set<int> gesehen;
    for (int s = 0; s < 50; ++s) {
        // Each second gives a different seed, so 50 seconds bring out both values of 0..1.
        FesteUhr::stellen(1700000000 + s);
        const int z = g.ermittleZufallszahl(0, 1);
        EXPECT_TRUE(z == 0 || z == 1) << z;
        gesehen.insert(z);
        // The widest range must neither overflow nor leave it.
        const int weit = g.ermittleZufallszahl(INT_MIN, INT_MAX);
        (void)weit;
        const int negativ = g.ermittleZufallszahl(-1000, -990);
        EXPECT_GE(negativ, -1000);
        EXPECT_LE(negativ, -990);
    }
    EXPECT_EQ(gesehen.size(), 2u);
}

TEST_F(GeneratorTest, ZufallszahlIstInEinerSekundeFest)
{
    // Every call reseeds: within one second each call starts the same sequence.
    Generator g(&start, 1);
    for (std::time_t t : {1700000000, 1700000001, 1800000000}) {
        FesteUhr::stellen(t);
        // Rebuilds the draw: seed with the second, take the first rand and map it as min + r %
        // (max - min + 1); three equal results in one second show the reseed.
        std::srand(static_cast<unsigned>(t));
        const int r = std::rand();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(g.ermittleZufallszahl(10, 20), 10 + r % 11);
            EXPECT_EQ(g.ermittleZufallszahl(-1, 1000), -1 + r % 1002);
        }
    }
}

// Per type: speed, acceleration and braking in 0.1 m/s^2, length in units of `meter`.
struct Grenzen {
    // Lower and upper bounds for speed, acceleration, deceleration and length, held as integers
    // and scaled as the comment above says.
    int vmin, vmax, bmin, bmax, zmin, zmax, lmin, lmax;
    double meter;
};
// Rows are picked by typ - 1, BIKE first through BUS.
constexpr Grenzen grenzen[] = {
    {200, 360, 70, 93, 70, 100, 13, 25, 0.1},
    {170, 250, 19, 35, 60, 75, 25, 50, 0.1},
    {70, 90, 13, 14, 45, 55, 6, 12, 1.0},
    {80, 130, 15, 16, 45, 55, 6, 10, 1.0},
};

TEST_F(GeneratorTest, ZufallsvorlagenInIhrenGrenzen)
{
    Generator g(&start, 1);
    std::set<int> typen;
    std::set<int> toene;
    for (int s = 0; s < 400; ++s) {
        // Steps of seven seconds spread the seeds over the 400 templates.
        FesteUhr::stellen(1700000000 + s * 7);
        g.erzeugeZufallsvorlage();
        const auto& v = g.vorlage;
        ASSERT_GE(v.typ, BIKE);
        ASSERT_LE(v.typ, BUS);
        typen.insert(v.typ);
        const Grenzen& gr = grenzen[v.typ - 1];
        EXPECT_GE(v.hoechstgeschwindigkeit, gr.vmin);
        EXPECT_LE(v.hoechstgeschwindigkeit, gr.vmax);
        // The 1e-12 margin absorbs rounding from multiplying by 0.1.
        EXPECT_GE(v.beschleunigung, gr.bmin * 0.1 - 1e-12);
        EXPECT_LE(v.beschleunigung, gr.bmax * 0.1 + 1e-12);
        // The deceleration is stored negative, so its bounds change sides.
        EXPECT_LE(v.verzoegerung, -gr.zmin * 0.1 + 1e-12);
        EXPECT_GE(v.verzoegerung, -gr.zmax * 0.1 - 1e-12);
        EXPECT_GE(v.laenge, gr.lmin * gr.meter - 1e-12);
        EXPECT_LE(v.laenge, gr.lmax * gr.meter + 1e-12);
        EXPECT_GE(v.lebensdauer, -1);
        EXPECT_LE(v.lebensdauer, 1000);
        const double farben[] = {v.farbe.x, v.farbe.y, v.farbe.z};
        int bunt = 0;
        for (int i = 0; i < 3; ++i) {
            if (farben[i] != 0) {
                ++bunt;
                toene.insert(i);
                EXPECT_GE(farben[i], 150);
                EXPECT_LE(farben[i], 255);
            }
        }
        // Exactly one colour channel is lit, between 150 and 255; the sets then check that all
        // four types and all three channels occur.
        EXPECT_EQ(bunt, 1);
    }
    EXPECT_EQ(typen.size(), 4u);
    EXPECT_EQ(toene.size(), 3u);
}

TEST_F(GeneratorTest, ZufallsvorlageAusDemErstenZugDerSekunde)
{
    // One R per second: every field is min + R % span of its own range.
    std::set<int> typen;
    for (std::time_t t = 1700000000; typen.size() < 4; ++t) {
        FesteUhr::stellen(t);
        std::srand(static_cast<unsigned>(t));
        const int r = std::rand();
        // Every field uses the same R with its own minimum and span; the lit channel's index is
        // drawn as zug(0, 2).
        const auto zug = [r](int min, int max) { return min + r % (max - min + 1); };
        Generator g(&start, 1);
        g.erzeugeZufallsvorlage();
        const int typ = zug(1, 4);
        typen.insert(typ);
        ASSERT_EQ(g.vorlage.typ, typ);
        const Grenzen& gr = grenzen[typ - 1];
        EXPECT_EQ(g.vorlage.hoechstgeschwindigkeit, zug(gr.vmin, gr.vmax));
        EXPECT_EQ(g.vorlage.beschleunigung, zug(gr.bmin, gr.bmax) * 0.1);
        EXPECT_EQ(g.vorlage.verzoegerung, zug(gr.zmin, gr.zmax) * -0.1);
        EXPECT_EQ(g.vorlage.laenge, zug(gr.lmin, gr.lmax) * gr.meter);
        const double hell = zug(150, 255);
        const double farben[] = {g.vorlage.farbe.x, g.vorlage.farbe.y, g.vorlage.farbe.z};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(farben[i], i == zug(0, 2) ? hell : 0.0);
        EXPECT_EQ(g.vorlage.lebensdauer, zug(-1, 1000));
    }
}

TEST_F(GeneratorTest, ZufallsfahrzeugeEinerSekundeGleichen)
{
    FesteUhr::stellen(1700004242);
    auto g = generator(3, 0.1);
    for (int i = 0; i < 3; ++i)
        g->antakten(dt);
    ASSERT_EQ(fahrzeuge.anzahl, 3);
    const Fahrzeug* erstes = fahrzeugNr(fahrzeuge, 1);
    for (int nr = 2; nr <= 3; ++nr) {
        const Fahrzeug* f = fahrzeugNr(fahrzeuge, nr);
        EXPECT_EQ(f->typ, erstes->typ);
        EXPECT_EQ(f->laenge, erstes->laenge);
        EXPECT_EQ(f->beschleunigung, erstes->beschleunigung);
        EXPECT_EQ(f->verzoegerung, erstes->verzoegerung);
        EXPECT_EQ(f->hoechstgeschwindigkeit, erstes->hoechstgeschwindigkeit);
        EXPECT_EQ(f->lebensdauer, erstes->lebensdauer);
        // Weights 1, 2 and 4 keep the ranges 150..255, 300..510 and 600..1020 apart, so equal sums
        // mean the same lit channel and the same brightness.
        EXPECT_EQ(f->farbe.x + 2 * f->farbe.y + 4 * f->farbe.z,
                  erstes->farbe.x + 2 * erstes->farbe.y + 4 * erstes->farbe.z);
    }
    // A new second, a new template (for this clock the type differs).
    std::srand(1700004242);
    const int r1 = std::rand();
    std::time_t t = 1700004243;
    // Finds the next second whose first draw differs mod 4 from r1, which gives a different type;
    // the fourth vehicle in the list is h's.
    for (;; ++t) {
        std::srand(static_cast<unsigned>(t));
        if (std::rand() % 4 != r1 % 4)
            break;
    }
    FesteUhr::stellen(t);
    auto h = generator(1, 0.1);
    h->antakten(dt);
    EXPECT_NE(fahrzeugNr(fahrzeuge, 4)->typ, erstes->typ);
}

TEST_F(GeneratorTest, FahrtenbuchWirdGeteilt)
{
    auto g = generator(2, 0.1);
    g->setzeFahrzeugvorlage(PKW, 2.0, -8.0, -1, 4.0, Vektor(0, 0, 200), 150.0);
    for (int richtung : {LINKS, RECHTS, MITTE})
        g->ergaenzeFahrtenbuch(richtung);
    ASSERT_EQ(g->fahrtenbuchLaenge, 3);
    EXPECT_EQ(g->fahrtenbuch[0], LINKS);
    EXPECT_EQ(g->fahrtenbuch[1], RECHTS);
    EXPECT_EQ(g->fahrtenbuch[2], MITTE);
    g->antakten(dt);
    g->antakten(dt);
    ASSERT_EQ(fahrzeuge.anzahl, 2);
    for (int nr = 1; nr <= 2; ++nr) {
        const Fahrzeug* f = fahrzeugNr(fahrzeuge, nr);
        // Vehicles point at the generator's array rather than a copy, and each starts at its first
        // entry.
        EXPECT_EQ(f->fahrtenbuch, g->fahrtenbuch);
        EXPECT_EQ(f->fahrtenbuchLaenge, 3);
        EXPECT_EQ(f->fahrtenbuchIndex, 0);
    }
}

TEST_F(GeneratorTest, StartspurWirdGezogenNichtAusDemFahrtenbuch)
{
    // The book says LINKS, but the start lane's successor is drawn: here MITTE.
    Spur links(3, 100, 50);
    start.setzeNachfolger(LINKS, &links, 0.5);
    start.setzeNachfolger(MITTE, &weiter, 0.5);
    FesteUhr::stellen(FesteUhr::sekundeMitZug(75));
    auto g = generator(1, 0.1);
    g->setzeFahrzeugvorlage(PKW, 2.0, -8.0, -1, 4.0, Vektor(0, 0, 200), 150.0);
    g->ergaenzeFahrtenbuch(LINKS);
    g->antakten(dt);
    const Fahrzeug* f = fahrzeugNr(fahrzeuge, 1);
    EXPECT_EQ(f->naechsteSpur, &weiter);
    EXPECT_EQ(f->richtung, MITTE);
    // The book's LINKS is not used up by the release, so the index is still at the first entry.
    EXPECT_EQ(f->fahrtenbuchIndex, 0);
}

TEST_F(GeneratorTest, VolleStartspurLaesstZeitUndZaehlerStehen)
{
    std::vector<std::unique_ptr<Fahrzeug>> stau;
    // Each blocking vehicle is built with &start as its lane, which fills the lane to its
    // capacity.
    for (int i = 0; i < Spur::kapazitaet; ++i)
        stau.push_back(std::make_unique<Fahrzeug>(PKW, 4.5, Vektor(), 2.3, -11.0, 250.0, &start,
                                                  -1.0, 10000 + i));
    auto g = generator(2, 0.5);
    for (int i = 0; i < 4; ++i)
        g->antakten(dt);
    // The fifth tick reaches 0.5 s and the release fails with the lane message; zeit stays at or
    // above the interval, so the next tick tries again.
    EXPECT_EQ(meldungVon([&] { g->antakten(dt); }),
              "Auf einer Spur befinden sich mehr als 1000 Fahrzeuge.");
    EXPECT_EQ(g->erzeugt, 0);
    EXPECT_GE(g->zeit, 0.5 - 1e-9);
    EXPECT_EQ(fahrzeuge.anzahl, 0);
    EXPECT_FALSE(g->fertig);

    // Once room is made, the next tick releases the vehicle.
    start.entferneFahrzeug(stau[0].get());
    g->antakten(dt);
    EXPECT_EQ(g->erzeugt, 1);
    // A successful release sets zeit back to 0.
    EXPECT_EQ(g->zeit, 0.0);
    EXPECT_EQ(fahrzeuge.anzahl, 1);
}

TEST_F(GeneratorTest, HoechstensDreiMillionenFahrzeugeJeLauf)
{
    // The list stands for a run that has already released that many.
    auto g = generator(5, 0.1);
    // Only the list's count is raised: one more release is allowed, and the next is reported and
    // adds to neither the list nor the lane.
    fahrzeuge.anzahl = Generator::maxFahrzeuge - 1;
    g->erzeugeFahrzeug();
    EXPECT_EQ(fahrzeuge.anzahl, Generator::maxFahrzeuge);
    EXPECT_EQ(meldungVon([&] { g->erzeugeFahrzeug(); }),
              "In einer Simulation koennen nicht mehr als 3000000 Fahrzeuge erzeugt werden.");
    EXPECT_EQ(fahrzeuge.anzahl, Generator::maxFahrzeuge);
    EXPECT_EQ(start.anzahl(), 1);
}

TEST_F(GeneratorTest, BeendenUndExportierenTunNichts)
{
    Arbeitsordner arbeit("generator");
    auto g = generator(1, 0.5);
    g->beenden();
    // beenden writes nothing into the working directory, and exporting a generator gives an empty
    // file.
    EXPECT_TRUE(fs::is_empty(arbeit.ordner));
    exportiereAllein(*g, "generatoren.csv");
    EXPECT_EQ(fs::file_size("generatoren.csv"), 0u);
    EXPECT_EQ(g->zeit, 0.0);
    EXPECT_EQ(fahrzeuge.anzahl, 0);
}

TEST_F(GeneratorTest, Ausgabe)
{
    auto g = generator(5, 0.5);
    g->id = 3;
    g->erzeugt = 2;
    // The last line is anzahl minus erzeugt: 5 - 2 = 3.
    const std::string erwartet =
        "----------Generator----------\n"
        "ID:                   3\n"
        "Erstellzeit:          0.5\n"
        "noch erstllende Fzg:  3\n";
    std::ostringstream aus;
    aus << *g;
    EXPECT_EQ(aus.str(), erwartet);

    std::ostringstream puffer;
    // cout's buffer is swapped to capture ausgeben and restored before the check, so a failure
    // message goes to the real stream.
    std::streambuf* alt = std::cout.rdbuf(puffer.rdbuf());
    g->ausgeben();
    std::cout.rdbuf(alt);
    EXPECT_EQ(puffer.str(), erwartet);
}

}  // namespace
