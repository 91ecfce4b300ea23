#pragma once

#include "model/simulationsobjekt.h"

#include <ostream>

class Spur;

// A signal-controlled intersection: up to twelve incoming lanes (borrowed from
// the lane array), one per side and turn, switched by one of four algorithms.
class Kreuzung : public Simulationsobjekt {
public:
    explicit Kreuzung(int kennung);

    void initialisieren();

    void antakten(double dt) override;
    void ausgeben() override;
    void beenden() override;
    void exportieren(Csvdatei& datei) override;

    // seite 1..4 (Himmelsrichtung) is checked before abbiegen 1..3; throws Fehler*.
    void setzeSpur(Spur* spur, int seite, int abbiegen);
    Spur* gibSpur(int seite, int abbiegen) const;
    void setzeAmpelalgorithmus(int algorithmus);

    void schalteNachFestzeit(double dt);
    void schalteNachFahrzeugzahl(double dt);
    void schalteAlleGleich(double dt);
    void schalteVerkehrsabhaengig(double dt);

    Spur* spuren[4][3];        // [seite - 1][abbiegen - 1]: slot k = 3 * (seite - 1) + abbiegen - 1
    int ampelalgorithmus;      // 1..4
    double phasenzeit;         // s in the current phase
    int phasendurchfahrten;    // departures in the current phase (algorithms 2, 4)
    int phase;                 // 1..8, 1..2 (algorithm 3), position in phasenfolge (4)
    double gruenzeit;          // s
    int statistik[12][4];      // departures per slot and Fahrzeugtyp - 1
    int phasenfolge[8];        // algorithm 4
    int phasenlimit[8];        // algorithm 4; [0] is also algorithm 2's green limit

private:
    // Slot k = 3 * (seite - 1) + abbiegen - 1.
    Spur* slot(int k) const;
    // Writes the light of phase p (1..8) to every lane in a slot.
    void setzePhase(int p);
    void setzeAlle(int zustand);
    // Moves the lanes' departures into statistik and, if asked, into phasendurchfahrten.
    void statistikdurchlauf(bool phasenZaehlen);
    // Vehicles on the lanes green in phase gruen (and also in auchGruen, unless 0).
    int warteschlange(int gruen, int auchGruen) const;
    // Ranks algorithm 4's groups by their queues; restarts at position 1.
    void berechnePhasenfolge();
};

// The two-line intersection dump.
std::ostream& operator<<(std::ostream& aus, const Kreuzung& kreuzung);
