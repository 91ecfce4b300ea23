#include "scenario/verkehrsraum.h"

#include "model/csvdatei.h"
#include "model/liste.h"
#include "model/meldungen.h"
#include "model/simulationsobjekt.h"
#include "exporthilfen.h"
#include "szenarioordner.h"
#include "tests/kindprozess.h"
#include "tests/ohnesonderrechte.h"
#include "tests/unixsocket.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// A small tmpfs; needs the right to mount (root outside a restricted container).
// It is mounted in a mount namespace of this process alone, so it goes with
// the process even when the test is killed midway.
class KleineTmpfs {
public:
    explicit KleineTmpfs(const fs::path& ort) : ort(ort)
    {
        fs::create_directories(ort);
        if (::unshare(CLONE_NEWNS) != 0) {
            grund = std::string("unshare: ") + std::strerror(errno);
            return;
        }
        // A shared "/" would carry the mount back into the namespace we left.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            grund = std::string("private /: ") + std::strerror(errno);
            return;
        }
        const std::string optionen = "size=" + std::to_string(platz);
        gemountet = ::mount("tmpfs", ort.c_str(), "tmpfs", 0, optionen.c_str()) == 0;
        if (!gemountet)
            grund = std::string("mount: ") + std::strerror(errno);
    }
    ~KleineTmpfs()
    {
        if (gemountet)
            ::umount2(ort.c_str(), MNT_DETACH);
    }
    const fs::path ort;
    bool gemountet = false;
    std::string grund;
};

// Makes a file append-only (chattr +a) for as long as it lives: it then takes
// appends, but no cut, not even from root. Needs the right to set the flag
// (root) and a file system that has it.
class NurAnhaengbar {
public:
    explicit NurAnhaengbar(fs::path datei) : datei(std::move(datei)) { grund = setze(true); }
    ~NurAnhaengbar()
    {
        if (grund.empty())
            setze(false);
    }
    std::string grund;  // why the flag could not be set; empty when it is

private:
    std::string setze(bool an) const
    {
        const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return std::string("open: ") + std::strerror(errno);
        int flags = 0;
        std::string fehler;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
            fehler = std::string("FS_IOC_GETFLAGS: ") + std::strerror(errno);
        } else {
            flags = an ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL;
            if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0)
                fehler = std::string("FS_IOC_SETFLAGS: ") + std::strerror(errno);
        }
        ::close(fd);
        return fehler;
    }

    const fs::path datei;
};

const std::string fahrzeugMeldung = Meldung::fahrzeugDateiSchreiben;
const std::string kreuzungsMeldung = Meldung::kreuzungDateiSchreiben;
const std::string kreuzungsMeldungOeffnen = Meldung::kreuzungDateiOeffnen;

struct Fall {
    const char* name;
    bool mitAltemInhalt;
    bool gleicherPfad;
    int kreuzungszeilen;
    int fahrzeugzeilen;
    bool fahrzeugdateiScheitert;  // else the intersection file
};

const Fall faelle[] = {
    {"vehicle rows fill it, both files appended to", true, false, wenige, viele, true},
    {"intersection blocks fill it, both files appended to", true, false, viele, wenige, false},
    {"vehicle rows fill it, both files new", false, false, wenige, viele, true},
    {"intersection blocks fill it, both files new", false, false, viele, wenige, false},
    {"one path for both", true, true, wenige, viele, true},
};

// How the file that did not fail fares when it is given back.
enum class AndereDatei {
    WieVorher,      // a regular file: cut back
    Geraet,         // /dev/null: keeps what it took
    NurAnhaengbar,  // append-only: refuses the cut
};

}  // namespace

class Exportfehler : public SzenarioOrdner {
protected:
    void SetUp() override
    {
        SzenarioOrdner::SetUp();
        raum.zuruecksetzen();
    }

    void fuelle(const Fall& fall)
    {
        raum.zuruecksetzen();
        raum.kreuzungen->anhaengen(new Zeilenobjekt(fall.kreuzungszeilen));
        raum.kreuzungen->anhaengen(new Zeilenobjekt(fall.kreuzungszeilen));
        raum.fahrzeuge->anhaengen(new Zeilenobjekt(fall.fahrzeugzeilen));
    }

    // Every case in ort, where the export meets a full disk or a file limit:
    // the message of the file that failed, with its path, and both files
    // exactly as before (a file this export created is gone).
    void pruefeAlleFaelle(const fs::path& ort, const std::function<void(const std::function<void()>&)>& eng)
    {
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(fall.name);
            fs::remove_all(ort / "f");
            fs::create_directories(ort / "f");
            const std::string fahrzeuge = (ort / "f" / "fahrzeuge.csv").string();
            const std::string kreuzungen =
                fall.gleicherPfad ? fahrzeuge : (ort / "f" / "kreuzungen.csv").string();
            if (fall.mitAltemInhalt) {
                schreibe(fahrzeuge, frueher);
                if (!fall.gleicherPfad)
                    schreibe(kreuzungen, frueher);
            }
            fuelle(fall);
            std::string meldung;
            eng([&] { meldung = meldungVon([&] { raum.exportieren(fahrzeuge, kreuzungen); }); });

            EXPECT_EQ(meldung, fall.fahrzeugdateiScheitert ? fahrzeugMeldung + "\n\n" + fahrzeuge
                                                           : kreuzungsMeldung + "\n\n" + kreuzungen);
            for (const std::string& datei : {fahrzeuge, kreuzungen}) {
                if (fall.mitAltemInhalt)
                    EXPECT_EQ(lies(datei), frueher) << datei;
                else
                    EXPECT_FALSE(fs::exists(datei)) << datei;
            }
            // Room again: the next export follows the earlier bytes directly.
            raum.zuruecksetzen();
            raum.exportieren(fahrzeuge, kreuzungen);
            EXPECT_EQ(lies(fahrzeuge).find("\"Quendrova:\""), fall.mitAltemInhalt ? frueher.size() : 0);
        }
    }

    void pruefeBeideDateien(AndereDatei andere);

    Verkehrsraum raum;
};

TEST_F(Exportfehler, DateigrenzeNimmtDenGanzenExportZurueck)
{
    // The limit counts from the start of each file.
    pruefeAlleFaelle(ordner, [](const std::function<void()>& exportieren) {
        Dateigrenze grenze(frueher.size() + platz);
        exportieren();
    });
}

TEST_F(Exportfehler, VolleTmpfsNimmtDenGanzenExportZurueck)
{
    KleineTmpfs tmpfs(ordner / "tmpfs");
    // Without the right to mount there is no full disk here; the file-size
    // limit above is the nearest stand-in and is tested already.
    if (!tmpfs.gemountet)
        GTEST_SKIP() << "no tmpfs of its own (" << tmpfs.grund << ")";
    pruefeAlleFaelle(tmpfs.ort, [](const std::function<void()>& exportieren) { exportieren(); });
}

// A device that takes nothing: nothing reaches the file before the buffer goes
// out, so the failure shows first when the header is handed on, or at the close.
TEST_F(Exportfehler, DevFull)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    fs::create_symlink("/dev/full", "voll.csv");
    raum.kreuzungen->anhaengen(new Zeilenobjekt(wenige));
    raum.fahrzeuge->anhaengen(new Zeilenobjekt(wenige));

    schreibe("kreuzungen.csv", frueher);
    EXPECT_EQ(meldungVon([&] { raum.exportieren("voll.csv", "kreuzungen.csv"); }),
              fahrzeugMeldung + "\n\nvoll.csv");
    EXPECT_EQ(lies("kreuzungen.csv"), frueher);

    schreibe("fahrzeuge.csv", frueher);
    EXPECT_EQ(meldungVon([&] { raum.exportieren("fahrzeuge.csv", "voll.csv"); }),
              kreuzungsMeldung + "\n\nvoll.csv");
    EXPECT_EQ(lies("fahrzeuge.csv"), frueher);
    EXPECT_EQ(lies("kreuzungen.csv"), frueher);
    EXPECT_TRUE(fs::is_symlink("voll.csv"));
}

// A FIFO or a socket is no statistics file: the export refuses it as
// unopenable at once. Without a reader the open would wait for ever, with one
// the rows would go to whoever reads, and a reader that quits would end the
// program. The file that did open keeps its bytes.
TEST_F(Exportfehler, FifoUndSocketWerdenSofortAbgewiesen)
{
    ASSERT_EQ(::mkfifo("fifo.csv", 0600), 0);
    const int socketFd = bindeUnixSocket("socket.csv");
    ASSERT_GE(socketFd, 0);
    const struct {
        const char* name;
        const char* ziel;
        bool mitLeser;
    } ziele[] = {
        {"FIFO without reader", "fifo.csv", false},
        {"FIFO with a reader", "fifo.csv", true},
        {"socket", "socket.csv", false},
    };
    raum.kreuzungen->anhaengen(new Zeilenobjekt(wenige));
    raum.fahrzeuge->anhaengen(new Zeilenobjekt(wenige));
    for (const auto& ziel : ziele) {
        for (const bool fahrzeugdatei : {true, false}) {
            SCOPED_TRACE(std::string(ziel.name) + (fahrzeugdatei ? " as vehicle file" : " as intersection file"));
            const std::string andere = fahrzeugdatei ? "kreuzungen.csv" : "fahrzeuge.csv";
            fs::remove("kreuzungen.csv");
            fs::remove("fahrzeuge.csv");
            schreibe(andere, frueher);
            const int leser = ziel.mitLeser ? ::open(ziel.ziel, O_RDONLY | O_NONBLOCK) : -1;
            const Kindende ende = imKindprozess([&] {
                return meldungVon([&] {
                    if (fahrzeugdatei)
                        raum.exportieren(ziel.ziel, andere);
                    else
                        raum.exportieren(andere, ziel.ziel);
                });
            }, 5);
            EXPECT_TRUE(ende.normal) << ende.wie();
            EXPECT_EQ(ende.text, std::string(fahrzeugdatei ? Meldung::fahrzeugDateiOeffnen
                                                           : Meldung::kreuzungDateiOeffnen) +
                                     "\n\n" + ziel.ziel);
            EXPECT_EQ(lies(andere), frueher);
            if (leser >= 0) {
                char zeichen;
                EXPECT_LE(::read(leser, &zeichen, 1), 0) << "the reader got rows";
                ::close(leser);
            }
        }
    }
    ::close(socketFd);
}

// A link to nothing as the vehicle file: the export creates the file it
// points to, and a failed export removes that file again, never the link.
TEST_F(Exportfehler, VerweisInsLeereBehaeltNachDemFehlerNurDenVerweis)
{
    fs::create_directory("unter");
    fs::create_symlink("ziel.csv", "verweis.csv");
    fs::create_symlink("verweis.csv", "kette.csv");
    fs::create_symlink("../ziel.csv", "unter/verweis.csv");
    const std::string fehlt = (ordner / "fehlt" / "kreuzungen.csv").string();
    raum.kreuzungen->anhaengen(new Zeilenobjekt(wenige));
    raum.fahrzeuge->anhaengen(new Zeilenobjekt(viele));
    for (const std::string verweis : {"verweis.csv", "kette.csv", "unter/verweis.csv"}) {
        SCOPED_TRACE(verweis);
        EXPECT_EQ(meldungVon([&] { raum.exportieren(verweis, fehlt); }),
                  kreuzungsMeldungOeffnen + "\n\n" + fehlt);
        EXPECT_TRUE(fs::is_symlink(verweis));
        EXPECT_FALSE(fs::exists("ziel.csv"));
        {
            Dateigrenze grenze(platz);
            EXPECT_EQ(meldungVon([&] { raum.exportieren(verweis, "kreuzungen.csv"); }),
                      fahrzeugMeldung + "\n\n" + verweis);
        }
        EXPECT_TRUE(fs::is_symlink(verweis));
        EXPECT_FALSE(fs::exists("ziel.csv"));
        EXPECT_FALSE(fs::exists("kreuzungen.csv"));
    }
    // With room, the rows reach the file behind the link.
    raum.exportieren("kette.csv", "kreuzungen.csv");
    EXPECT_TRUE(fs::is_symlink("kette.csv"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("ziel.csv")));
    EXPECT_EQ(lies("ziel.csv").find("\"Quendrova:\""), 0u);
}

// The line end that an export puts after a last line without one goes back
// with the rest of the export.
TEST_F(Exportfehler, DateiOhneZeilenendeBleibtWieSieWar)
{
    const std::string ohneEnde = frueher.substr(0, frueher.size() - 1);
    raum.kreuzungen->anhaengen(new Zeilenobjekt(wenige));
    raum.fahrzeuge->anhaengen(new Zeilenobjekt(viele));
    schreibe("fahrzeuge.csv", ohneEnde);
    schreibe("kreuzungen.csv", ohneEnde);
    {
        Dateigrenze grenze(ohneEnde.size() + platz);
        EXPECT_EQ(meldungVon([&] { raum.exportieren("fahrzeuge.csv", "kreuzungen.csv"); }),
                  fahrzeugMeldung + "\n\nfahrzeuge.csv");
    }
    EXPECT_EQ(lies("fahrzeuge.csv"), ohneEnde);
    EXPECT_EQ(lies("kreuzungen.csv"), ohneEnde);
}

// Rows that take the write right from their file on the way, then fill it
// past the file limit: the export fails, and so does its take-back.
class Sperrendes : public Zeilenobjekt {
public:
    Sperrendes(fs::path sperren, fs::perms rechte) : Zeilenobjekt(viele), sperren(std::move(sperren)), rechte(rechte) {}
    void exportieren(Csvdatei& datei) override
    {
        fs::permissions(sperren, rechte);
        Zeilenobjekt::exportieren(datei);
    }
    const fs::path sperren;
    const fs::perms rechte;
};

// Only a file that is as it was is called unchanged; otherwise the message
// says that it could not be restored, with its path. The write right taken
// from a file during the export does not stop the cut: it goes through the
// descriptor the rows were written through. A file the export created in a
// folder that then refuses its removal is left empty.
TEST_F(Exportfehler, MisslungeneRuecknahmeWirdGemeldet)
{
    const fs::perms nurLesen = fs::perms::owner_read;
    const fs::perms ordnerNurLesen = fs::perms::owner_read | fs::perms::owner_exec;
    const struct {
        const char* name;
        bool fahrzeugdateiScheitert;
        bool dateiDa;  // else created by the export, in a folder whose write right goes
    } faelle[] = {
        {"vehicle file made read-only", true, true},
        {"vehicle file, removal refused", true, false},
        {"intersection file made read-only", false, true},
        {"intersection file, removal refused", false, false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fs::remove_all("f");
        fs::create_directory("f");
        const std::string datei = fall.fahrzeugdateiScheitert ? "f/fahrzeuge.csv" : "f/kreuzungen.csv";
        const std::string andere = fall.fahrzeugdateiScheitert ? "kreuzungen.csv" : "fahrzeuge.csv";
        fs::remove(andere);
        if (fall.dateiDa)
            schreibe(datei, frueher);
        raum.zuruecksetzen();
        Liste* objekte = fall.fahrzeugdateiScheitert ? raum.fahrzeuge : raum.kreuzungen;
        objekte->anhaengen(fall.dateiDa ? new Sperrendes(datei, nurLesen) : new Sperrendes("f", ordnerNurLesen));
        std::string meldung;
        ASSERT_TRUE(ohneSonderrechte([&] {
            Dateigrenze grenze(frueher.size() + platz);
            meldung = meldungVon([&] {
                if (fall.fahrzeugdateiScheitert)
                    raum.exportieren(datei, andere);
                else
                    raum.exportieren(andere, datei);
            });
        }));
        fs::permissions("f", fs::perms::owner_all);
        const char* erwartet = fall.fahrzeugdateiScheitert
                                   ? (fall.dateiDa ? Meldung::fahrzeugDateiSchreiben
                                                   : Meldung::fahrzeugDateiNichtWiederhergestellt)
                                   : (fall.dateiDa ? Meldung::kreuzungDateiSchreiben
                                                   : Meldung::kreuzungDateiNichtWiederhergestellt);
        EXPECT_EQ(meldung, std::string(erwartet) + "\n\n" + datei);
        EXPECT_EQ(lies(datei), fall.dateiDa ? frueher : "");
        EXPECT_TRUE(fs::exists(datei));
        EXPECT_FALSE(fs::exists(andere)) << "the other file goes back all the same";
    }
}

// A failed export names every file it could not put back: first the file that
// failed, with its own message and path, then the other one with its message
// of the kind "could not be restored" and its path. One log entry holds both
// messages and no path.
void Exportfehler::pruefeBeideDateien(AndereDatei andere)
{
    enum class Wie { Oeffnen, Schreiben, Schliessen };
    const struct {
        const char* name;
        Wie wie;
    } wege[] = {
        {"open", Wie::Oeffnen},
        {"a write amid the rows", Wie::Schreiben},
        {"the last rows, handed on at the close", Wie::Schliessen},
    };
    constexpr int mittel = 1000;                  // rows per object: within the buffer, past the limit
    constexpr std::uintmax_t grenze = 16 * 1024;  // far above what the other file takes
    const std::string fehlt = (ordner / "fehlt" / "statistik.csv").string();
    const std::string anderePfad = andere == AndereDatei::Geraet ? "/dev/null" : "andere.csv";
    for (const bool fahrzeugdateiScheitert : {true, false}) {
        for (const auto& weg : wege) {
            SCOPED_TRACE(std::string(fahrzeugdateiScheitert ? "vehicle" : "intersection") +
                         " file fails at " + weg.name);
            fs::remove("error.log");
            const std::string scheitert = weg.wie == Wie::Oeffnen ? fehlt : "scheitert.csv";
            if (weg.wie != Wie::Oeffnen)
                schreibe(scheitert, frueher);
            std::optional<NurAnhaengbar> sperre;
            if (andere != AndereDatei::Geraet) {
                schreibe("andere.csv", frueher);
                if (andere == AndereDatei::NurAnhaengbar) {
                    sperre.emplace("andere.csv");
                    ASSERT_EQ(sperre->grund, "");
                }
            }
            const int zeilen = weg.wie == Wie::Schreiben ? viele : mittel;
            raum.zuruecksetzen();
            raum.kreuzungen->anhaengen(new Zeilenobjekt(fahrzeugdateiScheitert ? wenige : zeilen));
            raum.kreuzungen->anhaengen(new Zeilenobjekt(fahrzeugdateiScheitert ? wenige : zeilen));
            raum.fahrzeuge->anhaengen(new Zeilenobjekt(fahrzeugdateiScheitert ? zeilen : wenige));
            std::string meldung;
            {
                Dateigrenze limit(grenze);
                meldung = meldungVon([&] {
                    if (fahrzeugdateiScheitert)
                        raum.exportieren(scheitert, anderePfad);
                    else
                        raum.exportieren(anderePfad, scheitert);
                });
            }

            // Both files open before the first byte: when one cannot, the other is never written.
            const bool andereBeschrieben = weg.wie != Wie::Oeffnen;
            const bool andereWieVorher = andere == AndereDatei::WieVorher || !andereBeschrieben;
            const std::string eigene =
                weg.wie == Wie::Oeffnen
                    ? (fahrzeugdateiScheitert ? Meldung::fahrzeugDateiOeffnen : Meldung::kreuzungDateiOeffnen)
                    : (fahrzeugdateiScheitert ? Meldung::fahrzeugDateiSchreiben : Meldung::kreuzungDateiSchreiben);
            const std::string nichtZurueck = fahrzeugdateiScheitert ? Meldung::kreuzungDateiNichtWiederhergestellt
                                                                    : Meldung::fahrzeugDateiNichtWiederhergestellt;
            std::string erwartet = eigene + "\n\n" + scheitert;
            if (!andereWieVorher)
                erwartet += "\n\n" + nichtZurueck + "\n\n" + anderePfad;
            EXPECT_EQ(meldung, erwartet);

            if (weg.wie == Wie::Oeffnen)
                EXPECT_FALSE(fs::exists(ordner / "fehlt"));
            else
                EXPECT_EQ(lies(scheitert), frueher);
            if (andere != AndereDatei::Geraet) {
                const std::string inhalt = lies("andere.csv");
                EXPECT_EQ(inhalt.substr(0, frueher.size()), frueher);
                EXPECT_EQ(inhalt.size() > frueher.size(), !andereWieVorher);
            }
            const std::string log = lies("error.log");
            EXPECT_EQ(log.find("=FEHLER="), log.rfind("=FEHLER=")) << "one entry";
            EXPECT_NE(log.find(eigene + (andereWieVorher ? "" : nichtZurueck) + "\n"), std::string::npos) << log;
            EXPECT_EQ(log.find(".csv"), std::string::npos) << "no path in the log";
            EXPECT_EQ(log.find("/dev/null"), std::string::npos) << "no path in the log";
        }
    }
}

TEST_F(Exportfehler, DieAndereDateiGehtZurueck)
{
    pruefeBeideDateien(AndereDatei::WieVorher);
}

TEST_F(Exportfehler, GeraetAlsAndereDateiWirdGenannt)
{
    pruefeBeideDateien(AndereDatei::Geraet);
}

TEST_F(Exportfehler, NurAnhaengbareAndereDateiWirdGenannt)
{
    schreibe("probe.csv", "");
    {
        const NurAnhaengbar probe("probe.csv");
        if (!probe.grund.empty())
            GTEST_SKIP() << "no append-only file here (" << probe.grund << ")";
    }
    pruefeBeideDateien(AndereDatei::NurAnhaengbar);
}

// Every file of the export is given back before the error is created: the
// entry then lands in what was freed, and a statistics file that is error.log
// itself keeps the entry of its own error.
TEST_F(Exportfehler, ErrorLogAlsStatistikdateiBehaeltDenEintragSeinesFehlers)
{
    const std::string fehlt = (ordner / "fehlt" / "kreuzungen.csv").string();
    const struct {
        const char* name;
        std::string fahrzeuge;
        std::string kreuzungen;
        bool grenze;  // the rows meet the file limit
        std::string meldung;
    } faelle[] = {
        {"the intersection file cannot be opened", "error.log", fehlt, false,
         kreuzungsMeldungOeffnen + "\n\n" + fehlt},
        {"the intersection file refuses its blocks", "error.log", "/dev/full", false,
         kreuzungsMeldung + "\n\n/dev/full"},
        {"the vehicle rows meet the limit", "fahrzeuge.csv", "error.log", true,
         fahrzeugMeldung + "\n\nfahrzeuge.csv"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        if (fall.kreuzungen == "/dev/full" && !fs::exists("/dev/full"))
            continue;
        schreibe("error.log", frueher);
        fs::remove("fahrzeuge.csv");
        raum.zuruecksetzen();
        raum.kreuzungen->anhaengen(new Zeilenobjekt(wenige));
        raum.fahrzeuge->anhaengen(new Zeilenobjekt(viele));
        std::string meldung;
        {
            std::optional<Dateigrenze> grenze;
            if (fall.grenze)
                grenze.emplace(frueher.size() + platz);
            meldung = meldungVon([&] { raum.exportieren(fall.fahrzeuge, fall.kreuzungen); });
        }
        EXPECT_EQ(meldung, fall.meldung);
        const std::string log = lies("error.log");
        EXPECT_EQ(log.substr(0, frueher.size()), frueher);
        EXPECT_EQ(logeintraege(), 1);
        const std::string zeilen = log.substr(frueher.size());
        EXPECT_EQ(zeilen.find("\"Quendrova:\""), std::string::npos) << "no header of the export stays";
        EXPECT_NE(zeilen.find(meldung.substr(0, meldung.find('\n'))), std::string::npos);
        EXPECT_FALSE(fs::exists("fahrzeuge.csv"));
    }
}
