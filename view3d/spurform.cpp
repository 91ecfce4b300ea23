/*
 * Holds the corner tables for the lane shapes and hands out the HOR or the other table by flag.
 * Each corner coordinate is a Mass that the caller evaluates at the lane's length in scene units.
 */
#include "view3d/spurform.h"

#include "model/typen.h"

namespace {

using Mass = Spurform::Mass;
using Viereck = Spurform::Viereck;

// fest ignores the length, while vorEnde counts back from it. With L = 300, vorEnde(8) is 292 and
// ende is 300.
constexpr Mass fest(double v) { return {0, v}; }
constexpr Mass vorEnde(double v) { return {1, -v}; }  // L - v
constexpr Mass ende = {1, 0};                          // L

// Across the lane, the kerbs span 0..2 and 18..20 and the asphalt spans 2..18, each along the full
// length. streifenVer is the same with the axes swapped.
const Viereck streifenHor[Spurform::streifenteile] = {
    {{{fest(0), fest(0)}, {ende, fest(0)}, {ende, fest(2)}, {fest(0), fest(2)}}},
    {{{fest(0), fest(2)}, {ende, fest(2)}, {ende, fest(18)}, {fest(0), fest(18)}}},
    {{{fest(0), fest(18)}, {ende, fest(18)}, {ende, fest(20)}, {fest(0), fest(20)}}},
};
const Viereck streifenVer[Spurform::streifenteile] = {
    {{{fest(0), fest(0)}, {fest(2), fest(0)}, {fest(2), ende}, {fest(0), ende}}},
    {{{fest(2), fest(0)}, {fest(18), fest(0)}, {fest(18), ende}, {fest(2), ende}}},
    {{{fest(18), fest(0)}, {fest(20), fest(0)}, {fest(20), ende}, {fest(18), ende}}},
};

// Index = Abbiegerichtung - 1. The VER arrows are drawn of their own, not
// the HOR ones turned: their tips for left and right lie nearer the end.
const Viereck pfeilHor[3] = {
    {{{vorEnde(15), fest(4)}, {vorEnde(8), fest(14)}, {vorEnde(8), fest(15)}, {vorEnde(21), fest(11)}}},
    {{{vorEnde(19), fest(6)}, {vorEnde(8), fest(9.5)}, {vorEnde(8), fest(10.5)}, {vorEnde(19), fest(14)}}},
    {{{vorEnde(21), fest(9)}, {vorEnde(8), fest(5)}, {vorEnde(8), fest(6)}, {vorEnde(15), fest(16)}}},
};
const Viereck pfeilVer[3] = {
    {{{fest(4), vorEnde(9)}, {fest(4), vorEnde(10)}, {fest(9), vorEnde(21)}, {fest(16), vorEnde(15)}}},
    {{{fest(6), vorEnde(19)}, {fest(14), vorEnde(19)}, {fest(10.5), vorEnde(8)}, {fest(9.5), vorEnde(8)}}},
    {{{fest(4), vorEnde(15)}, {fest(11), vorEnde(21)}, {fest(16), vorEnde(10)}, {fest(16), vorEnde(9)}}},
};

// The last 4 units of the asphalt.
const Viereck bandHor = {{{vorEnde(4), fest(2)}, {ende, fest(2)}, {ende, fest(18)}, {vorEnde(4), fest(18)}}};
const Viereck bandVer = {{{fest(2), vorEnde(4)}, {fest(18), vorEnde(4)}, {fest(18), ende}, {fest(2), ende}}};

}  // namespace

const Viereck& Spurform::streifen(bool hor, int teil)
{
    // teil indexes the three-entry table unchecked, so it must lie in 0..streifenteile - 1.
    return hor ? streifenHor[teil] : streifenVer[teil];
}

const Viereck* Spurform::pfeil(bool hor, int abbiegerichtung)
{
    // Values outside LINKS..RECHTS give null, and the caller then draws no arrow. Inside that
    // range, the value minus one picks the row, as the table comment states.
    if (abbiegerichtung < LINKS || abbiegerichtung > RECHTS)
        return nullptr;
    return hor ? &pfeilHor[abbiegerichtung - 1] : &pfeilVer[abbiegerichtung - 1];
}

const Viereck& Spurform::band(bool hor)
{
    return hor ? bandHor : bandVer;
}
