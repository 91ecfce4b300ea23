#include "scenario/xmlquelle.h"

#include <QByteArray>
#include <QFileDevice>
#include <QIODevice>
#include <QString>

#include <unistd.h>

namespace {
constexpr int stueckgroesse = 1024;  // bytes per read, as the toolkit's own source takes them
}

XmlQuelle::XmlQuelle(QIODevice* datei) : QXmlInputSource(datei), datei(datei)
{
}

void XmlQuelle::fetchData()
{
    if (zuLang || lesefehler)
        return;
    // Without more input the reader stops as at the end of a cut-off file.
    if (!begonnen) {
        begonnen = true;
        lesefehler = !zumAnfang();
        if (lesefehler) {
            setData(QString());
            return;
        }
    }
    QByteArray roh(stueckgroesse, Qt::Uninitialized);
    const qint64 gelesen = datei->read(roh.data(), roh.size());
    if (gelesen < 0) {
        lesefehler = true;
        setData(QString());
        return;
    }
    roh.resize(static_cast<int>(gelesen));
    const QString stueck = fromRawData(roh);
    setData(pruefe(stueck) ? stueck : QString());
}

bool XmlQuelle::zumAnfang()
{
    if (!datei->isOpen())
        return datei->open(QIODevice::ReadOnly);
    // Tried on the descriptor first: where it cannot seek, the toolkit would
    // print a warning of its own beside the loader's message.
    const auto* dateigeraet = qobject_cast<const QFileDevice*>(datei);
    const int fd = dateigeraet ? dateigeraet->handle() : -1;
    if (fd >= 0 && ::lseek(fd, 0, SEEK_SET) != 0)
        return false;
    return datei->seek(0);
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
