/*
 * Builds error objects that log themselves as they are created: each constructor fills eintrag,
 * the path-free text, and then calls protokollieren, which appends the operator<< rendering to
 * error.log. operator<< frames eintrag with a header, the local time and a separator line, while
 * gibMeldung rebuilds the message with its paths and blank lines through inFolge.
 */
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

Fehler::Fehler(const std::string& meldung) : eintrag(meldung), abschnitte{{meldung, std::nullopt}}
{
    protokollieren();
}

Fehler::Fehler(const std::vector<Abschnitt>& meldungenMitPfad) : abschnitte(meldungenMitPfad)
{
    for (const Abschnitt& teil : abschnitte)
        eintrag += teil.text;
    protokollieren();
}

std::string Fehler::gibMeldung() const
{
    std::string meldung;
    const auto anhaengen = [&meldung](const std::string& teil) { meldung += teil; };
    inFolge(anhaengen, anhaengen);
    return meldung;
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
    // Only the open must not wait; the entry itself is then written in blocking mode.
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
