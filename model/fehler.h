#pragma once

#include <ostream>
#include <string>

// The one error type. Created on the heap by whatever detects the failure,
// which writes its entry to "error.log" at once, and thrown by pointer.
// Whoever ends the error (only the main window) deletes it after showing it.
class Fehler {
public:
    explicit Fehler(const std::string& meldung);

    std::string gibMeldung() const;
    // Appends "\n\n" and zusatz; the log keeps the message without it.
    void ergaenzen(const std::string& zusatz);
    // Appends the entry to "error.log"; a log that cannot be opened, or that
    // is neither a regular file nor a character device, loses it silently.
    void protokollieren() const;

    friend std::ostream& operator<<(std::ostream& aus, const Fehler& fehler);

private:
    std::string meldung;  // Latin-1
};
