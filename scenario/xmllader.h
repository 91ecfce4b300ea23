#pragma once

#include <string>
#include <vector>

class Liste;
class Spur;
class QXmlDefaultHandler;
class XmlPruefer;

// Reads one scenario file into the controller: counts the lanes, finds the
// largest lane id, builds everything in a third pass and then links every
// lane to its successors. Lives for one load.
class XmlLader {
public:
    static constexpr int maxSpuren = 100000;  // lanes per file, named in its message

    // dateiname is the controller's 8-bit path (file system encoding) and must
    // outlive the loader; the lists are borrowed; the lane array is stored
    // through spurenZiel as soon as it exists and belongs to the controller.
    XmlLader(const std::string& dateiname, Spur*** spurenZiel, Liste* generatoren,
             Liste* kreuzungen, Liste* fahrzeuge);

    // Returns the lane count. Throws Fehler*; what was built until then stays
    // with the controller.
    int einlesen();
    // Throws Fehler* for a file nested too deep for the passes to read, with
    // too many namespace declarations, or with a run of text too long (see
    // XmlQuelle).
    int zaehleSpuren();
    int ermittleHoechsteSpurId();

    // The id-to-index table of the last einlesen, for inspection.
    const std::vector<int>& gibSpurIndex() const { return spurIndex; }

private:
    // One pass of the SAX reader over the file with the given content handler.
    // Throws Fehler* for a run of text too long (see XmlQuelle).
    void durchlaufe(QXmlDefaultHandler& handler, XmlPruefer& pruefer) const;
    // Throws Fehler* for the first successor that names no lane.
    void verknuepfeNachfolger(int anzahl);

    Liste* generatoren;
    Liste* kreuzungen;
    Liste* fahrzeuge;  // handed to every generator
    Spur*** spurenZiel;
    Spur** spuren = nullptr;  // anzahl + 1 entries, the last always null
    const std::string* dateiname;
    std::vector<int> spurIndex;  // lane id -> index in spuren, -1 = no such lane
};
