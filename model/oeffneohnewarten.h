#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

// How every file the user names is opened: the scenario read, the statistics
// files and the error log. A FIFO, a socket or a directory in its place could
// make an open, a read or a write wait for ever, or never end.

// The kinds of file an open accepts.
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
// a read that would wait fails at once. See blockierendMachen.
int oeffneOhneWarten(const char* pfad, int flags, Dateiart art, struct stat& st,
                     mode_t modus = 0666);

// Lets reads and writes on fd wait again, so that a device may wait for its
// reader as any file does.
void blockierendMachen(int fd);
