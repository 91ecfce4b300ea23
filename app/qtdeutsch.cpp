/*
 * Loads Qt's German translation from Qt's own translations directory, then installs it; false when
 * either step fails.
 */
#include "app/qtdeutsch.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool installiereQtDeutsch(QCoreApplication& anwendung, QTranslator& uebersetzer)
{
    if (!uebersetzer.load("qtbase_de", QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        return false;
    return anwendung.installTranslator(&uebersetzer);
}
