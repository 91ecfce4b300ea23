#include "app/hauptfenster.h"
#include "app/qtdeutsch.h"

#include <QApplication>
#include <QTranslator>

#include <csignal>

int main(int argc, char** argv)
{
#ifdef SIGXFSZ
    // A file-size limit (ulimit -f) would otherwise end the program in the
    // middle of an export, and the running simulation with it; ignored, the
    // write fails and the export reports it.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication anwendung(argc, argv);
    QTranslator qtTexte;
    installiereQtDeutsch(anwendung, qtTexte);
    Hauptfenster fenster;
    fenster.show();
    QObject::connect(&anwendung, SIGNAL(lastWindowClosed()), &anwendung, SLOT(quit()));
    return anwendung.exec();
}
