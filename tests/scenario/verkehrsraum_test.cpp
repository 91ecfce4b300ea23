#include "scenario/verkehrsraum.h"

#include "model/fehler.h"
#include "model/liste.h"
#include "tests/model/testhilfen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const char* taktzeitMeldung =
    "Parameter ausserhalb zulaessiger Grenzen.\n"
    "Die Taktzeit der Quendrova darf sich nur in den Grenzen zwischen 0.001 und 0.1 s bewegen.";

}  // namespace

TEST(Verkehrsraum, ZuruecksetzenHinterlaesstLeeresSzenario)
{
    Verkehrsraum raum;
    raum.zuruecksetzen();
    ASSERT_NE(raum.fahrzeuge, nullptr);
    ASSERT_NE(raum.generatoren, nullptr);
    ASSERT_NE(raum.kreuzungen, nullptr);
    EXPECT_EQ(raum.spuren, nullptr);
    EXPECT_EQ(raum.anzahlSpuren, 0);
    EXPECT_EQ(raum.name, "unbenannt");
    EXPECT_EQ(raum.dateiname, "");
    EXPECT_EQ(raum.taktzeit, 0.1);
    EXPECT_EQ(raum.dauer, 0.0);
}

TEST(Verkehrsraum, LeererTaktZaehltNurDieDauer)
{
    Verkehrsraum raum;
    raum.zuruecksetzen();
    double erwartet = 0.0;
    for (int i = 0; i < 10; ++i) {
        raum.antakten();
        erwartet += 0.1;
    }
    EXPECT_EQ(raum.dauer, erwartet);
    EXPECT_EQ(raum.fahrzeuge->anzahl, 0);
}

TEST(Verkehrsraum, TaktzeitGrenzen)
{
    Verkehrsraum raum;
    raum.zuruecksetzen();
    for (double gut : {0.001, 0.01, 0.05, 0.1}) {
        raum.setzeTaktzeit(gut);
        EXPECT_EQ(raum.taktzeit, gut);
    }
    raum.setzeTaktzeit(0.05);
    for (double schlecht : {0.000999, 0.100001, 0.0, -0.05, 1.0,
                            std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(meldungVon([&] { raum.setzeTaktzeit(schlecht); }), taktzeitMeldung)
            << schlecht;
        EXPECT_EQ(raum.taktzeit, 0.05);
    }
}
