#include "model/kreuzung.h"

#include "model/csvdatei.h"
#include "model/fehler.h"
#include "model/meldungen.h"
#include "model/spur.h"
#include "model/typen.h"
#include "model/zahlformat.h"

#include <iostream>

namespace {

constexpr int anzahlSeiten = 4;
constexpr int anzahlAbbiegerichtungen = 3;
constexpr int anzahlSlots = anzahlSeiten * anzahlAbbiegerichtungen;
constexpr int anzahlPhasen = 8;
constexpr int anzahlTypen = 4;
constexpr int anzahlAlgorithmen = 4;
constexpr double startwertPhasenzeit = 9999.0;  // s; makes every algorithm switch in its first tick
constexpr int startwertPhasendurchfahrten = 9999;
constexpr double gelbzeit = 3.0;                // s of every yellow phase, and algorithm 4's minimum green
constexpr double standardGruenzeit = 30.0;      // s
constexpr int fahrzeuglimitAlgorithmus2 = 5;
constexpr int labelbreite = 22;                 // dump labels are padded to this width

// Light of each slot (slot order OSTEN, SUEDEN, WESTEN, NORDEN, each LINKS,
// MITTE, RECHTS) in phases 1..8. Odd phases are the green of a group, the
// even phase after it that group's yellow.
constexpr int phasentabelle[anzahlSlots][anzahlPhasen] = {
    {ROT, ROT, GRUEN, GELB, ROT, ROT, ROT, ROT},        // OSTEN LINKS
    {ROT, ROT, ROT, ROT, GRUEN, GELB, ROT, ROT},        // OSTEN MITTE
    {ROT, ROT, ROT, ROT, GRUEN, GELB, GRUEN, GELB},     // OSTEN RECHTS
    {ROT, ROT, ROT, ROT, ROT, ROT, GRUEN, GELB},        // SUEDEN LINKS
    {GRUEN, GELB, ROT, ROT, ROT, ROT, ROT, ROT},        // SUEDEN MITTE
    {GRUEN, GELB, GRUEN, GELB, ROT, ROT, ROT, ROT},     // SUEDEN RECHTS
    {ROT, ROT, GRUEN, GELB, ROT, ROT, ROT, ROT},        // WESTEN LINKS
    {ROT, ROT, ROT, ROT, GRUEN, GELB, ROT, ROT},        // WESTEN MITTE
    {ROT, ROT, ROT, ROT, GRUEN, GELB, GRUEN, GELB},     // WESTEN RECHTS
    {ROT, ROT, ROT, ROT, ROT, ROT, GRUEN, GELB},        // NORDEN LINKS
    {GRUEN, GELB, ROT, ROT, ROT, ROT, ROT, ROT},        // NORDEN MITTE
    {GRUEN, GELB, GRUEN, GELB, ROT, ROT, ROT, ROT},     // NORDEN RECHTS
};

// Lights are written and counters read NORDEN, SUEDEN, OSTEN, WESTEN: a lane
// in two slots shows the light of the later slot and counts for the earlier.
constexpr int bearbeitungsfolge[anzahlSlots] = {9, 10, 11, 3, 4, 5, 0, 1, 2, 6, 7, 8};

// Algorithm 4's groups are named after their green phase; the right turns are
// shared by the two groups of each pair.
constexpr int anzahlGruppen = 4;
constexpr int gruppenphase[anzahlGruppen] = {1, 3, 5, 7};
// Ties go to the earlier group in this order.
constexpr int gruppenrang[anzahlGruppen] = {1, 0, 2, 3};  // groups 3, 1, 5, 7

bool slotGruen(int slot, int phase)
{
    return phasentabelle[slot][phase - 1] == GRUEN;
}

// The side is checked first, so a call wrong in both reports the side.
void pruefeSlot(int seite, int abbiegen)
{
    if (seite < 1 || seite > anzahlSeiten)
        throw new Fehler(Meldung::kreuzungHimmelsrichtung);
    if (abbiegen < 1 || abbiegen > anzahlAbbiegerichtungen)
        throw new Fehler(Meldung::kreuzungAbbiegerichtung);
}

}  // namespace

Kreuzung::Kreuzung(int kennung)
{
    initialisieren();
    this->kennung = kennung;
}

void Kreuzung::initialisieren()
{
    kennung = 0;
    fertig = false;
    ruhend = false;
    for (auto& seite : spuren)
        for (Spur*& spur : seite)
            spur = nullptr;
    ampelalgorithmus = 1;
    phasenzeit = startwertPhasenzeit;
    phasendurchfahrten = startwertPhasendurchfahrten;
    phase = 1;
    gruenzeit = standardGruenzeit;
    for (auto& zeile : statistik)
        for (int& wert : zeile)
            wert = 0;
    for (int i = 0; i < anzahlPhasen; ++i) {
        phasenfolge[i] = 0;
        phasenlimit[i] = 0;
    }
    phasenfolge[0] = 1;
}

void Kreuzung::setzeSpur(Spur* spur, int seite, int abbiegen)
{
    pruefeSlot(seite, abbiegen);
    spuren[seite - 1][abbiegen - 1] = spur;
}

Spur* Kreuzung::gibSpur(int seite, int abbiegen) const
{
    pruefeSlot(seite, abbiegen);
    return spuren[seite - 1][abbiegen - 1];
}

void Kreuzung::setzeAmpelalgorithmus(int algorithmus)
{
    if (algorithmus < 1 || algorithmus > anzahlAlgorithmen)
        throw new Fehler(Meldung::ampelalgorithmusUndefiniert);
    ampelalgorithmus = algorithmus;
    if (algorithmus == 2)
        phasenlimit[0] = fahrzeuglimitAlgorithmus2;
}

void Kreuzung::antakten(double dt)
{
    switch (ampelalgorithmus) {
    case 1:
        schalteNachFestzeit(dt);
        break;
    case 2:
        schalteNachFahrzeugzahl(dt);
        break;
    case 3:
        schalteAlleGleich(dt);
        break;
    case 4:
        schalteVerkehrsabhaengig(dt);
        break;
    }
}

void Kreuzung::beenden()
{
    ruhend = true;  // nothing to do now or in any later tick
}

Spur* Kreuzung::slot(int k) const
{
    return spuren[k / anzahlAbbiegerichtungen][k % anzahlAbbiegerichtungen];
}

void Kreuzung::setzePhase(int p)
{
    for (int k : bearbeitungsfolge)
        if (Spur* spur = slot(k))
            spur->endzustand = phasentabelle[k][p - 1];
}

void Kreuzung::setzeAlle(int zustand)
{
    for (int k : bearbeitungsfolge)
        if (Spur* spur = slot(k))
            spur->endzustand = zustand;
}

void Kreuzung::statistikdurchlauf(bool phasenZaehlen)
{
    // Runs for every intersection in every tick: unrolled, each slot's lane is
    // read straight from its place in spuren.
#pragma GCC unroll 12
    for (int k : bearbeitungsfolge) {
        Spur* spur = slot(k);
        if (!spur)
            continue;
        // Most lanes saw no departure this tick: fetching zeros and adding
        // them would change nothing.
        const int* d = spur->durchfahrten;
        if ((d[0] | d[1] | d[2] | d[3]) == 0)
            continue;
        for (int typ = 1; typ <= anzahlTypen; ++typ) {
            const int n = spur->holeDurchfahrten(typ);
            statistik[k][typ - 1] += n;
            if (phasenZaehlen)
                phasendurchfahrten += n;
        }
    }
}

void Kreuzung::schalteNachFestzeit(double dt)
{
    phasenzeit += dt;
    const double limit = phase % 2 == 1 ? gruenzeit : gelbzeit;
    if (phasenzeit >= limit) {
        phase = phase % anzahlPhasen + 1;
        phasenzeit = 0.0;
        setzePhase(phase);
    }
    statistikdurchlauf(false);
}

void Kreuzung::schalteNachFahrzeugzahl(double dt)
{
    phasenzeit += dt;
    const bool endet = phase % 2 == 1
        ? phasenzeit >= gruenzeit || phasendurchfahrten >= phasenlimit[0]
        : phasenzeit >= gelbzeit;
    if (endet) {
        phasendurchfahrten = 0;
        phasenzeit = 0.0;
        phase = phase % anzahlPhasen + 1;
        setzePhase(phase);
    }
    statistikdurchlauf(true);
}

void Kreuzung::schalteAlleGleich(double dt)
{
    phasenzeit += dt;
    const double limit = phase == 1 ? gruenzeit : 2.0 * gruenzeit;
    if (phasenzeit >= limit) {
        phasenzeit = 0.0;
        phase = phase == 1 ? 2 : 1;
        setzeAlle(phase == 1 ? ROT : GRUEN);
    }
    // Without this pass the block of an algorithm-3 intersection would only
    // ever show zeros and its lanes' counters would never be read.
    statistikdurchlauf(false);
}

void Kreuzung::schalteVerkehrsabhaengig(double dt)
{
    phasenzeit += dt;
    int k = phase;
    const int p = phasenfolge[k - 1];
    const int limit = phasenlimit[k - 1];
    const bool endet = p % 2 == 1 ? phasendurchfahrten >= limit && phasenzeit > gelbzeit
                                  : phasenzeit >= gelbzeit;
    if (endet) {
        phasenzeit = 0.0;
        phasendurchfahrten = 0;
        if (limit != 0)
            ++k;
        phase = k;
        // A limit of 0 marks the end of the groups that had vehicles.
        if (k > anzahlPhasen || phasenlimit[k - 1] == 0)
            berechnePhasenfolge();
        setzePhase(phasenfolge[phase - 1]);
    }
    statistikdurchlauf(true);
}

int Kreuzung::warteschlange(int gruen, int auchGruen) const
{
    int summe = 0;
    for (int k = 0; k < anzahlSlots; ++k) {
        const Spur* spur = slot(k);
        if (spur && slotGruen(k, gruen) && (auchGruen == 0 || slotGruen(k, auchGruen)))
            summe += spur->anzahl();
    }
    return summe;
}

void Kreuzung::berechnePhasenfolge()
{
    int summe[anzahlGruppen];
    for (int g = 0; g < anzahlGruppen; ++g)
        summe[g] = warteschlange(gruppenphase[g], 0);

    // The right turns green in both groups of a pair stay counted only in the
    // larger group, in the second one of the pair when both are equal.
    for (int erste = 0; erste < anzahlGruppen; erste += 2) {
        const int zweite = erste + 1;
        const int geteilt = warteschlange(gruppenphase[erste], gruppenphase[zweite]);
        if (summe[erste] > summe[zweite])
            summe[zweite] -= geteilt;
        else
            summe[erste] -= geteilt;
    }

    for (int r = 0; r < anzahlGruppen; ++r) {
        int gewaehlt = gruppenrang[0];
        for (int i = 1; i < anzahlGruppen; ++i)
            if (summe[gruppenrang[i]] > summe[gewaehlt])
                gewaehlt = gruppenrang[i];
        const int gruen = gruppenphase[gewaehlt];
        phasenfolge[2 * r] = gruen;
        phasenfolge[2 * r + 1] = gruen + 1;
        phasenlimit[2 * r] = summe[gewaehlt];
        phasenlimit[2 * r + 1] = summe[gewaehlt];
        summe[gewaehlt] = 0;
    }
    phase = 1;
}

void Kreuzung::exportieren(Csvdatei& csv)
{
    using Z = Zahlformat;

    csv.zeile({"", "", "", "", "", "", ""});
    csv.zeile({"Kreuzungs-Id:", Z::text(kennung), "", "", "", ""});
    csv.zeile({"Algorithmus-Id:", Z::text(ampelalgorithmus), "", "", "", ""});
    csv.zeile({"Spur-Id", "BIKE", "PKW", "LKW", "BUS", "INSGESAMT"});
    for (int k = 0; k < anzahlSlots; ++k) {
        const Spur* spur = slot(k);
        if (!spur)
            continue;
        const int* n = statistik[k];
        csv.zeile({Z::text(spur->kennung), Z::text(n[0]), Z::text(n[1]), Z::text(n[2]),
               Z::text(n[3]), Z::text(n[0] + n[1] + n[2] + n[3])});
    }
}

void Kreuzung::ausgeben()
{
    std::cout << *this;
}

std::ostream& operator<<(std::ostream& aus, const Kreuzung& kreuzung)
{
    std::string label = "ID:";
    label.resize(labelbreite, ' ');
    aus << "----------Kreuzung----------\n" << label << Zahlformat::text(kreuzung.id) << '\n';
    return aus;
}
