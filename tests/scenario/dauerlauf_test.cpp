#include "scenario/verkehrsraum.h"

#include "model/fahrzeug.h"
#include "model/knoten.h"
#include "model/liste.h"
#include "speicher.h"
#include "szenarioordner.h"

namespace {

class Dauerlauf : public SzenarioOrdner {};

}  // namespace

// The city example for 100,000 ticks (almost three hours of simulated time):
// no error, and the heap grows by no more than the vehicles made meanwhile.
TEST_F(Dauerlauf, StadtHunderttausendTakte)
{
    Verkehrsraum raum;
    raum.laden(QUELLVERZEICHNIS "/beispiele/stadt.xml");
    std::string fehler;
    const auto takte = [&](int n) {
        try {
            for (int i = 0; i < n; ++i)
                raum.antakten();
        } catch (Fehler* f) {
            fehler = f->gibMeldung();
            delete f;
        }
    };
    takte(10000);
    ASSERT_EQ(fehler, "");
    const std::size_t vorher = belegt();
    const int fahrzeugeVorher = raum.fahrzeuge->anzahl;

    takte(90000);
    ASSERT_EQ(fehler, "");
    const std::size_t neueFahrzeuge = raum.fahrzeuge->anzahl - fahrzeugeVorher;
    const std::size_t erlaubt =
        neueFahrzeuge * (sizeof(Fahrzeug) + sizeof(Knoten) + 64) + 64 * 1024;
    EXPECT_LE(belegt(), vorher + erlaubt)
        << neueFahrzeuge << " vehicles made after the first 10,000 ticks";
    EXPECT_GT(raum.fahrzeuge->anzahl, 0);
}
