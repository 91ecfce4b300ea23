// The statistics pass collects every departure, whatever the vehicle type and
// wherever the lane sits among the twelve slots, even when it is the only one.
#include "model/kreuzung.h"
#include "model/spur.h"
#include "model/typen.h"

#include <gtest/gtest.h>

TEST(Statistikdurchlauf, EinzelneDurchfahrtJedesTypsInErstemUndLetztemSlot)
{
    struct Slot {
        int seite;
        int abbiegen;
        int k;  // index in statistik
    };
    for (const Slot slot : {Slot{OSTEN, LINKS, 0}, Slot{NORDEN, RECHTS, 11}}) {
        for (int algorithmus : {1, 2}) {
            for (int typ = BIKE; typ <= BUS; ++typ) {
                Spur spur(5, 100.0, 50);
                Kreuzung kreuzung(1);
                kreuzung.setzeSpur(&spur, slot.seite, slot.abbiegen);
                kreuzung.setzeAmpelalgorithmus(algorithmus);
                kreuzung.antakten(0.1);  // the first tick switches; phase counters start anew
                spur.durchfahrten[typ - 1] = 3;
                kreuzung.antakten(0.1);
                SCOPED_TRACE(testing::Message() << "slot " << slot.k << ", algorithm "
                                                << algorithmus << ", typ " << typ);
                for (int t = BIKE; t <= BUS; ++t)
                    EXPECT_EQ(kreuzung.statistik[slot.k][t - 1], t == typ ? 3 : 0);
                EXPECT_EQ(spur.holeDurchfahrten(0), 0);
                if (algorithmus == 2) {
                    EXPECT_EQ(kreuzung.phasendurchfahrten, 3);
                }
            }
        }
    }
}
