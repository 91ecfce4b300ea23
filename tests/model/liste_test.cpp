/*
 * Checks the ring list of simulation objects and the text form of a vector. Each test builds a
 * list from stack objects and drives it through appending, ticking and exporting. The logger
 * subclass writes every call it gets into a shared trace, so a test can compare the exact call
 * order with an expected vector. Finished objects, errors thrown during a tick and objects
 * appended during a tick each get their own test.
 */
#include "model/csvdatei.h"
#include "model/fehler.h"
#include "model/liste.h"
#include "model/meldungen.h"
#include "model/simulationsobjekt.h"
#include "model/vektor.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Records what the list asks of it; can append to a list or throw on its tick.
class Protokollant : public Simulationsobjekt {
public:
    // Holds a reference to the caller's trace vector, so the vector must outlive every logger that
    // writes to it.
    explicit Protokollant(std::vector<std::string>& spur, std::string name)
        : spur(spur), name(std::move(name)) {}

    // The entry is logged before the throw or the append, so a failing or appending object still
    // shows its own tick in the trace.
    void antakten(double) override
    {
        spur.push_back(name + ".antakten");
        if (wirft)
            throw new Fehler("Takt fehlgeschlagen");
        if (anhaengenAn) {
            anhaengenAn->anhaengen(neu);
            // Clearing the target makes the append happen on the first tick only.
            anhaengenAn = nullptr;
        }
    }
    void ausgeben() override {}
    void beenden() override { spur.push_back(name + ".beenden"); }
    // Writes the file's path, so a test can see which file reached each object.
    void exportieren(Csvdatei& datei) override { spur.push_back(name + ".export " + datei.pfad); }

    std::vector<std::string>& spur;
    std::string name;
    bool wirft = false;
    Liste* anhaengenAn = nullptr;
    Simulationsobjekt* neu = nullptr;
};

// A file that takes every row and keeps none.
Csvdatei nirgendwohin()
{
    // Rows written to /dev/null are discarded, so exporting leaves no file behind.
    return Csvdatei("/dev/null", {Meldung::fahrzeugDateiOeffnen, Meldung::fahrzeugDateiBelegt,
                                  Meldung::fahrzeugDateiSchreiben,
                                  Meldung::fahrzeugDateiNichtWiederhergestellt});
}

}  // namespace

TEST(Liste, LeereListe)
{
    Liste liste;
    EXPECT_EQ(liste.anzahl, 0);
    // An empty list is only its sentinel node, linked to itself and holding no data.
    EXPECT_EQ(liste.kopf->naechster, liste.kopf);
    EXPECT_EQ(liste.kopf->vorheriger, liste.kopf);
    EXPECT_EQ(liste.kopf->daten, nullptr);
    // Ticking and exporting an empty list must run without touching any object.
    liste.antakten(0.1);
    Csvdatei datei = nirgendwohin();
    liste.exportieren(datei);
    // A cursor walk over an empty list stays on the sentinel.
    liste.aktuell = liste.kopf;
    // The walk stops at the first node whose successor has no data, which is the sentinel.
    while (liste.aktuell->naechster->daten)
        liste.aktuell = liste.aktuell->naechster;
    EXPECT_EQ(liste.aktuell, liste.kopf);
}

TEST(Liste, JedeListeNummeriertFuerSich)
{
    std::vector<std::string> spur;
    Liste a, b;
    Protokollant a1(spur, "a1"), a2(spur, "a2"), a3(spur, "a3"), b1(spur, "b1");
    a.anhaengen(&a1);
    a.anhaengen(&a2);
    b.anhaengen(&b1);
    a.anhaengen(&a3);
    EXPECT_EQ(a1.id, 1);
    EXPECT_EQ(a2.id, 2);
    EXPECT_EQ(a3.id, 3);
    // Numbering is per list: b1 gets 1 even though two objects were appended to a first.
    EXPECT_EQ(b1.id, 1);
    EXPECT_EQ(a.anzahl, 3);
    EXPECT_EQ(b.anzahl, 1);
    // Ring in both directions, in the order of appending.
    EXPECT_EQ(a.kopf->naechster->daten, &a1);
    EXPECT_EQ(a.kopf->vorheriger->daten, &a3);
    EXPECT_EQ(a.kopf->vorheriger->vorheriger->daten, &a2);
}

TEST(Liste, CursorWalkEndetAufDemLetztenKnoten)
{
    std::vector<std::string> spur;
    Liste liste;
    Protokollant p1(spur, "p1"), p2(spur, "p2");
    liste.anhaengen(&p1);
    liste.anhaengen(&p2);
    liste.antakten(0.1);  // the list's own walks never move the cursor
    EXPECT_EQ(liste.aktuell, liste.kopf);
    std::vector<Simulationsobjekt*> gesehen;
    liste.aktuell = liste.kopf;
    while (liste.aktuell->naechster->daten) {
        liste.aktuell = liste.aktuell->naechster;
        gesehen.push_back(liste.aktuell->daten);
    }
    EXPECT_EQ(gesehen, (std::vector<Simulationsobjekt*>{&p1, &p2}));
    EXPECT_EQ(liste.aktuell->daten, &p2);
}

TEST(Liste, FertigeBekommenBeendenUndWerdenExportiert)
{
    std::vector<std::string> spur;
    Liste liste;
    Protokollant p1(spur, "p1"), p2(spur, "p2");
    liste.anhaengen(&p1);
    liste.anhaengen(&p2);
    // A finished object gets beenden instead of antakten on every tick, and it is still exported
    // in ring order after that.
    p1.fertig = true;
    liste.antakten(0.1);
    liste.antakten(0.1);
    Csvdatei datei = nirgendwohin();
    liste.exportieren(datei);
    EXPECT_EQ(spur, (std::vector<std::string>{"p1.beenden", "p2.antakten", "p1.beenden",
                                              "p2.antakten", "p1.export /dev/null",
                                              "p2.export /dev/null"}));
}

TEST(Liste, WaehrendDesLaufsAngehaengtesObjektWirdErreicht)
{
    std::vector<std::string> spur;
    Liste liste;
    Protokollant p1(spur, "p1"), neu(spur, "neu");
    p1.anhaengenAn = &liste;
    p1.neu = &neu;
    liste.anhaengen(&p1);
    // An object appended during a tick is reached in the same walk and gets the next id, 2.
    liste.antakten(0.1);
    EXPECT_EQ(spur, (std::vector<std::string>{"p1.antakten", "neu.antakten"}));
    EXPECT_EQ(neu.id, 2);
}

TEST(Liste, FehlerBeendetDenLaufUnveraendert)
{
    std::vector<std::string> spur;
    Liste liste;
    Protokollant p1(spur, "p1"), p2(spur, "p2"), p3(spur, "p3");
    liste.anhaengen(&p1);
    liste.anhaengen(&p2);
    liste.anhaengen(&p3);
    p2.wirft = true;
    Fehler* gefangen = nullptr;
    try {
        // When p2 throws, p3 is never ticked and the list keeps all three members.
        liste.antakten(0.1);
    } catch (Fehler* fehler) {
        gefangen = fehler;
    }
    ASSERT_NE(gefangen, nullptr);
    EXPECT_EQ(gefangen->gibMeldung(), "Takt fehlgeschlagen");
    delete gefangen;
    EXPECT_EQ(spur, (std::vector<std::string>{"p1.antakten", "p2.antakten"}));
    EXPECT_EQ(liste.anzahl, 3);
}

TEST(Vektor, TextformUndVorgabe)
{
    const struct {
        Vektor v;
        const char* text;
    } faelle[] = {
        {Vektor(), "(0, 0, 0)"},
        {Vektor(125, 125, 125), "(125, 125, 125)"},
        {Vektor(0.5, 0, 2.25), "(0.5, 0, 2.25)"},
        {Vektor(1e6, -1.0 / 3.0, 1e-5), "(1e+06, -0.333333, 1e-05)"},
    };
    // The output uses the stream's default format with six significant digits, so -1/3 prints as
    // -0.333333 and 1e6 as 1e+06.
    for (const auto& fall : faelle) {
        std::ostringstream aus;
        aus << fall.v;
        EXPECT_EQ(aus.str(), fall.text);
    }
}
