#include "model/warteschlange.h"

#include <algorithm>

Warteschlange::Warteschlange() : plaetze(vorrat, nullptr) {}

Fahrzeug* Warteschlange::operator[](int i) const
{
    if (i < 0 || i >= groesse())
        return nullptr;
    return platz(anfang + static_cast<unsigned>(i));
}

void Warteschlange::verdoppeln()
{
    std::vector<Fahrzeug*> neu(plaetze.size() * 2, nullptr);
    const unsigned neueMaske = static_cast<unsigned>(neu.size()) - 1;
    for (unsigned k = 0; k < plaetze.size(); ++k)
        neu[(anfang + k) & neueMaske] = platz(anfang + k);
    plaetze.swap(neu);
}

void Warteschlange::leeren()
{
    std::fill(plaetze.begin(), plaetze.end(), nullptr);
    anfang = 0;
}
