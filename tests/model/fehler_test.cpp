/*
 * Checks that building a Fehler appends one entry to error.log in the current directory: a blank
 * line, the header, a timestamp from the Uhr source, an 80-dash rule, the message text and a
 * newline. The fixture pins the time zone and the clock, so eintrag can build each expected entry,
 * and TearDown gives Uhr back its default source. Further cases split a message into sections with
 * optional paths and keep raw Latin-1 bytes. They also show that an unwritable directory, or a
 * directory, FIFO or socket at the log path, loses the entry while the error itself still works,
 * including when thrown as a pointer.
 */
#include "model/fehler.h"
#include "model/uhr.h"
#include "tests/kindprozess.h"
#include "tests/model/testhilfen.h"
#include "tests/ohnesonderrechte.h"
#include "tests/unixsocket.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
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
        setenv("TZ", "UTC", 1);
        // tzset makes the C library reread TZ now; without it, converting the fixed time could
        // still use the zone the process started with.
        tzset();
        Uhr::setzeQuelle(festeZeit);
    }
    // Clearing the source after each test keeps the fixed clock from reaching tests that expect
    // the real one.
    void TearDown() override { Uhr::setzeQuelle(nullptr); }
    static std::string log() { return liesDatei("error.log"); }

    Arbeitsordner arbeit{"fehler"};
};

std::string eintrag(const std::string& meldung)
{
    // For the fixed clock the timestamp fields are padded with spaces, not zeros; the message is
    // followed by exactly one newline, whatever it ends with.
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
    // Worked example: the first text ends in a newline, eintrag adds one and the next entry starts
    // with one, so three newlines stand between "werden." and the header.
    EXPECT_NE(log().find("werden.\n\n\n===="), std::string::npos);
}

// The path follows its text after a blank line, also an empty one (an export
// to ""); a message without a file has none.
TEST_F(FehlerLog, PfadFolgtNachLeerzeileUndFehltImLog)
{
    struct Fall {
        std::vector<Fehler::Abschnitt> teile;
        std::string meldung;
    };
    // The shown message is the text, then "\n\n" and the path when a path is set, so "Meldung\n"
    // with "/tmp/statistik.csv" puts three newlines between them; an empty path still adds the
    // "\n\n", nullopt adds nothing.
    const Fall faelle[] = {
        {{{"Meldung\n", "/tmp/statistik.csv"}}, "Meldung\n\n\n/tmp/statistik.csv"},
        {{{"Meldung\n", ""}}, "Meldung\n\n\n"},
        {{{"Meldung\n", std::nullopt}}, "Meldung\n"},
    };
    for (const Fall& fall : faelle) {
        Fehler* fehler = new Fehler(fall.teile);
        EXPECT_EQ(fehler->gibMeldung(), fall.meldung);
        delete fehler;
    }
    Fehler* ohneDatei = new Fehler("Meldung\n");
    EXPECT_EQ(ohneDatei->gibMeldung(), "Meldung\n");
    EXPECT_FALSE(ohneDatei->gibAbschnitte().at(0).pfad);
    delete ohneDatei;
    // Three entries come from the loop and one from ohneDatei; no path reaches the log.
    EXPECT_EQ(log(), eintrag("Meldung\n") + eintrag("Meldung\n") + eintrag("Meldung\n") +
                         eintrag("Meldung\n"));
}

// An error about two files names each with its path; the paths stay apart
// from the Latin-1 texts, and the log holds the texts alone.
TEST_F(FehlerLog, ZweiDateienJedeMitIhremPfad)
{
    Fehler* fehler = new Fehler({{"Erste.\n", "ordner/eins.csv"}, {"Zweite.\n", "zwei.csv"}});
    // Sections are joined by "\n\n", and a section with a path shows it after its own "\n\n".
    EXPECT_EQ(fehler->gibMeldung(), "Erste.\n\n\nordner/eins.csv\n\nZweite.\n\n\nzwei.csv");
    const std::vector<Fehler::Abschnitt>& teile = fehler->gibAbschnitte();
    ASSERT_EQ(teile.size(), 2u);
    EXPECT_EQ(teile[0].text, "Erste.\n");
    EXPECT_EQ(teile[0].pfad, "ordner/eins.csv");
    EXPECT_EQ(teile[1].text, "Zweite.\n");
    EXPECT_EQ(teile[1].pfad, "zwei.csv");
    delete fehler;
    // In the log the section texts follow each other with no separator.
    EXPECT_EQ(log(), eintrag("Erste.\nZweite.\n"));
}

TEST_F(FehlerLog, Latin1BytesUnveraendert)
{
    // The literal is split after each \xFC because a following hex digit such as 'b' would
    // otherwise be read as part of the escape.
    delete new Fehler("Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei.");
    EXPECT_EQ(log(), eintrag("Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei."));
}

TEST_F(FehlerLog, NichtBeschreibbaresVerzeichnisVerliertDenEintragStill)
{
    // Read and execute only, so error.log cannot be created in the directory.
    fs::permissions(arbeit.ordner, fs::perms::owner_read | fs::perms::owner_exec);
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
    // The Fehler neither removes nor replaces what stands at the path.
    EXPECT_TRUE(fs::is_directory("error.log"));
}

// A FIFO or a socket named error.log is passed over at once: without a reader
// the open would hold the program at its first error, with one the entry
// would go to whoever reads. The error itself comes as usual.
TEST_F(FehlerLog, FifoOderSocketAlsLogWirdUebergangen)
{
    const struct {
        const char* name;
        bool socket;
        bool mitLeser;
    } faelle[] = {
        {"FIFO without reader", false, false},
        {"FIFO with a reader", false, true},
        {"socket", true, false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Clears the previous case's file, since mkfifo and bind fail on an existing path.
        fs::remove("error.log");
        int socketFd = -1;
        if (fall.socket) {
            socketFd = bindeUnixSocket("error.log");
            ASSERT_GE(socketFd, 0);
        } else {
            ASSERT_EQ(::mkfifo("error.log", 0600), 0);
        }
        // O_NONBLOCK lets the read end open at once instead of waiting for a writer.
        const int leser = fall.mitLeser ? ::open("error.log", O_RDONLY | O_NONBLOCK) : -1;
        // The Fehler is built in a child process so that a blocking open of error.log cannot hang
        // the test run; the child's message comes back in ende.text.
        const Kindende ende = imKindprozess([] {
            Fehler* fehler = new Fehler("geht verloren");
            const std::string meldung = fehler->gibMeldung();
            delete fehler;
            return meldung;
        }, 5);
        EXPECT_TRUE(ende.normal) << ende.wie();
        EXPECT_EQ(ende.text, "geht verloren");
        if (leser >= 0) {
            char zeichen;
            // A read of zero or less means nothing was written into the FIFO.
            EXPECT_LE(::read(leser, &zeichen, 1), 0) << "the reader got the entry";
            ::close(leser);
        }
        EXPECT_EQ(fall.socket ? fs::is_socket("error.log") : fs::is_fifo("error.log"), true);
        if (socketFd >= 0)
            ::close(socketFd);
    }
}

TEST_F(FehlerLog, WirdAlsZeigerGeworfenUndGefangen)
{
    try {
        // Thrown as a pointer and caught as Fehler*, so the handler owns and deletes it; FAIL is
        // reached only if nothing was thrown.
        throw new Fehler("geworfen");
    } catch (Fehler* fehler) {
        EXPECT_EQ(fehler->gibMeldung(), "geworfen");
        delete fehler;
        return;
    }
    FAIL();
}
