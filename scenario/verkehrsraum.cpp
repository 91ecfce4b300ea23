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
    zuruecksetzen();
    dateiname = datei;
    einlesen();
}

void Verkehrsraum::einlesen()
{
    XmlLader lader(dateiname, &spuren, generatoren, kreuzungen, fahrzeuge);
    anzahlSpuren = lader.einlesen();
}

void Verkehrsraum::exportieren(std::string fahrzeugDatei, std::string kreuzungsDatei)
{
    schreibeKopfzeilen(fahrzeugDatei, kreuzungsDatei);
    kreuzungen->exportieren(kreuzungsDatei);
    fahrzeuge->exportieren(fahrzeugDatei);
}

void Verkehrsraum::schreibeKopfzeilen(std::string fahrzeugDatei, std::string kreuzungsDatei)
{
    // One reading, so that both headers carry the same date and time.
    const std::tm zeit = Uhr::lokal();
    const std::string datum = Zahlformat::text(zeit.tm_mday) + "." +
                              Zahlformat::text(zeit.tm_mon + 1) + "." +
                              Zahlformat::text(zeit.tm_year + 1900);
    const std::string uhrzeit = Zahlformat::text(zeit.tm_hour) + ":" +
                                Zahlformat::text(zeit.tm_min) + ":" +
                                Zahlformat::text(zeit.tm_sec);
    const std::string dauerText = Zahlformat::text(dauer);

    {
        Csvdatei csv(fahrzeugDatei, Meldung::fahrzeugDateiOeffnen);
        csv.zeile({"Quendrova:", name, "Dauer:", dauerText});
        csv.zeile({"Fahrzeugstatistiken", "", "", ""});
        csv.zeile({"Datum:", datum, "", ""});
        csv.zeile({"Uhrzeit:", uhrzeit, "", ""});
        csv.zeile({"Fahrezug-Id", "Typ", "Alter in s", "Kilometerstand in km"});
    }
    Csvdatei csv(kreuzungsDatei, Meldung::kreuzungDateiOeffnen);
    csv.zeile({"Quendrova:", name, "Dauer:", dauerText, "", ""});
    csv.zeile({"Kreuzungsstatistiken", "", "", "", "", ""});
    csv.zeile({"Datum:", datum, "", "", "", ""});
    csv.zeile({"Uhrzeit:", uhrzeit, "", "", "", ""});
}
