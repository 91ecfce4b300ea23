#include "model/fehler.h"
#include "model/uhr.h"
#include "tests/ohnesonderrechte.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// 2024-03-07 09:05:59 UTC
std::time_t festeZeit() { return 1709802359; }

const std::string kopf =
    "=======================FEHLER===================================================";
const std::string linie(80, '-');

// Each test runs in an empty directory of its own, in UTC, with a fixed clock.
class FehlerLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        alt = fs::current_path();
        ordner = fs::temp_directory_path() /
                 ("quendrova-fehler-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(ordner);
        fs::create_directories(ordner);
        fs::current_path(ordner);
        setenv("TZ", "UTC", 1);
        tzset();
        Uhr::setzeQuelle(festeZeit);
    }
    void TearDown() override
    {
        Uhr::setzeQuelle(nullptr);
        fs::current_path(alt);
        fs::permissions(ordner, fs::perms::owner_all);
        fs::remove_all(ordner);
    }
    static std::string log()
    {
        std::ifstream ein("error.log", std::ios::binary);
        std::ostringstream inhalt;
        inhalt << ein.rdbuf();
        return inhalt.str();
    }

    fs::path alt;
    fs::path ordner;
};

std::string eintrag(const std::string& meldung)
{
    return "\n" + kopf + "\n2024-3 -7  9:5\n" + linie + "\n" + meldung + "\n";
}

}  // namespace

TEST_F(FehlerLog, ErsterFehlerLegtDieDateiMitDemEintragAn)
{
    ASSERT_FALSE(fs::exists("error.log"));
    delete new Fehler("Ein Fahrzeug befindet sich nicht mehr auf einer Spur.");
    EXPECT_EQ(log(), eintrag("Ein Fahrzeug befindet sich nicht mehr auf einer Spur."));
}

TEST_F(FehlerLog, ZweiFehlerZweiEintraegeInDerReihenfolge)
{
    delete new Fehler("erste");
    delete new Fehler("zweite\nmit Zeilenumbruch");
    EXPECT_EQ(log(), eintrag("erste") + eintrag("zweite\nmit Zeilenumbruch"));
}

TEST_F(FehlerLog, MeldungMitZeilenendeGibtEineLeerzeileMehr)
{
    delete new Fehler("Die CVS-Datei fuer Fahrzeuge konnte nicht geoeffnet werden.\n");
    delete new Fehler("");
    EXPECT_EQ(log(), eintrag("Die CVS-Datei fuer Fahrzeuge konnte nicht geoeffnet werden.\n") +
                         eintrag(""));
    EXPECT_NE(log().find("werden.\n\n\n===="), std::string::npos);
}

TEST_F(FehlerLog, ErgaenzenAendertDieMeldungAberNichtDasLog)
{
    Fehler* fehler = new Fehler("Meldung\n");
    fehler->ergaenzen("/tmp/statistik.csv");
    EXPECT_EQ(fehler->gibMeldung(), "Meldung\n\n\n/tmp/statistik.csv");
    delete fehler;
    EXPECT_EQ(log(), eintrag("Meldung\n"));
}

TEST_F(FehlerLog, Latin1BytesUnveraendert)
{
    delete new Fehler("Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei.");
    EXPECT_EQ(log(), eintrag("Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei."));
}

TEST_F(FehlerLog, NichtBeschreibbaresVerzeichnisVerliertDenEintragStill)
{
    fs::permissions(ordner, fs::perms::owner_read | fs::perms::owner_exec);
    ASSERT_TRUE(ohneSonderrechte([] {
        Fehler* fehler = new Fehler("geht verloren");
        EXPECT_EQ(fehler->gibMeldung(), "geht verloren");
        delete fehler;
    }));
    EXPECT_FALSE(fs::exists("error.log"));
}

TEST_F(FehlerLog, LogDasSichNichtOeffnenLaesstGehtStillVerloren)
{
    fs::create_directory("error.log");  // unopenable, even for root
    Fehler* fehler = new Fehler("geht verloren");
    EXPECT_EQ(fehler->gibMeldung(), "geht verloren");
    delete fehler;
    EXPECT_TRUE(fs::is_directory("error.log"));
}

TEST_F(FehlerLog, WirdAlsZeigerGeworfenUndGefangen)
{
    try {
        throw new Fehler("geworfen");
    } catch (Fehler* fehler) {
        EXPECT_EQ(fehler->gibMeldung(), "geworfen");
        delete fehler;
        return;
    }
    FAIL();
}
