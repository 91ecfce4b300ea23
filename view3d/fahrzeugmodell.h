#pragma once

#include <vector>

// The shape of one vehicle type as flat faces in drawing order. A point is
// (a, q, h): a along the lane from the vehicle's rear, q across, h up, in
// scene units. a may depend on the vehicle's length D, so a model serves
// every vehicle of its type. Plain data: the view turns it into GL calls.
class Fahrzeugmodell {
public:
    // a = anteil * D + versatz
    struct Laengs {
        double anteil;
        double versatz;
        double bei(double d) const { return anteil * d + versatz; }
    };
    struct Punkt {
        Laengs a;
        double q;
        double h;
    };
    enum class Farbe {
        Karosserie,
        Dunkel,
        Heck,  // the body colour, brake red while the vehicle brakes
    };
    struct Flaeche {
        bool polygon;  // GL_POLYGON, else GL_QUADS
        Farbe farbe;
        std::vector<Punkt> punkte;
    };

    // Null for a type without a model.
    static const Fahrzeugmodell* zuTyp(int typ);

    const std::vector<Flaeche>& flaechen() const { return teile; }

private:
    struct Profilpunkt {
        Laengs a;
        double h;
    };

    explicit Fahrzeugmodell(std::vector<Flaeche> flaechen);
    // A side profile extruded over q = 0..breite: one quad per profile edge
    // in profile order, then the two side faces. heckkante i (from 1) is the
    // edge from P(i) to the next point. A side face is drawn as the convex
    // pieces given by point numbers; together they cover the profile's
    // outline exactly, since GL does not define the fill of a concave polygon.
    Fahrzeugmodell(const std::vector<Profilpunkt>& profil, double breite, int heckkante,
                   bool ersteSeiteBeiNull, const std::vector<std::vector<int>>& konvexeTeile);

    static const Fahrzeugmodell& motorrad();
    static const Fahrzeugmodell& pkw();
    static const Fahrzeugmodell& lkw();
    static const Fahrzeugmodell& bus();

    std::vector<Flaeche> teile;
};
