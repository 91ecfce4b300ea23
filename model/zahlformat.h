#pragma once

#include <string>

// The one number format of everything the program writes as text: ints in
// decimal, doubles as a default-formatted C++ stream writes them (six
// significant digits, trailing zeros dropped, exponent form below 1e-4 and
// from 1e6 on), always with a decimal point whatever the process locale.
class Zahlformat {
public:
    static std::string text(int zahl);
    static std::string text(double zahl);
};
