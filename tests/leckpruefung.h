#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUENDROVA_LECKPRUEFUNG 1
#endif
#endif
#ifdef __SANITIZE_ADDRESS__
#define QUENDROVA_LECKPRUEFUNG 1
#endif
#ifdef QUENDROVA_LECKPRUEFUNG
#include <sanitizer/lsan_interface.h>
#endif

// Qt keeps the buffer of a thread's posted-event queue after delivery, and in
// it the addresses of past receivers: a leaked widget would look reachable
// from there. Delivers what is pending, then fills every slot the queue has
// ever had with a receiver of its own. Call while the application exists.
inline void verdraengeAlteEreignisse()
{
#ifdef QUENDROVA_LECKPRUEFUNG
    constexpr int ereignisse = 1 << 16;  // far above the deepest queue of a test run
    QCoreApplication::sendPostedEvents();
    QObject empfaenger;
    for (int i = 0; i < ereignisse; ++i)
        QCoreApplication::postEvent(&empfaenger, new QEvent(QEvent::User));
    QCoreApplication::removePostedEvents(&empfaenger);
#endif
}

// Threads of this process other than the calling one that are not Qt's
// D-Bus thread, which sits idle until a static destructor stops it at exit.
inline int endendeThreads()
{
    int anzahl = 0;
    DIR* aufgaben = opendir("/proc/self/task");
    if (!aufgaben)
        return 0;
    const std::string eigene = std::to_string(gettid());
    while (const dirent* eintrag = readdir(aufgaben)) {
        const std::string tid = eintrag->d_name;
        if (tid == "." || tid == ".." || tid == eigene)
            continue;
        std::ifstream name("/proc/self/task/" + tid + "/comm");
        std::string zeile;
        std::getline(name, zeile);
        if (name && zeile != "QDBusConnection")
            ++anzahl;
    }
    closedir(aufgaben);
    return anzahl;
}

// Call after the application object is gone. Qt stops its helper threads (X
// event reader, file dialogs' file-info gatherer) with QThread::wait, which
// returns while the detached thread is still ending, and stops its D-Bus
// thread in a static destructor during exit. The leak checker's own exit hook
// stops the world just then, and its tracer crashes on a half-gone thread.
// So wait for the ending threads to leave and check now, with the D-Bus
// thread idle; the exit hook then does nothing.
inline void pruefeLecksAmEnde()
{
#ifdef QUENDROVA_LECKPRUEFUNG
    using namespace std::chrono;
    constexpr auto hoechstensWarten = seconds(10);  // far beyond a loaded machine's delay
    const auto ende = steady_clock::now() + hoechstensWarten;
    while (endendeThreads() > 0 && steady_clock::now() < ende)
        std::this_thread::sleep_for(milliseconds(1));
    __lsan_do_leak_check();
#endif
}
