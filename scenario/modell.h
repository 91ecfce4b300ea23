#pragma once

class Liste;
class Spur;

// Owner of one scenario's objects: the three lists with their nodes and
// objects, and the lane array with its lanes. The lane array holds one null
// entry more than lanes, and lanes are built front to back, so the built
// lanes are the entries before the first null, also after a failed load.
class Modell {
public:
    Modell(Liste* fahrzeuge, Liste* generatoren, Liste* kreuzungen, Spur** spuren);
    ~Modell();
    Modell(const Modell&) = delete;
    Modell& operator=(const Modell&) = delete;

private:
    static void freigeben(Liste* liste);

    Liste* const fahrzeuge;
    Liste* const generatoren;
    Liste* const kreuzungen;
    Spur** const spuren;
};
