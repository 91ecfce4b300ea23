#pragma once

#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

class Liste;
class QFile;
class Spur;
class XmlPruefer;

// Reads one scenario file into the controller: counts the lanes, finds the
// largest lane id, builds everything in a third pass and then links every
// lane to its successors. Lives for one load.
class XmlLader {
public:
    static constexpr int maxSpuren = 100000;  // lanes per file, named in its message

    // Called by einlesen once the file is open, before each of its three
    // passes, with the pass's number (1 to 3) and the descriptor every pass
    // reads; tests change or break the file there.
    using VorDurchlauf = std::function<void(int durchlauf, int deskriptor)>;

    // dateiname is the controller's 8-bit path (file system encoding) and must
    // outlive the loader; the lists are borrowed; the lane array is stored
    // through spurenZiel as soon as it exists and belongs to the controller.
    // The program passes no vorDurchlauf.
    XmlLader(const std::string& dateiname, Spur*** spurenZiel, Liste* generatoren,
             Liste* kreuzungen, Liste* fahrzeuge, VorDurchlauf vorDurchlauf = {});

    // Returns the lane count. Throws Fehler*; what was built until then stays
    // in the lists and the lane array, which the controller then gives up.
    int einlesen();
    // Each pass on its own, on the file as it is now. Throw Fehler* for a file
    // that is no regular file, whose read fails (also one that would have to
    // wait), that changes while it is read, nested too deep for the passes to
    // read, with too many namespace declarations, or with a run of text too
    // long (see XmlPruefer and XmlQuelle).
    int zaehleSpuren();
    int ermittleHoechsteSpurId();

    // The id-to-index table of the last einlesen, for inspection.
    const std::vector<int>& gibSpurIndex() const { return spurIndex; }

private:
    // Opens the file for all the passes of one load, which so read the same
    // file even when another is renamed over the path meanwhile. False when it
    // cannot be opened; throws Fehler* for anything but a regular file, whose
    // reading could block for ever or never end. Notes the status of what it
    // opened for veraendert.
    bool oeffne(QFile& datei);
    int zaehleSpuren(QFile& datei) const;
    int ermittleHoechsteSpurId(QFile& datei) const;
    // One pass of the SAX reader over the file from its start, with the
    // pass's handler behind the pruefer. Throws Fehler* where a read failed,
    // the file changed, or the pruefer or the input stopped the reader at one
    // of their limits.
    void durchlaufe(QFile& datei, XmlPruefer& pruefer) const;
    // Whether the file was written to since it was opened: its size or its
    // change times differ now. What its passes read of it then need not fit
    // together (more lanes than counted, an id beyond the table), and
    // whatever they found is moot.
    bool veraendert(const QFile& datei) const;
    // Throws the Fehler* of a file whose reading failed, naming the file.
    [[noreturn]] void meldeLesefehler() const;
    // Throws Fehler* for the first successor that names no lane.
    void verknuepfeNachfolger(int anzahl);

    Liste* generatoren;
    Liste* kreuzungen;
    Liste* fahrzeuge;  // handed to every generator
    Spur*** spurenZiel;
    Spur** spuren = nullptr;  // anzahl + 1 entries, the last always null
    const std::string* dateiname;
    const VorDurchlauf vorDurchlauf;
    struct stat geoeffnet {};  // the file's status when it was opened
    std::vector<int> spurIndex;  // lane id -> index in spuren, -1 = no such lane
};
