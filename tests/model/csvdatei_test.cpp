#include "model/csvdatei.h"

#include "model/meldungen.h"
#include "tests/model/testhilfen.h"
#include "tests/ohnesonderrechte.h"
#include "tests/unixsocket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const Csvdatei::Meldungen arten[] = {
    {Meldung::fahrzeugDateiOeffnen, Meldung::fahrzeugDateiBelegt, Meldung::fahrzeugDateiSchreiben,
     Meldung::fahrzeugDateiNichtWiederhergestellt},
    {Meldung::kreuzungDateiOeffnen, Meldung::kreuzungDateiBelegt, Meldung::kreuzungDateiSchreiben,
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
    for (const Csvdatei::Meldungen& art : arten) {
        SCOPED_TRACE(art.oeffnen);
        fs::remove("error.log");
        const std::string pfad = "fehlt/Kreuzungs\xC3\xBC" "bersicht_Stra\xC3\x9F" "e.csv";
        const auto fehler = fehlerVon([&] { Csvdatei csv(pfad, art); });
        ASSERT_TRUE(fehler);
        EXPECT_EQ(fehler->gibMeldung(), std::string(art.oeffnen) + "\n\n" + pfad);
        ASSERT_EQ(fehler->gibAbschnitte().size(), 1u);
        EXPECT_EQ(fehler->gibAbschnitte()[0].text, std::string(art.oeffnen));
        EXPECT_EQ(fehler->gibAbschnitte()[0].pfad, pfad);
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
        for (const Csvdatei::Meldungen& art : arten) {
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
    const Csvdatei::Meldungen& art = arten[0];
    const auto oeffne = [&](const std::string& pfad) {
        return std::make_unique<Csvdatei>(pfad, art);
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

    // Made read-only after the open, it is still cut back through the
    // descriptor; the removal of a created file is refused by its folder, and
    // the file is left empty.
    fs::create_directory("ordner");
    auto nurLesbar = oeffne("alt.csv");
    auto inNurLesbar = oeffne("ordner/neu.csv");
    for (auto* csv : {nurLesbar.get(), inNurLesbar.get()}) {
        csv->zeile({"1"});
        csv->leeren();
    }
    fs::permissions("alt.csv", fs::perms::owner_read);
    fs::permissions("ordner", fs::perms::owner_read | fs::perms::owner_exec);
    bool nurLesbarZurueck = false, inNurLesbarZurueck = true;
    ASSERT_TRUE(ohneSonderrechte([&] {
        nurLesbarZurueck = nurLesbar->zuruecknehmen();
        inNurLesbarZurueck = inNurLesbar->zuruecknehmen();
    }));
    fs::permissions("ordner", fs::perms::owner_all);
    fs::permissions("alt.csv", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(nurLesbarZurueck);
    EXPECT_EQ(liesDatei("alt.csv"), "alt\n");
    EXPECT_FALSE(inNurLesbarZurueck);
    EXPECT_EQ(liesDatei("ordner/neu.csv"), "");

    // Another file moved onto the path meanwhile is never cut; the file that
    // was written is, wherever it is now, and the answer says the path no
    // longer holds it.
    for (const bool wasNeu : {false, true}) {
        SCOPED_TRACE(wasNeu ? "created by the open" : "there before");
        fs::remove_all("verschoben");
        fs::create_directory("verschoben");
        if (!wasNeu)
            std::ofstream("verschoben/da.csv") << "alt\n";
        auto csv = oeffne("verschoben/da.csv");
        csv->zeile({"1"});
        csv->leeren();
        fs::create_hard_link("verschoben/da.csv", "verschoben/geschrieben.csv");
        std::ofstream("verschoben/ander.csv") << "ander\n\"2\"\n";
        fs::rename("verschoben/ander.csv", "verschoben/da.csv");
        EXPECT_FALSE(csv->zuruecknehmen());
        EXPECT_EQ(liesDatei("verschoben/da.csv"), "ander\n\"2\"\n");
        EXPECT_EQ(liesDatei("verschoben/geschrieben.csv"), wasNeu ? "" : "alt\n");
    }
}

// A file that opened but refused the rows is not called unopenable.
TEST_F(CsvdateiTest, SchreibfehlerMeldetDieSchreibmeldungMitPfad)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    for (const Csvdatei::Meldungen& art : arten) {
        SCOPED_TRACE(art.schreiben);
        Csvdatei csv("/dev/full", art);
        csv.zeile({"1", "2"});
        EXPECT_EQ(meldungVon([&] { csv.schliessen(); }), std::string(art.schreiben) + "\n\n/dev/full");
    }
}

// A regular file is held by the export that opened it. The second object of
// the same export for the same file, by whatever name, shares the hold and
// opens at once; another export waits a short while and is refused without a
// byte. A device is not held.
TEST_F(CsvdateiTest, GehalteneDateiWirdNachKurzemWartenAbgewiesen)
{
    fs::create_symlink("da.csv", "verweis.csv");
    const struct {
        const char* name;
        const char* erste;
        const char* zweite;
        bool gleicherExport;
        bool abgewiesen;
    } faelle[] = {
        {"the same path, same export", "da.csv", "da.csv", true, false},
        {"a second name, same export", "da.csv", "zweitname.csv", true, false},
        {"a link, same export", "da.csv", "verweis.csv", true, false},
        {"the same path, another export", "da.csv", "da.csv", false, true},
        {"a second name, another export", "da.csv", "zweitname.csv", false, true},
        {"a file the other created", "neu.csv", "neu.csv", false, true},
        {"a device, another export", "/dev/null", "/dev/null", false, false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fs::remove("da.csv");
        fs::remove("zweitname.csv");
        fs::remove("neu.csv");
        std::ofstream("da.csv") << "alt\n";
        fs::create_hard_link("da.csv", "zweitname.csv");
        auto erste = std::make_unique<Csvdatei>(fall.erste, arten[0]);
        erste->zeile({"1"});
        erste->leeren();
        const auto start = std::chrono::steady_clock::now();
        const std::string meldung = meldungVon([&] {
            Csvdatei zweite(fall.zweite, arten[1], fall.gleicherExport ? erste.get() : nullptr);
            zweite.zeile({"2"});
            zweite.schliessen();
        });
        const double sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        erste->schliessen();
        erste.reset();
        if (fall.abgewiesen) {
            EXPECT_EQ(meldung, std::string(Meldung::kreuzungDateiBelegt) + "\n\n" + fall.zweite);
            EXPECT_GE(sekunden, 1.0) << "it waited";
            EXPECT_LT(sekunden, 5.0) << "for a short while";
        } else {
            EXPECT_EQ(meldung, "");
            EXPECT_LT(sekunden, 1.0);
        }
        const std::string pfad = fall.erste;
        if (pfad != "/dev/null") {
            EXPECT_EQ(liesDatei(pfad), (pfad == "da.csv" ? "alt\n" : "") + std::string("\"1\"\n") +
                                           (fall.abgewiesen ? "" : "\"2\"\n"));
        }
    }
}
