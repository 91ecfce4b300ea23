#pragma once

#include <QSize>
#include <QString>

class QFontMetrics;
class QWidget;

// The frame a window manager draws around fenster: measured once the window
// manager has framed it; until then the frame of the window it belongs to,
// where that is framed, or else a guess, and never less than fenster measures.
QSize fensterrahmen(const QWidget* fenster);

// The most fenster's own area may take with its frame still on its screen's
// available area.
QSize schirmplatz(const QWidget* fenster);

// The text with a zero-width space after every visible character of each
// word wider than breite (a long path): it looks the same, and may break
// anywhere inside such a word, while the sentences around it still break
// between their words only.
QString umbrechbar(const QString& text, const QFontMetrics& metrik, int breite);
