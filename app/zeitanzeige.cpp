#include "app/zeitanzeige.h"

QString zeitanzeige(double sekunden)
{
    const double t = sekunden;
    // Multiplying by this constant, not dividing by 60, decides the truncations.
    const int m = int(t * 0.016666666666666666);
    const int s = int(t - 60 * m);
    const int z = int(((t - s) - 60 * m) * 10);

    const char* format;
    if (s >= 10)
        format = m >= 10 ? "%1:%2,%3min" : "0%1:%2,%3min";
    else
        format = m >= 10 ? "%1:0%2,%3min" : "0%1:0%2,%3min";
    return QString(format).arg(m).arg(s).arg(z);
}
