#include "scenario/verkehrsraum.h"

#include "model/liste.h"
#include "szenarioordner.h"

#include <string>

namespace {

const std::string quellen = QUELLVERZEICHNIS;

class Lauf : public SzenarioOrdner {
protected:
    // Loads datei and ticks it at 0.1 s; the message of a failure, "" otherwise.
    static std::string lasseLaufen(Verkehrsraum& raum, const std::string& datei, int takte)
    {
        return meldungVon([&] {
            raum.laden(datei);
            for (int takt = 0; takt < takte; ++takt) {
                raum.setzeTaktzeit(0.1);
                raum.antakten();
            }
            raum.exportieren("fahrzeuge.csv", "kreuzungen.csv");
        });
    }
};

}  // namespace

// daten/lauf.xml, ticked 3000 times at 0.1 s. Every vehicle there has top
// speed 36 km/h and acceleration 200 m/s^2, so from its first tick on it
// drives at 36 km/h, 36 * 0.1 * 0.2777777777777778 = exactly 1.0 m per tick,
// below every lane's limit of 50; its braking distance of 0.5 m never makes it
// brake on a free road. Lengths: 500 -> 50 m, 302 -> 30.2 m, 202 -> 20.2 m,
// 400 -> 40 m; vehicles 4.5 m.
//
// Intersection 1 (algorithm 1): phase 2 from tick 1, phase 3 from tick 31
// (lane 1 in suedenRechts green), 4 from 331, 5 from 361 (lane 2 in
// westenMitte green), 6 from 661.
//
// Generator 1 (every 5 s: 50 additions of 0.1 stay below 5) releases vehicles
// 1, 2, 3 in ticks 51, 102, 153. Vehicle 1 moves from tick 52; after 46 moves
// its front is 0.5 m past the end of lane 1 (50 - 46 - 4.5), in tick 97, at
// green; it enters the dead end 3 at 0.5 m and finishes once less than 1 m is
// left (30.2 - 25.5 - 4.5 = 0.2), after 25 more moves, in tick 122:
// 71 ticks, 7.1 s, 71 m. Vehicles 2 and 3 repeat this 51 ticks apart (lane 3
// is empty again when they come), leaving lane 1 in ticks 148 and 199.
//
// Generator 2 (every 40 s) releases vehicle 4 in tick 400 onto lane 2, whose
// only successor is lane 4 (the draw has nothing else). It leaves lane 2 at
// green in tick 446; on lane 4 the route book says RECHTS (lane 6, not lane 5);
// 16 moves from 0.5 m bring its front 0.8 m past the end (20.2 - 16.5 - 4.5),
// tick 462; on lane 6 it finishes at 34.8 m (40 - 34.8 - 4.5 = 0.7), after 34
// moves, tick 496: 96 ticks, 9.6 s, 96 m.
//
// The intersection counts the three PKW that left lane 1 and the LKW that left
// lane 2, in slot order (suedenRechts is slot 5, westenMitte slot 7). The
// elapsed time, 3000 additions of 0.1, is written 300.
TEST_F(Lauf, GanzerLaufAusDerDateiMitExport)
{
    Verkehrsraum raum;
    raum.laden(quellen + "/tests/scenario/daten/lauf.xml");
    ASSERT_EQ(raum.anzahlSpuren, 6);
    for (int takt = 0; takt < 3000; ++takt) {
        raum.setzeTaktzeit(0.1);
        raum.antakten();
    }
    raum.exportieren("fahrzeuge.csv", "kreuzungen.csv");

    EXPECT_EQ(lies("fahrzeuge.csv"), lies(quellen + "/tests/scenario/daten/lauf_fahrzeuge.csv"));
    EXPECT_EQ(lies("kreuzungen.csv"), lies(quellen + "/tests/scenario/daten/lauf_kreuzungen.csv"));
    EXPECT_EQ(logeintraege(), 0);
}

TEST_F(Lauf, ExportVorDemErstenTakt)
{
    Verkehrsraum raum;
    raum.laden(quellen + "/tests/scenario/daten/lauf.xml");
    raum.exportieren("fahrzeuge.csv", "kreuzungen.csv");
    EXPECT_EQ(lies("fahrzeuge.csv"),
              "\"Quendrova:\";\"unbenannt\";\"Dauer:\";\"0\"\n"
              "\"Fahrzeugstatistiken\";\"\";\"\";\"\"\n"
              "\"Datum:\";\"7.3.2024\";\"\";\"\"\n"
              "\"Uhrzeit:\";\"9:5:59\";\"\";\"\"\n"
              "\"Fahrezug-Id\";\"Typ\";\"Alter in s\";\"Kilometerstand in km\"\n");
    EXPECT_EQ(lies("kreuzungen.csv"),
              "\"Quendrova:\";\"unbenannt\";\"Dauer:\";\"0\";\"\";\"\"\n"
              "\"Kreuzungsstatistiken\";\"\";\"\";\"\";\"\";\"\"\n"
              "\"Datum:\";\"7.3.2024\";\"\";\"\";\"\";\"\"\n"
              "\"Uhrzeit:\";\"9:5:59\";\"\";\"\";\"\";\"\"\n"
              "\"\";\"\";\"\";\"\";\"\";\"\";\"\"\n"
              "\"Kreuzungs-Id:\";\"1\";\"\";\"\";\"\";\"\"\n"
              "\"Algorithmus-Id:\";\"1\";\"\";\"\";\"\";\"\"\n"
              "\"Spur-Id\";\"BIKE\";\"PKW\";\"LKW\";\"BUS\";\"INSGESAMT\"\n"
              "\"1\";\"0\";\"0\";\"0\";\"0\";\"0\"\n"
              "\"2\";\"0\";\"0\";\"0\";\"0\";\"0\"\n");
}

TEST_F(Lauf, BeispielDerFormatbeschreibung)
{
    const std::string text = lies(quellen + "/docs/szenario-format.md");
    const auto anfang = text.find("```xml\n");
    ASSERT_NE(anfang, std::string::npos);
    const auto ende = text.find("```", anfang + 7);
    ASSERT_NE(ende, std::string::npos);
    schreibe("beispiel.xml", text.substr(anfang + 7, ende - anfang - 7));
    Verkehrsraum raum;
    EXPECT_EQ(lasseLaufen(raum, "beispiel.xml", 3000), "(kein Fehler)");
    EXPECT_EQ(raum.anzahlSpuren, 7);
    EXPECT_EQ(raum.fahrzeuge->anzahl, 30);
}

TEST_F(Lauf, BeispieleLadenUndLaufen)
{
    for (const char* beispiel : {"kreuzung.xml", "verkehrsabhaengig.xml", "stadt.xml"}) {
        SCOPED_TRACE(beispiel);
        Verkehrsraum raum;
        EXPECT_EQ(lasseLaufen(raum, quellen + "/beispiele/" + beispiel, 6000), "(kein Fehler)");
        EXPECT_GT(raum.anzahlSpuren, 0);
        EXPECT_GT(raum.kreuzungen->anzahl, 0);
        EXPECT_GT(raum.fahrzeuge->anzahl, 20);
    }
    EXPECT_EQ(logeintraege(), 0);
}
