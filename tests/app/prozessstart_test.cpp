#include "app/prozessstart.h"

#include "model/anhaengen.h"
#include "model/fehler.h"
#include "model/meldungen.h"
#include "scenario/verkehrsraum.h"
#include "tests/kindprozess.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// Runs arbeit in a child that begins with the signals at their defaults, as a
// fresh process does, then sets itself up as the program's start does: only
// that set-up can keep it alive.
Kindende nachDemProgrammstart(const std::function<std::string()>& arbeit)
{
    return imKindprozess([&] {
        std::signal(SIGXFSZ, SIG_DFL);
        std::signal(SIGPIPE, SIG_DFL);
        bereiteProzessVor();
        return arbeit();
    });
}

class Prozessstart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ordner = fs::temp_directory_path() /
                 ("quendrova-start-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(ordner);
        fs::create_directories(ordner);
    }
    void TearDown() override { fs::remove_all(ordner); }

    fs::path ordner;
};

}  // namespace

// Past a file-size limit (ulimit -f) the export reports the failed write, and
// the program runs on.
TEST_F(Prozessstart, DateigrenzeBeendetDasProgrammNicht)
{
    const std::string fahrzeuge = (ordner / "fahrzeuge.csv").string();
    const std::string kreuzungen = (ordner / "kreuzungen.csv").string();
    const Kindende ende = nachDemProgrammstart([&]() -> std::string {
        // error.log goes there too, not into the build tree.
        if (::chdir(ordner.c_str()) != 0)
            return "no working directory";
        rlimit grenze{};
        getrlimit(RLIMIT_FSIZE, &grenze);
        grenze.rlim_cur = 100;  // bytes, less than the vehicle header block
        setrlimit(RLIMIT_FSIZE, &grenze);
        Verkehrsraum raum;
        raum.zuruecksetzen();
        try {
            raum.exportieren(fahrzeuge, kreuzungen);
        } catch (Fehler* fehler) {
            const std::string meldung = fehler->gibMeldung();
            delete fehler;
            return meldung;
        }
        return "(kein Fehler)";
    });
    EXPECT_TRUE(ende.normal) << ende.wie();
    EXPECT_EQ(ende.text, std::string(Meldung::fahrzeugDateiSchreiben) + "\n\n" + fahrzeuge);
    EXPECT_FALSE(fs::exists(fahrzeuge));
    EXPECT_FALSE(fs::exists(kreuzungen));
}

// A write whose other end has gone fails as a write, as the export's own
// writes do, instead of ending the program.
TEST_F(Prozessstart, AbgerisseneLeitungBeendetDasProgrammNicht)
{
    const Kindende ende = nachDemProgrammstart([]() -> std::string {
        int rohr[2];
        if (::pipe(rohr) != 0)
            return "no pipe";
        ::close(rohr[0]);
        const bool geschrieben = schreibeAlles(rohr[1], "x", 1);
        return geschrieben ? "written" : errno == EPIPE ? "EPIPE" : "errno " + std::to_string(errno);
    });
    EXPECT_TRUE(ende.normal) << ende.wie();
    EXPECT_EQ(ende.text, "EPIPE");
}
