#pragma once

#include <cstddef>

#include <fcntl.h>

// Appending text to a file that the user chose: the statistics files and the
// error log.

// Flags of an open for appending.
constexpr int anhaengenFlags = O_WRONLY | O_APPEND;

// Writes all laenge bytes, again after an interrupt; false at the first
// refused write (a full disk, a file limit, a broken pipe).
bool schreibeAlles(int fd, const char* text, std::size_t laenge);
