#include "scenario/xmllader.h"

#include "model/fehler.h"
#include "model/oeffneohnewarten.h"
#include "model/spur.h"
#include "model/zahlformat.h"
#include "scenario/meldungen.h"
#include "scenario/spuridhandler.h"
#include "scenario/spurzaehlhandler.h"
#include "scenario/xmlhandler.h"
#include "scenario/xmlpruefer.h"
#include "scenario/xmlquelle.h"

#include <QFile>
#include <QXmlSimpleReader>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace M = SzenarioMeldung;

namespace {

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

// One pass of the reader over the device from where it stands, with the
// pruefer handing the reader's reports on to the pass's handler.
void lies(XmlQuelle& quelle, XmlPruefer& pruefer)
{
    QXmlSimpleReader leser;
    leser.setContentHandler(&pruefer);
    leser.setErrorHandler(&pruefer);
    leser.setDeclHandler(&pruefer);
    leser.setDTDHandler(&pruefer);
    leser.parse(&quelle);
}

// Throws the message of the limit at which a pass was stopped, if any.
void meldeGrenze(const XmlQuelle& quelle, const XmlPruefer& pruefer)
{
    if (quelle.zuLang) {
        throw new Fehler(M::abschnittZuLang + Zahlformat::text(XmlQuelle::maxAbschnitt) +
                         M::abschnittZuLangEnde);
    }
    if (pruefer.zuTief) {
        throw new Fehler(M::zuTiefVerschachtelt + Zahlformat::text(XmlPruefer::maxTiefe) +
                         M::zuTiefVerschachteltEnde);
    }
    if (pruefer.zuVieleNamensraeume) {
        throw new Fehler(M::namensraeume + Zahlformat::text(XmlPruefer::maxNamensraeume) +
                         M::namensraeumeEnde);
    }
}

}  // namespace

XmlLader::XmlLader(const std::string& dateiname, Spur*** spurenZiel, Liste* generatoren,
                   Liste* kreuzungen, Liste* fahrzeuge, VorDurchlauf vorDurchlauf)
    : generatoren(generatoren),
      kreuzungen(kreuzungen),
      fahrzeuge(fahrzeuge),
      spurenZiel(spurenZiel),
      dateiname(&dateiname),
      vorDurchlauf(std::move(vorDurchlauf))
{
}

int XmlLader::einlesen()
{
    // All three passes read this one file. A file that cannot be opened gives
    // an empty input and so counts of 0; it is reported below.
    QFile datei;
    const bool offen = oeffne(datei);
    auto vor = [&](int durchlauf) {
        if (offen && vorDurchlauf)
            vorDurchlauf(durchlauf, datei.handle());
    };
    vor(1);
    const int anzahl = offen ? zaehleSpuren(datei) : 0;
    vor(2);
    const int hoechsteId = offen ? ermittleHoechsteSpurId(datei) : 0;
    // Bounds what the lanes take before any vehicle runs, some 200 bytes each.
    if (anzahl > maxSpuren) {
        throw new Fehler(M::zuVieleSpuren + Zahlformat::text(maxSpuren) +
                         M::zuVieleSpurenEnde);
    }

    spuren = new Spur*[anzahl + 1]();
    *spurenZiel = spuren;
    // Ids above the cap are refused when their lane is read.
    const int tabellenende = std::min(hoechsteId, XmlHandler::maxSpurId);
    spurIndex.assign(tabellenende + 1, -1);

    if (!offen) {
        struct stat status {};
        if (::stat(dateiname->c_str(), &status) != 0)
            throw new Fehler(M::dateiNichtGefunden);
        throw new Fehler(M::dateiNichtLesbar);
    }

    vor(3);
    AbbrechenderHandler handler(spuren, spurIndex.data(), generatoren, kreuzungen, fahrzeuge,
                                anzahl, tabellenende);
    XmlPruefer pruefer(handler);
    XmlQuelle quelle(&datei);
    lies(quelle, pruefer);
    if (quelle.lesefehler || veraendert(datei)) {
        // What the handler found wrong after the text broke off, or in a text
        // that no longer fits the counts, is moot.
        delete handler.abbruch;
        if (quelle.lesefehler)
            meldeLesefehler();
        throw new Fehler(M::dateiVeraendert);
    }
    // The input source reads in pieces and forgets what it has handed on, so
    // whether there was any text at all is asked of the file: by what was
    // read, since some files (those under /proc) give text but a size of 0.
    const bool leer = datei.pos() == 0;
    datei.close();
    if (handler.abbruch)
        throw handler.abbruch;
    meldeGrenze(quelle, pruefer);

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
    QFile datei;
    return oeffne(datei) ? zaehleSpuren(datei) : 0;
}

int XmlLader::ermittleHoechsteSpurId()
{
    QFile datei;
    return oeffne(datei) ? ermittleHoechsteSpurId(datei) : 0;
}

bool XmlLader::oeffne(QFile& datei)
{
    // A FIFO would wait for a writer in open already, and a device or a
    // directory holds no scenario. The path is in the file system's encoding
    // already and is used as it is.
    const int fd = oeffneOhneWarten(dateiname->c_str(), O_RDONLY, Dateiart::Regulaer, geoeffnet);
    if (fd < 0) {
        const bool andereArt = errno == ENXIO;
        struct stat status {};
        if (andereArt || (::stat(dateiname->c_str(), &status) == 0 && !S_ISREG(status.st_mode)))
            throw new Fehler(M::dateiNichtLesbar);
        return false;
    }
    if (!datei.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

int XmlLader::zaehleSpuren(QFile& datei) const
{
    SpurZaehlHandler handler;
    XmlPruefer pruefer(handler);
    durchlaufe(datei, pruefer);
    return handler.anzahl;
}

int XmlLader::ermittleHoechsteSpurId(QFile& datei) const
{
    SpurIdHandler handler;
    XmlPruefer pruefer(handler);
    durchlaufe(datei, pruefer);
    return handler.hoechsteId;
}

void XmlLader::durchlaufe(QFile& datei, XmlPruefer& pruefer) const
{
    XmlQuelle quelle(&datei);
    lies(quelle, pruefer);
    if (quelle.lesefehler)
        meldeLesefehler();
    if (veraendert(datei))
        throw new Fehler(M::dateiVeraendert);
    meldeGrenze(quelle, pruefer);
}

bool XmlLader::veraendert(const QFile& datei) const
{
    // Asked of the descriptor every pass reads: a file renamed over the path
    // meanwhile is another file and leaves this one's text alone. Every write
    // sets the status change time, also one that keeps the size and puts the
    // modification time back; but so does the rename, which takes this file's
    // link, so that time counts only while the links are the same.
    struct stat jetzt {};
    if (::fstat(datei.handle(), &jetzt) != 0)
        return true;  // nothing then says it is the same
    auto gleich = [](const timespec& a, const timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    return jetzt.st_size != geoeffnet.st_size || !gleich(jetzt.st_mtim, geoeffnet.st_mtim) ||
           (jetzt.st_nlink == geoeffnet.st_nlink && !gleich(jetzt.st_ctim, geoeffnet.st_ctim));
}

void XmlLader::meldeLesefehler() const
{
    throw new Fehler({{M::dateiNichtLesbar, *dateiname}});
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
