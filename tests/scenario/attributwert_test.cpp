/*
 * Checks that Attributwert reads attribute text as atoi and atof do in the C locale (leading
 * whitespace, parsing up to the first invalid character, zero when there are no digits), clamps
 * integers to the 32-bit range, and takes only a point as the decimal separator whatever the
 * process locale is. It also checks that text() turns a QString into Latin-1 bytes.
 */
#include "scenario/attributwert.h"

#include "tests/deutschelocale.h"

#include <QString>

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// Parsing stops at the first non-digit, so "1.9" gives 1 and "0x10" gives 0. Values beyond the
// range clamp instead of wrapping: "2147483648" gives INT_MAX and "-2147483649" gives INT_MIN.
TEST(Attributwert, GanzzahlWieAtoiAuf32BitBegrenzt)
{
    const struct {
        const char* text;
        int erwartet;
    } faelle[] = {
        {"1.9", 1},           {" 7", 7},
        {"\t\n\v\f\r 8", 8},  {"-12abc", -12},
        {"+5", 5},            {"007", 7},
        {"2,5", 2},           {"abc", 0},
        {"", 0},              {"- 5", 0},
        {"0x10", 0},          {"2147483647", INT_MAX},
        {"2147483648", INT_MAX}, {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN}, {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN}, {"999999999999999999999999999999", INT_MAX},
        {"nan", 0},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(Attributwert::leseGanzzahl(fall.text), fall.erwartet) << '"' << fall.text << '"';
}

// "2,5" stops at the comma and gives 2.0. Exponents are read and trailing text is ignored:
// "1.5e-2x" gives 0.015. "nan" is checked separately because NaN never compares equal.
TEST(Attributwert, ZahlWieAtofMitPunkt)
{
    const struct {
        const char* text;
        double erwartet;
    } faelle[] = {
        {"2.5", 2.5}, {"2,5", 2.0},   {" 7", 7.0},     {"-0.5", -0.5}, {".5", 0.5},
        {"1e3", 1000.0}, {"1.5e-2x", 0.015}, {"abc", 0.0}, {"", 0.0},  {"120.7", 120.7},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(Attributwert::leseZahl(fall.text), fall.erwartet) << '"' << fall.text << '"';
    EXPECT_TRUE(std::isnan(Attributwert::leseZahl("nan")));
}

TEST(Attributwert, TextIstLatin1MitFragezeichen)
{
    // A character inside Latin-1 becomes its single byte; one outside it becomes a question mark.
    EXPECT_EQ(Attributwert::text(QString::fromUtf8("007")), "007");
    EXPECT_EQ(Attributwert::text(QString::fromUtf8("Stra\xC3\x9F" "e")), "Stra\xDF" "e");
    EXPECT_EQ(Attributwert::text(QString::fromUtf8("\xE2\x82\xAC" "5")), "?5");
}

TEST(Attributwert, ZahlenUnabhaengigVonDerLocaleDesProzesses)
{
    const auto ordner = std::filesystem::temp_directory_path() /
                        ("quendrova-locale-" + std::to_string(::getpid()));
    std::filesystem::create_directories(ordner);
    const bool deutsch = deutscheLocale(ordner);
    if (deutsch) {
        // The premise: here the C library itself reads "2.5" as 2.
        EXPECT_EQ(std::atof("2.5"), 2.0);
        EXPECT_EQ(Attributwert::leseZahl("2.5"), 2.5);
        EXPECT_EQ(Attributwert::leseZahl("2,5"), 2.0);
        EXPECT_EQ(Attributwert::leseGanzzahl("1.9"), 1);
    }
    // Restoring the C locale before the skip keeps later tests independent of this one.
    std::setlocale(LC_ALL, "C");
    std::filesystem::remove_all(ordner);
    if (!deutsch)
        GTEST_SKIP() << "no German locale available";
}
