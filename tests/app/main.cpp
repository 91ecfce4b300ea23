#include "tests/gltreiber.h"
#include "tests/leckpruefung.h"

#include <QApplication>
#include <QFont>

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
        // The measured layouts hold in one known font, whichever fonts the
        // machine has and whichever of them fontconfig prefers; the tests
        // that are about other fonts set them themselves.
        QApplication::setFont(QFont("DejaVu Sans", 9));
        ergebnis = RUN_ALL_TESTS();
        verdraengeAlteEreignisse();
        behalteGlTreiber();
    }
    pruefeLecksAmEnde();
    return ergebnis;
}
