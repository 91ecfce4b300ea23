// Feeds arbitrary bytes to the scenario reader as a file, then runs and exports
// what loaded. Any crash, hang, sanitizer report or unbounded allocation is a bug.
#include "model/fehler.h"
#include "scenario/verkehrsraum.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr int takte = 300;

std::string& ordner()
{
    static std::string pfad = [] {
        char muster[] = "/tmp/quendrova-fuzz-XXXXXX";
        const char* erzeugt = mkdtemp(muster);
        if (!erzeugt)
            std::abort();
        // error.log lands in the working directory.
        if (chdir(erzeugt) != 0)
            std::abort();
        return std::string(erzeugt);
    }();
    return pfad;
}

void schreibe(const std::string& pfad, const uint8_t* daten, size_t groesse)
{
    FILE* f = std::fopen(pfad.c_str(), "wb");
    if (!f)
        std::abort();
    std::fwrite(daten, 1, groesse, f);
    std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    const std::string basis = ordner();
    const std::string szenario = basis + "/szenario.xml";
    schreibe(szenario, daten, groesse);
    // Keep the appended outputs from growing over millions of runs.
    std::remove((basis + "/fahrzeuge.csv").c_str());
    std::remove((basis + "/kreuzungen.csv").c_str());
    std::remove((basis + "/error.log").c_str());

    Verkehrsraum raum;
    try {
        raum.laden(szenario);
    } catch (Fehler* fehler) {
        delete fehler;
        return 0;
    }
    try {
        for (int i = 0; i < takte; ++i)
            raum.antakten();
    } catch (Fehler* fehler) {
        delete fehler;
    }
    try {
        raum.exportieren(basis + "/fahrzeuge.csv", basis + "/kreuzungen.csv");
    } catch (Fehler* fehler) {
        delete fehler;
    }
    return 0;
}
