#include "model/zufall.h"

#include <cstdlib>
#include <cstring>

#ifdef __GLIBC__
namespace {
// glibc's rand() is random(), and srand() seeds random()'s state; initstate()
// and setstate() switch that state between arrays the caller owns. The default
// state is of this size too, so a seed gives the same numbers in either.
constexpr std::size_t zustandsgroesse = 128;

// rand() runs on one of two arrays; the copy is restored into the other one and
// switched to, so the array in use is never overwritten under the library.
alignas(8) char zustand[2][zustandsgroesse];
alignas(8) char kopie[zustandsgroesse];  // the state right after seeding with kopieSaat
unsigned kopieSaat = 0;
bool kopieGueltig = false;
int frei = 0;  // the array that rand() does not use now
}  // namespace

void Zufall::saeen(unsigned saat)
{
    if (kopieGueltig && saat == kopieSaat) {
        std::memcpy(zustand[frei], kopie, zustandsgroesse);
        setstate(zustand[frei]);
    } else {
        initstate(saat, zustand[frei], zustandsgroesse);
        std::memcpy(kopie, zustand[frei], zustandsgroesse);
        kopieSaat = saat;
        kopieGueltig = true;
    }
    frei ^= 1;
}
#else
void Zufall::saeen(unsigned saat)
{
    std::srand(saat);
}
#endif
