#pragma once

#include "model/csvdatei.h"
#include "model/simulationsobjekt.h"

#include <csignal>
#include <cstdint>
#include <string>

#include <sys/resource.h>

// What the export tests share: objects that write rows, a file limit, and
// what a statistics file held before an export.

// Writes its rows through the export's open file, as a vehicle or an
// intersection does.
class Zeilenobjekt : public Simulationsobjekt {
public:
    explicit Zeilenobjekt(int zeilen) : zeilen(zeilen) {}
    void antakten(double) override {}
    void ausgeben() override {}
    void beenden() override {}
    void exportieren(Csvdatei& datei) override
    {
        for (int i = 0; i < zeilen; ++i)
            datei.zeile({std::to_string(id * 100000 + i), "2", "0.1", "1.2"});
    }
    const int zeilen;
};

constexpr std::uintmax_t platz = 64 * 1024;  // bytes left for an export: far below what the big side writes
constexpr int viele = 10000;                // rows, about 250 KB
constexpr int wenige = 10;                  // rows, far below the buffer

// The limit that a shell's "ulimit -f" sets, with SIGXFSZ ignored as the
// programs ignore it: a write past the limit then fails (EFBIG) after writing
// what fits, just as on a disk that fills up. Both are restored at the end.
class Dateigrenze {
public:
    explicit Dateigrenze(std::uintmax_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &vorher);
        signalVorher = std::signal(SIGXFSZ, SIG_IGN);
        rlimit grenze = vorher;
        grenze.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &grenze);
    }
    ~Dateigrenze()
    {
        setrlimit(RLIMIT_FSIZE, &vorher);
        std::signal(SIGXFSZ, signalVorher);
    }

private:
    rlimit vorher{};
    void (*signalVorher)(int) = nullptr;
};

// Two rows of an earlier export.
inline const std::string frueher = "\"7\";\"2\";\"0.1\";\"1.2\"\n\"8\";\"4\";\"12.5\";\"0.3\"\n";
