// Benchmarks of the simulation tick, the scenario load, the frame and the
// memory a vehicle takes. Not a test: nothing here asserts a time.
//
//   quendrova_leistung [benchmark flags] [--szenarien=DIR] [--einschwingen=S]
#include "bench/laufendes_gitter.h"
#include "bench/speicherzaehler.h"
#include "bench/szenarien.h"

#include "model/fahrzeug.h"
#include "model/fehler.h"
#include "model/knoten.h"
#include "model/liste.h"
#include "model/spur.h"
#include "model/typen.h"
#include "model/warteschlange.h"
#include "scenario/verkehrsraum.h"
#include "scenario/xmllader.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include <unistd.h>

#ifdef QUENDROVA_MIT_ANSICHT
void registriereBildBenchmarks();
void raeumeBildBenchmarksAuf();
#endif

namespace {
using Uhrzeit = std::chrono::steady_clock;

std::string ordner = QUENDROVA_SZENARIEN;
double hoechsteEinschwingzeit = 7200.0;  // s of simulated time at most
constexpr int lichtzyklus = 1320;        // ticks of 0.1 s in one cycle of the fixed-time lights
std::map<std::string, std::unique_ptr<LaufendesGitter>> gitter;

double sekunden(Uhrzeit::time_point von, Uhrzeit::time_point bis)
{
    return std::chrono::duration<double>(bis - von).count();
}

long dateigroesse(const std::string& datei)
{
    std::ifstream ein(datei, std::ios::binary | std::ios::ate);
    return ein ? static_cast<long>(ein.tellg()) : -1;
}

// A Fehler* ends the benchmark with its message instead of escaping.
template <typename Aufgabe>
bool versuche(benchmark::State& state, Aufgabe aufgabe)
{
    try {
        aufgabe();
        return true;
    } catch (Fehler* fehler) {
        state.SkipWithError(fehler->gibMeldung().c_str());
        delete fehler;
        return false;
    }
}

// How often the grid's lane queues have doubled their slots since the load:
// each doubling is one heap request.
long verdopplungen(const LaufendesGitter& g)
{
    long n = 0;
    for (int i = 0; i < g.spuren(); ++i)
        n += g.raum.spuren[i]->fahrzeuge().verdopplungen();
    return n;
}

// Running-vehicle steps per second. One iteration is one tick; only the tick
// is timed. The vehicles stepped in a tick are exactly those running when it
// starts (released ones move from the next tick on), counted outside the clock.
void takt(benchmark::State& state, const std::string& name)
{
    LaufendesGitter* g = nullptr;
    if (!versuche(state, [&] { g = &Szenarien::eingeschwungen(name); }))
        return;
    double zeit = 0;
    long schritte = 0;
    long erzeugtVorher = g->erzeugte();
    const long verdopplungenVorher = verdopplungen(*g);
    const std::size_t anforderungenVorher = Speicherzaehler::anforderungen();
    const std::size_t bytesVorher = Speicherzaehler::bytes();
    std::size_t nebenher = 0;  // allocations of the counting walk, none expected
    for (auto _ : state) {
        const std::size_t a0 = Speicherzaehler::anforderungen();
        schritte += g->laufende();
        nebenher += Speicherzaehler::anforderungen() - a0;
        const auto t0 = Uhrzeit::now();
        const bool gut = versuche(state, [&] { g->takt(); });
        const auto t1 = Uhrzeit::now();
        if (!gut)
            return;
        const double dt = sekunden(t0, t1);
        zeit += dt;
        state.SetIterationTime(dt);
    }
    const long erzeugt = g->erzeugte() - erzeugtVorher;
    const long gewachsen = verdopplungen(*g) - verdopplungenVorher;
    const double anforderungen =
        double(Speicherzaehler::anforderungen() - anforderungenVorher - nebenher);
    const double takte = double(state.iterations());
    state.counters["laufend"] = schritte / takte;
    state.counters["fertig_in_liste"] = g->fertige();
    state.counters["schritte_pro_s"] = schritte / zeit;
    state.counters["ns_pro_schritt"] = zeit * 1e9 / schritte;
    state.counters["neu_pro_takt"] = erzeugt / takte;
    state.counters["new_pro_takt"] = anforderungen / takte;
    // A lane queue that doubles asks the heap once; after the warm-up the
    // queues rarely pass their largest size so far.
    state.counters["wachstum_pro_takt"] = gewachsen / takte;
    // Heap requests in ticks that were neither a new vehicle's object and list
    // node nor a queue's growth.
    state.counters["new_ohne_fahrzeug"] = anforderungen - 2.0 * erzeugt - gewachsen;
    if (erzeugt > 0)
        state.counters["heap_B_pro_fahrzeug"] =
            double(Speicherzaehler::bytes() - bytesVorher) / erzeugt;
}

// One lane of q vehicles before a red light, 5 m apart at first: they close up
// and then stand, as in a jam. Each vehicle's tick asks its lane for the vehicle
// ahead, so the cost per vehicle and tick shows whether that grows with q.
void stau(benchmark::State& state)
{
    const int q = static_cast<int>(state.range(0));
    constexpr double fahrzeuglaenge = 4.5;  // m
    constexpr double luecke = 5.0;          // m between two vehicles at the start
    constexpr double vorDerLinie = 10.0;    // m from the front vehicle to the stop line
    Spur danach(2, 100.0, 50);
    Spur spur(1, q * (fahrzeuglaenge + luecke) + vorDerLinie, 50);
    spur.setzeNachfolger(MITTE, &danach, 1.0);
    spur.endzustand = ROT;
    Liste liste;
    std::vector<std::unique_ptr<Fahrzeug>> fahrzeuge;
    for (int i = 0; i < q; ++i) {
        fahrzeuge.push_back(std::make_unique<Fahrzeug>(PKW, fahrzeuglaenge, Vektor(), 2.3, -7.5,
                                                       180.0, &spur, -1, 0));
        Fahrzeug& f = *fahrzeuge.back();
        liste.anhaengen(&f);
        f.position = spur.laenge - vorDerLinie - fahrzeuglaenge - i * (fahrzeuglaenge + luecke);
    }
    double zeit = 0;
    for (auto _ : state) {
        const auto t0 = Uhrzeit::now();
        if (!versuche(state, [&] { liste.antakten(0.1); }))
            return;
        const double dt = sekunden(t0, Uhrzeit::now());
        zeit += dt;
        state.SetIterationTime(dt);
    }
    state.counters["ns_pro_schritt"] = zeit * 1e9 / (double(q) * double(state.iterations()));
    state.counters["auf_der_spur"] = spur.anzahl();
}

// Whole load of a file, all three passes and the successor linking, as MB/s.
void laden(benchmark::State& state, const std::string& name)
{
    const std::string datei = Szenarien::datei(name);
    const long groesse = dateigroesse(datei);
    if (groesse < 0) {
        state.SkipWithError(("missing " + datei).c_str());
        return;
    }
    double zeit = 0;
    int spuren = 0;
    for (auto _ : state) {
        auto raum = std::make_unique<Verkehrsraum>();
        const auto t0 = Uhrzeit::now();
        const bool gut = versuche(state, [&] { raum->laden(datei); });
        const auto t1 = Uhrzeit::now();
        if (!gut)
            return;
        spuren = raum->anzahlSpuren;
        zeit += sekunden(t0, t1);
        state.SetIterationTime(sekunden(t0, t1));
        raum.reset();  // releasing the model is not part of the load
    }
    state.counters["MB"] = groesse / 1e6;
    state.counters["spuren"] = spuren;
    state.counters["MB_pro_s"] = groesse * double(state.iterations()) / 1e6 / zeit;
}

// One counting pass alone: what each of the three reads of the file costs.
void zaehlpass(benchmark::State& state, const std::string& name)
{
    const std::string datei = Szenarien::datei(name);
    const long groesse = dateigroesse(datei);
    Liste* keine = nullptr;
    Spur** spuren = nullptr;
    int anzahl = 0;
    for (auto _ : state) {
        XmlLader lader(datei, &spuren, keine, keine, keine);
        anzahl = lader.zaehleSpuren();
        benchmark::DoNotOptimize(anzahl);
    }
    state.counters["spuren"] = anzahl;
    state.counters["MB_pro_s"] =
        benchmark::Counter(groesse * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

// What a finished vehicle still costs every tick. The list keeps it for good;
// once it is off its lane it rests and the tick no longer visits it.
void fertigeInListe(benchmark::State& state)
{
    const int anzahl = static_cast<int>(state.range(0));
    Spur sackgasse(1, 100.0, 50);
    Liste liste;
    std::vector<std::unique_ptr<Fahrzeug>> fahrzeuge;
    for (int i = 0; i < anzahl; ++i) {
        fahrzeuge.push_back(std::make_unique<Fahrzeug>(PKW, 4.5, Vektor(), 2.3, -7.5, 180.0,
                                                       &sackgasse, -1, 0));
        Fahrzeug& f = *fahrzeuge.back();
        liste.anhaengen(&f);
        f.fertig = true;
        f.beenden();
    }
    double zeit = 0;
    for (auto _ : state) {
        const auto t0 = Uhrzeit::now();
        liste.antakten(0.1);
        const double dt = sekunden(t0, Uhrzeit::now());
        zeit += dt;
        state.SetIterationTime(dt);
    }
    state.counters["ns_pro_fertigem"] = zeit * 1e9 / (double(anzahl) * double(state.iterations()));
}

// Exporting the vehicle rows: one row per vehicle of the list, finished
// vehicles included, in a scratch directory that each iteration starts empty.
void exportieren(benchmark::State& state)
{
    const int anzahl = static_cast<int>(state.range(0));
    Verkehrsraum raum;
    raum.zuruecksetzen();
    Spur sackgasse(1, 100.0, 50);
    for (int i = 0; i < anzahl; ++i) {
        auto* f = new Fahrzeug(1 + i % 4, 4.5, Vektor(), 2.3, -7.5, 180.0, &sackgasse, -1, 0);
        raum.fahrzeuge->anhaengen(f);
        f->fertig = true;
        f->beenden();
        f->alter = 0.1 * i;  // values of every length, as a long run writes them
        f->kilometerstand = 0.0007 * i;
    }
    const std::filesystem::path ablage = std::filesystem::temp_directory_path() /
                                         ("quendrova-export-" + std::to_string(::getpid()));
    const std::string fahrzeugDatei = (ablage / "fahrzeuge.csv").string();
    const std::string kreuzungsDatei = (ablage / "kreuzungen.csv").string();
    long bytes = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(ablage);
        std::filesystem::create_directories(ablage);
        const auto t0 = Uhrzeit::now();
        const bool gut = versuche(state, [&] { raum.exportieren(fahrzeugDatei, kreuzungsDatei); });
        const auto t1 = Uhrzeit::now();
        if (!gut)
            break;
        state.SetIterationTime(sekunden(t0, t1));
        bytes = dateigroesse(fahrzeugDatei);
    }
    std::filesystem::remove_all(ablage);
    state.counters["MB"] = bytes / 1e6;
    state.counters["zeilen_pro_s"] =
        benchmark::Counter(double(anzahl) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// Heap taken per vehicle (object and list node, malloc rounding included) and
// per lane, measured while the 20 x 20 grid runs in steady state.
void speicher(benchmark::State& state)
{
    LaufendesGitter* g = nullptr;
    if (!versuche(state, [&] { g = &Szenarien::eingeschwungen("gitter20.xml"); }))
        return;
    long erzeugt = 0;
    double netto = 0;
    for (auto _ : state) {
        const long e0 = g->erzeugte();
        const std::size_t belegt = Speicherzaehler::bytes();
        const std::size_t frei = Speicherzaehler::freigegebeneBytes();
        for (int i = 0; i < 600; ++i)
            g->takt();
        erzeugt += g->erzeugte() - e0;
        netto += double(Speicherzaehler::bytes() - belegt) -
                 double(Speicherzaehler::freigegebeneBytes() - frei);
    }
    state.counters["B_pro_fahrzeug"] = erzeugt ? netto / erzeugt : 0;
    state.counters["sizeof_Fahrzeug"] = sizeof(Fahrzeug);
    state.counters["sizeof_Knoten"] = sizeof(Knoten);
    state.counters["sizeof_Spur"] = sizeof(Spur);
    // An empty lane as the reader builds it: the object and its reserved slots.
    constexpr int probe = 1000;
    std::vector<std::unique_ptr<Spur>> leere;
    leere.reserve(probe);
    const std::size_t vorher = Speicherzaehler::bytes();
    for (int i = 0; i < probe; ++i)
        leere.push_back(std::make_unique<Spur>(i + 1, 100.0, 50));
    state.counters["B_pro_leerer_Spur"] = double(Speicherzaehler::bytes() - vorher) / probe;
    state.counters["laufend"] = g->laufende();
    state.counters["fertig_in_liste"] = g->fertige();
}

void registriere()
{
    // Loads first, while the heap is still small: the tick cases keep their
    // warm grids for the frames.
    for (const char* name : {"gitter20.xml", "synthetisch50.xml"})
        benchmark::RegisterBenchmark((std::string("Laden/") + name).c_str(), laden, name)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    for (const char* name : {"gitter20.xml", "synthetisch50.xml"})
        benchmark::RegisterBenchmark((std::string("Zaehlpass/") + name).c_str(), zaehlpass, name)
            ->Unit(benchmark::kMillisecond);
    // Whole light cycles (1320 ticks of 0.1 s): every intersection switches in
    // step, so a shorter run would catch only the standing or the moving phase.
    for (int n : {1, 5, 20})
        benchmark::RegisterBenchmark(("Takt/gitter/" + std::to_string(n)).c_str(), takt,
                                     "gitter" + std::to_string(n) + ".xml")
            ->Iterations(n == 1 ? 10 * lichtzyklus : n == 5 ? 2 * lichtzyklus : lichtzyklus)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    // The 5 x 5 grid with a vehicle every 6 s at each entry: congested.
    benchmark::RegisterBenchmark("Takt/gitter5_6s", takt, "gitter5_6s.xml")
        ->Iterations(2 * lichtzyklus)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    for (int q : {10, 100, 1000})
        benchmark::RegisterBenchmark("Takt/stau", stau)
            ->Arg(q)
            ->Iterations(600)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Liste/fertige", fertigeInListe)
        ->Arg(100000)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Export/fahrzeuge", exportieren)
        ->Arg(1000000)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Speicher/gitter20", speicher)->Iterations(3)->Unit(
        benchmark::kMillisecond);
#ifdef QUENDROVA_MIT_ANSICHT
    registriereBildBenchmarks();
#endif
}

bool nimmOption(const char* argument, const char* name, std::string& wert)
{
    const std::size_t laenge = std::strlen(name);
    if (std::strncmp(argument, name, laenge) != 0)
        return false;
    wert = argument + laenge;
    return true;
}
}  // namespace

void Szenarien::setzeOrdner(const std::string& neuerOrdner)
{
    ordner = neuerOrdner;
}

void Szenarien::setzeEinschwingzeit(double s)
{
    hoechsteEinschwingzeit = s;
}

std::string Szenarien::datei(const std::string& name)
{
    return ordner + "/" + name;
}

double Szenarien::einschwingzeit()
{
    return hoechsteEinschwingzeit;
}

LaufendesGitter& Szenarien::eingeschwungen(const std::string& name)
{
    std::unique_ptr<LaufendesGitter>& g = gitter[name];
    if (!g) {
        g = std::make_unique<LaufendesGitter>(datei(name));
        g->einschwingen(einschwingzeit());
    }
    return *g;
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        std::string wert;
        if (nimmOption(argv[i], "--szenarien=", wert)) {
            Szenarien::setzeOrdner(wert);
        } else if (nimmOption(argv[i], "--einschwingen=", wert)) {
            Szenarien::setzeEinschwingzeit(std::stod(wert));
        } else {
            benchmark::ReportUnrecognizedArguments(argc, argv);
            return 1;
        }
    }
    registriere();
    benchmark::RunSpecifiedBenchmarks();
#ifdef QUENDROVA_MIT_ANSICHT
    raeumeBildBenchmarksAuf();
#endif
    gitter.clear();
    benchmark::Shutdown();
    return 0;
}
