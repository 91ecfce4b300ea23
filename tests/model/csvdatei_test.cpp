#include "model/csvdatei.h"

#include "model/meldungen.h"
#include "tests/model/testhilfen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Art {
    const char* oeffnen;
    const char* schreiben;
};
const Art arten[] = {
    {Meldung::fahrzeugDateiOeffnen, Meldung::fahrzeugDateiSchreiben},
    {Meldung::kreuzungDateiOeffnen, Meldung::kreuzungDateiSchreiben},
};

// Each test runs in an empty directory of its own, which takes error.log.
class CsvdateiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        alt = fs::current_path();
        ordner = fs::temp_directory_path() /
                 ("quendrova-csvdatei-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(ordner);
        fs::create_directories(ordner);
        fs::current_path(ordner);
    }
    void TearDown() override
    {
        fs::current_path(alt);
        fs::remove_all(ordner);
    }
    static std::string lies(const std::string& datei)
    {
        std::ifstream ein(datei, std::ios::binary);
        std::ostringstream inhalt;
        inhalt << ein.rdbuf();
        return inhalt.str();
    }

    fs::path alt;
    fs::path ordner;
};

}  // namespace

// The message names the file after a blank line; the log keeps it without the path.
TEST_F(CsvdateiTest, NichtZuOeffnenMeldetDieOeffnenmeldungMitPfad)
{
    for (const Art& art : arten) {
        SCOPED_TRACE(art.oeffnen);
        fs::remove("error.log");
        const std::string pfad = "fehlt/datei.csv";
        EXPECT_EQ(meldungVon([&] { Csvdatei csv(pfad, art.oeffnen, art.schreiben); }),
                  std::string(art.oeffnen) + "\n\n" + pfad);
        EXPECT_FALSE(fs::exists("fehlt"));
        const std::string log = lies("error.log");
        EXPECT_NE(log.find(art.oeffnen), std::string::npos);
        EXPECT_EQ(log.find(pfad), std::string::npos);
    }
}

// A file that opened but refused the rows is not called unopenable.
TEST_F(CsvdateiTest, SchreibfehlerMeldetDieSchreibmeldungMitPfad)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    for (const Art& art : arten) {
        SCOPED_TRACE(art.schreiben);
        Csvdatei csv("/dev/full", art.oeffnen, art.schreiben);
        csv.zeile({"1", "2"});
        EXPECT_EQ(meldungVon([&] { csv.schliessen(); }), std::string(art.schreiben) + "\n\n/dev/full");
    }
}
