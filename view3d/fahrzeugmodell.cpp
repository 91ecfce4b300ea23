#include "view3d/fahrzeugmodell.h"

#include "model/typen.h"

#include <utility>

namespace {

using Laengs = Fahrzeugmodell::Laengs;
using Farbe = Fahrzeugmodell::Farbe;

// a units in front of the rear
constexpr Laengs hinten(double a) { return {0.0, a}; }
// a units behind the front, D - a
constexpr Laengs vorn(double a) { return {1.0, -a}; }

constexpr bool quad = false;
constexpr bool polygon = true;

}  // namespace

Fahrzeugmodell::Fahrzeugmodell(std::vector<Flaeche> flaechen) : teile(std::move(flaechen)) {}

Fahrzeugmodell::Fahrzeugmodell(const std::vector<Profilpunkt>& profil, double breite,
                               int heckkante, bool ersteSeiteBeiNull,
                               const std::vector<std::vector<int>>& konvexeTeile)
{
    const int n = static_cast<int>(profil.size());
    auto punkt = [&](int nummer, double q) {
        const Profilpunkt& p = profil[nummer - 1];
        return Punkt{p.a, q, p.h};
    };

    for (int i = 1; i <= n; ++i) {
        const int j = i % n + 1;
        teile.push_back({quad, i == heckkante ? Farbe::Heck : Farbe::Karosserie,
                         {punkt(i, 0), punkt(i, breite), punkt(j, breite), punkt(j, 0)}});
    }

    // At q = 0 the pieces run as listed, at q = breite the other way round
    // from the same first point, as the whole profile would.
    auto seite = [&](double q) {
        for (const std::vector<int>& stueck : konvexeTeile) {
            Flaeche flaeche{polygon, Farbe::Karosserie, {}};
            flaeche.punkte.push_back(punkt(stueck.front(), q));
            if (q == 0) {
                for (auto it = stueck.begin() + 1; it != stueck.end(); ++it)
                    flaeche.punkte.push_back(punkt(*it, q));
            } else {
                for (auto it = stueck.rbegin(); it + 1 != stueck.rend(); ++it)
                    flaeche.punkte.push_back(punkt(*it, q));
            }
            teile.push_back(flaeche);
        }
    };
    seite(ersteSeiteBeiNull ? 0 : breite);
    seite(ersteSeiteBeiNull ? breite : 0);
}

const Fahrzeugmodell* Fahrzeugmodell::zuTyp(int typ)
{
    switch (typ) {
    case BIKE:
        return &motorrad();
    case PKW:
        return &pkw();
    case LKW:
        return &lkw();
    case BUS:
        return &bus();
    default:
        return nullptr;
    }
}

// Width 4, height 6: dark blocks over the first and last 5 units, the body between.
const Fahrzeugmodell& Fahrzeugmodell::motorrad()
{
    static const Fahrzeugmodell modell({
        {quad, Farbe::Dunkel, {{hinten(0), 0, 0}, {hinten(0), 0, 4}, {hinten(0), 4, 4}, {hinten(0), 4, 0}}},
        {quad, Farbe::Dunkel, {{hinten(0), 4, 0}, {hinten(5), 4, 0}, {hinten(5), 0, 0}, {hinten(0), 0, 0}}},
        {quad, Farbe::Dunkel, {{hinten(5), 0, 0}, {hinten(5), 4, 0}, {hinten(5), 4, 2}, {hinten(5), 0, 2}}},
        {quad, Farbe::Karosserie, {{hinten(5), 4, 2}, {vorn(5), 4, 2}, {vorn(5), 0, 2}, {hinten(5), 0, 2}}},
        {quad, Farbe::Dunkel, {{vorn(5), 0, 0}, {vorn(5), 0, 2}, {vorn(5), 4, 2}, {vorn(5), 4, 0}}},
        {quad, Farbe::Dunkel, {{vorn(5), 4, 0}, {vorn(0), 4, 0}, {vorn(0), 0, 0}, {vorn(5), 0, 0}}},
        {quad, Farbe::Dunkel, {{vorn(0), 0, 0}, {vorn(0), 4, 0}, {vorn(0), 4, 4}, {vorn(0), 0, 4}}},
        {quad, Farbe::Karosserie, {{vorn(0), 0, 4}, {vorn(0), 4, 4}, {vorn(3), 4, 6}, {vorn(3), 0, 6}}},
        {quad, Farbe::Karosserie, {{vorn(3), 0, 6}, {vorn(3), 4, 6}, {hinten(5), 4, 6}, {hinten(5), 0, 6}}},
        {quad, Farbe::Heck, {{hinten(5), 0, 6}, {hinten(5), 4, 6}, {hinten(3), 4, 4}, {hinten(3), 0, 4}}},
        {quad, Farbe::Dunkel, {{hinten(0), 0, 4}, {hinten(3), 0, 4}, {hinten(3), 4, 4}, {hinten(0), 4, 4}}},
        {polygon, Farbe::Dunkel,
         {{hinten(0), 0, 0}, {hinten(5), 0, 0}, {hinten(5), 0, 2}, {hinten(3), 0, 4}, {hinten(0), 0, 4}}},
        {polygon, Farbe::Dunkel,
         {{hinten(0), 4, 0}, {hinten(0), 4, 4}, {hinten(3), 4, 4}, {hinten(5), 4, 2}, {hinten(5), 4, 0}}},
        {quad, Farbe::Dunkel, {{vorn(5), 0, 0}, {vorn(0), 0, 0}, {vorn(0), 0, 4}, {vorn(5), 0, 2}}},
        {quad, Farbe::Dunkel, {{vorn(5), 4, 0}, {vorn(5), 4, 2}, {vorn(0), 4, 4}, {vorn(0), 4, 0}}},
        {polygon, Farbe::Karosserie,
         {{hinten(3), 0, 4}, {hinten(5), 0, 2}, {vorn(5), 0, 2}, {vorn(0), 0, 4}, {vorn(3), 0, 6},
          {hinten(5), 0, 6}}},
        {polygon, Farbe::Karosserie,
         {{hinten(3), 4, 4}, {hinten(5), 4, 6}, {vorn(3), 4, 6}, {vorn(0), 4, 4}, {vorn(5), 4, 2},
          {hinten(5), 4, 2}}},
    });
    return modell;
}

// Bonnet, windscreen, roof at height 10, rear window, boot. The profile bends
// inwards where the windows meet the body, so the side is cut along h = 6.
const Fahrzeugmodell& Fahrzeugmodell::pkw()
{
    static const Fahrzeugmodell modell(
        {{hinten(0), 0}, {vorn(0), 0}, {vorn(1), 5}, {vorn(8), 6}, {vorn(11), 10}, {hinten(9), 10},
         {hinten(7), 6}, {hinten(2), 5}},
        13, 8, true, {{1, 2, 3, 4, 7, 8}, {4, 5, 6, 7}});
    return modell;
}

// A cab 15 high over the front 7 units, a box 20 high behind it; the side
// is cut along h = 15 where the box rises above the cab.
const Fahrzeugmodell& Fahrzeugmodell::lkw()
{
    static const Fahrzeugmodell modell(
        {{hinten(0), 0}, {vorn(0), 0}, {vorn(0), 10}, {vorn(2), 15}, {vorn(7), 15}, {vorn(7), 20},
         {hinten(2), 20}, {hinten(0), 15}},
        15, 7, false, {{1, 2, 3, 4, 8}, {5, 6, 7, 8}});
    return modell;
}

// Body 20 high with a sloped front; the profile is convex.
const Fahrzeugmodell& Fahrzeugmodell::bus()
{
    static const Fahrzeugmodell modell(
        {{hinten(0), 0}, {vorn(2), 0}, {vorn(0), 5}, {vorn(2), 20}, {hinten(2), 20}, {hinten(0), 15}},
        15, 5, true, {{1, 2, 3, 4, 5, 6}});
    return modell;
}
