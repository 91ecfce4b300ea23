// Finished objects that have come to rest leave the list's tick but nothing
// else: what the tick does, what the ring holds and what is exported stay.
#include "model/csvdatei.h"
#include "model/fahrzeug.h"
#include "model/fehler.h"
#include "model/generator.h"
#include "model/liste.h"
#include "model/meldungen.h"
#include "model/simulationsobjekt.h"
#include "model/spur.h"
#include "model/typen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Logs its calls; rests after beenden() when asked to, and can append an
// object to a list from either operation.
class Beobachter : public Simulationsobjekt {
public:
    Beobachter(std::vector<std::string>& spur, std::string name) : spur(spur), name(std::move(name)) {}

    void antakten(double) override
    {
        spur.push_back(name + ".antakten");
        haengeAn();
    }
    void ausgeben() override {}
    void beenden() override
    {
        spur.push_back(name + ".beenden");
        haengeAn();
        ruhend = kommtZurRuhe;
    }
    void exportieren(Csvdatei&) override { spur.push_back(name + ".export"); }

    std::vector<std::string>& spur;
    std::string name;
    bool kommtZurRuhe = false;
    Liste* anhaengenAn = nullptr;
    Simulationsobjekt* neu = nullptr;

private:
    void haengeAn()
    {
        if (anhaengenAn) {
            anhaengenAn->anhaengen(neu);
            anhaengenAn = nullptr;
        }
    }
};

std::vector<Simulationsobjekt*> ring(const Liste& liste)
{
    std::vector<Simulationsobjekt*> objekte;
    for (Knoten* k = liste.kopf->naechster; k != liste.kopf; k = k->naechster)
        objekte.push_back(k->daten);
    return objekte;
}

}  // namespace

TEST(Ruhend, RuhendesFertigesObjektWirdNichtMehrBesuchtBleibtAberImRing)
{
    std::vector<std::string> spur;
    Liste liste;
    Beobachter a(spur, "a"), b(spur, "b"), c(spur, "c");
    liste.anhaengen(&a);
    liste.anhaengen(&b);
    liste.anhaengen(&c);
    a.fertig = true;
    a.kommtZurRuhe = true;
    b.fertig = true;  // finished, but its beenden() still has work
    liste.antakten(0.1);
    liste.antakten(0.1);
    Csvdatei nirgendwohin("/dev/null", {Meldung::fahrzeugDateiOeffnen, Meldung::fahrzeugDateiBelegt,
                                        Meldung::fahrzeugDateiSchreiben,
                                        Meldung::fahrzeugDateiNichtWiederhergestellt});
    liste.exportieren(nirgendwohin);
    EXPECT_EQ(spur, (std::vector<std::string>{"a.beenden", "b.beenden", "c.antakten",
                                              "b.beenden", "c.antakten", "a.export",
                                              "b.export", "c.export"}));
    EXPECT_EQ(ring(liste), (std::vector<Simulationsobjekt*>{&a, &b, &c}));
    EXPECT_EQ(liste.anzahl, 3);
}

TEST(Ruhend, NurEinFertigesObjektScheidetAus)
{
    std::vector<std::string> spur;
    Liste liste;
    Beobachter a(spur, "a");
    a.ruhend = true;  // not finished: it keeps its ticks
    liste.anhaengen(&a);
    liste.antakten(0.1);
    liste.antakten(0.1);
    EXPECT_EQ(spur, (std::vector<std::string>{"a.antakten", "a.antakten"}));
}

// The object that rests was the last one visited: what is appended afterwards,
// and what it appends itself while coming to rest, must still be reached.
TEST(Ruhend, AnhaengenNachDemLetztenRuhendenObjekt)
{
    std::vector<std::string> spur;
    Liste liste;
    Beobachter a(spur, "a"), b(spur, "b"), c(spur, "c"), d(spur, "d");
    liste.anhaengen(&a);
    liste.anhaengen(&b);
    b.fertig = true;
    b.kommtZurRuhe = true;
    b.anhaengenAn = &liste;
    b.neu = &c;
    liste.antakten(0.1);
    liste.anhaengen(&d);
    liste.antakten(0.1);
    EXPECT_EQ(spur, (std::vector<std::string>{"a.antakten", "b.beenden", "c.antakten",
                                              "a.antakten", "c.antakten", "d.antakten"}));
    EXPECT_EQ(ring(liste), (std::vector<Simulationsobjekt*>{&a, &b, &c, &d}));
}

TEST(Ruhend, AlleRuhendDannNeuesObjekt)
{
    std::vector<std::string> spur;
    Liste liste;
    Beobachter a(spur, "a"), b(spur, "b");
    liste.anhaengen(&a);
    a.fertig = true;
    a.kommtZurRuhe = true;
    liste.antakten(0.1);
    liste.antakten(0.1);
    liste.anhaengen(&b);
    liste.antakten(0.1);
    EXPECT_EQ(spur, (std::vector<std::string>{"a.beenden", "b.antakten"}));
}

// A finished vehicle that cannot leave its lane (it is not the front one)
// raises the lane's error in every tick until it can; only then it rests.
TEST(Ruhend, FahrzeugRuhtErstNachDemVerlassenDerSpur)
{
    Spur sackgasse(1, 100.0, 50);
    Liste liste;
    auto vorne = std::make_unique<Fahrzeug>(PKW, 4.5, Vektor(), 2.3, -7.5, 180.0, &sackgasse, -1, 0);
    auto hinten = std::make_unique<Fahrzeug>(PKW, 4.5, Vektor(), 2.3, -7.5, 180.0, &sackgasse, -1, 0);
    liste.anhaengen(vorne.get());
    liste.anhaengen(hinten.get());
    hinten->fertig = true;
    vorne->position = 50;  // far ahead, so it just drives
    for (int takt = 0; takt < 2; ++takt) {
        Fehler* fehler = nullptr;
        try {
            liste.antakten(0.1);
        } catch (Fehler* f) {
            fehler = f;
        }
        ASSERT_NE(fehler, nullptr);
        delete fehler;
        EXPECT_FALSE(hinten->ruhend);
        EXPECT_EQ(hinten->aktuelleSpur, &sackgasse);
    }
    vorne->fertig = true;  // leaves first, then the rear one can
    liste.antakten(0.1);
    EXPECT_TRUE(vorne->ruhend);
    EXPECT_TRUE(hinten->ruhend);
    EXPECT_EQ(sackgasse.anzahl(), 0);
    EXPECT_EQ(sackgasse.holeDurchfahrten(PKW), 2);
    liste.antakten(0.1);  // nothing left to do
    EXPECT_EQ(sackgasse.holeDurchfahrten(0), 0);
}

TEST(Ruhend, FertigerGeneratorRuht)
{
    Spur spur(1, 100.0, 50);
    Liste fahrzeuge, generatoren;
    Generator generator(&spur, 7);
    generator.fahrzeuge = &fahrzeuge;
    generator.erstellzeit = 0.5;
    generator.anzahl = 0;  // finished after its first interval
    generatoren.anhaengen(&generator);
    for (int i = 0; i < 6; ++i)
        generatoren.antakten(0.1);
    EXPECT_TRUE(generator.fertig);
    EXPECT_TRUE(generator.ruhend);
    EXPECT_EQ(fahrzeuge.anzahl, 0);
}
