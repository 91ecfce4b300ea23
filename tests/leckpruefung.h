#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <dirent.h>
#include <sys/syscall.h>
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

// True when every other thread of this process sits blocked in poll, as an
// idle Qt event loop does; a thread still at work or ending does not.
inline bool andereThreadsRuhen()
{
    DIR* aufgaben = opendir("/proc/self/task");
    if (!aufgaben)
        return true;
    const std::string eigene = std::to_string(gettid());
    bool ruhen = true;
    while (const dirent* eintrag = readdir(aufgaben)) {
        const std::string tid = eintrag->d_name;
        if (tid == "." || tid == ".." || tid == eigene)
            continue;
        std::ifstream aufruf("/proc/self/task/" + tid + "/syscall");
        if (!aufruf.is_open())
            continue;  // gone meanwhile
        long nummer = -1;  // the file says "running" for a thread not blocked
        aufruf >> nummer;
#ifdef SYS_poll
        const bool inPoll = nummer == SYS_poll || nummer == SYS_ppoll;
#else
        const bool inPoll = nummer == SYS_ppoll;
#endif
        if (!inPoll)
            ruhen = false;
    }
    closedir(aufgaben);
    return ruhen;
}

// Call after the application object is gone. The leak checker suspends every
// thread and reads their stacks and thread-local blocks; a thread caught in
// the middle of work or of ending can crash its tracer. Left to its exit hook,
// it runs just when a static destructor stops Qt's D-Bus thread, and Qt's
// other helper threads may still be ending (QThread::wait returns before a
// detached thread is gone). So wait until all other threads rest, and check now.
inline void pruefeLecksAmEnde()
{
#ifdef QUENDROVA_LECKPRUEFUNG
    using namespace std::chrono;
    constexpr int ruhigeProben = 3;                 // in a row, a millisecond apart
    constexpr auto hoechstensWarten = seconds(10);  // far beyond a loaded machine's delay
    const auto ende = steady_clock::now() + hoechstensWarten;
    for (int ruhig = 0; ruhig < ruhigeProben && steady_clock::now() < ende;) {
        ruhig = andereThreadsRuhen() ? ruhig + 1 : 0;
        std::this_thread::sleep_for(milliseconds(1));
    }
    __lsan_do_leak_check();
#endif
}
