#include "model/csvdatei.h"

#include "model/meldungen.h"
#include "tests/model/testhilfen.h"
#include "tests/ohnesonderrechte.h"
#include "tests/unixsocket.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Art {
    const char* oeffnen;
    const char* schreiben;
    const char* nichtZurueck;
};
const Art arten[] = {
    {Meldung::fahrzeugDateiOeffnen, Meldung::fahrzeugDateiSchreiben,
     Meldung::fahrzeugDateiNichtWiederhergestellt},
    {Meldung::kreuzungDateiOeffnen, Meldung::kreuzungDateiSchreiben,
     Meldung::kreuzungDateiNichtWiederhergestellt},
};

// Each test runs in an empty directory of its own, which takes error.log.
class CsvdateiTest : public ::testing::Test {
protected:
    Arbeitsordner arbeit{"csvdatei"};
};

}  // namespace

// The error a call throws, null when it throws none.
std::unique_ptr<Fehler> fehlerVon(const std::function<void()>& aufruf)
{
    try {
        aufruf();
    } catch (Fehler* fehler) {
        return std::unique_ptr<Fehler>(fehler);
    }
    return nullptr;
}

// The message names the file after a blank line; the log keeps it without the
// path. The path (UTF-8 here) stays apart from the Latin-1 text, so that it can
// be shown as typed, and error.log holds Latin-1 alone.
TEST_F(CsvdateiTest, NichtZuOeffnenMeldetDieOeffnenmeldungMitPfad)
{
    for (const Art& art : arten) {
        SCOPED_TRACE(art.oeffnen);
        fs::remove("error.log");
        const std::string pfad = "fehlt/Kreuzungs\xC3\xBC" "bersicht_Stra\xC3\x9F" "e.csv";
        const auto fehler = fehlerVon([&] { Csvdatei csv(pfad, art.oeffnen, art.schreiben, art.nichtZurueck); });
        ASSERT_TRUE(fehler);
        EXPECT_EQ(fehler->gibMeldung(), std::string(art.oeffnen) + "\n\n" + pfad);
        EXPECT_EQ(fehler->gibText(), std::string(art.oeffnen) + "\n\n");
        EXPECT_EQ(fehler->gibPfad(), pfad);
        EXPECT_FALSE(fs::exists("fehlt"));
        const std::string log = liesDatei("error.log");
        EXPECT_NE(log.find(art.oeffnen), std::string::npos);
        EXPECT_EQ(log.find("fehlt"), std::string::npos);
    }
}

// Refused by its kind without being opened (a FIFO without a reader would
// hold the open), with the open's own error; whatever the open would take
// passes, and so does a file that is not there yet.
TEST_F(CsvdateiTest, ArtpruefungWeistFifoSocketUndOrdnerAb)
{
    ASSERT_EQ(::mkfifo("fifo.csv", 0600), 0);
    const int socketFd = bindeUnixSocket("socket.csv");
    ASSERT_GE(socketFd, 0);
    fs::create_directory("ordner.csv");
    fs::create_symlink("fifo.csv", "verweis.csv");
    fs::create_symlink("fehlt.csv", "insleere.csv");
    std::ofstream("da.csv") << "alt\n";
    const struct {
        const char* pfad;
        bool abgewiesen;
    } faelle[] = {
        {"fifo.csv", true}, {"socket.csv", true}, {"ordner.csv", true}, {"verweis.csv", true},
        {"da.csv", false},  {"fehlt.csv", false}, {"insleere.csv", false}, {"/dev/null", false},
    };
    for (const auto& fall : faelle) {
        for (const Art& art : arten) {
            SCOPED_TRACE(std::string(fall.pfad) + ", " + art.oeffnen);
            EXPECT_EQ(meldungVon([&] { Csvdatei::pruefeArt(fall.pfad, art.oeffnen); }),
                      fall.abgewiesen ? std::string(art.oeffnen) + "\n\n" + fall.pfad : "");
        }
    }
    EXPECT_FALSE(fs::exists("fehlt.csv"));
    EXPECT_EQ(liesDatei("da.csv"), "alt\n");
    ::close(socketFd);
}

// The take-back says whether the file is as it was: only then may the write
// message say it was left unchanged.
TEST_F(CsvdateiTest, ZuruecknehmenSagtObDieDateiWieVorherIst)
{
    const Art& art = arten[0];
    const auto oeffne = [&](const std::string& pfad) {
        return std::make_unique<Csvdatei>(pfad, art.oeffnen, art.schreiben, art.nichtZurueck);
    };
    // A device keeps what it took, and nothing else.
    EXPECT_TRUE(oeffne("/dev/null")->zuruecknehmen());
    auto geraet = oeffne("/dev/null");
    geraet->zeile({"1"});
    geraet->leeren();
    EXPECT_FALSE(geraet->zuruecknehmen());
    EXPECT_FALSE(geraet->zuruecknehmen()) << "asked again, the same answer";

    std::ofstream("alt.csv") << "alt\n";
    auto alt = oeffne("alt.csv");
    alt->zeile({"1"});
    alt->leeren();
    EXPECT_TRUE(alt->zuruecknehmen());
    EXPECT_EQ(liesDatei("alt.csv"), "alt\n");

    auto neu = oeffne("neu.csv");
    neu->zeile({"1"});
    neu->leeren();
    EXPECT_TRUE(neu->zuruecknehmen());
    EXPECT_FALSE(fs::exists("neu.csv"));

    // The cut and the removal refused: the rows stay, and the answer says so.
    fs::create_directory("ordner");
    auto nurLesbar = oeffne("alt.csv");
    auto inNurLesbar = oeffne("ordner/neu.csv");
    for (auto* csv : {nurLesbar.get(), inNurLesbar.get()}) {
        csv->zeile({"1"});
        csv->leeren();
    }
    fs::permissions("alt.csv", fs::perms::owner_read);
    fs::permissions("ordner", fs::perms::owner_read | fs::perms::owner_exec);
    bool nurLesbarZurueck = true, inNurLesbarZurueck = true;
    ASSERT_TRUE(ohneSonderrechte([&] {
        nurLesbarZurueck = nurLesbar->zuruecknehmen();
        inNurLesbarZurueck = inNurLesbar->zuruecknehmen();
    }));
    fs::permissions("ordner", fs::perms::owner_all);
    EXPECT_FALSE(nurLesbarZurueck);
    EXPECT_FALSE(inNurLesbarZurueck);
    EXPECT_EQ(liesDatei("alt.csv"), "alt\n\"1\"\n");
    EXPECT_TRUE(fs::exists("ordner/neu.csv"));
}

// A file that opened but refused the rows is not called unopenable.
TEST_F(CsvdateiTest, SchreibfehlerMeldetDieSchreibmeldungMitPfad)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    for (const Art& art : arten) {
        SCOPED_TRACE(art.schreiben);
        Csvdatei csv("/dev/full", art.oeffnen, art.schreiben, art.nichtZurueck);
        csv.zeile({"1", "2"});
        EXPECT_EQ(meldungVon([&] { csv.schliessen(); }), std::string(art.schreiben) + "\n\n/dev/full");
    }
}
