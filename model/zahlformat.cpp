#include "model/zahlformat.h"

#include <charconv>

namespace {
// The default precision of a C++ stream, whose format this is.
constexpr int stellen = 6;  // significant digits
// Enough for "-d.ddddde-308" and for "-nan".
constexpr int laengsterText = 16;  // chars
}  // namespace

std::string Zahlformat::text(int zahl)
{
    return std::to_string(zahl);
}

std::string Zahlformat::text(double zahl)
{
    // The %g rules of the C locale, as a default-formatted stream applies
    // them, without building a stream for every number.
    char puffer[laengsterText];
    const auto ende = std::to_chars(puffer, puffer + sizeof puffer, zahl,
                                    std::chars_format::general, stellen).ptr;
    return std::string(puffer, ende);
}
