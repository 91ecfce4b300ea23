#include "model/csvdatei.h"

#include "model/anhaengen.h"
#include "model/fehler.h"
#include "model/oeffneohnewarten.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t puffergrenze = 64 * 1024;  // bytes gathered before a write
constexpr Dateiart statistikArt = Dateiart::RegulaerOderZeichengeraet;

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

// Whether the last of laenge bytes of the opened file is a line end. A last
// byte that cannot be read (a file the user may only write) counts as none:
// an empty line is harmless, a row glued onto the last line is not.
bool endetMitZeilenende(const std::string& pfad, std::uintmax_t laenge, dev_t geraet, ino_t inode)
{
    struct stat st;
    const int fd = oeffneOhneWarten(pfad.c_str(), O_RDONLY, Dateiart::Regulaer, st);
    if (fd < 0)
        return false;
    char letztes = 0;
    const bool gelesen = gleicheDatei(st, geraet, inode) &&
                         ::pread(fd, &letztes, 1, static_cast<off_t>(laenge - 1)) == 1;
    ::close(fd);
    return gelesen && letztes == '\n';
}

[[noreturn]] void wirf(const char* meldung, const std::string& pfad)
{
    throw new Fehler({{meldung, pfad}});
}

}  // namespace

Csvdatei::Csvdatei(const std::string& datei, const char* oeffnenMeldung, const char* schreibMeldung,
                   const char* nichtZurueckMeldung, Csvdatei* davor)
    : pfad(datei),
      schreibMeldung(schreibMeldung),
      nichtZurueckMeldung(nichtZurueckMeldung),
      davor(davor)
{
    struct stat st;
    fd = oeffne(pfad, neu, st);
    // O_CREAT makes regular files only, so nothing refused here is new.
    if (fd < 0) {
        zurueckgenommen = wiederhergestellt = true;  // untouched
        scheitern(oeffnenMeldung);
    }
    blockierendMachen(fd);
    regulaer = S_ISREG(st.st_mode);
    geraet = st.st_dev;
    inode = st.st_ino;
    if (regulaer) {
        laengeVorher = static_cast<std::uintmax_t>(st.st_size);
        if (neu)
            merkeErzeugteDatei();
        // The first header row starts a line of its own.
        if (laengeVorher > 0 && !endetMitZeilenende(pfad, laengeVorher, geraet, inode))
            puffer = "\n";
    }
    if (davor)
        davor->danach = this;
}

Csvdatei::~Csvdatei()
{
    if (davor && davor->danach == this)
        davor->danach = nullptr;
    if (danach && danach->davor == this)
        danach->davor = nullptr;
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
    // The close of a copy reports what the file system could not store (as
    // NFS does at a close) and leaves the descriptor for a take-back. Without
    // a descriptor to spare the file is closed for good and can no longer be
    // cut back.
    int kopie = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (kopie < 0) {
        kopie = fd;
        fd = -1;
    }
    if (::close(kopie) != 0)
        scheitern(schreibMeldung);
}

void Csvdatei::ausschreiben()
{
    const std::size_t geschrieben = schreibeBisZumFehler(fd, puffer.data(), puffer.size());
    beschrieben = beschrieben || geschrieben > 0;
    if (geschrieben < puffer.size())
        scheitern(schreibMeldung);
    puffer.clear();
}

void Csvdatei::scheitern(const char* meldung)
{
    // Given back before the error is created: on a full disk the space they
    // free may take the error.log entry.
    if (danach)
        danach->zuruecknehmen();
    std::vector<Fehler::Abschnitt> abschnitte{{zuruecknehmen() ? meldung : nichtZurueckMeldung, pfad}};
    Csvdatei* andere = danach ? danach : davor;
    if (andere && !andere->zuruecknehmen())
        abschnitte.push_back({andere->nichtZurueckMeldung, andere->pfad});
    throw new Fehler(abschnitte);
}

bool Csvdatei::zuruecknehmen()
{
    if (zurueckgenommen)
        return wiederhergestellt;
    zurueckgenommen = true;
    puffer.clear();
    wiederhergestellt = gibZurueck();
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    return wiederhergestellt;
}

bool Csvdatei::gibZurueck() const
{
    // A device keeps what it took.
    if (!regulaer)
        return !beschrieben;
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return false;
    const auto laenge = static_cast<std::uintmax_t>(st.st_size);
    // A file the open created is emptied first: where it cannot be removed,
    // it stays empty, not with part of the export.
    const std::uintmax_t ziel = neu ? 0 : laengeVorher;
    if (laenge > ziel && ::ftruncate(fd, static_cast<off_t>(ziel)) != 0)
        return false;
    if (neu)
        return entferneErzeugteDatei();
    // Cut back, but shortened by another meanwhile, or no longer at its path.
    struct stat amPfad;
    return laenge >= laengeVorher && ::stat(pfad.c_str(), &amPfad) == 0 &&
           gleicheDatei(amPfad, geraet, inode);
}

bool Csvdatei::entferneErzeugteDatei() const
{
    // Not found again after the open: left empty, not gone.
    if (erzeugt.empty())
        return false;
    struct stat st;
    if (::stat(erzeugt.c_str(), &st) != 0)
        return errno == ENOENT;  // gone, as before the open
    return gleicheDatei(st, geraet, inode) && ::unlink(erzeugt.c_str()) == 0;
}
