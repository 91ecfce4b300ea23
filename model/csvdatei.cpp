#include "model/csvdatei.h"

#include "model/fehler.h"

Csvdatei::Csvdatei(const std::string& datei, const char* oeffnungsfehler)
    : aus(datei, std::ios::app)
{
    if (!aus) {
        Fehler* fehler = new Fehler(oeffnungsfehler);
        fehler->ergaenzen(datei);
        throw fehler;
    }
}

void Csvdatei::zeile(std::initializer_list<std::string> felder)
{
    const char* trenner = "";
    for (const std::string& feld : felder) {
        aus << trenner << '"' << feld << '"';
        trenner = ";";
    }
    aus << '\n';
}
