/*
 * Empties the CSV file first, then starts the object's export.
 */
#include "model/simulationsobjekt.h"

#include "model/csvdatei.h"

void Simulationsobjekt::schreibeZeilen(Csvdatei& datei)
{
    datei.leeren();
    exportieren(datei.pfad);
}
