#pragma once

#include <string>

class QString;

// The conversions of attribute values. They read numbers as the C library's
// atoi and atof do in the "C" locale, whatever locale the process runs in
// (a Qt application takes the user's, where "2.5" would read as 2).
class Attributwert {
public:
    // Latin-1 text of a value; characters outside Latin-1 become '?'.
    static std::string text(const QString& wert);
    // Leading blanks, an optional sign, decimal digits up to the first other
    // character; no number gives 0. Clamped to the 32-bit range.
    static int leseGanzzahl(const char* text);
    // As atof with '.' as the decimal point: a comma ends the number.
    static double leseZahl(const char* text);
};
