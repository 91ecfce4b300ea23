// Feeds arbitrary bytes to the scenario reader as a file, then runs and exports
// what loaded. Any crash, hang, sanitizer report or unbounded allocation is a bug.
#include "model/fehler.h"
#include "scenario/verkehrsraum.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int takte = 300;

// The scenario and the statistics go to a folder of their own; error.log goes
// to the working directory, where the fuzzer keeps its corpus paths, so the
// folder is not made the working directory.
char ordnerpfad[] = "/tmp/quendrova-fuzz-XXXXXX";

const std::string& ordner()
{
    static const std::string pfad = [] {
        if (!mkdtemp(ordnerpfad))
            std::abort();
        // Gone when the fuzzer ends normally; after a crash it stays to look at.
        std::atexit([] {
            std::error_code egal;
            std::filesystem::remove_all(ordnerpfad, egal);
        });
        return std::string(ordnerpfad);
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
    std::remove("error.log");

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
