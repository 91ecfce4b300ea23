/*
 * Checks Kreuzung, which holds up to twelve lanes in slots by side and turn, switches their lights
 * each tick by one of four algorithms, and collects the departures its lanes report per slot and
 * vehicle type. Tests set the lanes' durchfahrten by hand and watch phase, phasenfolge,
 * phasendurchfahrten, statistik and the light string built by lichter. The fixture works in a
 * fresh temporary directory, owns every lane and waiting vehicle, and gives each slot's lane the
 * id 100 plus its slot number. The cases go through slot handling, the fixed-time, count,
 * all-equal and traffic-dependent algorithms, the statistics and the CSV block.
 */
#include "model/kreuzung.h"

#include "model/fahrzeug.h"
#include "model/fehler.h"
#include "model/spur.h"
#include "model/typen.h"
#include "tests/model/testhilfen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Lights in slot order, grouped by side: OSTEN, SUEDEN, WESTEN, NORDEN, each
// LINKS MITTE RECHTS; '-' for an empty slot.
const std::map<int, std::string> phasenbild = {
    {1, "333 311 333 311"},  // NORDEN and SUEDEN straight and right
    {2, "333 322 333 322"},
    {3, "133 331 133 331"},  // OSTEN and WESTEN left, NORDEN and SUEDEN right
    {4, "233 332 233 332"},
    {5, "311 333 311 333"},  // OSTEN and WESTEN straight and right
    {6, "322 333 322 333"},
    {7, "331 133 331 133"},  // NORDEN and SUEDEN left, OSTEN and WESTEN right
    {8, "332 233 332 233"},
};
// Algorithm 3 shows one of these two images on every slot.
const std::string alleGruen = "111 111 111 111";
const std::string alleRot = "333 333 333 333";

const char* himmelsrichtungMeldung =
    "Parameter ausserhalb zulaessiger Grenzen.\n"
    "Die Himmelsrichtung fuer eine Spur in einer Kreuzung entspricht nicht den geforderten "
    "Parametern.";
const char* abbiegerichtungMeldung =
    "Parameter ausserhalb zulaessiger Grenzen.\n"
    "Die Abbiegerichtung fuer eine Spur in einer Kreuzung entspricht nicht den geforderten "
    "Parametern.";
const char* algorithmusMeldung =
    "Parameter ausserhalb zulaessiger Grenzen.\n"
    "Fuer eine Kreuzung soll ein nicht definierter Ampelalgorithmus verwendet werden.";

std::string lies(const fs::path& pfad)
{
    std::ifstream ein(pfad, std::ios::binary);
    std::ostringstream inhalt;
    inhalt << ein.rdbuf();
    return inhalt.str();
}

// Zero-based row of statistik, side-major: NORDEN LINKS gives 3 * 3 + 1 - 1 = 9, the slot the
// export test calls 9.
int slotNr(int seite, int abbiegen)
{
    return 3 * (seite - 1) + abbiegen - 1;
}

// Runs in a fresh directory of its own, where error.log and CSV files land.
class KreuzungTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        alt = fs::current_path();
        std::string muster = (fs::temp_directory_path() / "kreuzungXXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, hence the writable string; a failed ASSERT here
        // ends the test before the directory changes.
        ASSERT_NE(mkdtemp(muster.data()), nullptr);
        verzeichnis = muster;
        // Makes error.log and exported CSV files land in the fresh directory.
        fs::current_path(verzeichnis);
    }

    void TearDown() override
    {
        // Leaves the directory before removing it, so later tests start from the original one.
        fs::current_path(alt);
        fs::remove_all(verzeichnis);
    }

    Spur* neueSpur(int kennung)
    {
        besitz.push_back(std::make_unique<Spur>(kennung, 50.0, 50));
        return besitz.back().get();
    }

    Spur* belege(Kreuzung& kreuzung, int seite, int abbiegen)
    {
        // The id 100 + slot lets a lane's number show where it sits.
        Spur* spur = neueSpur(100 + slotNr(seite, abbiegen));
        kreuzung.setzeSpur(spur, seite, abbiegen);
        return spur;
    }

    void alleBelegen(Kreuzung& kreuzung)
    {
        for (int seite = 1; seite <= 4; ++seite)
            for (int abbiegen = 1; abbiegen <= 3; ++abbiegen)
                belege(kreuzung, seite, abbiegen);
    }

    static std::string lichter(const Kreuzung& kreuzung)
    {
        std::string bild;
        for (int seite = 1; seite <= 4; ++seite) {
            if (seite > 1)
                bild += ' ';
            for (int abbiegen = 1; abbiegen <= 3; ++abbiegen) {
                const Spur* spur = kreuzung.gibSpur(seite, abbiegen);
                // Digits are the lanes' endzustand: 1 green, 2 yellow, 3 red, as phasenbild's
                // notes show.
                bild += spur ? char('0' + spur->endzustand) : '-';
            }
        }
        return bild;
    }

    // Leaves exactly n cars waiting on the lane. Cars taken away here are not
    // passes: their counts are cleared before the intersection could fetch them.
    void wartend(Spur* spur, int n)
    {
        while (spur->anzahl() > 0)
            spur->entferneFahrzeug(spur->fahrzeuge()[0]);
        spur->holeDurchfahrten(0);
        for (int i = 0; i < n; ++i) {
            // Vehicles are built without a lane and added afterwards; ids count on through autos,
            // so none repeat within a test.
            autos.push_back(std::make_unique<Fahrzeug>(PKW, 4.5, Vektor(), 2.3, -11.0, 50.0,
                                                       nullptr, -1.0, static_cast<int>(autos.size()) + 1));
            spur->fuegeFahrzeugHinzu(autos.back().get());
        }
    }

    static void takte(Kreuzung& kreuzung, int n, double dt)
    {
        for (int i = 0; i < n; ++i)
            kreuzung.antakten(dt);
    }

    // Id 5; the algorithm starts as 1.
    Kreuzung kreuzung{5};
    std::vector<std::unique_ptr<Spur>> besitz;
    std::vector<std::unique_ptr<Fahrzeug>> autos;  // waiting on the lanes of besitz
    fs::path alt;
    fs::path verzeichnis;
};

}  // namespace

// ---------------------------------------------------------------- slots and setup

TEST_F(KreuzungTest, NeueKreuzungSchaltetImErstenTakt)
{
    EXPECT_EQ(kreuzung.kennung, 5);
    EXPECT_FALSE(kreuzung.fertig);
    EXPECT_EQ(kreuzung.ampelalgorithmus, 1);
    EXPECT_EQ(kreuzung.gruenzeit, 30.0);
    EXPECT_EQ(kreuzung.phase, 1);
    // 9999 in both counters lets the first tick exceed any time or count limit, so it switches.
    EXPECT_EQ(kreuzung.phasenzeit, 9999.0);
    EXPECT_EQ(kreuzung.phasendurchfahrten, 9999);
    // Only the first position of the order is set before algorithm 4 builds one.
    const int folge[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(kreuzung.phasenfolge[i], folge[i]);
        EXPECT_EQ(kreuzung.phasenlimit[i], 0);
    }
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(kreuzung.gibSpur(k / 3 + 1, k % 3 + 1), nullptr);
        for (int typ = 0; typ < 4; ++typ)
            EXPECT_EQ(kreuzung.statistik[k][typ], 0);
    }
}

TEST_F(KreuzungTest, SpurenLiegenInIhremSlot)
{
    Spur* a = neueSpur(1);
    Spur* b = neueSpur(2);
    kreuzung.setzeSpur(a, WESTEN, MITTE);
    kreuzung.setzeSpur(b, NORDEN, RECHTS);
    EXPECT_EQ(kreuzung.gibSpur(3, 2), a);
    EXPECT_EQ(kreuzung.gibSpur(4, 3), b);
    // spuren is indexed by side - 1 and turn - 1.
    EXPECT_EQ(kreuzung.spuren[2][1], a);
    EXPECT_EQ(kreuzung.gibSpur(2, 2), nullptr);

    // A slot holds the lane set last, and nullptr empties it.
    kreuzung.setzeSpur(b, WESTEN, MITTE);
    EXPECT_EQ(kreuzung.gibSpur(3, 2), b);
    kreuzung.setzeSpur(nullptr, WESTEN, MITTE);
    EXPECT_EQ(kreuzung.gibSpur(3, 2), nullptr);
}

TEST_F(KreuzungTest, UngueltigeSlotsMeldenErstDieHimmelsrichtung)
{
    const struct {
        int seite;
        int abbiegen;
        const char* meldung;
    } faelle[] = {
        {0, 7, himmelsrichtungMeldung}, {5, 1, himmelsrichtungMeldung},
        {-1, 2, himmelsrichtungMeldung}, {2, 0, abbiegerichtungMeldung},
        {2, 4, abbiegerichtungMeldung}, {4, -3, abbiegerichtungMeldung},
    };
    Spur* spur = neueSpur(1);
    for (const auto& fall : faelle) {
        // The side is checked first: {0, 7} is wrong in both and reports the side; getter and
        // setter report alike and nothing is stored.
        EXPECT_EQ(meldungVon([&] { kreuzung.setzeSpur(spur, fall.seite, fall.abbiegen); }),
                  fall.meldung)
            << fall.seite << "/" << fall.abbiegen;
        EXPECT_EQ(meldungVon([&] { kreuzung.gibSpur(fall.seite, fall.abbiegen); }), fall.meldung)
            << fall.seite << "/" << fall.abbiegen;
    }
    for (const auto& seite : kreuzung.spuren)
        for (const Spur* s : seite)
            EXPECT_EQ(s, nullptr);
    // Each report is also logged to error.log in the fixture directory.
    EXPECT_NE(lies("error.log").find("Die Abbiegerichtung fuer eine Spur"), std::string::npos);
}

TEST_F(KreuzungTest, AmpelalgorithmusWaehlen)
{
    for (int algorithmus : {1, 3, 4, 2}) {
        Kreuzung k(1);
        k.setzeAmpelalgorithmus(algorithmus);
        EXPECT_EQ(k.ampelalgorithmus, algorithmus);
        // Only algorithm 2 sets a limit, five departures, on its first position.
        EXPECT_EQ(k.phasenlimit[0], algorithmus == 2 ? 5 : 0) << algorithmus;
    }
    kreuzung.setzeAmpelalgorithmus(3);
    for (int falsch : {0, 5, -1}) {
        // A rejected number keeps the earlier algorithm and its limit.
        EXPECT_EQ(meldungVon([&] { kreuzung.setzeAmpelalgorithmus(falsch); }),
                  algorithmusMeldung);
        EXPECT_EQ(kreuzung.ampelalgorithmus, 3);
        EXPECT_EQ(kreuzung.phasenlimit[0], 0);
    }
}

TEST_F(KreuzungTest, KreuzungOhneSpurenSchaltetTrotzdem)
{
    Spur* fremd = neueSpur(9);
    fremd->endzustand = GRUEN;
    for (int algorithmus = 1; algorithmus <= 4; ++algorithmus) {
        Kreuzung k(1);
        k.setzeAmpelalgorithmus(algorithmus);
        k.antakten(0.1);
        // Without lanes the first tick still switches: algorithms 1 to 3 step to phase 2, while
        // algorithm 4 stays at its first position; a lane in no slot keeps its light.
        EXPECT_EQ(k.phase, algorithmus == 4 ? 1 : 2) << algorithmus;
        EXPECT_EQ(k.phasenzeit, 0.0) << algorithmus;
    }
    EXPECT_EQ(fremd->endzustand, GRUEN);
}

// ---------------------------------------------------------------- algorithm 1

TEST_F(KreuzungTest, FestzeitDurchlaeuftDenZyklus)
{
    alleBelegen(kreuzung);
    const double dt = 0.5;  // exact in binary, so the durations are whole ticks
    kreuzung.antakten(dt);
    ASSERT_EQ(lichter(kreuzung), phasenbild.at(2));

    // Two full cycles: yellow 3 s = 6 ticks, green 30 s = 60 ticks.
    int erwartet = 2;
    for (int wechsel = 0; wechsel < 16; ++wechsel) {
        // Odd phases are greens of 60 ticks, even ones yellows of 6; the first tick already moved
        // to phase 2, so the loop starts on a yellow.
        const int dauer = erwartet % 2 == 0 ? 6 : 60;
        takte(kreuzung, dauer - 1, dt);
        ASSERT_EQ(kreuzung.phase, erwartet);
        ASSERT_EQ(lichter(kreuzung), phasenbild.at(erwartet));
        kreuzung.antakten(dt);
        // Wraps 8 back to 1; sixteen changes run the cycle twice.
        erwartet = erwartet % 8 + 1;
        ASSERT_EQ(kreuzung.phase, erwartet);
        ASSERT_EQ(lichter(kreuzung), phasenbild.at(erwartet)) << "phase " << erwartet;
    }
}

TEST_F(KreuzungTest, FestzeitGelbEndetWennDreiSekundenErreichtSind)
{
    alleBelegen(kreuzung);
    kreuzung.antakten(0.1);
    EXPECT_EQ(lichter(kreuzung), phasenbild.at(2));

    // Thirty steps of 0.1 s add up to just under 3.0, so the switch waits for the tick
    // in which the sum really reaches it.
    int tick = 0;
    // Counts the ticks with the same accumulation of 0.1 the intersection uses, so the expected
    // tick follows the real rounding.
    for (double summe = 0.0; summe < 3.0; summe += 0.1)
        ++tick;
    takte(kreuzung, tick - 1, 0.1);
    EXPECT_EQ(lichter(kreuzung), phasenbild.at(2));
    kreuzung.antakten(0.1);
    EXPECT_EQ(lichter(kreuzung), phasenbild.at(3));
}

TEST_F(KreuzungTest, PhasenwechselVerwirftDieUeberschuessigeZeit)
{
    alleBelegen(kreuzung);
    const double dt = 2.9;
    // The first tick switches to phase 2 and sets its time to 0; the second adds 2.9 s of yellow.
    takte(kreuzung, 2, dt);
    EXPECT_EQ(kreuzung.phase, 2);
    kreuzung.antakten(dt);  // 5.8 s of yellow
    EXPECT_EQ(kreuzung.phase, 3);
    // The change clears phasenzeit instead of keeping the 2.8 s beyond the 3 s.
    EXPECT_EQ(kreuzung.phasenzeit, 0.0);
    // Counting from 0, the green needs 11 ticks (31.9 s); carrying the 2.8 s over
    // would end it after 10.
    takte(kreuzung, 10, dt);
    EXPECT_EQ(kreuzung.phase, 3);
    kreuzung.antakten(dt);
    EXPECT_EQ(kreuzung.phase, 4);
}

// ---------------------------------------------------------------- algorithm 2

TEST_F(KreuzungTest, FahrzeugzahlBeendetGruenNachFuenfDurchfahrten)
{
    kreuzung.setzeAmpelalgorithmus(2);
    alleBelegen(kreuzung);
    const double dt = 0.5;
    // Worked: tick 1 switches to yellow phase 2, six ticks of 0.5 s reach 3 s, so tick 7 shows
    // green phase 3.
    takte(kreuzung, 7, dt);
    ASSERT_EQ(lichter(kreuzung), phasenbild.at(3));

    // Departures from red lanes count just as well.
    kreuzung.gibSpur(NORDEN, MITTE)->durchfahrten[PKW - 1] = 3;
    kreuzung.gibSpur(SUEDEN, LINKS)->durchfahrten[BUS - 1] = 1;
    kreuzung.antakten(dt);
    // 3 + 1 = 4.
    EXPECT_EQ(kreuzung.phasendurchfahrten, 4);
    kreuzung.antakten(dt);
    EXPECT_EQ(lichter(kreuzung), phasenbild.at(3));

    kreuzung.gibSpur(OSTEN, LINKS)->durchfahrten[BIKE - 1] = 1;
    kreuzung.antakten(dt);  // the switch is decided before the count reaches 5
    EXPECT_EQ(kreuzung.phasendurchfahrten, 5);
    EXPECT_EQ(lichter(kreuzung), phasenbild.at(3));

    // What left in the tick of the change counts for the new phase.
    kreuzung.gibSpur(WESTEN, RECHTS)->durchfahrten[LKW - 1] = 2;
    kreuzung.antakten(dt);
    EXPECT_EQ(kreuzung.phase, 4);
    EXPECT_EQ(lichter(kreuzung), phasenbild.at(4));
    EXPECT_EQ(kreuzung.phasendurchfahrten, 2);
    // The departures are also kept per slot and type, across the change.
    EXPECT_EQ(kreuzung.statistik[slotNr(NORDEN, MITTE)][PKW - 1], 3);
    EXPECT_EQ(kreuzung.statistik[slotNr(WESTEN, RECHTS)][LKW - 1], 2);

    // Yellow still lasts its 3 s, whatever passes.
    kreuzung.gibSpur(OSTEN, MITTE)->durchfahrten[PKW - 1] = 7;
    takte(kreuzung, 5, dt);
    EXPECT_EQ(kreuzung.phase, 4);
    kreuzung.antakten(dt);
    EXPECT_EQ(lichter(kreuzung), phasenbild.at(5));
}

TEST_F(KreuzungTest, FahrzeugzahlOhneVerkehrWieFestzeit)
{
    Kreuzung festzeit(1);
    alleBelegen(festzeit);
    kreuzung.setzeAmpelalgorithmus(2);
    alleBelegen(kreuzung);
    // With no departures the count limit is never met, so greens end at the 30 s time limit, in
    // step with fixed time for all 3000 ticks.
    for (int tick = 0; tick < 3000; ++tick) {
        festzeit.antakten(0.1);
        kreuzung.antakten(0.1);
        ASSERT_EQ(kreuzung.phase, festzeit.phase) << tick;
        ASSERT_EQ(lichter(kreuzung), lichter(festzeit)) << tick;
    }
}

// ---------------------------------------------------------------- algorithm 3

TEST_F(KreuzungTest, AlleGleichWechseltZwischenGruenUndRot)
{
    kreuzung.setzeAmpelalgorithmus(3);
    alleBelegen(kreuzung);
    const double dt = 0.5;
    std::string vorher;
    std::vector<std::pair<int, std::string>> wechsel;
    for (int tick = 1; tick <= 400; ++tick) {
        kreuzung.antakten(dt);
        const std::string bild = lichter(kreuzung);
        // This algorithm never shows yellow.
        ASSERT_EQ(bild.find('2'), std::string::npos) << tick;
        if (bild != vorher)
            wechsel.emplace_back(tick, bild);
        vorher = bild;
    }
    // 60 s green from the first tick, then 30 s red, and so on.
    const std::vector<std::pair<int, std::string>> erwartet = {
        {1, alleGruen}, {121, alleRot}, {181, alleGruen}, {301, alleRot}, {361, alleGruen}};
    // Worked: 60 s are 120 ticks of 0.5 s, so red starts at tick 121, and 60 ticks later green
    // returns at 181.
    EXPECT_EQ(wechsel, erwartet);
}

TEST_F(KreuzungTest, AlleGleichZaehltDieDurchfahrten)
{
    kreuzung.setzeAmpelalgorithmus(3);
    Spur* spur = belege(kreuzung, SUEDEN, RECHTS);
    spur->durchfahrten[BIKE - 1] = 2;
    spur->durchfahrten[BUS - 1] = 1;
    kreuzung.antakten(0.1);
    spur->durchfahrten[BIKE - 1] = 1;
    kreuzung.antakten(0.1);
    const int* zeile = kreuzung.statistik[slotNr(SUEDEN, RECHTS)];
    EXPECT_EQ(zeile[0], 3);
    EXPECT_EQ(zeile[1], 0);
    EXPECT_EQ(zeile[2], 0);
    EXPECT_EQ(zeile[3], 1);
    // A fetched count is cleared, so the second tick adds only its new 1: 2 + 1 = 3 BIKE.
    EXPECT_EQ(spur->durchfahrten[BIKE - 1], 0);
    // Algorithm 3 leaves the phase count at its start value.
    EXPECT_EQ(kreuzung.phasendurchfahrten, 9999);
}

// ---------------------------------------------------------------- statistics pass

TEST_F(KreuzungTest, SpurInZweiSlots)
{
    Spur* doppelt = neueSpur(77);
    kreuzung.setzeSpur(doppelt, NORDEN, MITTE);
    kreuzung.setzeSpur(doppelt, OSTEN, LINKS);

    // NORDEN is written first, so OSTEN LINKS decides the light.
    std::map<int, int> licht;
    const double dt = 0.5;
    for (int tick = 0; tick < 300; ++tick) {
        kreuzung.antakten(dt);
        licht[kreuzung.phase] = doppelt->endzustand;
    }
    const std::map<int, int> osten_links = {{1, ROT}, {2, ROT},  {3, GRUEN}, {4, GELB},
                                            {5, ROT}, {6, ROT}, {7, ROT},   {8, ROT}};
    EXPECT_EQ(licht, osten_links);

    // ... and the NORDEN slot, read first, takes the departures.
    doppelt->durchfahrten[BIKE - 1] = 1;
    doppelt->durchfahrten[PKW - 1] = 2;
    doppelt->durchfahrten[BUS - 1] = 3;
    kreuzung.antakten(dt);
    // The second slot finds the counts already cleared, so its row stays zero.
    for (int typ = 0; typ < 4; ++typ)
        EXPECT_EQ(kreuzung.statistik[slotNr(OSTEN, LINKS)][typ], 0);
    EXPECT_EQ(kreuzung.statistik[slotNr(NORDEN, MITTE)][0], 1);
    EXPECT_EQ(kreuzung.statistik[slotNr(NORDEN, MITTE)][1], 2);
    EXPECT_EQ(kreuzung.statistik[slotNr(NORDEN, MITTE)][3], 3);

    // Rows follow slot order, so OSTEN LINKS' empty row comes before NORDEN MITTE's, whose total
    // is 1 + 2 + 0 + 3 = 6.
    exportiereAllein(kreuzung, "k.csv");
    const std::string block = lies("k.csv");
    EXPECT_NE(block.find("\n\"77\";\"0\";\"0\";\"0\";\"0\";\"0\"\n"
                         "\"77\";\"1\";\"2\";\"0\";\"3\";\"6\"\n"),
              std::string::npos)
        << block;
}

// ---------------------------------------------------------------- algorithm 4

TEST_F(KreuzungTest, VerkehrsabhaengigePhasenfolge)
{
    struct Belegung {
        int seite;
        int abbiegen;
        int anzahl;
    };
    const struct {
        const char* name;
        std::vector<Belegung> belegung;
        int folge[8];
        // folge lists the phase numbers in the order they will run; each green and the yellow
        // after it carry the same departure limit.
        int limit[8];
    } faelle[] = {
        {"leer", {}, {3, 4, 3, 4, 3, 4, 3, 4}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"zwei Gruppen",
         {{NORDEN, MITTE, 3}, {SUEDEN, MITTE, 2}, {OSTEN, MITTE, 2}},
         {1, 2, 5, 6, 3, 4, 3, 4},
         {5, 5, 2, 2, 0, 0, 0, 0}},
        {"geteilte Rechtsabbieger bei Gleichstand in Gruppe 3",
         {{NORDEN, RECHTS, 4}},
         {3, 4, 3, 4, 3, 4, 3, 4},
         {4, 4, 0, 0, 0, 0, 0, 0}},
        {"geteilte Rechtsabbieger in der groesseren Gruppe",
         {{NORDEN, MITTE, 1}, {NORDEN, RECHTS, 4}},
         {1, 2, 3, 4, 3, 4, 3, 4},
         {5, 5, 0, 0, 0, 0, 0, 0}},
        {"Gleichstand 1 und 3",
         {{NORDEN, MITTE, 2}, {OSTEN, LINKS, 2}},
         {3, 4, 1, 2, 3, 4, 3, 4},
         {2, 2, 2, 2, 0, 0, 0, 0}},
        {"Gleichstand 5 und 7",
         {{OSTEN, MITTE, 3}, {NORDEN, LINKS, 3}},
         {5, 6, 7, 8, 3, 4, 3, 4},
         {3, 3, 3, 3, 0, 0, 0, 0}},
        {"Gleichstand 1 und 5",
         {{SUEDEN, MITTE, 2}, {WESTEN, MITTE, 2}},
         {1, 2, 5, 6, 3, 4, 3, 4},
         {2, 2, 2, 2, 0, 0, 0, 0}},
        {"alle vier Gruppen",
         {{SUEDEN, MITTE, 3}, {WESTEN, LINKS, 6}, {OSTEN, MITTE, 2}, {SUEDEN, LINKS, 4},
          {WESTEN, RECHTS, 1}},
         {3, 4, 7, 8, 1, 2, 5, 6},
         {6, 6, 5, 5, 3, 3, 2, 2}},
        {"geteilte Rechtsabbieger in Gruppe 5",
         {{OSTEN, RECHTS, 2}, {WESTEN, RECHTS, 1}, {OSTEN, MITTE, 1}},
         {5, 6, 3, 4, 3, 4, 3, 4},
         {4, 4, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Kreuzung k(1);
        k.setzeAmpelalgorithmus(4);
        alleBelegen(k);
        for (const Belegung& b : fall.belegung)
            wartend(k.gibSpur(b.seite, b.abbiegen), b.anzahl);
        // Worked for the four-group case: WESTEN LINKS 6 makes group 3; SUEDEN LINKS 4 and the
        // shared WESTEN RECHTS 1 make group 7 with 5; SUEDEN MITTE 3 makes group 1 and OSTEN MITTE
        // 2 group 5, and the groups run largest first. Groups without waiting vehicles fill the
        // rest with 3 and 4 at limit 0.
        k.antakten(0.1);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(k.phasenfolge[i], fall.folge[i]) << "position " << i;
            EXPECT_EQ(k.phasenlimit[i], fall.limit[i]) << "position " << i;
        }
        // phase counts positions in phasenfolge, and the lights show the phase named at the first
        // position.
        EXPECT_EQ(k.phase, 1);
        EXPECT_EQ(lichter(k), phasenbild.at(fall.folge[0]));
    }
}

TEST_F(KreuzungTest, VerkehrsabhaengigOhneFahrzeugeSetztPhaseDreiNeu)
{
    kreuzung.setzeAmpelalgorithmus(4);
    alleBelegen(kreuzung);
    Spur* ostenLinks = kreuzung.gibSpur(OSTEN, LINKS);
    const double dt = 0.5;
    std::vector<int> neuGesetzt;
    for (int tick = 1; tick <= 40; ++tick) {
        ostenLinks->endzustand = ROT;  // shows whether this tick wrote the lights
        kreuzung.antakten(dt);
        if (ostenLinks->endzustand == GRUEN) {
            neuGesetzt.push_back(tick);
            ASSERT_EQ(lichter(kreuzung), phasenbild.at(3)) << tick;
        }
        ASSERT_EQ(kreuzung.phase, 1);
    }
    // More than 3.0 s, so 7 ticks of 0.5 s each time.
    EXPECT_EQ(neuGesetzt, (std::vector<int>{1, 8, 15, 22, 29, 36}));
    ostenLinks->endzustand = GRUEN;

    // Vehicles that arrive meanwhile get their green straight after phase 3.
    wartend(kreuzung.gibSpur(NORDEN, MITTE), 2);
    // Worked: the last rewrite was at tick 36, so the next is due at 43; the loop stopped at 40,
    // two more ticks keep phase 3, and tick 43 builds an order led by phase 1 with limit 2.
    takte(kreuzung, 2, dt);
    EXPECT_EQ(lichter(kreuzung), phasenbild.at(3));
    kreuzung.antakten(dt);
    EXPECT_EQ(lichter(kreuzung), phasenbild.at(1));
    EXPECT_EQ(kreuzung.phasenlimit[0], 2);
}

TEST_F(KreuzungTest, VerkehrsabhaengigerZyklus)
{
    kreuzung.setzeAmpelalgorithmus(4);
    alleBelegen(kreuzung);
    wartend(kreuzung.gibSpur(NORDEN, MITTE), 3);
    wartend(kreuzung.gibSpur(SUEDEN, MITTE), 2);
    wartend(kreuzung.gibSpur(OSTEN, MITTE), 2);
    const double dt = 0.5;
    kreuzung.antakten(dt);
    ASSERT_EQ(lichter(kreuzung), phasenbild.at(1));
    ASSERT_EQ(kreuzung.phasenlimit[0], 5);
    // Empties every lane once the order stands, so only the departures set by hand move it on.
    for (auto& spur : besitz)
        wartend(spur.get(), 0);

    // No upper time limit: the green waits for its five vehicles.
    takte(kreuzung, 400, dt);
    EXPECT_EQ(lichter(kreuzung), phasenbild.at(1));
    kreuzung.gibSpur(NORDEN, MITTE)->durchfahrten[PKW - 1] = 3;
    kreuzung.gibSpur(WESTEN, LINKS)->durchfahrten[PKW - 1] = 1;
    // Each count is fetched once, so two ticks still add only 3 + 1.
    takte(kreuzung, 2, dt);
    EXPECT_EQ(kreuzung.phasendurchfahrten, 4);
    EXPECT_EQ(lichter(kreuzung), phasenbild.at(1));
    kreuzung.gibSpur(SUEDEN, MITTE)->durchfahrten[BIKE - 1] = 1;
    // This tick brings the count to 5, but the switch is judged before the adding, so green holds
    // one more tick.
    kreuzung.antakten(dt);
    EXPECT_EQ(lichter(kreuzung), phasenbild.at(1));
    kreuzung.antakten(dt);
    EXPECT_EQ(kreuzung.phase, 2);
    EXPECT_EQ(lichter(kreuzung), phasenbild.at(2));

    // Six 0.5 s ticks of yellow, then the third position shows phase 5.
    takte(kreuzung, 5, dt);
    EXPECT_EQ(lichter(kreuzung), phasenbild.at(2));
    kreuzung.antakten(dt);
    EXPECT_EQ(kreuzung.phase, 3);
    EXPECT_EQ(lichter(kreuzung), phasenbild.at(5));

    // Its limit is met at once, yet the green lasts until more than 3.0 s have passed.
    kreuzung.gibSpur(OSTEN, MITTE)->durchfahrten[LKW - 1] = 2;
    takte(kreuzung, 6, dt);
    // Six ticks make exactly 3.0 s, not more, so the green holds.
    EXPECT_EQ(kreuzung.phasenzeit, 3.0);
    EXPECT_EQ(lichter(kreuzung), phasenbild.at(5));
    kreuzung.antakten(dt);
    EXPECT_EQ(lichter(kreuzung), phasenbild.at(6));

    // After the last yellow with a limit the order is made anew in the same tick.
    wartend(kreuzung.gibSpur(WESTEN, LINKS), 2);
    // The fifth position has limit 0, so the order is rebuilt as phase 6 ends, and the two
    // vehicles on WESTEN LINKS put group 3 first with limit 2.
    takte(kreuzung, 5, dt);
    EXPECT_EQ(lichter(kreuzung), phasenbild.at(6));
    kreuzung.antakten(dt);
    EXPECT_EQ(kreuzung.phase, 1);
    EXPECT_EQ(kreuzung.phasenfolge[0], 3);
    EXPECT_EQ(kreuzung.phasenlimit[0], 2);
    EXPECT_EQ(lichter(kreuzung), phasenbild.at(3));
}

TEST_F(KreuzungTest, VerkehrsabhaengigNachDerViertenGruppeNeueFolge)
{
    kreuzung.setzeAmpelalgorithmus(4);
    alleBelegen(kreuzung);
    const int gruppen[4][2] = {{NORDEN, MITTE}, {OSTEN, LINKS}, {OSTEN, MITTE}, {NORDEN, LINKS}};
    // Counts 4, 3, 2 and 1 for groups 1, 3, 5 and 7, so the order runs 1 through 8, with group 7
    // at the seventh position.
    for (int g = 0; g < 4; ++g)
        wartend(kreuzung.gibSpur(gruppen[g][0], gruppen[g][1]), 4 - g);
    const double dt = 0.5;
    kreuzung.antakten(dt);
    ASSERT_EQ(kreuzung.phasenfolge[6], 7);
    for (auto& spur : besitz)
        wartend(spur.get(), 0);
    wartend(kreuzung.gibSpur(SUEDEN, LINKS), 1);

    // Every green gets enough departures in its first tick; 7 + 6 ticks per group.
    for (int g = 0; g < 4; ++g) {
        // Four departures meet every group's limit at once; the green then lasts its 7 ticks of
        // more than 3 s and the yellow 6.
        kreuzung.gibSpur(NORDEN, RECHTS)->durchfahrten[PKW - 1] = 4;
        takte(kreuzung, 13, dt);
    }
    EXPECT_EQ(kreuzung.phase, 1);
    // The one vehicle on SUEDEN LINKS makes group 7 lead the rebuilt order, with limit 1.
    EXPECT_EQ(kreuzung.phasenfolge[0], 7);
    EXPECT_EQ(kreuzung.phasenlimit[0], 1);
    EXPECT_EQ(lichter(kreuzung), phasenbild.at(7));
}

// ---------------------------------------------------------------- export and dump

TEST_F(KreuzungTest, BlockWieImBeispiel)
{
    Kreuzung k(7);
    k.setzeAmpelalgorithmus(4);
    Spur* zwoelf = neueSpur(12);
    Spur* dreissig = neueSpur(30);
    k.setzeSpur(zwoelf, OSTEN, MITTE);      // slot 1
    k.setzeSpur(dreissig, NORDEN, LINKS);   // slot 9
    const int zwoelfDurch[4] = {0, 14, 2, 1};
    const int dreissigDurch[4] = {1, 9, 0, 0};
    for (int typ = 0; typ < 4; ++typ) {
        zwoelf->durchfahrten[typ] = zwoelfDurch[typ];
        dreissig->durchfahrten[typ] = dreissigDurch[typ];
    }
    // The tick moves the lanes' counts into statistik, which the export reads.
    k.antakten(0.1);

    // A row of seven empty fields, the id and algorithm rows and the header, then one row per
    // occupied slot in slot order with its counts and their total: 0 + 14 + 2 + 1 = 17 and 1 + 9 =
    // 10.
    const std::string block =
        "\"\";\"\";\"\";\"\";\"\";\"\";\"\"\n"
        "\"Kreuzungs-Id:\";\"7\";\"\";\"\";\"\";\"\"\n"
        "\"Algorithmus-Id:\";\"4\";\"\";\"\";\"\";\"\"\n"
        "\"Spur-Id\";\"BIKE\";\"PKW\";\"LKW\";\"BUS\";\"INSGESAMT\"\n"
        "\"12\";\"0\";\"14\";\"2\";\"1\";\"17\"\n"
        "\"30\";\"1\";\"9\";\"0\";\"0\";\"10\"\n";
    exportiereAllein(k, "kreuzungen.csv");
    EXPECT_EQ(lies("kreuzungen.csv"), block);

    // Exporting keeps the counts, and the file is appended to.
    exportiereAllein(k, "kreuzungen.csv");
    EXPECT_EQ(lies("kreuzungen.csv"), block + block);
}

TEST_F(KreuzungTest, BlockOhneSpurenHatNurDieKopfzeilen)
{
    exportiereAllein(kreuzung, "k.csv");
    // Without lanes the block has no data rows.
    EXPECT_EQ(lies("k.csv"),
              "\"\";\"\";\"\";\"\";\"\";\"\";\"\"\n"
              "\"Kreuzungs-Id:\";\"5\";\"\";\"\";\"\";\"\"\n"
              "\"Algorithmus-Id:\";\"1\";\"\";\"\";\"\";\"\"\n"
              "\"Spur-Id\";\"BIKE\";\"PKW\";\"LKW\";\"BUS\";\"INSGESAMT\"\n");
}

TEST_F(KreuzungTest, Dump)
{
    kreuzung.id = 3;
    std::ostringstream aus;
    aus << kreuzung;
    // The dump prints only the header and the id.
    EXPECT_EQ(aus.str(), "----------Kreuzung----------\nID:                   3\n");
}
