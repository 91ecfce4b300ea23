#pragma once

#include <QObject>
#include <QSize>

#include <functional>

class QWidget;

// Keeps a dialog whole on the available area of the screen it is on, its
// frame included. When the dialog shows, and again when the window manager
// frames it with another frame than expected, passeAn sizes it for
// schirmplatz(); each time, and once more when it is first framed, the dialog
// moves as little as its frame needs to lie on that area. The toolkit's own
// placement assumes a frame of at most 40 px; where the user moves the dialog
// later is left to the user.
class Einpasser : public QObject {
public:
    // Owned by fenster, as its child.
    Einpasser(QWidget* fenster, std::function<void()> passeAn);

    // From fenster's showEvent, after the toolkit has placed it.
    void gezeigt();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void einpassen();
    // Moves fenster as little as its frame needs to lie on the screen.
    void platziere();

    QWidget* const fenster;
    const std::function<void()> passeAn;
    QSize rahmen;             // the frame fenster was last fitted to
    bool eingerahmt = false;  // placed with its real frame since it last showed
};
