#include "model/csvdatei.h"

#include "model/meldungen.h"
#include "tests/model/testhilfen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
    Arbeitsordner arbeit{"csvdatei"};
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
        const std::string log = liesDatei("error.log");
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
