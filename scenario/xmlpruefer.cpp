#include "scenario/xmlpruefer.h"

bool XmlPruefer::fatalError(const QXmlParseException& ausnahme)
{
    abgebrochen = true;
    zeile = ausnahme.lineNumber();
    spalte = ausnahme.columnNumber();
    return false;
}

bool XmlPruefer::internalEntityDecl(const QString&, const QString&)
{
    entitaeten = true;
    return false;
}

bool XmlPruefer::externalEntityDecl(const QString&, const QString&, const QString&)
{
    entitaeten = true;
    return false;
}
