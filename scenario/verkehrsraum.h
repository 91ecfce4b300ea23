#pragma once

#include <memory>
#include <string>

class Csvdatei;
class Liste;
class Modell;
class Spur;

// The simulated traffic space: owns the loaded scenario and advances it tick
// by tick. The window and the 3D view read the public fields directly.
class Verkehrsraum {
public:
    Verkehrsraum();
    ~Verkehrsraum();
    Verkehrsraum(const Verkehrsraum&) = delete;
    Verkehrsraum& operator=(const Verkehrsraum&) = delete;

    // Gives up the current scenario and leaves an empty one. The given-up
    // objects stay valid while the view may still draw them (see
    // ansichtZeigtAktuellesModell).
    void zuruecksetzen();
    // dauer += taktzeit; intersections, vehicles, generators. Fehler* passes on.
    void antakten();
    // 0.001 <= t <= 0.1, else Fehler* and taktzeit unchanged.
    void setzeTaktzeit(double t);

    // Reads datei (8-bit path in the file system's encoding) into a model of
    // its own and, once the whole file is read, resets and takes that model
    // over. Throws Fehler*; a file that fails changes nothing here, and what
    // it had built is released.
    void laden(std::string datei);
    // Reads dateiname into the lists of a fresh reset. Throws Fehler*; what was
    // built before the failure stays in the lists and the lane array.
    void einlesen();

    // Appends both header blocks, the intersection blocks and the vehicle
    // rows, each file opened once and held for this export alone; a file
    // another export holds is waited for a short while, then refused.
    // Throws Fehler*; after a failed open or write both files hold what they
    // held before, and a file the export created is gone.
    void exportieren(std::string fahrzeugDatei, std::string kreuzungsDatei);
    // Throw the error exportieren would throw for a file that cannot take
    // statistics by its kind (a FIFO, a socket, a directory), so that it is
    // refused before anyone asks about appending to it.
    static void pruefeFahrzeugdatei(const std::string& datei);
    static void pruefeKreuzungsdatei(const std::string& datei);

    // The window calls this once its view draws the current model (a new view
    // after an import, or the view rewired after a reload): the model the view
    // drew before is released. A model never shown is released at the next
    // reset, so at most two scenarios are alive, and a third while laden reads.
    void ansichtZeigtAktuellesModell();

    Liste* fahrzeuge = nullptr;
    Liste* generatoren = nullptr;
    Liste* kreuzungen = nullptr;
    Spur** spuren = nullptr;  // lanes in file order, one null entry after the last
    int anzahlSpuren = 0;
    std::string dateiname;    // 8-bit path
    std::string name;         // Latin-1
    double taktzeit = 0.1;    // s per tick
    double dauer = 0.0;       // s simulated since the last reset

private:
    // The variable fields of both header blocks.
    struct Kopfangaben {
        std::string datum;
        std::string uhrzeit;
        std::string dauer;
    };
    Kopfangaben kopfangaben() const;
    void schreibeFahrzeugkopf(Csvdatei& csv, const Kopfangaben& kopf) const;
    void schreibeKreuzungskopf(Csvdatei& csv, const Kopfangaben& kopf) const;

    std::unique_ptr<Modell> angezeigtesModell;  // given up, still drawn by the view
    bool aktuellesAngezeigt = false;
};
