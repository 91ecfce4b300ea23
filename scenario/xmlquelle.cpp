#include "scenario/xmlquelle.h"

XmlQuelle::XmlQuelle(QIODevice* datei) : QXmlInputSource(datei)
{
}

void XmlQuelle::fetchData()
{
    if (zuLang)
        return;
    QXmlInputSource::fetchData();
    // Without more input the reader stops as at the end of a cut-off file.
    if (!pruefe())
        setData(QString());
}

bool XmlQuelle::pruefe()
{
    const QString stueck = data();
    const int erstes = stueck.indexOf(QLatin1Char('<'));
    const int bisZumErsten = erstes < 0 ? stueck.size() : erstes;
    if (seitKleinerAls + bisZumErsten > maxAbschnitt)
        zuLang = true;
    else if (erstes < 0)
        seitKleinerAls += stueck.size();
    else
        seitKleinerAls = stueck.size() - stueck.lastIndexOf(QLatin1Char('<')) - 1;
    return !zuLang;
}
