/*
 * Tests the Verkehrsraum controller's tick order and when it frees its models, using Objekt, a
 * Simulationsobjekt that counts its live instances in lebende and, while protokoll is set, records
 * each tick it receives. fuelle puts one Objekt into each of the three lists, so each model adds 3
 * to lebende. A model marked with ansichtZeigtAktuellesModell survives later resets and loads
 * until the next call marks a newer one. A model that was never marked goes at the next reset or
 * successful load. A failed load keeps the current model.
 */
#include "scenario/verkehrsraum.h"

#include "model/fehler.h"
#include "model/liste.h"
#include "model/simulationsobjekt.h"
#include "szenarioordner.h"
#include "szenariostand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Null means no recording; each test resets it to null before the vector it points to goes out of
// scope.
std::vector<std::string>* protokoll = nullptr;
// Shared by all tests, so each test's counts hold only if the tests before it let their
// controllers free every Objekt.
int lebende = 0;

// Counts its instances and records its ticks; a vehicle may fail.
class Objekt : public Simulationsobjekt {
public:
    explicit Objekt(std::string name, bool wirft = false) : name(std::move(name)), wirft(wirft)
    {
        ++lebende;
    }
    ~Objekt() override { --lebende; }
    void antakten(double) override
    {
        if (protokoll)
            protokoll->push_back(name);
        // The Fehler is allocated with new, so whoever catches it must delete it.
        if (wirft)
            throw new Fehler("Fahrzeugfehler");
    }
    void ausgeben() override {}
    void beenden() override {}
    void exportieren(Csvdatei&) override {}

    std::string name;
    bool wirft;
};

// Appends to the lists, which zuruecksetzen leaves non-null, so each call follows a reset; lebende
// grows by 3.
void fuelle(Verkehrsraum& raum, bool fahrzeugWirft = false)
{
    raum.kreuzungen->anhaengen(new Objekt("kreuzung"));
    raum.fahrzeuge->anhaengen(new Objekt("fahrzeug", fahrzeugWirft));
    raum.generatoren->anhaengen(new Objekt("generator"));
}

}  // namespace

TEST(VerkehrsraumTakt, ReihenfolgeKreuzungenFahrzeugeGeneratoren)
{
    std::vector<std::string> ereignisse;
    protokoll = &ereignisse;
    {
        Verkehrsraum raum;
        raum.zuruecksetzen();
        fuelle(raum);
        raum.antakten();
        EXPECT_EQ(ereignisse, (std::vector<std::string>{"kreuzung", "fahrzeug", "generator"}));
    }
    protokoll = nullptr;
}

TEST(VerkehrsraumTakt, FehlerEinesFahrzeugsUeberspringtDieGeneratoren)
{
    std::vector<std::string> ereignisse;
    protokoll = &ereignisse;
    {
        Verkehrsraum raum;
        raum.zuruecksetzen();
        fuelle(raum, true);
        Fehler* gefangen = nullptr;
        try {
            // Only the vehicle throws, so the exception leaves antakten after the intersection and
            // vehicle have ticked and before any generator has.
            raum.antakten();
        } catch (Fehler* fehler) {
            gefangen = fehler;
        }
        ASSERT_NE(gefangen, nullptr);
        EXPECT_EQ(gefangen->gibMeldung(), "Fahrzeugfehler");
        delete gefangen;
        EXPECT_EQ(ereignisse, (std::vector<std::string>{"kreuzung", "fahrzeug"}));
        // The tick length of 0.1 is still added to dauer, although the tick was cut short.
        EXPECT_DOUBLE_EQ(raum.dauer, 0.1);
    }
    protokoll = nullptr;
}

TEST(VerkehrsraumFreigabe, NieAngezeigtesModellGehtBeimNaechstenZuruecksetzen)
{
    {
        Verkehrsraum raum;
        raum.zuruecksetzen();
        fuelle(raum);
        EXPECT_EQ(lebende, 3);
        raum.zuruecksetzen();
        // The second reset frees the three objects because no view ever showed them.
        EXPECT_EQ(lebende, 0);
        fuelle(raum);
    }
    EXPECT_EQ(lebende, 0);  // the controller releases its model at the end
}

TEST(VerkehrsraumFreigabe, AngezeigtesModellLebtBisDieAnsichtUmgestelltIst)
{
    Verkehrsraum raum;
    raum.zuruecksetzen();
    fuelle(raum);
    raum.ansichtZeigtAktuellesModell();
    Liste* gezeigt = raum.fahrzeuge;

    // Reset, the view not rewired yet: it still draws the first model.
    raum.zuruecksetzen();
    fuelle(raum);
    // Two models of three objects each: the one the view still shows and the new one.
    EXPECT_EQ(lebende, 6);
    EXPECT_NE(gezeigt->kopf->naechster->daten, nullptr);  // still readable

    // Another reset: the model nobody drew goes, the drawn one stays.
    raum.zuruecksetzen();
    // Only the shown model remains; the unshown one in between has been freed.
    EXPECT_EQ(lebende, 3);

    // Success: the view is rewired, the old model goes.
    fuelle(raum);
    raum.ansichtZeigtAktuellesModell();
    // Rewiring frees the previously shown model and leaves the three objects of the new one.
    EXPECT_EQ(lebende, 3);
}

TEST(VerkehrsraumFreigabe, TausendNeustartsWachsenNicht)
{
    Verkehrsraum raum;
    for (int i = 0; i < 1000; ++i) {
        raum.zuruecksetzen();
        fuelle(raum);
        raum.ansichtZeigtAktuellesModell();
        // At most the shown model and the current one are alive, so 1000 restarts never pile up
        // models.
        EXPECT_LE(lebende, 6);
    }
    raum.zuruecksetzen();
    EXPECT_EQ(lebende, 3);  // the model the view still draws
}

class VerkehrsraumLadenFreigabe : public SzenarioOrdner {
protected:
    void SetUp() override
    {
        SzenarioOrdner::SetUp();
        schreibe("gut.xml", "<s><spur id=\"1\" laenge=\"10\"/></s>");
        // Differs from gut.xml only by a second lane of length 0, which makes the load fail.
        schreibe("kaputt.xml", "<s><spur id=\"1\" laenge=\"10\"/><spur id=\"2\" laenge=\"0\"/></s>");
    }
};

TEST_F(VerkehrsraumLadenFreigabe, ScheiterndesLadenBehaeltSelbstDasNieAngezeigteModell)
{
    Verkehrsraum raum;
    raum.zuruecksetzen();
    fuelle(raum);
    const std::string vorher = szenariostand(raum);
    EXPECT_NE(meldungVon([&] { raum.laden("kaputt.xml"); }), "(kein Fehler)");
    EXPECT_EQ(szenariostand(raum), vorher);
    EXPECT_EQ(lebende, 3);
    // The kept model still ticks after the failed load.
    raum.antakten();

    // The file that loads takes its place; nobody drew it, so it goes at once.
    raum.laden("gut.xml");
    // The model of gut.xml has no Objekt, so 0 means the old model, never shown, was freed.
    EXPECT_EQ(lebende, 0);
    EXPECT_EQ(raum.anzahlSpuren, 1);
}

TEST_F(VerkehrsraumLadenFreigabe, AngezeigtesModellLebtBisDieAnsichtDasGeladeneZeigt)
{
    Verkehrsraum raum;
    raum.zuruecksetzen();
    fuelle(raum);
    raum.ansichtZeigtAktuellesModell();
    EXPECT_NE(meldungVon([&] { raum.laden("kaputt.xml"); }), "(kein Fehler)");
    EXPECT_EQ(lebende, 3);

    raum.laden("gut.xml");
    // The load replaced the model, but the view still shows the old one, so its objects must stay.
    EXPECT_EQ(lebende, 3) << "released while the view still drew it";
    raum.ansichtZeigtAktuellesModell();
    EXPECT_EQ(lebende, 0);
}
