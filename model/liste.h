#pragma once

#include "model/knoten.h"

class Csvdatei;
class Simulationsobjekt;

// Circular doubly linked list with a sentinel. It only grows: nodes and objects
// stay for the life of the list. The list frees its nodes when it goes, never
// its objects: those belong to whoever owns the scenario (see Modell).
//
// Cursor protocol (used by the 3D view only): aktuell = kopf; while
// aktuell->naechster->daten, step aktuell forward and use its object.
class Liste {
public:
    Liste();
    ~Liste();
    Liste(const Liste&) = delete;
    Liste& operator=(const Liste&) = delete;

    // Numbers the object (id = new anzahl) and links it in at the end.
    void anhaengen(Simulationsobjekt* objekt);
    // beenden() on finished objects, antakten(dt) on the others, in order;
    // an object appended during the walk is reached by it. Fehler* passes on.
    void antakten(double dt);
    // exportieren of every object, finished or not, in order. Fehler* passes on.
    void exportieren(Csvdatei& datei);

    Knoten* kopf;     // sentinel
    Knoten* aktuell;  // the readers' cursor; the list never touches it
    int anzahl = 0;

private:
    // antakten follows a second chain through the nodes, from kopf along
    // naechsterAktiver, in the order of appending. The ring keeps every object,
    // but one that is finished and has come to rest (ruhend) would only get an
    // empty beenden() in every later tick, so it leaves this chain: a long
    // run's finished vehicles then cost nothing per tick.
    Knoten* letzterAktiver;  // end of that chain, kopf while it is empty
};
