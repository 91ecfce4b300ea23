// The whole command-line job: load a scenario, run it for a simulated time,
// export both statistics files. The clock is the simulated time (see
// LaufendesGitter), so two runs of the same build write the same bytes and
// two builds can be compared file by file:
//
//   quendrova_lauf scenario.xml seconds vehicles.csv intersections.csv [--schritte]
//
// --schritte also counts the running-vehicle steps (one extra list walk per
// tick, so leave it out when timing).
#include "bench/laufendes_gitter.h"

#include "model/fehler.h"

#include <chrono>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 5 && !(argc == 6 && std::strcmp(argv[5], "--schritte") == 0)) {
        std::fprintf(stderr, "usage: %s scenario.xml seconds vehicles.csv intersections.csv [--schritte]\n",
                     argv[0]);
        return 2;
    }
    const bool schritteZaehlen = argc == 6;
#ifdef SIGXFSZ
    // As in the program: past a file-size limit the export fails and says so.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    const auto anfang = std::chrono::steady_clock::now();
    int ergebnis = 0;
    long takte = 0;
    long long schritte = 0;
    try {
        LaufendesGitter gitter(argv[1]);
        const long soll = std::lround(std::atof(argv[2]) / gitter.raum.taktzeit);
        try {
            for (; takte < soll; ++takte) {
                if (schritteZaehlen)
                    schritte += gitter.laufende();
                gitter.takt();
            }
        } catch (Fehler* fehler) {
            // The run ends as in the window; what was simulated is still exported.
            std::printf("%s\n", fehler->gibMeldung().c_str());
            delete fehler;
            ergebnis = 3;
        }
        gitter.raum.exportieren(argv[3], argv[4]);
        std::printf("ticks %ld, vehicles %d, running %d\n", takte, gitter.erzeugte(), gitter.laufende());
    } catch (Fehler* fehler) {
        std::printf("%s\n", fehler->gibMeldung().c_str());
        delete fehler;
        return 1;
    }
    const double sekunden =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
    std::printf("wall %.3f s\n", sekunden);
    if (schritteZaehlen)
        std::printf("vehicle steps %lld, %.0f per second\n", schritte, schritte / sekunden);
    return ergebnis;
}
