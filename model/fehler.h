#pragma once

#include <ostream>
#include <string>

// The one error type. Created on the heap by whatever detects the failure,
// which writes its entry to "error.log" at once, and thrown by pointer.
// Whoever ends the error (only the main window) deletes it after showing it.
class Fehler {
public:
    explicit Fehler(const std::string& meldung);

    // gibText() followed by gibPfad().
    std::string gibMeldung() const;
    // Appends "\n\n" and zusatz; the log keeps the message without it.
    void ergaenzen(const std::string& zusatz);
    // Appends "\n\n" and datei as ergaenzen does, but keeps the path apart: it
    // is in the file system's encoding, not Latin-1, so that the window can
    // show it as it was typed. Only the last addition may be a path.
    void ergaenzePfad(const std::string& datei);
    // The message up to the path (Latin-1), and the path (8-bit, empty without one).
    std::string gibText() const;
    std::string gibPfad() const;
    // Appends the entry to "error.log"; a log that cannot be opened, or that
    // is neither a regular file nor a character device, loses it silently.
    void protokollieren() const;

    friend std::ostream& operator<<(std::ostream& aus, const Fehler& fehler);

private:
    std::string meldung;  // Latin-1, up to the path
    std::string pfad;     // file system's encoding; never logged, so error.log stays Latin-1
};
