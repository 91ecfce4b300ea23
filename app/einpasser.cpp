#include "app/einpasser.h"

#include "app/schirmplatz.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

// The start that puts [anfang, anfang + laenge) inside [von, bis), or at von
// where it is longer.
int eingerueckt(int anfang, int laenge, int von, int bis)
{
    return std::max(von, std::min(anfang, bis - laenge));
}

}  // namespace

Einpasser::Einpasser(QWidget* fenster, std::function<void()> passeAn)
    : QObject(fenster), fenster(fenster), passeAn(std::move(passeAn))
{
}

void Einpasser::gezeigt()
{
    eingerahmt = false;
    fenster->windowHandle()->installEventFilter(this);
    einpassen();
}

bool Einpasser::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Exposed, the window is framed: a frame other than the one it was
    // fitted to takes more or less of the screen, and the window manager
    // may have put it elsewhere.
    if (objekt == fenster->windowHandle() && ereignis->type() == QEvent::Expose &&
        fenster->windowHandle()->isExposed()) {
        if (fensterrahmen(fenster) != rahmen)
            einpassen();
        else if (!eingerahmt)
            platziere();
        eingerahmt = true;
    }
    return QObject::eventFilter(objekt, ereignis);
}

void Einpasser::einpassen()
{
    rahmen = fensterrahmen(fenster);
    passeAn();
    platziere();
}

void Einpasser::platziere()
{
    const QScreen* schirm = fenster->screen();
    if (!schirm)
        return;
    const QRect platz = schirm->availableGeometry();
    // A window's position is that of its frame, also of a frame still to come.
    const QPoint ecke = fenster->pos();
    const QSize aussen = fenster->size() + rahmen;
    const QPoint ziel(eingerueckt(ecke.x(), aussen.width(), platz.left(), platz.left() + platz.width()),
                      eingerueckt(ecke.y(), aussen.height(), platz.top(), platz.top() + platz.height()));
    if (ziel != ecke)
        fenster->move(ziel);
}
