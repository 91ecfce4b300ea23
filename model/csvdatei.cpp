#include "model/csvdatei.h"

#include "model/anhaengen.h"
#include "model/fehler.h"
#include "model/oeffneohnewarten.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

void (*Csvdatei::pruefpunkt)(Zeitpunkt, const std::string&, int) = nullptr;

namespace {

constexpr std::size_t puffergrenze = 64 * 1024;  // bytes gathered before a write
constexpr Dateiart statistikArt = Dateiart::RegulaerOderZeichengeraet;
// The window waits this long for another export to finish with a file.
constexpr auto wartezeit = std::chrono::seconds(2);
constexpr auto nachsehen = std::chrono::milliseconds(50);  // between two tries

// Opens a file that takes text and says whether the open created it: O_EXCL
// creates only where nothing stood, not even a link.
int oeffne(const std::string& pfad, bool& neu, struct stat& st)
{
    int fd = oeffneOhneWarten(pfad.c_str(), anhaengenFlags | O_CREAT | O_EXCL, statistikArt, st);
    if (fd >= 0) {
        neu = true;
        return fd;
    }
    if (errno != EEXIST)
        return -1;
    fd = oeffneOhneWarten(pfad.c_str(), anhaengenFlags, statistikArt, st);
    if (fd >= 0 || errno != ENOENT)
        return fd;
    // A link to nothing: its target is created through it.
    fd = oeffneOhneWarten(pfad.c_str(), anhaengenFlags | O_CREAT, statistikArt, st);
    neu = fd >= 0;
    return fd;
}

bool gleicheDatei(const struct stat& a, dev_t geraet, ino_t inode)
{
    return a.st_dev == geraet && a.st_ino == inode;
}

// Holds the whole file, also what is appended later, for this open alone.
// The lock belongs to the open file, not to the process: the copy of the
// descriptor shares it, closing the copy keeps it, and another open of the
// same file in this process waits as another process would. False when
// another held it for the whole wait; a file system without such locks is
// written unheld, as before.
bool halte(int fd)
{
    struct flock sperre {};
    sperre.l_type = F_WRLCK;
    sperre.l_whence = SEEK_SET;
    const auto bis = std::chrono::steady_clock::now() + wartezeit;
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &sperre) == 0)
            return true;
        if (errno != EAGAIN && errno != EACCES && errno != EINTR)
            return true;
        if (std::chrono::steady_clock::now() >= bis)
            return false;
        std::this_thread::sleep_for(nachsehen);
    }
}

// Whether the last of laenge bytes of the opened file is a line end; nothing
// when no descriptor is left to read it. A last byte that cannot be read
// otherwise (a file the user may only write) counts as none: an empty line is
// harmless, a row glued onto the last line is not.
std::optional<bool> endetMitZeilenende(const std::string& pfad, off_t laenge, dev_t geraet, ino_t inode)
{
    struct stat st;
    const int fd = oeffneOhneWarten(pfad.c_str(), O_RDONLY, Dateiart::Regulaer, st);
    if (fd < 0) {
        if (errno == EMFILE || errno == ENFILE)
            return std::nullopt;
        return false;
    }
    char letztes = 0;
    const bool gelesen = gleicheDatei(st, geraet, inode) && ::pread(fd, &letztes, 1, laenge - 1) == 1;
    ::close(fd);
    return gelesen && letztes == '\n';
}

// A name in the folder of datei that nothing else uses; made only by a
// rename that replaces nothing.
std::string beiseite(const std::string& datei, int versuch)
{
    return (fs::path(datei).parent_path() /
            (".quendrova-" + std::to_string(::getpid()) + "-" + std::to_string(versuch)))
        .string();
}

[[noreturn]] void wirf(const char* meldung, const std::string& pfad)
{
    throw new Fehler({{meldung, pfad}});
}

}  // namespace

Csvdatei::Csvdatei(const std::string& datei, const Meldungen& meldungen, Csvdatei* davor)
    : pfad(datei), meldungen(meldungen), davor(davor)
{
    struct stat st;
    fd = oeffne(pfad, neu, st);
    // O_CREAT makes regular files only, so nothing refused here is new.
    if (fd < 0) {
        zurueckgenommen = wiederhergestellt = true;  // untouched
        scheitern(meldungen.oeffnen);
    }
    blockierendMachen(fd);
    regulaer = S_ISREG(st.st_mode);
    geraet = st.st_dev;
    inode = st.st_ino;
    if (neu)
        merkeErzeugteDatei();
    sichern(st);
    if (davor)
        davor->danach = this;
}

// Everything a take-back needs is had before the first byte goes out: the
// file held, the copy whose close is checked, the last byte read. Whatever of
// it cannot be had refuses the export with both files as they were.
void Csvdatei::sichern(const struct stat& st)
{
    if (davor && gleicheDatei(st, davor->geraet, davor->inode)) {
        // Held through davor already, which writes first; a lock of its own
        // would wait for that one.
        geschrieben = davor->geschrieben;
    } else if (regulaer) {
        // A device is neither cut back nor held: every export to /dev/null
        // would wait for the others.
        if (!halte(fd))
            scheitern(meldungen.belegt);
        // The length once another export is done with the file.
        struct stat gehalten;
        if (::fstat(fd, &gehalten) != 0)
            scheitern(meldungen.oeffnen);
        if (gehalten.st_size > 0) {
            const std::optional<bool> zeilenende =
                endetMitZeilenende(pfad, gehalten.st_size, geraet, inode);
            if (!zeilenende)
                scheitern(meldungen.oeffnen);
            geschrieben->zeilenendeFehlt = !*zeilenende;
        }
    }
    kopie = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (kopie < 0)
        scheitern(meldungen.oeffnen);
}

Csvdatei::~Csvdatei()
{
    if (davor && davor->danach == this)
        davor->danach = nullptr;
    if (danach && danach->davor == this)
        danach->davor = nullptr;
    if (kopie >= 0)
        ::close(kopie);
    if (fd >= 0)
        ::close(fd);
}

void Csvdatei::pruefeArt(const std::string& datei, const char* oeffnenMeldung)
{
    struct stat st;
    if (::stat(datei.c_str(), &st) == 0 && !istArt(st, statistikArt))
        wirf(oeffnenMeldung, datei);
}

void Csvdatei::merkeErzeugteDatei()
{
    std::error_code fehler;
    const fs::path echt = fs::canonical(pfad, fehler);
    struct stat st;
    if (!fehler && ::stat(echt.c_str(), &st) == 0 && gleicheDatei(st, geraet, inode))
        erzeugt = echt.string();
}

void Csvdatei::zeile(std::initializer_list<std::string> felder)
{
    const char* trenner = "";
    for (const std::string& feld : felder) {
        puffer += trenner;
        puffer += '"';
        puffer += feld;
        puffer += '"';
        trenner = ";";
    }
    puffer += '\n';
    if (puffer.size() >= puffergrenze)
        ausschreiben();
}

void Csvdatei::leeren()
{
    ausschreiben();
}

void Csvdatei::schliessen()
{
    ausschreiben();
    // The close of the copy reports what the file system could not store (as
    // NFS does at a close) and leaves the descriptor for a take-back.
    const int zuSchliessen = kopie;
    kopie = -1;
    if (pruefpunkt)
        pruefpunkt(Zeitpunkt::Schliessen, pfad, zuSchliessen);
    if (::close(zuSchliessen) != 0)
        scheitern(meldungen.schreiben);
}

void Csvdatei::ausschreiben()
{
    if (geschrieben->zeilenendeFehlt && !puffer.empty()) {
        // The export starts on a line of its own.
        puffer.insert(0, "\n");
        geschrieben->zeilenendeFehlt = false;
    }
    std::size_t raus = 0;
    while (raus < puffer.size()) {
        if (pruefpunkt)
            pruefpunkt(Zeitpunkt::Schreiben, pfad, fd);
        const ssize_t n = ::write(fd, puffer.data() + raus, puffer.size() - raus);
        if (n < 0 && errno == EINTR)
            continue;
        // A device that takes nothing would otherwise be asked for ever.
        if (n <= 0)
            break;
        merke(static_cast<std::size_t>(n));
        raus += static_cast<std::size_t>(n);
    }
    if (raus < puffer.size())
        scheitern(meldungen.schreiben);
    puffer.clear();
}

// Where a write landed: the file's offset after an append is the end of what
// it wrote, so anything another wrote before it shows as a gap.
void Csvdatei::merke(std::size_t bytes)
{
    Geschriebenes& g = *geschrieben;
    if (regulaer) {
        const off_t nach = ::lseek(fd, 0, SEEK_CUR);
        const off_t ab = nach - static_cast<off_t>(bytes);
        if (nach < 0 || (g.inDerDatei && ab != g.ende))
            g.fremd = true;
        else if (!g.inDerDatei)
            g.anfang = ab;
        g.ende = nach;
    }
    g.inDerDatei = true;
}

void Csvdatei::scheitern(const char* meldung)
{
    // Given back before the error is created: on a full disk the space they
    // free may take the error.log entry.
    if (danach)
        danach->zuruecknehmen();
    std::vector<Fehler::Abschnitt> abschnitte{{zuruecknehmen() ? meldung : meldungen.nichtZurueck, pfad}};
    Csvdatei* andere = danach ? danach : davor;
    if (andere && !andere->zuruecknehmen())
        abschnitte.push_back({andere->meldungen.nichtZurueck, andere->pfad});
    throw new Fehler(abschnitte);
}

bool Csvdatei::zuruecknehmen()
{
    if (zurueckgenommen)
        return wiederhergestellt;
    zurueckgenommen = true;
    puffer.clear();
    wiederhergestellt = gibZurueck();
    // Closed only after the take-back: the lock goes with the last of them.
    if (kopie >= 0)
        ::close(kopie);
    kopie = -1;
    ::close(fd);
    fd = -1;
    return wiederhergestellt;
}

bool Csvdatei::gibZurueck()
{
    Geschriebenes& g = *geschrieben;
    // A device keeps what it took.
    if (!regulaer)
        return !g.inDerDatei;
    if (pruefpunkt)
        pruefpunkt(Zeitpunkt::Zuruecknehmen, pfad, fd);
    if (g.inDerDatei) {
        // Cut only where the file still ends with the export's last byte and
        // holds nothing of another's amid its bytes; otherwise all stays, the
        // export's bytes with the other's.
        struct stat st;
        if (g.fremd || ::fstat(fd, &st) != 0 || st.st_size != g.ende ||
            ::ftruncate(fd, g.anfang) != 0)
            return false;
        g.inDerDatei = false;
    }
    // A file the open created is emptied by the cut first: where it cannot
    // be removed, it stays empty, not with part of the export.
    if (neu)
        return entferneErzeugteDatei();
    // Cut back, but no longer at its path.
    struct stat amPfad;
    return ::stat(pfad.c_str(), &amPfad) == 0 && gleicheDatei(amPfad, geraet, inode);
}

bool Csvdatei::entferneErzeugteDatei() const
{
    // Not found again after the open: left empty, not gone.
    if (erzeugt.empty())
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return false;
    // Another wrote to it, before the export did: it is the other's now.
    if (st.st_size > 0)
        return true;
    if (::lstat(erzeugt.c_str(), &st) != 0)
        return errno == ENOENT;  // gone, as before the open
    if (!gleicheDatei(st, geraet, inode))
        return false;
    if (pruefpunkt)
        pruefpunkt(Zeitpunkt::Entfernen, pfad, fd);
    // The name may lead to another file by now. Moved aside to a name of its
    // own, replacing nothing, the file is checked where no one else puts
    // anything, and removed; another file goes back to its name.
    std::string weg;
    int umbenannt = -1;
    for (int versuch = 0; versuch < 100; ++versuch) {
        weg = beiseite(erzeugt, versuch);
        umbenannt = ::renameat2(AT_FDCWD, erzeugt.c_str(), AT_FDCWD, weg.c_str(), RENAME_NOREPLACE);
        if (umbenannt == 0 || errno != EEXIST)
            break;
    }
    if (umbenannt != 0)
        return errno == ENOENT;  // gone meanwhile; else left empty
    if (::lstat(weg.c_str(), &st) != 0)
        return false;
    if (gleicheDatei(st, geraet, inode))
        return ::unlink(weg.c_str()) == 0;
    ::renameat2(AT_FDCWD, weg.c_str(), AT_FDCWD, erzeugt.c_str(), RENAME_NOREPLACE);
    return false;
}
