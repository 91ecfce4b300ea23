#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include <sys/stat.h>
#include <sys/types.h>

// A statistics file opened for appending, once for everything an export writes
// to it: every field in double quotes, fields joined by ";". Only a regular
// file or a character device is taken: the open never waits (a FIFO without a
// reader would hold it for ever), and anything else is refused as unopenable.
// A regular file is held for this export alone from the open until the object
// goes (an advisory lock), so that two exports never mix their rows or cut
// each other's. Every write and the close are checked. A failed one gives the
// file back as it was before the open, and with it the other file of the same
// export, so that neither keeps a partial header, row or block.
class Csvdatei {
public:
    // The texts of one kind of file; all must outlive the object.
    struct Meldungen {
        const char* oeffnen;       // cannot be opened, or no descriptor to spare
        const char* belegt;        // held by another export until the wait ran out
        const char* schreiben;     // refused a write; given back as it was
        const char* nichtZurueck;  // refused a write, or the other file did; not as it was
    };

    // Before a write, the close check, a take-back, a created file's removal.
    enum class Zeitpunkt { Schreiben, Schliessen, Zuruecknehmen, Entfernen };
    // Test seam, null otherwise: called at each Zeitpunkt with the path and descriptor.
    static void (*pruefpunkt)(Zeitpunkt wann, const std::string& pfad, int fd);

    // Throws Fehler* with meldungen.oeffnen plus the path when the file cannot
    // be opened, is neither a regular file nor a character device, or the
    // descriptors a take-back needs cannot be had; with meldungen.belegt when
    // another export holds the file for longer than a short wait. A later
    // failed write throws meldungen.schreiben the same way, or
    // meldungen.nichtZurueck when the file could not be given back.
    // davor is the file opened before this one for the same export, and
    // writes first when both name the same file. Whichever of the two fails
    // gives back both before its error is created, so that the log entry
    // finds the space they free and is not cut away when one of them is
    // error.log itself; the error then also names, with its nichtZurueck and
    // path, the other file if that is not as it was.
    Csvdatei(const std::string& datei, const Meldungen& meldungen, Csvdatei* davor = nullptr);
    // Closes without a check and drops what the buffer still holds: the file
    // was closed and checked by schliessen already, or is given up on the way
    // out of an error.
    ~Csvdatei();
    Csvdatei(const Csvdatei&) = delete;
    Csvdatei& operator=(const Csvdatei&) = delete;

    // Throws what the constructor throws for datei when it names a file the
    // open refuses by its kind (a FIFO, a socket, a directory), without
    // opening it; a missing file passes.
    static void pruefeArt(const std::string& datei, const char* oeffnenMeldung);

    // The following three throw Fehler* with the write message when the file
    // refused a write; both files are given back first (see zuruecknehmen).
    void zeile(std::initializer_list<std::string> felder);
    // Hands what the buffer holds to the file.
    void leeren();
    // Hands on the rest and checks the close. The descriptor, and with it the
    // lock, stays with the object until it goes, for a take-back when the
    // other file fails later.
    void schliessen();

    // Gives the file back as it was before the open: cut back through the
    // descriptor it was written through, so that a file put on the path
    // meanwhile is never touched, and removed when the open created it
    // (through a link to nothing: the file it created, never the link). Cuts
    // only the export's own bytes: when anything another wrote stands amid or
    // after them, the file is left alone. Never grows a file; does something
    // only once. True when the file is as it was: false where it was left
    // alone, the cut or the removal failed, another file stands in its place,
    // or a device took part of the export.
    bool zuruecknehmen();

    const std::string pfad;  // 8-bit

private:
    // Where this export's bytes stand in the file; one for both objects
    // when both name the same file, since their writes follow each other.
    struct Geschriebenes {
        bool zeilenendeFehlt = false;  // the last line before the open has none
        bool inDerDatei = false;       // bytes of the export stand in the file
        bool fremd = false;            // another's bytes may stand amid them
        off_t anfang = 0;              // where the first byte landed
        off_t ende = 0;                // after the last one
    };

    // Gives back both files, the one opened later first, so that with one
    // path for both each cut finds the length it started from; then throws
    // meldung, or nichtZurueck where this file is not as it was, and the
    // other file's nichtZurueck where that one is not.
    [[noreturn]] void scheitern(const char* meldung);
    void sichern(const struct stat& st);
    void ausschreiben();
    void merke(std::size_t bytes);
    void merkeErzeugteDatei();
    bool gibZurueck();
    bool entferneErzeugteDatei() const;

    int fd = -1;
    int kopie = -1;      // closed by schliessen, whose check it is
    std::string puffer;  // rows not yet handed to the file
    const Meldungen meldungen;
    Csvdatei* davor;                   // the file opened before this one for the same export, or null
    Csvdatei* danach = nullptr;        // the one opened after it
    bool neu = false;                  // the open created the file
    bool regulaer = false;             // a regular file; nothing else is cut back or held
    dev_t geraet = 0;                  // the opened file, so that the take-back
    ino_t inode = 0;                   // touches no other file put in its place
    std::string erzeugt;               // the created file without links; empty if unknown
    std::shared_ptr<Geschriebenes> geschrieben = std::make_shared<Geschriebenes>();
    bool zurueckgenommen = false;
    bool wiederhergestellt = false;    // what the take-back achieved
};
