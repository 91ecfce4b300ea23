/*
 * Counts finished "spur" elements only; start tags and all other elements are ignored.
 */
#include "scenario/spurzaehlhandler.h"

bool SpurZaehlHandler::endElement(const QString&, const QString&, const QString& qName)
{
    if (qName == QLatin1String("spur"))
        ++anzahl;
    return true;
}
