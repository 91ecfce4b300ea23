/*
 * Runs all view tests inside a QApplication and calls verdraengeAlteEreignisse while that
 * application still exists. It then calls pruefeLecksAmEnde after the application is destroyed.
 * Listing the tests skips the application entirely.
 */
#include "tests/leckpruefung.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    int ergebnis = 0;
    {
        QApplication app(argc, argv);
        ergebnis = RUN_ALL_TESTS();
        verdraengeAlteEreignisse();
    }
    pruefeLecksAmEnde();
    return ergebnis;
}
