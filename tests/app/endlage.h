#pragma once

class QWidget;

// Waits until fenster shows and its place has settled: a window manager
// frames it, fenster may fit itself to that frame, and the window manager
// may move it once more. False if it never showed.
bool warteAufEndlage(QWidget* fenster);
