#include "scenario/verkehrsraum.h"

#include "model/fehler.h"
#include "model/liste.h"
#include "scenario/meldungen.h"
#include "scenario/modell.h"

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
