/*
 * Checks that Zahlformat::text writes numbers exactly as a default-formatted stream in the classic
 * locale does: six significant digits, scientific form beyond the usual exponent limits, and
 * always a point as the decimal separator. A hand-written table of doubles comes first, then edge
 * values and 200,000 generated doubles compared with a real ostringstream, then integers, and
 * finally the same output under a German process locale.
 */
#include "model/zahlformat.h"

#include "tests/deutschelocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

// The cases trace the %g switch: 999999.5 rounds to seven digits, which no longer fit in six, so
// it becomes 1e+06; 1e-4 stays fixed but 1e-5, with exponent below -4, goes scientific.
TEST(Zahlformat, DoublesWieEinStandardstrom)
{
    const struct {
        double zahl;
        const char* text;
    } faelle[] = {
        {0.0, "0"},          {61.5, "61.5"},       {0.85, "0.85"},        {1e6, "1e+06"},
        {999999.4, "999999"}, {999999.5, "1e+06"}, {1e-4, "0.0001"},      {1e-5, "1e-05"},
        {-2.25, "-2.25"},    {123456789.0, "1.23457e+08"}, {1.0 / 3.0, "0.333333"},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(Zahlformat::text(fall.zahl), fall.text) << fall.zahl;
}

// Exactly what a default-formatted stream in the classic locale writes, also
// at the edges: signs of zero and nan, infinities, the smallest and largest
// magnitudes, and values that round across a power of ten.
TEST(Zahlformat, DoublesGleichDemStromAuchAnDenRaendern)
{
    // The reference stream has the classic locale imbued, so the global locale does not affect it;
    // precision and flags stay at their defaults.
    const auto strom = [](double zahl) {
        std::ostringstream aus;
        aus.imbue(std::locale::classic());
        aus << zahl;
        return aus.str();
    };
    using Grenzen = std::numeric_limits<double>;
    std::vector<double> zahlen = {
        -0.0, Grenzen::quiet_NaN(), -Grenzen::quiet_NaN(), Grenzen::infinity(),
        -Grenzen::infinity(), Grenzen::min(), Grenzen::denorm_min(), Grenzen::max(),
        -Grenzen::max(), 9.999995, 9.9999949, 0.000099999951, 99999.95, 1e15, 0.1 + 0.2};
    // The fixed seed gives the same numbers on every run. Each round adds the raw 64 bits read as
    // a double (any exponent, subnormals, NaN payloads) and an integer below 1000000007 scaled
    // down by up to 2^-39, which lands many values near decimal rounding edges.
    std::mt19937_64 zufall(42);
    for (int i = 0; i < 100000; ++i) {
        double zahl;
        const std::uint64_t bits = zufall();
        std::memcpy(&zahl, &bits, sizeof zahl);
        zahlen.push_back(zahl);
        zahlen.push_back(std::ldexp(double(bits % 1000000007), -int(bits % 40)));
    }
    // ASSERT stops at the first mismatch, and hexfloat prints that number's exact bits.
    for (double zahl : zahlen)
        ASSERT_EQ(Zahlformat::text(zahl), strom(zahl)) << std::hexfloat << zahl;
}

TEST(Zahlformat, GanzzahlenDezimal)
{
    EXPECT_EQ(Zahlformat::text(0), "0");
    EXPECT_EQ(Zahlformat::text(123456789), "123456789");
    EXPECT_EQ(Zahlformat::text(-7), "-7");
}

TEST(Zahlformat, PunktAuchUnterDeutscherLocale)
{
    // Qt applications adopt the user's locale; the files must still use a point.
    const auto ordner = std::filesystem::temp_directory_path() /
                        ("quendrova-zahlformat-" + std::to_string(::getpid()));
    std::filesystem::create_directories(ordner);
    // The snprintf check below confirms that the C library itself now writes a comma, so the point
    // from Zahlformat proves it ignores the process locale.
    const bool deutsch = deutscheLocale(ordner);
    if (deutsch) {
        char text[16];
        std::snprintf(text, sizeof text, "%g", 61.5);
        EXPECT_STREQ(text, "61,5");  // the premise
        EXPECT_EQ(Zahlformat::text(61.5), "61.5");
        EXPECT_EQ(Zahlformat::text(1e-5), "1e-05");
    }
    // The C locale is restored before the skip, so later tests in the same process do not run
    // under German formatting.
    std::setlocale(LC_ALL, "C");
    std::filesystem::remove_all(ordner);
    if (!deutsch)
        GTEST_SKIP() << "no German locale available";
}
