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
// it was before the open and throws the write message, so a file never keeps a
// partial row or block.
class Csvdatei {
public:
    // Throws Fehler* with oeffnenMeldung plus the path (added after the log
    // entry is written) when the file cannot be opened or is neither a regular
    // file nor a character device. A failed write later throws schreibMeldung
    // the same way, or nichtZurueckMeldung when the file could not be given
    // back; both must outlive the object. davor is the file opened before this
    // one for the same export: whichever of the two fails gives back both
    // before its error is created, so that the log entry finds the space they
    // free, and is not cut away when one of them is error.log itself.
    Csvdatei(const std::string& datei, const char* oeffnenMeldung, const char* schreibMeldung,
             const char* nichtZurueckMeldung, Csvdatei* davor = nullptr);
    // Closes without a check and drops what the buffer still holds: only a
    // file given up on the way out of an error is still open here.
    ~Csvdatei();
    Csvdatei(const Csvdatei&) = delete;
    Csvdatei& operator=(const Csvdatei&) = delete;

    // Throws what the constructor throws for datei when it names a file the
    // open refuses by its kind (a FIFO, a socket, a directory), without
    // opening it; a missing file passes.
    static void pruefeArt(const std::string& datei, const char* oeffnenMeldung);

    // The following three throw Fehler* with the write message when the file
    // refused a write; the file is given back first (see zuruecknehmen).
    void zeile(std::initializer_list<std::string> felder);
    // Hands what the buffer holds to the file.
    void leeren();
    void schliessen();

    // Gives the file back as it was before the open, open or closed: cut back
    // to its earlier length, or removed when the open created it (through a
    // link to nothing: the file it created, never the link). Never grows a
    // file; does something only once. True when the file is as it was: false
    // where the cut or the removal failed, another file stands in its place,
    // or a device took part of the export.
    bool zuruecknehmen();

    const std::string pfad;  // 8-bit

private:
    [[noreturn]] void scheitern();
    void ausschreiben();
    void merkeErzeugteDatei();
    bool gibZurueck() const;

    int fd = -1;
    std::string puffer;  // rows not yet handed to the file
    const char* const schreibMeldung;
    const char* const nichtZurueckMeldung;
    Csvdatei* begleiter;              // the other file of the same export, or null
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
