/*
 * Prepares the process, installs German Qt texts, then shows the main window and runs the event
 * loop until the last window closes.
 */
#include "app/hauptfenster.h"
#include "app/prozessstart.h"
#include "app/qtdeutsch.h"

#include <QApplication>
#include <QTranslator>

int main(int argc, char** argv)
{
    bereiteProzessVor();
    QApplication anwendung(argc, argv);
    // Declared before the window so the translator outlives it.
    QTranslator qtTexte;
    installiereQtDeutsch(anwendung, qtTexte);
    Hauptfenster fenster;
    fenster.show();
    QObject::connect(&anwendung, SIGNAL(lastWindowClosed()), &anwendung, SLOT(quit()));
    return anwendung.exec();
}
