#include "model/zahlformat.h"

#include "tests/deutschelocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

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
    const bool deutsch = deutscheLocale(ordner);
    if (deutsch) {
        char text[16];
        std::snprintf(text, sizeof text, "%g", 61.5);
        EXPECT_STREQ(text, "61,5");  // the premise
        EXPECT_EQ(Zahlformat::text(61.5), "61.5");
        EXPECT_EQ(Zahlformat::text(1e-5), "1e-05");
    }
    std::setlocale(LC_ALL, "C");
    std::filesystem::remove_all(ordner);
    if (!deutsch)
        GTEST_SKIP() << "no German locale available";
}
