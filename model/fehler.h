#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The one error type. Created on the heap by whatever detects the failure,
// which writes its entry to "error.log" at once, and thrown by pointer.
// Whoever ends the error (only the main window) deletes it after showing it.
class Fehler {
public:
    // A piece of the message: Latin-1 text and the path of the file it is
    // about, in the file system's encoding, kept apart so that the window can
    // show it as it was typed.
    struct Abschnitt {
        std::string text;
        std::optional<std::string> pfad;
    };

    explicit Fehler(const std::string& meldung);
    // A message about one or more files. The log entry holds the texts alone,
    // one after the other.
    explicit Fehler(const std::vector<Abschnitt>& meldungenMitPfad);

    // The message as it reads: each piece's text, then a blank line and its
    // path; the next piece after a blank line. The texts of the statistics
    // files end in a line break, so their path follows two empty lines.
    std::string gibMeldung() const;
    // The same message for a caller that decodes texts and paths its own way:
    // hands its texts (the blank lines included) to text and its paths to
    // pfad, in reading order.
    template <class AnText, class AnPfad>
    void inFolge(AnText text, AnPfad pfad) const;
    const std::vector<Abschnitt>& gibAbschnitte() const { return abschnitte; }
    // Appends the entry to "error.log"; a log that cannot be opened, or that
    // is neither a regular file nor a character device, loses it silently.
    void protokollieren() const;

    friend std::ostream& operator<<(std::ostream& aus, const Fehler& fehler);

private:
    static constexpr const char* absatz = "\n\n";

    std::string eintrag;                // what the log receives: Latin-1, no path
    std::vector<Abschnitt> abschnitte;  // paths are never logged, so error.log stays Latin-1
};

template <class AnText, class AnPfad>
void Fehler::inFolge(AnText text, AnPfad pfad) const
{
    for (std::size_t i = 0; i < abschnitte.size(); ++i) {
        if (i > 0)
            text(absatz);
        text(abschnitte[i].text);
        if (abschnitte[i].pfad) {
            text(absatz);
            pfad(*abschnitte[i].pfad);
        }
    }
}
