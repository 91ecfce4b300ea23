#pragma once

#include <ostream>
#include <string>
#include <vector>

// The one error type. Created on the heap by whatever detects the failure,
// which writes its entry to "error.log" at once, and thrown by pointer.
// Whoever ends the error (only the main window) deletes it after showing it.
class Fehler {
public:
    // A piece of the message: Latin-1 text, then a path in the file system's
    // encoding (empty for none), kept apart so that the window can show it as
    // it was typed.
    struct Abschnitt {
        std::string text;
        std::string pfad;
    };

    explicit Fehler(const std::string& meldung);
    // A message about one or more files: each message followed by "\n\n" and
    // its file's path, the next one after a blank line. The log entry holds
    // the messages alone, one after the other.
    explicit Fehler(const std::vector<Abschnitt>& meldungenMitPfad);

    // Every piece's text and path, in order.
    std::string gibMeldung() const;
    const std::vector<Abschnitt>& gibAbschnitte() const { return abschnitte; }
    // Appends "\n\n" and zusatz; the log keeps the message without it.
    void ergaenzen(const std::string& zusatz);
    // Appends the entry to "error.log"; a log that cannot be opened, or that
    // is neither a regular file nor a character device, loses it silently.
    void protokollieren() const;

    friend std::ostream& operator<<(std::ostream& aus, const Fehler& fehler);

private:
    // Appends "\n\n" and datei as ergaenzen does, but as a path.
    void ergaenzePfad(const std::string& datei);

    std::string eintrag;                // what the log receives: Latin-1, no path
    std::vector<Abschnitt> abschnitte;  // paths are never logged, so error.log stays Latin-1
};
