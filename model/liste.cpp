#include "model/liste.h"

#include "model/simulationsobjekt.h"

void Knoten::antakten(double dt)
{
    if (daten->fertig)
        daten->beenden();
    else
        daten->antakten(dt);
}

void Knoten::exportieren(const std::string& datei)
{
    daten->exportieren(datei);
}

Liste::Liste() : kopf(new Knoten), aktuell(kopf)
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
}

void Liste::antakten(double dt)
{
    // naechster is read only after the object's step, so appended objects are reached.
    for (Knoten* k = kopf->naechster; k != kopf; k = k->naechster)
        k->antakten(dt);
}

void Liste::exportieren(const std::string& datei)
{
    for (Knoten* k = kopf->naechster; k != kopf; k = k->naechster)
        k->exportieren(datei);
}
