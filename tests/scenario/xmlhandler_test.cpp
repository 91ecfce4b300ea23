/*
 * Drives XmlHandler directly through startElement with hand-built attribute lists, and checks the
 * reader's caps through Verkehrsraum. The handler writes into a lane array and an id-to-index
 * table owned by the test, and appends generators to the lists of a reset Verkehrsraum. A rejected
 * element surfaces as the message that meldungVon captures from the fixture, and "(kein Fehler)"
 * means nothing was thrown. Lanes the handler builds are deleted by the test, because the handler
 * does not free them.
 */
#include "scenario/xmlhandler.h"

#include "model/generator.h"
#include "model/liste.h"
#include "model/spur.h"
#include "model/typen.h"
#include "scenario/verkehrsraum.h"
#include "szenarioordner.h"

#include <QXmlAttributes>

#include <string>
#include <utility>
#include <vector>

namespace {

// Suffix that ends most reader messages; each expected text appends it.
const std::string bitte = " Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei.";

// Each pair becomes one attribute whose qualified and local name are both the given name, with an
// empty namespace URI. The order of the list is kept, and that order matters because the handler
// reads attributes in document order.
QXmlAttributes attribute(std::initializer_list<std::pair<const char*, const char*>> liste)
{
    QXmlAttributes atts;
    for (const auto& [name, wert] : liste)
        atts.append(name, QString(), name, wert);
    return atts;
}

// Fixture base that supplies meldungVon and schreibe.
class Handler : public SzenarioOrdner {};

}  // namespace

// The handler itself throws out of startElement and never writes past the
// lane array (two places here) or the id table (ids 0 to 3 here).
TEST_F(Handler, WirftUndBleibtInFeldUndTabelle)
{
    // Three places, but the handler is told there are two. If spuren[2] stays null, the handler
    // did not write past its bound.
    Spur* spuren[3] = {};
    // -1 marks an id that has no lane.
    int spurIndex[4] = {-1, -1, -1, -1};
    Verkehrsraum raum;  // owns the lists
    raum.zuruecksetzen();
    // 2 is the number of lane places and 3 the highest id, so the table index runs from 0 to 3.
    XmlHandler handler(spuren, spurIndex, raum.generatoren, raum.kreuzungen, raum.fahrzeuge, 2, 3);

    // The first lane accepted takes place 0, whatever its id.
    EXPECT_TRUE(handler.startElement("", "spur", "spur", attribute({{"id", "3"}, {"laenge", "10"}})));
    EXPECT_EQ(spurIndex[3], 0);
    // An id above the announced highest id is taken to mean that the file changed since the ids
    // were counted.
    EXPECT_EQ(meldungVon([&] {
                  handler.startElement("", "spur", "spur", attribute({{"id", "4"}, {"laenge", "10"}}));
              }),
              "Die XML-Datei wurde w\xE4hrend des Einlesens ver\xE4ndert." + bitte);
    // A negative id is refused before it is used as a table index.
    EXPECT_EQ(meldungVon([&] {
                  handler.startElement("", "spur", "spur", attribute({{"id", "-1"}}));
              }),
              "Die SpurenID #-1 ist negativ." + bitte);
    EXPECT_TRUE(handler.startElement("", "spur", "spur", attribute({{"id", "2"}})));
    // Both places are now used, so a third lane is refused with the unclosed-lane message.
    EXPECT_EQ(meldungVon([&] {
                  handler.startElement("", "spur", "spur", attribute({{"id", "1"}}));
              }),
              "Eine Spur ist in der XML-Datei nicht abgeschlossen." + bitte);
    // The refused ids 4, -1 and 1 leave no entry, and only ids 2 and 3 map to places.
    EXPECT_EQ(handler.anzahlSpuren, 2);
    EXPECT_EQ(spuren[2], nullptr);
    EXPECT_EQ((std::vector<int>(spurIndex, spurIndex + 4)), (std::vector<int>{-1, -1, 1, 0}));
    // Unknown elements are accepted and change nothing.
    EXPECT_TRUE(handler.startElement("", "strasse", "strasse", attribute({{"id", "0"}})));
    // The handler does not own the lanes it built.
    delete spuren[0];
    delete spuren[1];
}

// The cap counts what the generator's book holds. A book filled to one below
// it stands for the entries read before: ten thousand entries read one by one
// copy the growing book each time.
TEST_F(Handler, FahrtenbuchHoechstensZehntausendEintraege)
{
    // One lane place, and ids up to 1.
    Spur* spuren[1] = {};
    int spurIndex[2] = {-1, -1};
    Verkehrsraum raum;  // owns the lists
    raum.zuruecksetzen();
    XmlHandler handler(spuren, spurIndex, raum.generatoren, raum.kreuzungen, raum.fahrzeuge, 1, 1);
    ASSERT_TRUE(handler.startElement("", "spur", "spur", attribute({{"id", "1"}, {"laenge", "10"}})));
    ASSERT_TRUE(handler.startElement("", "generator", "generator",
                                     attribute({{"id", "1"}, {"spurID", "1"}, {"fahrzeugAnzahl", "1"},
                                                {"erstellzeit", "1"}})));
    // The list starts at the sentinel kopf, so the first generator is the node after it.
    auto* generator = static_cast<Generator*>(raum.generatoren->kopf->naechster->daten);
    constexpr int grenze = XmlHandler::maxFahrtenbucheintraege;
    delete[] generator->fahrtenbuch;
    // A zero-filled book one short of the cap. Zeros stand for entries already read, which avoids
    // 9999 element calls that would each copy the growing book.
    generator->fahrtenbuch = new int[grenze - 1]();
    generator->fahrtenbuchLaenge = grenze - 1;
    const auto eintrag = [&](const char* richtung) {
        return meldungVon([&] {
            handler.startElement("", "fahrtenbucheintrag", "fahrtenbucheintrag",
                                 attribute({{"richtung", richtung}}));
        });
    };

    // This entry brings the book exactly to the cap and is stored at the last index.
    EXPECT_EQ(eintrag("LINKS"), "(kein Fehler)");
    ASSERT_EQ(generator->fahrtenbuchLaenge, grenze);
    EXPECT_EQ(generator->fahrtenbuch[grenze - 1], LINKS);
    // One entry past the cap is refused, and the length is left unchanged.
    EXPECT_EQ(eintrag("MITTE"), "Das Fahrtenbuch eines Generators hat mehr als 10000 Eintr\xE4ge." + bitte);
    EXPECT_EQ(generator->fahrtenbuchLaenge, grenze);
    // Only the lane is deleted here; the generator belongs to raum's list.
    delete spuren[0];
}

// 100000 lanes is exactly the cap, so the first file loads and the second, with one lane more,
// fails.
TEST_F(Handler, HoechstensHunderttausendSpuren)
{
    std::string text = "<s>";
    for (int i = 0; i < 100000; ++i)
        text += "<spur/>";
    schreibe("genau.xml", text + "</s>");
    schreibe("zuviel.xml", text + "<spur/></s>");
    Verkehrsraum raum;
    EXPECT_EQ(meldungVon([&] { raum.laden("genau.xml"); }), "(kein Fehler)");
    EXPECT_EQ(raum.anzahlSpuren, 100000);
    EXPECT_EQ(meldungVon([&] { raum.laden("zuviel.xml"); }),
              "Die XML-Datei enth\xE4lt mehr als 100000 Spuren." + bitte);
    // Refused before the lane array is allocated.
    raum.zuruecksetzen();
    raum.dateiname = "zuviel.xml";
    EXPECT_NE(meldungVon([&] { raum.einlesen(); }), "(kein Fehler)");
    EXPECT_EQ(raum.spuren, nullptr);
}
