/*
 * Releases one scenario: the objects of each list and then the list, and each lane before the
 * first null entry and then the lane array. A null list or a null array is skipped.
 */
#include "scenario/modell.h"

#include "model/liste.h"
#include "model/simulationsobjekt.h"
#include "model/spur.h"

Modell::Modell(Liste* fahrzeuge, Liste* generatoren, Liste* kreuzungen, Spur** spuren)
    : fahrzeuge(fahrzeuge), generatoren(generatoren), kreuzungen(kreuzungen), spuren(spuren)
{
}

Modell::~Modell()
{
    freigeben(fahrzeuge);
    freigeben(generatoren);
    freigeben(kreuzungen);
    if (spuren) {
        for (Spur** s = spuren; *s; ++s)
            delete *s;
        delete[] spuren;
    }
}

void Modell::freigeben(Liste* liste)
{
    if (!liste)
        return;
    // The walk starts after kopf and ends when it comes back to it, so kopf's own data is never
    // deleted.
    for (Knoten* k = liste->kopf->naechster; k != liste->kopf; k = k->naechster)
        delete k->daten;
    delete liste;
}
