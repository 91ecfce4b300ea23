#include "model/warteschlange.h"

#include <algorithm>

Warteschlange::Warteschlange() : plaetze(vorrat, nullptr) {}

Fahrzeug* Warteschlange::operator[](int i) const
{
    if (i < 0 || i >= groesse())
        return nullptr;
    return platz(anfang + static_cast<unsigned>(i));
}

void Warteschlange::leeren()
{
    std::fill(plaetze.begin(), plaetze.end(), nullptr);
    anfang = 0;
}
