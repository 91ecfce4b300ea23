#include "model/csvdatei.h"

#include "model/anhaengen.h"
#include "model/fehler.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t puffergrenze = 64 * 1024;  // bytes gathered before a write

// Opens without waiting and says whether the open created the file: O_EXCL
// creates only where nothing stood, not even a link.
int oeffne(const std::string& pfad, bool& neu)
{
    int fd = ::open(pfad.c_str(), anhaengenOhneWarten | O_CREAT | O_EXCL, 0666);
    if (fd >= 0) {
        neu = true;
        return fd;
    }
    if (errno != EEXIST)
        return -1;
    fd = ::open(pfad.c_str(), anhaengenOhneWarten);
    if (fd >= 0 || errno != ENOENT)
        return fd;
    // A link to nothing: its target is created through it.
    fd = ::open(pfad.c_str(), anhaengenOhneWarten | O_CREAT, 0666);
    neu = fd >= 0;
    return fd;
}

bool gleicheDatei(const struct stat& a, dev_t geraet, ino_t inode)
{
    return a.st_dev == geraet && a.st_ino == inode;
}

// Whether the last of laenge bytes of the opened file is a line end. A file
// that cannot be read here counts as ended: its bytes then stay as they are.
bool endetMitZeilenende(const std::string& pfad, std::uintmax_t laenge, dev_t geraet, ino_t inode)
{
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return true;
    struct stat st;
    char letztes = '\n';
    if (::fstat(fd, &st) == 0 && gleicheDatei(st, geraet, inode) &&
        ::pread(fd, &letztes, 1, static_cast<off_t>(laenge - 1)) != 1)
        letztes = '\n';
    ::close(fd);
    return letztes == '\n';
}

[[noreturn]] void wirf(const char* meldung, const std::string& pfad)
{
    Fehler* fehler = new Fehler(meldung);
    fehler->ergaenzen(pfad);
    throw fehler;
}

}  // namespace

Csvdatei::Csvdatei(const std::string& datei, const char* oeffnenMeldung, const char* schreibMeldung)
    : pfad(datei), schreibMeldung(schreibMeldung)
{
    fd = oeffne(pfad, neu);
    struct stat st;
    if (fd < 0 || !nimmtText(fd, st)) {
        // O_CREAT makes regular files only, so nothing refused here is new.
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        wirf(oeffnenMeldung, pfad);
    }
    regulaer = S_ISREG(st.st_mode);
    geraet = st.st_dev;
    inode = st.st_ino;
    if (!regulaer)
        return;
    laengeVorher = static_cast<std::uintmax_t>(st.st_size);
    if (neu)
        merkeErzeugteDatei();
    // The first header row starts a line of its own.
    if (laengeVorher > 0 && !endetMitZeilenende(pfad, laengeVorher, geraet, inode))
        puffer = "\n";
}

Csvdatei::~Csvdatei()
{
    if (fd >= 0)
        ::close(fd);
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
    const int ergebnis = ::close(fd);
    fd = -1;
    if (ergebnis != 0)
        scheitern();
}

void Csvdatei::ausschreiben()
{
    if (!schreibeAlles(fd, puffer.data(), puffer.size()))
        scheitern();
    puffer.clear();
}

void Csvdatei::scheitern()
{
    // Given back before the error is created: on a full disk the space it
    // frees may take the error.log entry.
    zuruecknehmen();
    wirf(schreibMeldung, pfad);
}

void Csvdatei::zuruecknehmen()
{
    if (zurueckgenommen)
        return;
    zurueckgenommen = true;
    puffer.clear();
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    if (!regulaer)
        return;
    // Nothing more can be done where this fails too: the error goes out anyway.
    const std::string& ort = erzeugt.empty() ? pfad : erzeugt;
    struct stat st;
    if (::stat(ort.c_str(), &st) != 0 || !gleicheDatei(st, geraet, inode))
        return;
    if (!erzeugt.empty()) {
        ::unlink(erzeugt.c_str());
        return;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > laengeVorher)
        ::truncate(ort.c_str(), static_cast<off_t>(laengeVorher));
}
