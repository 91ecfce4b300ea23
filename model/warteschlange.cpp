/*
 * Slot numbers grow without bound and are masked into the power-of-two array, so joins and
 * departures move nothing.
 */
#include "model/warteschlange.h"

#include <algorithm>

Warteschlange::Warteschlange() : plaetze(new Fahrzeug*[vorrat]()), maske(vorrat - 1) {}

Fahrzeug* Warteschlange::operator[](int i) const
{
    if (i < 0 || i >= groesse())
        return nullptr;
    return platz(anfang + static_cast<unsigned>(i));
}

void Warteschlange::anstellen(Fahrzeug* fahrzeug)
{
    if (belegt == maske + 1)
        verdoppeln();
    const unsigned nummer = anfang + belegt;
    platz(nummer) = fahrzeug;
    fahrzeug->platz = nummer;
    ++belegt;
}

void Warteschlange::abfertigen()
{
    if (belegt == 0)
        return;
    platz(anfang) = nullptr;
    ++anfang;
    --belegt;
}

void Warteschlange::verdoppeln()
{
    const unsigned neueMaske = 2 * maske + 1;
    std::unique_ptr<Fahrzeug*[]> neu(new Fahrzeug*[neueMaske + 1]());
    // Each old slot is placed again under the new mask, so every vehicle keeps its number: with 4
    // slots, anfang 6 and new mask 7, numbers 6 to 9 land at 6, 7, 0 and 1.
    for (unsigned k = 0; k <= maske; ++k)
        neu[(anfang + k) & neueMaske] = platz(anfang + k);
    plaetze = std::move(neu);
    maske = neueMaske;
}

int Warteschlange::verdopplungen() const
{
    int n = 0;
    // Counts the doublings from 4 slots up; 32 slots gives 3.
    for (int g = vorrat; g < groesse(); g *= 2)
        ++n;
    return n;
}

void Warteschlange::leeren()
{
    std::fill(plaetze.get(), plaetze.get() + groesse(), nullptr);
    anfang = 0;
    belegt = 0;
}
