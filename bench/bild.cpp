// One frame of the 20 x 20 grid: paintGL through updateGL, finished on the GPU
// (under xvfb-run that is Mesa's software renderer).
#include "bench/laufendes_gitter.h"
#include "bench/szenarien.h"

#include "model/fehler.h"
#include "view3d/glwireframe.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <memory>

// Defined here and called from leistung.cpp, which declares them the same way and calls them from
// registriere and main.
void registriereBildBenchmarks();
void raeumeBildBenchmarksAuf();

namespace {
constexpr int breite = 800;  // a typical size of the simulation area
constexpr int hoehe = 600;
// The zweitausend and keiner cases tick their shared grid until at least this many vehicles run,
// or the settling time has passed.
constexpr int mindestensLaufend = 2000;

// QApplication keeps a reference to argc, so argc and argv stay at namespace scope for as long as
// the application lives.
int argc = 1;
char name[] = "quendrova_leistung";
char* argv[] = {name, nullptr};
// Released before main returns: Qt must not be torn down by the exit handlers.
std::unique_ptr<QApplication> app;
std::unique_ptr<LaufendesGitter> zweitausend;  // filled up to 2000 running vehicles

QApplication* anwendung()
{
    // The application is created on the first call, and only when a display variable is set.
    // Otherwise the benchmark skips with a message and does not try to start one.
    if (!app && (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")))
        app = std::make_unique<QApplication>(argc, argv);
    return app.get();
}

// zweitausend uses the grid filled to 2000 running vehicles. eingeschwungen uses the settled grid
// from Szenarien. keiner uses the filled grid but hands the view no vehicles.
enum class Verkehr { zweitausend, eingeschwungen, keiner };

void bild(benchmark::State& state, Verkehr verkehr)
{
    if (!anwendung()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    LaufendesGitter* g = nullptr;
    try {
        if (verkehr == Verkehr::eingeschwungen) {
            g = &Szenarien::eingeschwungen("gitter20.xml");
        } else {
            // The filled grid is built once and shared by zweitausend and keiner. Later cases get
            // it as the earlier ones left it.
            if (!zweitausend) {
                zweitausend = std::make_unique<LaufendesGitter>(Szenarien::datei("gitter20.xml"));
                zweitausend->fuellen(mindestensLaufend, Szenarien::einschwingzeit());
            }
            g = zweitausend.get();
        }
    } catch (Fehler* fehler) {
        state.SkipWithError(fehler->gibMeldung().c_str());
        delete fehler;
        return;
    }
    GLWireframe ansicht(nullptr, "glbox", nullptr, Qt::WindowFlags());
    // Without vehicles the frame is the static scene and the light bands alone.
    ansicht.setzeModell(g->raum.spuren, g->raum.anzahlSpuren, g->raum.kreuzungen,
                        verkehr == Verkehr::keiner ? nullptr : g->raum.fahrzeuge);
    ansicht.resize(breite, hoehe);
    ansicht.show();
    // The window maps and the GL context is set up before the first timed frame.
    QApplication::processEvents();
    ansicht.makeCurrent();
    // Read while the view's context is current; it becomes the benchmark's label.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    double zeit = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        ansicht.updateGL();
        // updateGL may leave another context current, so this one is made current again before
        // glFinish. Without glFinish only the queuing of the commands would be timed.
        ansicht.makeCurrent();
        glFinish();
        const auto t1 = std::chrono::steady_clock::now();
        const double dt = std::chrono::duration<double>(t1 - t0).count();
        zeit += dt;
        state.SetIterationTime(dt);
    }
    state.SetLabel(renderer ? renderer : "?");
    state.counters["laufend"] = verkehr == Verkehr::keiner ? 0 : g->laufende();
    // The mean of the manually timed frames, e.g. 0.5 s over 100 iterations gives 5 ms per frame.
    state.counters["ms_pro_bild"] = zeit * 1e3 / double(state.iterations());
}
}  // namespace

void registriereBildBenchmarks()
{
    benchmark::RegisterBenchmark("Bild/gitter20_2000", bild, Verkehr::zweitausend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Bild/gitter20_eingeschwungen", bild, Verkehr::eingeschwungen)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Bild/gitter20_ohne_fahrzeuge", bild, Verkehr::keiner)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

// main calls this before it returns, so the grid and then the application are released while main
// still runs.
void raeumeBildBenchmarksAuf()
{
    zweitausend.reset();
    app.reset();
}
