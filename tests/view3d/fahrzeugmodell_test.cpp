/*
 * Checks the vehicle models handed out by Fahrzeugmodell::zuTyp. For each of the four types and
 * two values of d, every face is built from its corners: punkt.a evaluated at d, then q and h.
 * Each face must have area and be flat and convex, judged against a normal summed from the cross
 * products of its corners. Any other type number must give no model.
 */
#include "model/typen.h"
#include "view3d/fahrzeugmodell.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Punkt3 = std::array<double, 3>;

Punkt3 minus(const Punkt3& a, const Punkt3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Punkt3 kreuz(const Punkt3& a, const Punkt3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double skalar(const Punkt3& a, const Punkt3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

// GL leaves the fill of a concave polygon to the driver; every face must be
// flat and convex for the models to look alike everywhere.
TEST(Fahrzeugmodell, JedeFlaecheIstEbenUndKonvex)
{
    for (int typ : {BIKE, PKW, LKW, BUS}) {
        const Fahrzeugmodell* modell = Fahrzeugmodell::zuTyp(typ);
        ASSERT_NE(modell, nullptr) << typ;
        for (double d : {45.0, 120.0}) {
            int nummer = 0;
            for (const Fahrzeugmodell::Flaeche& flaeche : modell->flaechen()) {
                ++nummer;
                SCOPED_TRACE("Typ " + std::to_string(typ) + ", D " + std::to_string(d) + ", Flaeche "
                             + std::to_string(nummer));
                std::vector<Punkt3> p;
                for (const Fahrzeugmodell::Punkt& punkt : flaeche.punkte)
                    p.push_back({punkt.a.bei(d), punkt.q, punkt.h});
                // A face not flagged as polygon must have exactly four corners; a polygon face may
                // have any count.
                ASSERT_EQ(p.size(), flaeche.polygon ? p.size() : 4u);
                ASSERT_GE(p.size(), 3u);
                Punkt3 normale{0, 0, 0};
                for (size_t i = 0; i < p.size(); ++i) {
                    // The summed cross products of neighbouring corners give twice the vector
                    // area, pointing along the winding. For example, the square (0,0,0), (1,0,0),
                    // (1,1,0), (0,1,0) gives (0,0,2).
                    const Punkt3 k = kreuz(p[i], p[(i + 1) % p.size()]);
                    for (int j = 0; j < 3; ++j)
                        normale[j] += k[j];
                }
                // A zero sum means the corners span no area, and the checks below would then prove
                // nothing.
                ASSERT_GT(skalar(normale, normale), 0);
                for (size_t i = 0; i < p.size(); ++i) {
                    // A corner lies in the face's plane when its offset from the first corner is
                    // perpendicular to the normal.
                    EXPECT_NEAR(skalar(normale, minus(p[i], p[0])), 0, 1e-9) << "nicht eben";
                    const Punkt3 ein = minus(p[i], p[(i + p.size() - 1) % p.size()]);
                    const Punkt3 aus = minus(p[(i + 1) % p.size()], p[i]);
                    // The turn from the incoming to the outgoing edge must point the same way as
                    // the normal at every corner. The -1e-9 margin lets corners on a straight edge
                    // pass.
                    EXPECT_GE(skalar(kreuz(ein, aus), normale), -1e-9) << "Ecke " << i + 1 << " nach innen";
                }
            }
        }
    }
}

TEST(Fahrzeugmodell, NurDieVierTypenHabenEinModell)
{
    for (int typ : {0, 5, -1, 1000})
        EXPECT_EQ(Fahrzeugmodell::zuTyp(typ), nullptr) << typ;
}
