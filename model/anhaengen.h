#pragma once

#include <cstddef>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

// The low-level steps shared by everything that opens a file by a path the
// user chose: the scenario reader, the statistics files and the error log.

// Flags of an open for appending.
constexpr int anhaengenFlags = O_WRONLY | O_APPEND;

// The kinds of file an open accepts. Anything else (a FIFO, a socket, a
// directory) could make a read or write wait for ever, or never end.
enum class Dateiart {
    Regulaer,                   // a scenario to read
    RegulaerOderZeichengeraet,  // a file to append text to
};

// Whether st is of that kind.
bool istArt(const struct stat& st, Dateiart art);

// Opens pfad with flags (plus O_NONBLOCK, O_CLOEXEC and O_NOCTTY: the open
// waits for nothing, not even a FIFO's other end) and keeps the descriptor
// only when what it opened is of that kind; st receives its status. Returns
// -1, the descriptor closed, when the open fails (errno as set by open) or the
// file is of another kind (errno ENXIO). The descriptor stays non-blocking:
// a read that would wait fails at once. See blockierendSchreiben.
int oeffneOhneWarten(const char* pfad, int flags, Dateiart art, struct stat& st,
                     mode_t modus = 0666);

// Lets writes to fd wait again, so that a device may wait for its reader as
// any file does.
void blockierendSchreiben(int fd);

// Writes all laenge bytes, again after an interrupt; false at the first
// refused write (a full disk, a file limit, a broken pipe).
bool schreibeAlles(int fd, const char* text, std::size_t laenge);
// The same, returning how many bytes went out: fewer than laenge when a write
// was refused.
std::size_t schreibeBisZumFehler(int fd, const char* text, std::size_t laenge);
