#include "model/liste.h"

#include "model/simulationsobjekt.h"

void Knoten::antakten(double dt)
{
    if (daten->fertig)
        daten->beenden();
    else
        daten->antakten(dt);
}

void Knoten::exportieren(Csvdatei& datei)
{
    daten->exportieren(datei);
}

Liste::Liste() : kopf(new Knoten), aktuell(kopf), letzterAktiver(kopf)
{
    kopf->naechster = kopf;
    kopf->vorheriger = kopf;
}

Liste::~Liste()
{
    Knoten* k = kopf->naechster;
    while (k != kopf) {
        Knoten* naechster = k->naechster;
        delete k;
        k = naechster;
    }
    delete kopf;
}

void Liste::anhaengen(Simulationsobjekt* objekt)
{
    ++anzahl;
    objekt->id = anzahl;
    Knoten* knoten = new Knoten;
    knoten->daten = objekt;
    knoten->naechster = kopf;
    knoten->vorheriger = kopf->vorheriger;
    kopf->vorheriger->naechster = knoten;
    kopf->vorheriger = knoten;
    letzterAktiver->naechsterAktiver = knoten;
    letzterAktiver = knoten;
}

void Liste::antakten(double dt)
{
    // The next node is read only after the object's step, so appended objects
    // are reached; a step that throws leaves the chain as it was.
    Knoten* vor = kopf;
    for (Knoten* k = kopf->naechsterAktiver; k;) {
        // The objects lie apart on the heap and a step waits for each of its
        // loads; the next object and the node after it arrive meanwhile.
        if (Knoten* n = k->naechsterAktiver) {
            const char* o = reinterpret_cast<const char*>(n->daten);
            __builtin_prefetch(o);
            __builtin_prefetch(o + 64);
            __builtin_prefetch(n->naechsterAktiver);
        }
        k->antakten(dt);
        Knoten* naechster = k->naechsterAktiver;
        if (k->daten->fertig && k->daten->ruhend) {
            vor->naechsterAktiver = naechster;
            k->naechsterAktiver = nullptr;
            if (letzterAktiver == k)
                letzterAktiver = vor;
        } else {
            vor = k;
        }
        k = naechster;
    }
}

void Liste::exportieren(Csvdatei& datei)
{
    for (Knoten* k = kopf->naechster; k != kopf; k = k->naechster)
        k->exportieren(datei);
}
