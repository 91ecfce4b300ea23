#pragma once

#include <ctime>

// The wall clock in whole seconds: the error log, the statistics headers and the
// reseeding of rand() all read it here, so tests can fix it.
class Uhr {
public:
    static std::time_t jetzt();
    // Local calendar time of jetzt().
    static std::tm lokal();
    // Tests only: a replacement clock; nullptr restores the real one.
    static void setzeQuelle(std::time_t (*quelle)());
};
