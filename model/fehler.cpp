#include "model/fehler.h"

#include "model/anhaengen.h"
#include "model/oeffneohnewarten.h"
#include "model/uhr.h"

#include <sstream>

#include <unistd.h>

namespace {
constexpr const char* logdatei = "error.log";
constexpr const char* kopfzeile =
    "=======================FEHLER===================================================";
const std::string trennzeile(80, '-');
}

Fehler::Fehler(const std::string& meldung) : eintrag(meldung), abschnitte{{meldung, ""}}
{
    protokollieren();
}

Fehler::Fehler(const std::vector<Abschnitt>& meldungenMitPfad) : abschnitte(1)
{
    for (std::size_t i = 0; i < meldungenMitPfad.size(); ++i) {
        const Abschnitt& teil = meldungenMitPfad[i];
        if (i == 0)
            abschnitte[0].text = teil.text;
        else
            ergaenzen(teil.text);
        ergaenzePfad(teil.pfad);
        eintrag += teil.text;
    }
    protokollieren();
}

std::string Fehler::gibMeldung() const
{
    std::string meldung;
    for (const Abschnitt& teil : abschnitte)
        meldung += teil.text + teil.pfad;
    return meldung;
}

void Fehler::ergaenzen(const std::string& zusatz)
{
    if (abschnitte.back().pfad.empty())
        abschnitte.back().text += "\n\n" + zusatz;
    else
        abschnitte.push_back({"\n\n" + zusatz, ""});
}

void Fehler::ergaenzePfad(const std::string& datei)
{
    ergaenzen("");
    abschnitte.back().pfad = datei;
}

void Fehler::protokollieren() const
{
    // Opened without waiting: a FIFO in its place would hold the program at
    // its first error until something read it.
    struct stat st;
    const int fd = oeffneOhneWarten(logdatei, anhaengenFlags | O_CREAT,
                                    Dateiart::RegulaerOderZeichengeraet, st);
    if (fd < 0)
        return;
    blockierendMachen(fd);
    std::ostringstream eintrag;
    eintrag << *this;
    const std::string text = eintrag.str();
    schreibeAlles(fd, text.data(), text.size());
    ::close(fd);
}

std::ostream& operator<<(std::ostream& aus, const Fehler& fehler)
{
    const std::tm zeit = Uhr::lokal();
    // The odd layout "YYYY-M -D  H:M" is what existing logs hold.
    aus << '\n'
        << kopfzeile << '\n'
        << zeit.tm_year + 1900 << '-' << zeit.tm_mon + 1 << " -" << zeit.tm_mday << "  "
        << zeit.tm_hour << ':' << zeit.tm_min << '\n'
        << trennzeile << '\n'
        << fehler.eintrag << '\n';
    return aus;
}
