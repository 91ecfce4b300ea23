#include "scenario/spurzaehlhandler.h"

bool SpurZaehlHandler::startElement(const QString&, const QString&, const QString&,
                                    const QXmlAttributes&)
{
    if (++tiefe > maxTiefe) {
        zuTief = true;
        return false;
    }
    return true;
}

bool SpurZaehlHandler::endElement(const QString&, const QString&, const QString& qName)
{
    --tiefe;
    if (qName == QLatin1String("spur"))
        ++anzahl;
    return true;
}

bool SpurZaehlHandler::startPrefixMapping(const QString&, const QString&)
{
    if (++namensraeume > maxNamensraeume) {
        zuVieleNamensraeume = true;
        return false;
    }
    return true;
}
