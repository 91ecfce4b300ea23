#pragma once

// The shapes drawn in a lane's own frame, relative to its start point: the
// strip of kerb, asphalt and kerb, the turn arrows near the end and the light
// band at the end. A corner's coordinate is anteil * L + versatz with L the
// lane's length in scene units; the caller multiplies it by the lane's sign.
// HOR lanes run along x, all others along y; the two have tables of their own.
class Spurform {
public:
    struct Mass {
        double anteil;
        double versatz;
        double bei(double l) const { return anteil * l + versatz; }
    };
    struct Ecke {
        Mass x;
        Mass y;
    };
    struct Viereck {
        Ecke ecken[4];
    };

    static constexpr int streifenteile = 3;  // kerb, asphalt, kerb

    static const Viereck& streifen(bool hor, int teil);
    // Null for a value that is no Abbiegerichtung.
    static const Viereck* pfeil(bool hor, int abbiegerichtung);
    static const Viereck& band(bool hor);
};
