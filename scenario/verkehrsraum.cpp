#include "scenario/verkehrsraum.h"

#include "model/csvdatei.h"
#include "model/fehler.h"
#include "model/liste.h"
#include "model/meldungen.h"
#include "model/uhr.h"
#include "model/zahlformat.h"
#include "scenario/meldungen.h"
#include "scenario/modell.h"
#include "scenario/xmllader.h"

#include <utility>

Verkehrsraum::Verkehrsraum() = default;

Verkehrsraum::~Verkehrsraum()
{
    Modell aktuelles(fahrzeuge, generatoren, kreuzungen, spuren);
}

void Verkehrsraum::zuruecksetzen()
{
    auto altes = std::make_unique<Modell>(fahrzeuge, generatoren, kreuzungen, spuren);
    if (aktuellesAngezeigt)
        angezeigtesModell = std::move(altes);
    aktuellesAngezeigt = false;

    fahrzeuge = new Liste;
    generatoren = new Liste;
    kreuzungen = new Liste;
    spuren = nullptr;
    anzahlSpuren = 0;
    dateiname.clear();
    name = "unbenannt";
    taktzeit = 0.1;
    dauer = 0.0;
}

void Verkehrsraum::antakten()
{
    dauer += taktzeit;
    kreuzungen->antakten(taktzeit);
    fahrzeuge->antakten(taktzeit);
    generatoren->antakten(taktzeit);
}

void Verkehrsraum::setzeTaktzeit(double t)
{
    if (!(t >= 0.001 && t <= 0.1))  // also refuses NaN
        throw new Fehler(SzenarioMeldung::taktzeit);
    taktzeit = t;
}

void Verkehrsraum::ansichtZeigtAktuellesModell()
{
    angezeigtesModell.reset();
    aktuellesAngezeigt = true;
}

void Verkehrsraum::laden(std::string datei)
{
    // Until the file is read in full this controller, and the view drawing
    // its model, stay as they are; a failure takes the half-built model away
    // with neu.
    Verkehrsraum neu;
    neu.zuruecksetzen();
    neu.dateiname = datei;
    neu.einlesen();

    // neu leaves with the empty lists of this reset.
    zuruecksetzen();
    std::swap(fahrzeuge, neu.fahrzeuge);
    std::swap(generatoren, neu.generatoren);
    std::swap(kreuzungen, neu.kreuzungen);
    std::swap(spuren, neu.spuren);
    anzahlSpuren = neu.anzahlSpuren;
    dateiname = datei;
}

void Verkehrsraum::einlesen()
{
    XmlLader lader(dateiname, &spuren, generatoren, kreuzungen, fahrzeuge);
    anzahlSpuren = lader.einlesen();
}

void Verkehrsraum::exportieren(std::string fahrzeugDatei, std::string kreuzungsDatei)
{
    const Kopfangaben kopf = kopfangaben();
    // Both files are open, held and ready to be given back before the first
    // byte goes out: an export refused here leaves both as they were.
    Csvdatei fahrzeugCsv(fahrzeugDatei, {Meldung::fahrzeugDateiOeffnen, Meldung::fahrzeugDateiBelegt,
                                         Meldung::fahrzeugDateiSchreiben,
                                         Meldung::fahrzeugDateiNichtWiederhergestellt});
    Csvdatei kreuzungCsv(kreuzungsDatei,
                         {Meldung::kreuzungDateiOeffnen, Meldung::kreuzungDateiBelegt,
                          Meldung::kreuzungDateiSchreiben, Meldung::kreuzungDateiNichtWiederhergestellt},
                         &fahrzeugCsv);
    // All or nothing: whatever fails takes back what this export added to
    // both files. The files give each other back themselves before they
    // raise their errors, which name each file that could not be put back;
    // this is for anything else the objects' rows may throw, and gives back
    // the later file first, as they do.
    try {
        schreibeFahrzeugkopf(fahrzeugCsv, kopf);
        // Out before the intersection header, and the intersection file is
        // closed before the first vehicle row: with one path for both, the
        // order stays vehicle header, intersection header, blocks, rows.
        fahrzeugCsv.leeren();
        schreibeKreuzungskopf(kreuzungCsv, kopf);
        kreuzungen->exportieren(kreuzungCsv);
        kreuzungCsv.schliessen();
        fahrzeuge->exportieren(fahrzeugCsv);
        fahrzeugCsv.schliessen();
    } catch (...) {
        kreuzungCsv.zuruecknehmen();
        fahrzeugCsv.zuruecknehmen();
        throw;
    }
}

void Verkehrsraum::pruefeFahrzeugdatei(const std::string& datei)
{
    Csvdatei::pruefeArt(datei, Meldung::fahrzeugDateiOeffnen);
}

void Verkehrsraum::pruefeKreuzungsdatei(const std::string& datei)
{
    Csvdatei::pruefeArt(datei, Meldung::kreuzungDateiOeffnen);
}

Verkehrsraum::Kopfangaben Verkehrsraum::kopfangaben() const
{
    // One reading, so that both headers carry the same date and time.
    const std::tm zeit = Uhr::lokal();
    return {Zahlformat::text(zeit.tm_mday) + "." + Zahlformat::text(zeit.tm_mon + 1) + "." +
                Zahlformat::text(zeit.tm_year + 1900),
            Zahlformat::text(zeit.tm_hour) + ":" + Zahlformat::text(zeit.tm_min) + ":" +
                Zahlformat::text(zeit.tm_sec),
            Zahlformat::text(dauer)};
}

void Verkehrsraum::schreibeFahrzeugkopf(Csvdatei& csv, const Kopfangaben& kopf) const
{
    csv.zeile({"Quendrova:", name, "Dauer:", kopf.dauer});
    csv.zeile({"Fahrzeugstatistiken", "", "", ""});
    csv.zeile({"Datum:", kopf.datum, "", ""});
    csv.zeile({"Uhrzeit:", kopf.uhrzeit, "", ""});
    csv.zeile({"Fahrezug-Id", "Typ", "Alter in s", "Kilometerstand in km"});
}

void Verkehrsraum::schreibeKreuzungskopf(Csvdatei& csv, const Kopfangaben& kopf) const
{
    csv.zeile({"Quendrova:", name, "Dauer:", kopf.dauer, "", ""});
    csv.zeile({"Kreuzungsstatistiken", "", "", "", "", ""});
    csv.zeile({"Datum:", kopf.datum, "", "", "", ""});
    csv.zeile({"Uhrzeit:", kopf.uhrzeit, "", "", "", ""});
}
