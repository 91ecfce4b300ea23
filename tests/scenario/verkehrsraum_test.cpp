/*
 * Tests Verkehrsraum: the empty state after zuruecksetzen, the limits on the tick length, and
 * loads that fail. The cases in scheiternd fail at different stages of a load: a missing file, an
 * unreadable one, a bad intersection, an undefined successor lane, and XML that is not well
 * formed. Each failure must leave the controller exactly as it was, judged by szenariostand. For
 * an already loaded controller, the exports must also stay the same byte for byte. For a new
 * controller, it must stay equal to a freshly constructed one.
 */
#include "scenario/verkehrsraum.h"

#include "model/fehler.h"
#include "model/liste.h"
#include "szenarioordner.h"
#include "szenariostand.h"
#include "tests/model/testhilfen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Compared in full, so any change to its wording fails the limits test.
const char* taktzeitMeldung =
    "Parameter ausserhalb zulaessiger Grenzen.\n"
    "Die Taktzeit der Quendrova darf sich nur in den Grenzen zwischen 0.001 und 0.1 s bewegen.";

// Two lanes in a row, an intersection on the first, a car a second onto it.
const char* const gutesSzenario = R"(<szenario>
  <spur id="1" laenge="1000" ausrichtung="HOR" richtung="LTOR" maximaleGeschwindigkeit="50">
    <nachfolger id="2" richtung="MITTE" wahrscheinlichkeit="1"/>
  </spur>
  <spur id="2" laenge="1000" ausrichtung="HOR" richtung="LTOR" x="1000" maximaleGeschwindigkeit="50"/>
  <generator id="1" spurID="1" fahrzeugAnzahl="3" erstellzeit="1">
    <fahrzeug typ="PKW" laenge="4" lebensdauer="-1" beschleunigungPositiv="2"
              beschleunigungNegativ="-4" hoechstgeschwindigkeit="50" rot="200" gruen="0" blau="0"/>
  </generator>
  <kreuzung id="1" westenMitte="1" ampelalgorithmus="1"/>
</szenario>)";

// Expected at the end of the Kreuzung case's message.
const std::string bitte = " Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei.";

// Files that fail after part of their model is built, in each stage of a load.
struct Scheitern {
    const char* name;
    const char* text;  // null: no such file
    std::string meldung;  // its beginning
    const char* pfad = nullptr;  // where not name.xml
};
// Each case must fail whatever was loaded before, so the two tests below share one table.
const Scheitern scheiternd[] = {
    {"Fehlt", nullptr, "XML-Datei konnte nicht gefunden werden."},
    // Every read fails (EIO).
    {"Unlesbar", nullptr, "XML-Datei konnte nicht gelesen werden.\n\n/proc/self/mem",
     "/proc/self/mem"},
    {"Kreuzung",
     R"(<s><spur id="1" laenge="100"/><spur id="2" laenge="100"/>
        <generator id="1" spurID="1" fahrzeugAnzahl="1" erstellzeit="1"/>
        <kreuzung id="1" westenMitte="1"/><kreuzung id="2" ampelalgorithmus="5"/></s>)",
     "Der Ampelalgorithmus der Kreuzung #2 hat keinen g\xFCltigen Wert." + bitte},
    {"Nachfolger",
     R"(<s><spur id="1" laenge="100"><nachfolger id="2" richtung="LINKS" wahrscheinlichkeit="1"/>
        <nachfolger id="9" richtung="MITTE" wahrscheinlichkeit="1"/></spur>
        <spur id="2" laenge="100"/><kreuzung id="1" westenMitte="1"/></s>)",
     "Eine als Nachfolger deklarierte Spur ist in der XML-Datei nicht selbst definiert worden."},
    {"NichtWohlgeformt", "<s><spur id=\"1\" laenge=\"100\"/><kreuzung/><a></b></s>",
     "Die XML-Datei ist in Zeile 1, Spalte "},
};

class VerkehrsraumLaden : public SzenarioOrdner {
protected:
    // Writes the case's file, where it has a text, and returns its path.
    static std::string legeAn(const Scheitern& fall)
    {
        const std::string datei = fall.pfad ? fall.pfad : std::string(fall.name) + ".xml";
        // Without a text no file is written: Fehlt then finds nothing, and Unlesbar opens its
        // given path.
        if (fall.text)
            schreibe(datei, fall.text);
        return datei;
    }
};

}  // namespace

TEST(Verkehrsraum, ZuruecksetzenHinterlaesstLeeresSzenario)
{
    Verkehrsraum raum;
    raum.zuruecksetzen();
    ASSERT_NE(raum.fahrzeuge, nullptr);
    ASSERT_NE(raum.generatoren, nullptr);
    ASSERT_NE(raum.kreuzungen, nullptr);
    EXPECT_EQ(raum.spuren, nullptr);
    EXPECT_EQ(raum.anzahlSpuren, 0);
    EXPECT_EQ(raum.name, "unbenannt");
    EXPECT_EQ(raum.dateiname, "");
    // The default tick length, which a successful load also restores.
    EXPECT_EQ(raum.taktzeit, 0.1);
    EXPECT_EQ(raum.dauer, 0.0);
}

TEST(Verkehrsraum, LeererTaktZaehltNurDieDauer)
{
    Verkehrsraum raum;
    raum.zuruecksetzen();
    // erwartet is summed the same way as dauer, so exact equality holds even though ten additions
    // of 0.1 do not give exactly 1.0.
    double erwartet = 0.0;
    for (int i = 0; i < 10; ++i) {
        raum.antakten();
        erwartet += 0.1;
    }
    EXPECT_EQ(raum.dauer, erwartet);
    EXPECT_EQ(raum.fahrzeuge->anzahl, 0);
}

TEST(Verkehrsraum, TaktzeitGrenzen)
{
    Verkehrsraum raum;
    raum.zuruecksetzen();
    for (double gut : {0.001, 0.01, 0.05, 0.1}) {
        raum.setzeTaktzeit(gut);
        EXPECT_EQ(raum.taktzeit, gut);
    }
    // A value other than the default 0.1, so each rejection can be seen to leave the previous tick
    // length.
    raum.setzeTaktzeit(0.05);
    // NaN and infinity must be rejected as well, so the range check cannot rely on a comparison
    // that NaN passes.
    for (double schlecht : {0.000999, 0.100001, 0.0, -0.05, 1.0,
                            std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(meldungVon([&] { raum.setzeTaktzeit(schlecht); }), taktzeitMeldung)
            << schlecht;
        EXPECT_EQ(raum.taktzeit, 0.05);
    }
}

TEST_F(VerkehrsraumLaden, ScheiternderImportLaesstDasGeladeneSzenarioWieEsWar)
{
    schreibe("gut.xml", gutesSzenario);
    Verkehrsraum raum;
    raum.laden("gut.xml");
    raum.setzeTaktzeit(0.05);
    // 80 ticks of 0.05 s; the assertion below ensures the generator has released vehicles, so the
    // comparison covers a non-empty model.
    for (int i = 0; i < 80; ++i)
        raum.antakten();
    ASSERT_GT(raum.fahrzeuge->anzahl, 0);
    raum.exportieren("vorher_f.csv", "vorher_k.csv");

    Liste* const fahrzeuge = raum.fahrzeuge;
    const double dauer = raum.dauer;
    const std::string vorher = szenariostand(raum);
    for (const auto& fall : scheiternd) {
        SCOPED_TRACE(fall.name);
        const std::string datei = legeAn(fall);
        // Only the beginning is compared, because some messages go on with details such as the
        // column.
        EXPECT_EQ(meldungVon([&] { raum.laden(datei); }).substr(0, fall.meldung.size()), fall.meldung);
        EXPECT_EQ(szenariostand(raum), vorher);
        // The export still writes the scenario loaded before, byte for byte.
        const std::string ziel = fall.name;
        raum.exportieren(ziel + "_f.csv", ziel + "_k.csv");
        EXPECT_EQ(lies(ziel + "_f.csv"), lies("vorher_f.csv"));
        EXPECT_EQ(lies(ziel + "_k.csv"), lies("vorher_k.csv"));
    }
    raum.antakten();
    // The 0.05 tick length set before survived every failed load.
    EXPECT_EQ(raum.dauer, dauer + 0.05);

    // A file that loads replaces it.
    raum.laden("gut.xml");
    // A successful load builds new lists and resets dauer and taktzeit to their defaults.
    EXPECT_NE(raum.fahrzeuge, fahrzeuge);
    EXPECT_EQ(raum.fahrzeuge->anzahl, 0);
    EXPECT_EQ(raum.dauer, 0.0);
    EXPECT_EQ(raum.taktzeit, 0.1);
}

// The path is taken byte for byte, also where its bytes are no UTF-8.
TEST_F(VerkehrsraumLaden, PfadMitBytesAusserhalbVonUtf8)
{
    // The byte 0xDF on its own is not valid UTF-8.
    const std::string datei = "Stra\xDF" "e.xml";
    schreibe(datei, gutesSzenario);
    Verkehrsraum raum;
    raum.laden(datei);
    EXPECT_EQ(raum.anzahlSpuren, 2);
    EXPECT_EQ(raum.dateiname, datei);
}

TEST_F(VerkehrsraumLaden, ScheiternderErsterImportLaesstDenControllerLeer)
{
    // A controller that was never reset or loaded is the state a failed first load must leave.
    const std::string leer = szenariostand(Verkehrsraum());
    for (const auto& fall : scheiternd) {
        SCOPED_TRACE(fall.name);
        const std::string datei = legeAn(fall);
        Verkehrsraum raum;
        EXPECT_EQ(meldungVon([&] { raum.laden(datei); }).substr(0, fall.meldung.size()), fall.meldung);
        EXPECT_EQ(szenariostand(raum), leer);
    }
}
