#include "model/zahlformat.h"

#include <locale>
#include <sstream>

std::string Zahlformat::text(int zahl)
{
    return std::to_string(zahl);
}

std::string Zahlformat::text(double zahl)
{
    std::ostringstream aus;
    aus.imbue(std::locale::classic());
    aus << zahl;
    return aus.str();
}
