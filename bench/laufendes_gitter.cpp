/*
 * Wraps a Verkehrsraum loaded from a file and ticks it at 0.1 s, while the model's clock reads
 * that grid's simulated duration. A file-scope pointer records which grid the clock follows. Each
 * tick re-points it to its own grid, so several grids can be ticked in turn. Destroying the
 * followed grid clears the clock's source. einschwingen and fuellen tick until a steadiness or
 * count condition or a time cap is met, and the counts walk the whole vehicle list.
 */
#include "bench/laufendes_gitter.h"

#include "model/knoten.h"
#include "model/liste.h"
#include "model/simulationsobjekt.h"
#include "model/uhr.h"

#include <cmath>

namespace {
constexpr std::time_t epoche = 1700000000;  // any plausible date; only its seconds matter
constexpr double takt_s = 0.1;
constexpr int fensterTakte = 6000;          // ten simulated minutes: the slow rise of a big grid shows
constexpr int stichprobenAbstand = 100;     // ticks between two counts inside a window
constexpr int mindestFenster = 3;
constexpr double stetig = 0.02;             // relative change that counts as steady

const LaufendesGitter* uhrGitter = nullptr;

std::time_t simulierteZeit()
{
    // Whole seconds of the followed grid's duration after a fixed start, or the start alone when
    // no grid is followed.
    return epoche + static_cast<std::time_t>(uhrGitter ? uhrGitter->raum.dauer : 0.0);
}
}  // namespace

LaufendesGitter::LaufendesGitter(const std::string& datei)
{
    alsUhrSetzen();
    raum.laden(datei);
    raum.setzeTaktzeit(takt_s);
}

LaufendesGitter::~LaufendesGitter()
{
    if (uhrGitter == this) {
        uhrGitter = nullptr;
        Uhr::setzeQuelle(nullptr);
    }
}

void LaufendesGitter::alsUhrSetzen()
{
    uhrGitter = this;
    Uhr::setzeQuelle(&simulierteZeit);
}

void LaufendesGitter::takt()
{
    if (uhrGitter != this)
        alsUhrSetzen();
    raum.antakten();
}

long LaufendesGitter::einschwingen(double hoechstens)
{
    long takte = 0;
    double vorher = -1;
    const double ende = raum.dauer + hoechstens;
    // The cap is checked only between windows, so a run can pass hoechstens by up to one window of
    // 6000 ticks.
    for (int fenster = 0; raum.dauer < ende; ++fenster) {
        double summe = 0;
        int proben = 0;
        for (int i = 0; i < fensterTakte; ++i, ++takte) {
            takt();
            if (i % stichprobenAbstand == 0) {
                summe += laufende();
                ++proben;
            }
        }
        const double mittel = summe / proben;
        // A window can end the run only from the fourth on (fenster 3). For example, means of 1000
        // and then 1015 differ by 15, which is below 2 % of 1000 (20), so the run stops.
        if (fenster >= mindestFenster && vorher > 0 && std::fabs(mittel - vorher) < stetig * vorher)
            break;
        vorher = mittel;
    }
    return takte;
}

long LaufendesGitter::fuellen(int ziel, double hoechstens)
{
    long takte = 0;
    const double ende = raum.dauer + hoechstens;
    while (laufende() < ziel && raum.dauer < ende) {
        takt();
        ++takte;
    }
    return takte;
}

int LaufendesGitter::laufende() const
{
    int n = 0;
    const Liste* liste = raum.fahrzeuge;
    for (const Knoten* k = liste->kopf->naechster; k != liste->kopf; k = k->naechster)
        n += !k->daten->fertig;
    return n;
}

int LaufendesGitter::fertige() const
{
    return erzeugte() - laufende();
}

int LaufendesGitter::erzeugte() const
{
    return raum.fahrzeuge->anzahl;
}
