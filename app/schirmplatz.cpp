#include "app/schirmplatz.h"

#include <QScreen>
#include <QWidget>

namespace {

// px a window manager's borders and title bar may add, while none can be measured
const QSize geschaetzterRahmen(16, 48);

QSize gemessenerRahmen(const QWidget* fenster)
{
    return fenster->frameGeometry().size() - fenster->geometry().size();
}

}  // namespace

QSize fensterrahmen(const QWidget* fenster)
{
    if (fenster->isVisible())
        return gemessenerRahmen(fenster);
    // A dialog about to show gets the frame of the window it belongs to.
    if (const QWidget* eltern = fenster->parentWidget())
        if (eltern->window()->isVisible())
            return gemessenerRahmen(eltern->window());
    return geschaetzterRahmen;
}

QSize schirmplatz(const QWidget* fenster)
{
    const QScreen* schirm = fenster->screen();
    if (!schirm)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return schirm->availableGeometry().size() - fensterrahmen(fenster);
}

QString ueberallUmbrechbar(const QString& text)
{
    const QChar umbruchstelle(0x200B);
    QString ergebnis;
    ergebnis.reserve(2 * text.size());
    for (const QChar c : text) {
        ergebnis += c;
        if (!c.isSpace() && !c.isHighSurrogate())
            ergebnis += umbruchstelle;
    }
    return ergebnis;
}
