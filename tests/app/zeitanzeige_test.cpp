#include "app/zeitanzeige.h"

#include <gtest/gtest.h>

TEST(Zeitanzeige, MinutenSekundenZehntelAbgeschnitten)
{
    const struct {
        double sekunden;
        const char* text;
    } faelle[] = {
        {0.0, "00:00,0min"},
        {0.1, "00:00,1min"},
        {9.75, "00:09,7min"},
        {10.0, "00:10,0min"},
        {59.95, "00:59,9min"},
        {60.0, "01:00,0min"},
        {65.3, "01:05,2min"},  // 65.3 - 65 is a hair below 0.3
        {65.5, "01:05,5min"},
        {75.5, "01:15,5min"},
        {605.5, "10:05,5min"},
        {754.25, "12:34,2min"},
        {6000.5, "100:00,5min"},  // minutes are not cut to two digits
        {0.7999999999999999, "00:00,7min"},
        {0.09999999999999999, "00:00,0min"},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(zeitanzeige(fall.sekunden).toStdString(), fall.text) << fall.sekunden;
}
