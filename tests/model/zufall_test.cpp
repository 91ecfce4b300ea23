#include "model/zufall.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

std::vector<int> ziehe(int n)
{
    std::vector<int> zahlen;
    for (int i = 0; i < n; ++i)
        zahlen.push_back(std::rand());
    return zahlen;
}

std::vector<int> nachSrand(unsigned saat, int n)
{
    std::srand(saat);
    return ziehe(n);
}

}  // namespace

// Repeated seeds (the common case within one second of the clock), changing
// seeds, seed 0, runs longer than the state (31 words), and srand() called
// directly in between, as the random vehicle templates do.
TEST(Zufall, GibtRandDieFolgeVonSrand)
{
    struct Fall {
        unsigned saat;
        int zuege;
        bool srandDazwischen;
    };
    const std::vector<Fall> faelle = {
        {5, 3, false},  {5, 3, false},  {5, 40, false}, {7, 2, false}, {5, 1, true},
        {5, 0, false},  {5, 5, false},  {0, 4, false},  {0, 4, true},  {1, 4, false},
        {7, 70, true},  {7, 70, false}, {4000000000u, 3, false}, {4000000000u, 3, true},
    };
    for (const Fall& fall : faelle) {
        const std::vector<int> erwartet = nachSrand(fall.saat, fall.zuege);
        if (fall.srandDazwischen)
            nachSrand(fall.saat + 11, 3);
        Zufall::saeen(fall.saat);
        EXPECT_EQ(ziehe(fall.zuege), erwartet) << "Saat " << fall.saat;
    }
}

// srand() after saeen() still reseeds what rand() uses.
TEST(Zufall, SrandWirktDanachWeiter)
{
    Zufall::saeen(3);
    ziehe(2);
    const std::vector<int> erwartet = nachSrand(12, 5);
    Zufall::saeen(3);
    std::srand(12);
    EXPECT_EQ(ziehe(5), erwartet);
}
