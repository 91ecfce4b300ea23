#pragma once

#include "model/liste.h"
#include "scenario/verkehrsraum.h"

#include <iomanip>
#include <limits>
#include <sstream>
#include <string>

// What a load may change in a controller, as text to compare before and after
// a load: which model it holds (the lists and the lane array a view borrows)
// and how much is in it, its file name and scenario name, its tick length and
// its elapsed time. A failed load leaves all of it as it was:
//
//     const std::string vorher = szenariostand(raum);
//     ... a load that fails ...
//     EXPECT_EQ(szenariostand(raum), vorher);
inline std::string szenariostand(const Verkehrsraum& raum)
{
    auto liste = [](const Liste* l) {
        std::ostringstream aus;
        aus << static_cast<const void*>(l);
        if (l)
            aus << " mit " << l->anzahl;
        return aus.str();
    };
    std::ostringstream aus;
    aus << std::setprecision(std::numeric_limits<double>::max_digits10)
        << "fahrzeuge " << liste(raum.fahrzeuge) << '\n'
        << "generatoren " << liste(raum.generatoren) << '\n'
        << "kreuzungen " << liste(raum.kreuzungen) << '\n'
        << "spuren " << static_cast<const void*>(raum.spuren) << " mit " << raum.anzahlSpuren
        << '\n'
        << "dateiname " << raum.dateiname << '\n'
        << "name " << raum.name << '\n'
        << "taktzeit " << raum.taktzeit << '\n'
        << "dauer " << raum.dauer << '\n';
    return aus.str();
}
