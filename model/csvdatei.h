#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include <sys/types.h>

// A statistics file opened for appending, once for everything an export writes
// to it: every field in double quotes, fields joined by ";". Only a regular
// file or a character device is taken: the open never waits (a FIFO without a
// reader would hold it for ever), and anything else is refused as unopenable.
// Every write and the close are checked. A failed one gives the file back as
// it was before the open, and with it the other file of the same export, so
// that neither keeps a partial header, row or block.
class Csvdatei {
public:
    // Throws Fehler* with oeffnenMeldung plus the path when the file cannot be
    // opened or is neither a regular file nor a character device. A failed
    // write later throws schreibMeldung the same way, or nichtZurueckMeldung
    // when the file could not be given back; all must outlive the object.
    // davor is the file opened before this one for the same export. Whichever
    // of the two fails gives back both before its error is created, so that
    // the log entry finds the space they free and is not cut away when one of
    // them is error.log itself; the error then also names, with its
    // nichtZurueckMeldung and path, the other file if that is not as it was.
    Csvdatei(const std::string& datei, const char* oeffnenMeldung, const char* schreibMeldung,
             const char* nichtZurueckMeldung, Csvdatei* davor = nullptr);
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
    // Hands on the rest and checks the close. The descriptor stays with the
    // object until it goes, for a take-back when the other file fails later.
    void schliessen();

    // Gives the file back as it was before the open: cut back through the
    // descriptor it was written through, so that a file put on the path
    // meanwhile is never touched, and removed when the open created it
    // (through a link to nothing: the file it created, never the link). Never
    // grows a file; does something only once. True when the file is as it
    // was: false where the cut or the removal failed, another file stands in
    // its place, or a device took part of the export.
    bool zuruecknehmen();

    const std::string pfad;  // 8-bit

private:
    // Gives back both files, the one opened later first, so that with one
    // path for both each cut finds the length it started from; then throws
    // meldung, or nichtZurueckMeldung where this file is not as it was, and
    // the other file's nichtZurueckMeldung where that one is not.
    [[noreturn]] void scheitern(const char* meldung);
    void ausschreiben();
    void merkeErzeugteDatei();
    bool gibZurueck() const;
    bool entferneErzeugteDatei() const;

    int fd = -1;
    std::string puffer;  // rows not yet handed to the file
    const char* const schreibMeldung;
    const char* const nichtZurueckMeldung;
    Csvdatei* davor;                  // the file opened before this one for the same export, or null
    Csvdatei* danach = nullptr;       // the one opened after it
    bool neu = false;                 // the open created the file
    bool regulaer = false;            // a regular file; nothing else is cut back
    bool beschrieben = false;         // a write took at least one byte
    std::uintmax_t laengeVorher = 0;  // bytes before the open
    dev_t geraet = 0;                 // the opened file, so that the take-back
    ino_t inode = 0;                  // touches no other file put in its place
    std::string erzeugt;              // the created file without links; empty if unknown
    bool zurueckgenommen = false;
    bool wiederhergestellt = false;   // what the take-back achieved
};
