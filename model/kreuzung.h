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
    void exportieren(const std::string& datei) override;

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
    void setzePhase(int p);
    void statistikdurchlauf(bool phasenZaehlen);
    void berechnePhasenfolge();
};

// The two-line intersection dump.
std::ostream& operator<<(std::ostream& aus, const Kreuzung& kreuzung);
