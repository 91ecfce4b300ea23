#pragma once

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string>

// A statistics file opened for appending, once for everything an export writes
// to it: every field in double quotes, fields joined by ";". Every write and
// the close are checked. A failed one gives the file back as it was before the
// open and throws the same message as a failed open, so a file never keeps a
// partial row or block.
class Csvdatei {
public:
    // Throws Fehler* with fehlermeldung plus the path (added after the log
    // entry is written) when the file cannot be opened.
    Csvdatei(const std::string& datei, const char* fehlermeldung);
    // Closes without a check: only a file given up on the way out of an error
    // is still open here.
    ~Csvdatei();
    Csvdatei(const Csvdatei&) = delete;
    Csvdatei& operator=(const Csvdatei&) = delete;

    // The following three throw Fehler* as the open does when the file refused
    // a write; the file is given back first (see zuruecknehmen).
    void zeile(std::initializer_list<std::string> felder);
    // Hands what the buffer holds to the file.
    void leeren();
    void schliessen();

    // Gives the file back as it was before the open, open or closed: cut back
    // to its earlier length, or removed when the open created it. Never grows
    // a file; does something only once.
    void zuruecknehmen();

    const std::string pfad;  // 8-bit

private:
    [[noreturn]] void scheitern();
    void pruefen();

    std::ofstream aus;
    std::string text;  // the row being written, kept for its capacity
    const char* const fehlermeldung;
    bool neu = false;              // the open created the file
    bool regulaer = false;         // a regular file before the open; nothing else is cut back
    std::uintmax_t laengeVorher = 0;  // bytes before the open
    bool zurueckgenommen = false;
};
