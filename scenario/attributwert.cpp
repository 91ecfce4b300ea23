#include "scenario/attributwert.h"

#include <QString>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace {

// Blanks as isspace knows them in the "C" locale.
bool istLeerzeichen(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

locale_t cLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

}  // namespace

std::string Attributwert::text(const QString& wert)
{
    const QByteArray latin1 = wert.toLatin1();
    // Stops at an embedded NUL, as the C string it stands for would.
    return std::string(latin1.constData());
}

int Attributwert::leseGanzzahl(const char* text)
{
    while (istLeerzeichen(*text))
        ++text;
    bool negativ = false;
    if (*text == '+' || *text == '-')
        negativ = *text++ == '-';
    // Past this bound the result is clamped anyway, so further digits only
    // have to keep it there.
    constexpr long long grenze = 1LL + INT_MAX;
    long long betrag = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        if (betrag <= grenze)
            betrag = betrag * 10 + (*text - '0');
    }
    if (negativ)
        return betrag >= grenze ? INT_MIN : static_cast<int>(-betrag);
    return betrag > INT_MAX ? INT_MAX : static_cast<int>(betrag);
}

double Attributwert::leseZahl(const char* text)
{
    return strtod_l(text, nullptr, cLocale());
}
