#pragma once

#include <cstddef>

#include <fcntl.h>
#include <sys/stat.h>

// The low-level steps shared by the statistics files and the error log, both
// appended to through a descriptor.

// Flags of an open for appending that never waits, not even for a FIFO's reader.
constexpr int anhaengenOhneWarten = O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

// Whether the opened fd is a file that text may be appended to: a regular file
// or a character device, never a FIFO, socket or directory. st receives its
// status. For such a file the open's O_NONBLOCK is cleared again, so that a
// device may wait for its reader as any file does.
bool nimmtText(int fd, struct stat& st);

// Writes all laenge bytes, again after an interrupt; false at the first
// refused write (a full disk, a file limit, a broken pipe).
bool schreibeAlles(int fd, const char* text, std::size_t laenge);
