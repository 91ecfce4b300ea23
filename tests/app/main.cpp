#include "tests/gltreiber.h"
#include "tests/leckpruefung.h"

#include <QApplication>

#include <gtest/gtest.h>

// Google Test first, so that listing the tests needs no display.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    // Qt's own file dialogs, whatever the desktop, so the tests can fill them in.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    int ergebnis = 0;
    {
        QApplication app(argc, argv);
        ergebnis = RUN_ALL_TESTS();
        verdraengeAlteEreignisse();
        behalteGlTreiber();
    }
    pruefeLecksAmEnde();
    return ergebnis;
}
