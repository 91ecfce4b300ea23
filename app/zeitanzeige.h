#pragma once

#include <QString>

// Elapsed simulated time as minutes, seconds and tenths, "mm:ss,zmin". Each
// part is truncated, not rounded, so a sum of ticks just below a tenth shows
// the tenth before (0.7999999999999999 s reads 00:00,7min).
QString zeitanzeige(double sekunden);
