/*
 * Reads the time from the test source when one is set, otherwise from std::time.
 */
#include "model/uhr.h"

namespace {
std::time_t (*quelle)() = nullptr;
}

std::time_t Uhr::jetzt()
{
    return quelle ? quelle() : std::time(nullptr);
}

std::tm Uhr::lokal()
{
    const std::time_t t = jetzt();
    std::tm zeit{};
    localtime_r(&t, &zeit);
    return zeit;
}

void Uhr::setzeQuelle(std::time_t (*neueQuelle)())
{
    quelle = neueQuelle;
}
