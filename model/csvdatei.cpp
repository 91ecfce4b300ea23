#include "model/csvdatei.h"

#include "model/fehler.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

Csvdatei::Csvdatei(const std::string& datei, const char* fehlermeldung)
    : pfad(datei), fehlermeldung(fehlermeldung)
{
    std::error_code fehler;
    const fs::file_status vorher = fs::status(pfad, fehler);
    neu = vorher.type() == fs::file_type::not_found;
    regulaer = fs::is_regular_file(vorher);
    if (regulaer)
        laengeVorher = fs::file_size(pfad, fehler);
    aus.open(pfad, std::ios::app);
    if (!aus) {
        Fehler* fehler = new Fehler(fehlermeldung);
        fehler->ergaenzen(pfad);
        throw fehler;
    }
}

Csvdatei::~Csvdatei() = default;

void Csvdatei::zeile(std::initializer_list<std::string> felder)
{
    // One write per row: a stream insertion per piece costs more than the row.
    text.clear();
    const char* trenner = "";
    for (const std::string& feld : felder) {
        text += trenner;
        text += '"';
        text += feld;
        text += '"';
        trenner = ";";
    }
    text += '\n';
    aus.write(text.data(), static_cast<std::streamsize>(text.size()));
    pruefen();
}

void Csvdatei::leeren()
{
    aus.flush();
    pruefen();
}

void Csvdatei::schliessen()
{
    aus.close();
    pruefen();
}

void Csvdatei::pruefen()
{
    if (!aus)
        scheitern();
}

void Csvdatei::scheitern()
{
    // Given back before the error is created: on a full disk the space it
    // frees may take the error.log entry.
    zuruecknehmen();
    Fehler* fehler = new Fehler(fehlermeldung);
    fehler->ergaenzen(pfad);
    throw fehler;
}

void Csvdatei::zuruecknehmen()
{
    if (zurueckgenommen)
        return;
    zurueckgenommen = true;
    // What the buffer still holds may go out here; it is cut away below.
    if (aus.is_open())
        aus.close();
    // Nothing more can be done where this fails too: the error goes out anyway.
    std::error_code fehler;
    if (neu) {
        // A link that pointed nowhere before the open keeps its target, emptied.
        fs::resize_file(pfad, 0, fehler);
        if (fs::is_regular_file(fs::symlink_status(pfad, fehler)))
            fs::remove(pfad, fehler);
    } else if (regulaer) {
        const std::uintmax_t laenge = fs::file_size(pfad, fehler);
        if (!fehler && laenge > laengeVorher)
            fs::resize_file(pfad, laengeVorher, fehler);
    }
}
