#include "scenario/xmlquelle.h"

#include <QString>

XmlQuelle::XmlQuelle(QIODevice* datei) : QXmlInputSource(datei)
{
}

void XmlQuelle::fetchData()
{
    if (zuLang)
        return;
    QXmlInputSource::fetchData();
    // Without more input the reader stops as at the end of a cut-off file.
    if (!pruefe(data()))
        setData(QString());
}

bool XmlQuelle::pruefe(const QString& stueck)
{
    if (zuLang)
        return false;
    // Every run that ends in the piece, then the one it leaves open.
    qint64 lauf = seitKleinerAls;
    int von = 0;
    for (int kleiner; (kleiner = stueck.indexOf(QLatin1Char('<'), von)) >= 0; von = kleiner + 1) {
        if (lauf + (kleiner - von) > maxAbschnitt) {
            zuLang = true;
            return false;
        }
        lauf = 0;
    }
    lauf += stueck.size() - von;
    if (lauf > maxAbschnitt) {
        zuLang = true;
        return false;
    }
    seitKleinerAls = static_cast<int>(lauf);
    return true;
}
