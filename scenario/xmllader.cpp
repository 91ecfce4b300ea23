#include "scenario/xmllader.h"

#include "model/fehler.h"
#include "model/spur.h"
#include "model/zahlformat.h"
#include "scenario/meldungen.h"
#include "scenario/spuridhandler.h"
#include "scenario/spurzaehlhandler.h"
#include "scenario/xmlhandler.h"
#include "scenario/xmlpruefer.h"
#include "scenario/xmlquelle.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlSimpleReader>

#include <algorithm>

namespace M = SzenarioMeldung;

namespace {

QString pfad(const std::string& dateiname)
{
    return QFile::decodeName(QByteArray::fromStdString(dateiname));
}

// Stops the reader with the handler's first error instead of letting the
// Fehler* unwind through the reader, which was not built to release its own
// state on the way; einlesen throws it on once the reader has returned.
class AbbrechenderHandler : public XmlHandler {
public:
    using XmlHandler::XmlHandler;

    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& atts) override
    {
        try {
            return XmlHandler::startElement(namespaceURI, localName, qName, atts);
        } catch (Fehler* fehler) {
            abbruch = fehler;
            return false;
        }
    }

    Fehler* abbruch = nullptr;
};

void bereiteVor(QXmlSimpleReader& leser, QXmlDefaultHandler& handler, XmlPruefer& pruefer)
{
    leser.setContentHandler(&handler);
    leser.setErrorHandler(&pruefer);
    leser.setDeclHandler(&pruefer);
}

}  // namespace

XmlLader::XmlLader(const std::string& dateiname, Spur*** spurenZiel, Liste* generatoren,
                   Liste* kreuzungen, Liste* fahrzeuge)
    : generatoren(generatoren),
      kreuzungen(kreuzungen),
      fahrzeuge(fahrzeuge),
      spurenZiel(spurenZiel),
      dateiname(&dateiname)
{
}

int XmlLader::einlesen()
{
    // A FIFO would block the first pass for ever, and a device or a directory
    // holds no scenario; the passes read regular files only.
    const QFileInfo info(pfad(*dateiname));
    if (info.exists() && !info.isFile())
        throw new Fehler(M::dateiNichtLesbar);

    const int anzahl = zaehleSpuren();
    const int hoechsteId = ermittleHoechsteSpurId();
    // Bounds what the lanes take before any vehicle runs, some 200 bytes each.
    if (anzahl > maxSpuren)
        throw new Fehler(M::zuVieleSpuren);

    spuren = new Spur*[anzahl + 1]();
    *spurenZiel = spuren;
    // Ids above the cap are refused when their lane is read.
    const int tabellenende = std::min(hoechsteId, XmlHandler::maxSpurId);
    spurIndex.assign(tabellenende + 1, -1);

    QFile datei(pfad(*dateiname));
    if (!datei.exists())
        throw new Fehler(M::dateiNichtGefunden);
    if (!datei.open(QIODevice::ReadOnly))
        throw new Fehler(M::dateiNichtLesbar);

    AbbrechenderHandler handler(spuren, spurIndex.data(), generatoren, kreuzungen, fahrzeuge,
                                anzahl, tabellenende);
    XmlQuelle quelle(&datei);
    QXmlSimpleReader leser;
    XmlPruefer pruefer;
    bereiteVor(leser, handler, pruefer);
    leser.parse(&quelle);
    // The input source reads in pieces and forgets what it has handed on, so
    // whether there was any text at all is asked of the file: by what was
    // read, since some files (those under /proc) give text but a size of 0.
    const bool leer = datei.pos() == 0;
    datei.close();
    if (handler.abbruch)
        throw handler.abbruch;
    if (quelle.zuLang)
        throw new Fehler(M::abschnittZuLang);

    // An empty file is an empty scenario; any other text the reader could not
    // read to its end is reported once the lanes read so far are linked.
    const bool unvollstaendig = pruefer.abgebrochen && !leer;
    try {
        verknuepfeNachfolger(handler.anzahlSpuren);
    } catch (Fehler* fehler) {
        if (!unvollstaendig)
            throw;
        // A successor beyond the point where the reader stopped is missing
        // because of that stop; the stop is what the user has to mend.
        delete fehler;
    }
    if (pruefer.entitaeten)
        throw new Fehler(M::entitaeten);
    if (unvollstaendig) {
        throw new Fehler(M::nichtWohlgeformt + Zahlformat::text(pruefer.zeile) +
                         M::nichtWohlgeformtSpalte + Zahlformat::text(pruefer.spalte) +
                         M::nichtWohlgeformtEnde);
    }
    // The same as the count of the first pass, unless the file was changed in
    // between; the lanes actually built are what the view may draw.
    return handler.anzahlSpuren;
}

int XmlLader::zaehleSpuren()
{
    SpurZaehlHandler handler;
    XmlPruefer pruefer;
    durchlaufe(handler, pruefer);
    if (handler.zuTief)
        throw new Fehler(M::zuTiefVerschachtelt);
    if (handler.zuVieleNamensraeume)
        throw new Fehler(M::namensraeume);
    return handler.anzahl;
}

int XmlLader::ermittleHoechsteSpurId()
{
    SpurIdHandler handler;
    XmlPruefer pruefer;
    durchlaufe(handler, pruefer);
    return handler.hoechsteId;
}

void XmlLader::durchlaufe(QXmlDefaultHandler& handler, XmlPruefer& pruefer) const
{
    // A missing or unreadable file gives an empty input and so a count of 0.
    QFile datei(pfad(*dateiname));
    XmlQuelle quelle(&datei);
    QXmlSimpleReader leser;
    bereiteVor(leser, handler, pruefer);
    leser.parse(&quelle);
    if (quelle.zuLang)
        throw new Fehler(M::abschnittZuLang);
}

void XmlLader::verknuepfeNachfolger(int anzahl)
{
    const int tabellenende = static_cast<int>(spurIndex.size()) - 1;
    for (int i = 0; i < anzahl; ++i) {
        Spur* spur = spuren[i];
        for (int richtung = 1; richtung <= 3; ++richtung) {
            const double p = spur->wahrscheinlichkeit[richtung - 1];
            if (p == 0.0)
                continue;
            int id = 0;
            try {
                id = spur->gibNachfolgerId(richtung);
            } catch (Fehler* fehler) {
                // Its range message stays in the log, followed by ours.
                delete fehler;
                throw new Fehler(M::nachfolgerNichtDefiniert);
            }
            if (id < 0 || id > tabellenende || spurIndex[id] == -1)
                throw new Fehler(M::nachfolgerNichtDefiniert);
            spur->setzeNachfolger(richtung, spuren[spurIndex[id]], p);
        }
    }
}
