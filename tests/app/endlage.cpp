/*
 * Waits for the window to be exposed. Then it polls its frame geometry every 20 ms until ten polls
 * in a row find it unchanged, or five seconds have passed since it showed.
 */
#include "endlage.h"

#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

namespace {

constexpr int taktMs = 20;
constexpr int ruhigeTakte = 10;  // unchanged this long, nothing more is coming
constexpr int hoechstensMs = 5000;

}  // namespace

bool warteAufEndlage(QWidget* fenster)
{
    if (!QTest::qWaitForWindowExposed(fenster, hoechstensMs))
        return false;
    QElapsedTimer uhr;
    uhr.start();
    QRect lage = fenster->frameGeometry();
    for (int ruhig = 0; ruhig < ruhigeTakte && uhr.elapsed() < hoechstensMs;) {
        QTest::qWait(taktMs);
        const QRect jetzt = fenster->frameGeometry();
        // Any change starts the count again, so 200 ms of calm are needed. Running out of time
        // still returns true.
        ruhig = jetzt == lage ? ruhig + 1 : 0;
        lage = jetzt;
    }
    return true;
}
