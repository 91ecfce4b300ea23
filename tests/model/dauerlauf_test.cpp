#include "model/fahrzeug.h"
#include "model/generator.h"
#include "model/liste.h"
#include "model/spur.h"
#include "model/typen.h"
#include "model/warteschlange.h"
#include "tests/model/testhilfen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <vector>

// Counts every allocation of this test program, so that a tick can be shown
// to allocate nothing but the vehicles it creates. AddressSanitizer brings its
// own allocator; replacing it there would blunt its checks, so it is not counted.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool zaehltAnforderungen = false;
namespace {
long anforderungen = 0;
}
#else
constexpr bool zaehltAnforderungen = true;
namespace {
long anforderungen = 0;
}

void* operator new(std::size_t groesse)
{
    ++anforderungen;
    if (void* p = std::malloc(groesse ? groesse : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

// Array forms too: not every runtime routes them through the single forms.
void* operator new[](std::size_t groesse)
{
    return operator new(groesse);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
#endif

namespace {

constexpr double dt = 0.1;
constexpr int takte = 20000;
constexpr int fahrzeugzahl = 500;

// start -> mitte (with a light) -> gabel; gabel 60 % left to links -> ende (dead end),
// 40 % right to rechts (dead end). Vehicles with random templates, the clock moving one
// second every ten ticks, and a route book.
TEST(Dauerlauf, FuenfhundertFahrzeugeKommenAlleAn)
{
    FesteUhr uhr(1700000000);
    std::vector<std::unique_ptr<Spur>> spuren;
    auto spur = [&](double laenge, int grenze) {
        spuren.push_back(std::make_unique<Spur>(static_cast<int>(spuren.size()) + 1, laenge, grenze));
        return spuren.back().get();
    };
    Spur* start = spur(300, 50);
    Spur* mitte = spur(200, 70);
    Spur* gabel = spur(150, 50);
    Spur* links = spur(100, 30);
    Spur* ende = spur(80, 30);
    Spur* rechts = spur(120, 40);
    start->setzeNachfolger(MITTE, mitte, 1.0);
    mitte->setzeNachfolger(MITTE, gabel, 1.0);
    gabel->setzeNachfolger(LINKS, links, 0.6);
    gabel->setzeNachfolger(RECHTS, rechts, 0.4);
    links->setzeNachfolger(MITTE, ende, 1.0);

    Liste fahrzeuge;
    Liste generatoren;
    auto* generator = new Generator(start, 1);
    generator->anzahl = fahrzeugzahl;
    generator->erzeugt = 0;
    generator->fahrzeuge = &fahrzeuge;
    generator->erstellzeit = 2.0;
    // Followed at mitte; at gabel straight on has 0 %, so the book runs out and it draws.
    for (int richtung : {MITTE, MITTE})
        generator->ergaenzeFahrtenbuch(richtung);
    generatoren.anhaengen(generator);

    std::map<const Fahrzeug*, const Spur*> zuletzt;
    long eintritte = 0;
    // Per lane a bound on the longest queue inside a tick: the queue before
    // it plus every vehicle that joined during it.
    std::map<const Spur*, int> laengsteMoeglich;
    std::map<const Spur*, int> davor;
    long anforderungenFahrzeuge = 0;
    long anforderungenGeneratoren = 0;
    for (int takt = 1; takt <= takte; ++takt) {
        FesteUhr::stellen(1700000000 + takt / 10);
        // A light at the end of mitte: 30 s green, 3 s yellow, 20 s red.
        const int phase = takt % 530;
        mitte->endzustand = phase < 300 ? GRUEN : phase < 330 ? GELB : ROT;

        for (const auto& s : spuren)
            davor[s.get()] = s->anzahl();
        const long vorher = anforderungen;
        fahrzeuge.antakten(dt);
        anforderungenFahrzeuge += anforderungen - vorher;
        const long zwischen = anforderungen;
        generatoren.antakten(dt);
        anforderungenGeneratoren += anforderungen - zwischen;

        for (Knoten* k = fahrzeuge.kopf->naechster; k != fahrzeuge.kopf; k = k->naechster) {
            const auto* f = static_cast<const Fahrzeug*>(k->daten);
            if (f->aktuelleSpur && zuletzt[f] != f->aktuelleSpur) {
                ++eintritte;
                zuletzt[f] = f->aktuelleSpur;
                ++davor[f->aktuelleSpur];
            }
        }
        for (const auto& s : spuren)
            laengsteMoeglich[s.get()] = std::max(laengsteMoeglich[s.get()], davor[s.get()]);
    }

    EXPECT_TRUE(generator->fertig);
    ASSERT_EQ(fahrzeuge.anzahl, fahrzeugzahl);
    if (zaehltAnforderungen) {
        // Each doubling of a queue's slots is one heap request. Only the
        // generator's vehicles join the start lane; the others are joined by
        // lane changes.
        long unterwegs = 0;
        for (const auto& s : spuren)
            if (s.get() != start)
                unterwegs += s->fahrzeuge().verdopplungen();
        EXPECT_EQ(anforderungenFahrzeuge - unterwegs, 0);
        // One vehicle and one list node per release.
        EXPECT_EQ(anforderungenGeneratoren - start->fahrzeuge().verdopplungen(), 2L * fahrzeugzahl);
    }
    // A queue grows only when it is full, and to no more than twice that:
    // no ring is larger than the least size that held the lane's longest queue.
    auto ring = [](int laengste) {
        int g = Warteschlange::vorrat;
        while (g < laengste)
            g *= 2;
        return g;
    };
    for (const auto& s : spuren)
        EXPECT_LE(s->fahrzeuge().groesse(), ring(laengsteMoeglich[s.get()])) << s->kennung;

    for (Knoten* k = fahrzeuge.kopf->naechster; k != fahrzeuge.kopf; k = k->naechster) {
        const auto* f = static_cast<const Fahrzeug*>(k->daten);
        EXPECT_TRUE(f->fertig) << f->id;
        EXPECT_EQ(f->aktuelleSpur, nullptr) << f->id;
        EXPECT_GT(f->kilometerstand, 0) << f->id;
    }
    long durchfahrten = 0;
    for (const auto& s : spuren) {
        EXPECT_EQ(s->anzahl(), 0) << s->kennung;
        const int hier = s->holeDurchfahrten(0);
        EXPECT_GT(hier, 0) << "no vehicle passed lane " << s->kennung;
        durchfahrten += hier;
    }
    EXPECT_EQ(durchfahrten, eintritte);
    // Every vehicle entered the start lane; most drove well beyond it.
    EXPECT_GT(eintritte, 3L * fahrzeugzahl);

    loescheObjekte(fahrzeuge);
    loescheObjekte(generatoren);
}

}  // namespace
