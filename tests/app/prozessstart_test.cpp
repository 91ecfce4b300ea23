#include "app/prozessstart.h"

#include "model/anhaengen.h"
#include "model/fehler.h"
#include "model/meldungen.h"
#include "scenario/verkehrsraum.h"
#include "tests/kindprozess.h"
#include "tests/model/testhilfen.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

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

// The signals /proc/<pid>/status lists as ignored (SigIgn, signal n at bit
// n - 1); nullopt when the process is gone.
std::optional<unsigned long long> ignoriert(pid_t prozess)
{
    std::ifstream status("/proc/" + std::to_string(prozess) + "/status");
    std::string zeile;
    while (std::getline(status, zeile))
        if (zeile.rfind("SigIgn:", 0) == 0)
            return std::stoull(zeile.substr(7), nullptr, 16);
    return std::nullopt;
}

constexpr unsigned long long bit(int signal)
{
    return 1ULL << (signal - 1);
}

// Whether the process has a socket open: the display connection, which the
// program opens only after its set-up.
bool hatSocket(pid_t prozess)
{
    std::error_code fehler;
    for (const auto& eintrag : fs::directory_iterator("/proc/" + std::to_string(prozess) + "/fd", fehler)) {
        const fs::path ziel = fs::read_symlink(eintrag.path(), fehler);
        if (!fehler && ziel.string().rfind("socket:", 0) == 0)
            return true;
    }
    return false;
}

class Prozessstart : public ::testing::Test {
protected:
    Arbeitsordner arbeit{"start"};
    const fs::path& ordner = arbeit.ordner;
};

}  // namespace

// Past a file-size limit (ulimit -f) the export reports the failed write, and
// the program runs on.
TEST_F(Prozessstart, DateigrenzeBeendetDasProgrammNicht)
{
    const std::string fahrzeuge = (ordner / "fahrzeuge.csv").string();
    const std::string kreuzungen = (ordner / "kreuzungen.csv").string();
    const Kindende ende = nachDemProgrammstart([&]() -> std::string {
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

// The program itself sets the process up before anything else: started with
// both signals at their defaults, it ignores them by the time it opens its
// display connection.
TEST_F(Prozessstart, ProgrammRichtetSichSelbstEin)
{
    sigset_t standard;
    sigemptyset(&standard);
    sigaddset(&standard, SIGPIPE);
    sigaddset(&standard, SIGXFSZ);
    posix_spawnattr_t art;
    posix_spawnattr_init(&art);
    posix_spawnattr_setsigdefault(&art, &standard);
    posix_spawnattr_setflags(&art, POSIX_SPAWN_SETSIGDEF);
    std::string pfad = PROGRAMM;
    char* argumente[] = {pfad.data(), nullptr};
    pid_t programm = 0;
    const int gestartet = posix_spawn(&programm, pfad.c_str(), nullptr, &art, argumente, environ);
    posix_spawnattr_destroy(&art);
    ASSERT_EQ(gestartet, 0) << pfad;

    const unsigned long long beide = bit(SIGPIPE) | bit(SIGXFSZ);
    std::optional<unsigned long long> maske;
    bool laeuft = true;
    const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < frist) {
        int status = 0;
        if (::waitpid(programm, &status, WNOHANG) == programm) {
            laeuft = false;
            ADD_FAILURE() << "the program ended at once, status " << status;
            break;
        }
        const bool verbunden = hatSocket(programm);
        maske = ignoriert(programm);
        if (maske && ((*maske & beide) == beide || verbunden))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (laeuft) {
        ::kill(programm, SIGTERM);
        ::waitpid(programm, nullptr, 0);
    }
    ASSERT_TRUE(maske.has_value());
    EXPECT_TRUE(*maske & bit(SIGPIPE)) << "SIGPIPE not ignored";
    EXPECT_TRUE(*maske & bit(SIGXFSZ)) << "SIGXFSZ not ignored";
}
