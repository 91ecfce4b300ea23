/*
 * Implements the lane. Setters check the turn (1 to 3) and the probability before writing.
 * Successors are recorded by scenario id and by pointer. Vehicles join at the back of the ring
 * queue and leave only from its front, and each departure is counted per type until
 * holeDurchfahrten fetches and clears it.
 */
#include "model/spur.h"

#include "model/fahrzeug.h"
#include "model/fehler.h"
#include "model/meldungen.h"
#include "model/typen.h"
#include "model/zahlformat.h"

namespace {
constexpr int anzahlRichtungen = 3;
constexpr int anzahlTypen = 4;

bool gueltigeRichtung(int richtung)
{
    return richtung >= LINKS && richtung <= RECHTS;
}

// Written so that a probability that is not a number fails too.
bool gueltigeWahrscheinlichkeit(double wahrscheinlichkeit)
{
    return wahrscheinlichkeit >= 0.0 && wahrscheinlichkeit <= 1.0;
}
}  // namespace

// initialisieren resets laenge and hoechstgeschwindigkeit to defaults, so the given values must be
// written after it, not before.
Spur::Spur(int kennung, double laenge, int hoechstgeschwindigkeit) : kennung(kennung)
{
    position = Vektor(0, 0, 0);
    initialisieren();
    this->laenge = laenge;
    this->hoechstgeschwindigkeit = hoechstgeschwindigkeit;
}

void Spur::initialisieren()
{
    laenge = 300.0;
    hoechstgeschwindigkeit = 50;
    // A lane without a successor stays a dead end until setzeNachfolger makes it GRUEN.
    endzustand = SACKGASSE;
    for (int i = 0; i < anzahlRichtungen; ++i) {
        nachfolger[i] = nullptr;
        nachfolgerId[i] = 0;
        wahrscheinlichkeit[i] = 0.0;
    }
    schlange.leeren();
    richtung = 2;  // neither sign: the reader writes the real one
    // 0 means no turn leads into the lane until a predecessor links it.
    abbiegerichtung = 0;
    for (int& zaehler : durchfahrten)
        zaehler = 0;
}

void Spur::setzePosition(Vektor position)
{
    this->position = position;
}

void Spur::setzeNachfolgerId(int richtung, int id, double wahrscheinlichkeit)
{
    if (!gueltigeRichtung(richtung) || !gueltigeWahrscheinlichkeit(wahrscheinlichkeit))
        throw new Fehler(Meldung::nachfolgerRichtung);
    this->wahrscheinlichkeit[richtung - 1] = wahrscheinlichkeit;
    nachfolgerId[richtung - 1] = id;
}

int Spur::gibNachfolgerId(int richtung) const
{
    // An id of 0 means none was set, so the call throws rather than return it.
    if (!gueltigeRichtung(richtung) || nachfolgerId[richtung - 1] == 0)
        throw new Fehler(Meldung::nachfolgerRichtung);
    return nachfolgerId[richtung - 1];
}

void Spur::setzeNachfolger(int richtung, Spur* nachfolger, double wahrscheinlichkeit)
{
    if (!gueltigeRichtung(richtung) || !gueltigeWahrscheinlichkeit(wahrscheinlichkeit))
        throw new Fehler(Meldung::nachfolgerWahrscheinlichkeit);
    this->wahrscheinlichkeit[richtung - 1] = wahrscheinlichkeit;
    this->nachfolger[richtung - 1] = nachfolger;
    // The successor learns the turn by which it is entered; a left successor, for example, gets
    // abbiegerichtung LINKS.
    nachfolger->setzeAbbiegerichtung(richtung);
    // Having any successor makes the end a signal, starting green.
    endzustand = GRUEN;
}

void Spur::setzeAbbiegerichtung(int richtung)
{
    if (!gueltigeRichtung(richtung))
        throw new Fehler(Meldung::abbiegerichtungUnmoeglich);
    abbiegerichtung = richtung;
}

Spur* Spur::gibNachfolger(int richtung) const
{
    if (!gueltigeRichtung(richtung) || !nachfolger[richtung - 1])
        throw new Fehler(Meldung::spurExistiertNicht);
    return nachfolger[richtung - 1];
}

void Spur::fuegeFahrzeugHinzu(Fahrzeug* fahrzeug)
{
    // The count is checked before the join, so at most kapazitaet (1000) vehicles queue.
    if (anzahl() >= kapazitaet)
        throw new Fehler(Meldung::spurVollAnfang + Zahlformat::text(kapazitaet) +
                         Meldung::spurVollEnde);
    schlange.anstellen(fahrzeug);
}

void Spur::entferneFahrzeug(Fahrzeug* fahrzeug)
{
    // Compared by id with the front vehicle only, so a vehicle further back cannot leave.
    if (anzahl() == 0 || schlange[0]->id != fahrzeug->id)
        throw new Fehler(Meldung::fahrzeugNichtAufSpur);
    schlange.abfertigen();
    // Every vehicle has a type of 1 to 4; a stray one must not write past the counters.
    if (fahrzeug->typ >= 1 && fahrzeug->typ <= anzahlTypen)
        ++durchfahrten[fahrzeug->typ - 1];
}

Fahrzeug* Spur::gibVordermannNachId(const Fahrzeug* fahrzeug) const
{
    // The loop starts at 1 because the front vehicle has no one ahead; a match there also gives
    // nullptr.
    for (int i = 1; i < anzahl(); ++i)
        if (schlange[i]->id == fahrzeug->id)
            return schlange[i - 1];
    return nullptr;
}

int Spur::holeDurchfahrten(int typ)
{
    // typ 0 sums and clears all four counters in one pass: counters 2, 0, 5, 1 return 8 and are
    // left at zero.
    if (typ == 0) {
        int summe = 0;
        for (int& zaehler : durchfahrten) {
            summe += zaehler;
            zaehler = 0;
        }
        return summe;
    }
    if (typ < 1 || typ > anzahlTypen)
        throw new Fehler(Meldung::fahrzeugtypGrenzen);
    const int wert = durchfahrten[typ - 1];
    durchfahrten[typ - 1] = 0;
    return wert;
}

std::ostream& operator<<(std::ostream& aus, const Spur& spur)
{
    // Writes the lane's fields in a fixed order, one per line, with the legend for the endzustand
    // codes on the same line.
    aus << "----------Spur----------\n"
        << "ID:                   " << Zahlformat::text(spur.kennung) << '\n'
        << "Endzustand:           " << Zahlformat::text(spur.endzustand)
        << "( 1 = gruen | 2 = gelb | 3 = rot | 0 = sackgasse )\n"
        << "Laenge:               " << Zahlformat::text(spur.laenge) << " m\n"
        << "max. Geschwindigkeit: " << Zahlformat::text(spur.hoechstgeschwindigkeit) << " km/h\n"
        << "p fuer links:         " << Zahlformat::text(spur.wahrscheinlichkeit[0]) << '\n'
        << "p fuer gerade:        " << Zahlformat::text(spur.wahrscheinlichkeit[1]) << '\n'
        << "p fuer rechts:        " << Zahlformat::text(spur.wahrscheinlichkeit[2]) << '\n'
        << "Anzahl Fahrzeuge:     " << Zahlformat::text(spur.anzahl()) << '\n';
    return aus;
}
