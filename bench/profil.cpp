// Runs one grid warm and then a few ticks with callgrind's instrumentation on:
//
//   valgrind --tool=callgrind --instr-atstart=no quendrova_profil gitter20.xml 1800 100
//
// Instruction counts are stable on a busy machine, unlike times.
#include "bench/laufendes_gitter.h"

#include "model/fehler.h"

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s scenario.xml warm-up-seconds ticks\n", argv[0]);
        return 2;
    }
    try {
        LaufendesGitter gitter(argv[1]);
        gitter.einschwingen(std::atof(argv[2]));
        const int takte = std::atoi(argv[3]);
        std::printf("running %d, finished in list %d\n", gitter.laufende(), gitter.fertige());
        CALLGRIND_START_INSTRUMENTATION;
        for (int i = 0; i < takte; ++i)
            gitter.takt();
        CALLGRIND_STOP_INSTRUMENTATION;
        std::printf("running %d, finished in list %d\n", gitter.laufende(), gitter.fertige());
    } catch (Fehler* fehler) {
        std::fprintf(stderr, "%s\n", fehler->gibMeldung().c_str());
        delete fehler;
        return 1;
    }
    return 0;
}
