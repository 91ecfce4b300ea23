#include "app/schirmplatz.h"

#include <QFontMetrics>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// px a window manager's borders and title bar may add, while none can be measured
const QSize geschaetzterRahmen(16, 48);

QSize gemessenerRahmen(const QWidget* fenster)
{
    return fenster->frameGeometry().size() - fenster->geometry().size();
}

// A window manager frames a window before it maps it, and the window shows
// only once mapped: from then on its frame, even none, is the real one.
bool gerahmt(const QWidget* fenster)
{
    const QWindow* nativ = fenster->windowHandle();
    return fenster->isVisible() && nativ && nativ->isExposed();
}

}  // namespace

QSize fensterrahmen(const QWidget* fenster)
{
    if (gerahmt(fenster))
        return gemessenerRahmen(fenster);
    // A dialog not framed yet gets the frame of the window it belongs to.
    QSize rahmen = geschaetzterRahmen;
    if (const QWidget* eltern = fenster->parentWidget())
        if (gerahmt(eltern->window()))
            rahmen = gemessenerRahmen(eltern->window());
    // Shown but not framed yet, it measures 0 x 0, or the frame it had before.
    if (fenster->isVisible())
        rahmen = rahmen.expandedTo(gemessenerRahmen(fenster));
    return rahmen;
}

QSize schirmplatz(const QWidget* fenster)
{
    const QScreen* schirm = fenster->screen();
    if (!schirm)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return schirm->availableGeometry().size() - fensterrahmen(fenster);
}

QString umbrechbar(const QString& text, const QFontMetrics& metrik, int breite)
{
    const QChar umbruchstelle(0x200B);
    QString ergebnis;
    ergebnis.reserve(2 * text.size());
    int i = 0;
    while (i < text.size()) {
        int ende = i;
        while (ende < text.size() && !text.at(ende).isSpace())
            ++ende;
        const QString wort = text.mid(i, ende - i);
        if (metrik.horizontalAdvance(wort) <= breite) {
            ergebnis += wort;
        } else {
            for (const QChar c : wort) {
                ergebnis += c;
                if (!c.isHighSurrogate())
                    ergebnis += umbruchstelle;
            }
        }
        if (ende < text.size())
            ergebnis += text.at(ende);
        i = ende + 1;
    }
    return ergebnis;
}
