#include "app/hauptfenster.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication anwendung(argc, argv);
    Hauptfenster fenster;
    fenster.show();
    QObject::connect(&anwendung, SIGNAL(lastWindowClosed()), &anwendung, SLOT(quit()));
    return anwendung.exec();
}
