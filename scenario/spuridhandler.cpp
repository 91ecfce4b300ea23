/*
 * Tracks the largest lane id over all "spur" start tags, reading each id the same way the scenario
 * reader does.
 */
#include "scenario/spuridhandler.h"

#include "scenario/attributwert.h"

bool SpurIdHandler::startElement(const QString&, const QString&, const QString& qName,
                                 const QXmlAttributes& atts)
{
    if (qName != QLatin1String("spur"))
        return true;
    // An element with no id attribute keeps 0 here, which never raises hoechsteId.
    int wert = 0;
    for (int i = 0; i < atts.length(); ++i) {
        if (atts.localName(i) == QLatin1String("id"))
            wert = Attributwert::leseGanzzahl(Attributwert::text(atts.value(i)).c_str());
    }
    if (wert > hoechsteId)
        hoechsteId = wert;
    return true;
}
