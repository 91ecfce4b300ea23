/*
 * Tests XmlLader and Verkehrsraum::einlesen on whole files. The loader first counts lanes and the
 * highest lane id, then builds a lane array with one null entry past the last lane and an
 * id-to-index table. It reads the elements in document order and links successors only after all
 * lanes are read. The tests pin down how attributes are parsed and defaulted, which link decides a
 * lane's turn mark, and which generators and crossings are kept. They also cover what stays in
 * raum after each kind of failure, with line and column for files that are not well formed.
 * beschreibe turns a whole model into text, so two loads can be compared without comparing
 * pointers.
 */
#include "scenario/xmllader.h"

#include "model/generator.h"
#include "model/kreuzung.h"
#include "model/liste.h"
#include "model/spur.h"
#include "model/typen.h"
#include "scenario/verkehrsraum.h"
#include "szenarioordner.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

// The same suffix as in the other scenario tests.
const std::string bitte = " Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei.";

// The fixture keeps one Verkehrsraum per test, so later checks can inspect whatever a failed read
// left in it.
class XmlLaden : public SzenarioOrdner {
protected:
    // Reads text as "szenario.xml"; returns the message of a failed read, "" otherwise.
    std::string lade(const std::string& text)
    {
        schreibe("szenario.xml", text);
        return ladeDatei("szenario.xml");
    }
    // Through einlesen, not laden: what a failing file built stays in raum.
    std::string ladeDatei(const std::string& datei)
    {
        // Resetting first gives einlesen fresh lists and a fresh lane array for each file.
        try {
            raum.zuruecksetzen();
            raum.dateiname = datei;
            raum.einlesen();
        } catch (Fehler* fehler) {
            const std::string meldung = fehler->gibMeldung();
            delete fehler;
            return meldung;
        }
        return "";
    }
    // Indexes raum.spuren in the order the reader filled it, not by lane id.
    Spur* spur(int index) const { return raum.spuren[index]; }
    // nummer is 1-based: 1 is the first node after the sentinel kopf.
    template <typename T>
    static T* objekt(Liste* liste, int nummer)
    {
        Knoten* k = liste->kopf->naechster;
        for (int i = 1; i < nummer; ++i)
            k = k->naechster;
        return static_cast<T*>(k->daten);
    }

    Verkehrsraum raum;
};

// Everything the reader sets, as text, with lanes named by their index.
std::string beschreibe(const Verkehrsraum& raum)
{
    std::ostringstream aus;
    auto index = [&](const Spur* s) {
        for (int i = 0; i < raum.anzahlSpuren; ++i) {
            if (raum.spuren[i] == s)
                return i;
        }
        return -1;
    };
    aus << raum.anzahlSpuren << " Spuren\n";
    for (int i = 0; i < raum.anzahlSpuren; ++i) {
        const Spur* s = raum.spuren[i];
        aus << s->kennung << ' ' << s->laenge << ' ' << s->hoechstgeschwindigkeit << ' '
            << s->position << ' ' << s->ausrichtung << ' ' << s->richtung << ' ' << s->endzustand
            << ' ' << s->abbiegerichtung;
        // Three turn slots per lane, each printed as id, probability and the index of its target
        // lane.
        for (int r = 0; r < 3; ++r)
            aus << " [" << s->nachfolgerId[r] << ' ' << s->wahrscheinlichkeit[r] << ' '
                << index(s->nachfolger[r]) << ']';
        aus << '\n';
    }
    // The list is circular, and the walk ends when it comes back to the sentinel.
    for (Knoten* k = raum.generatoren->kopf->naechster; k != raum.generatoren->kopf;
         k = k->naechster) {
        const auto* g = static_cast<const Generator*>(k->daten);
        aus << "G" << g->id << ' ' << g->kennung << ' ' << index(g->startspur) << ' ' << g->anzahl
            << ' ' << g->erstellzeit << ' ' << g->zufall << ' ' << g->vorlage.typ << ' '
            << g->vorlage.laenge << ' ' << g->vorlage.farbe << ' ' << g->fahrtenbuchLaenge;
        for (int e = 0; e < g->fahrtenbuchLaenge; ++e)
            aus << ' ' << g->fahrtenbuch[e];
        aus << '\n';
    }
    for (Knoten* k = raum.kreuzungen->kopf->naechster; k != raum.kreuzungen->kopf;
         k = k->naechster) {
        const auto* kr = static_cast<const Kreuzung*>(k->daten);
        aus << "K" << kr->id << ' ' << kr->kennung << ' ' << kr->ampelalgorithmus;
        // All twelve crossing slots: sides 1 to 4, each with turns 1 to 3.
        for (int seite = 1; seite <= 4; ++seite)
            for (int abbiegen = 1; abbiegen <= 3; ++abbiegen)
                aus << ' ' << index(kr->gibSpur(seite, abbiegen));
        aus << '\n';
    }
    return aus.str();
}

}  // namespace

// Places follow the order in the file while the table is indexed by id. Id 1 maps to 0, id 5 to 1
// and id 3 to 2, so the highest id 5 gives six table entries.
TEST_F(XmlLaden, SpurIndexFolgtDerHoechstenId)
{
    schreibe("szenario.xml",
             R"(<s><spur id="1" laenge="10"/><spur id="5" laenge="10"/><spur id="3" laenge="10"/></s>)");
    raum.zuruecksetzen();
    raum.dateiname = "szenario.xml";
    // The loader receives the address of raum.spuren because it allocates the array itself.
    XmlLader lader(raum.dateiname, &raum.spuren, raum.generatoren, raum.kreuzungen, raum.fahrzeuge);
    EXPECT_EQ(lader.zaehleSpuren(), 3);
    EXPECT_EQ(lader.ermittleHoechsteSpurId(), 5);
    // einlesen returns the lane count, and spuren[3], one past it, stays null.
    EXPECT_EQ(lader.einlesen(), 3);
    EXPECT_EQ(lader.gibSpurIndex(), (std::vector<int>{-1, 0, -1, 2, -1, 1}));
    ASSERT_NE(raum.spuren, nullptr);
    EXPECT_EQ(raum.spuren[0]->kennung, 1);
    EXPECT_EQ(raum.spuren[1]->kennung, 5);
    EXPECT_EQ(raum.spuren[2]->kennung, 3);
    EXPECT_EQ(raum.spuren[3], nullptr);
}

// With no lane at all, the table still has one entry, for id 0, and the array has its single null
// entry.
TEST_F(XmlLaden, DateiOhneSpurGibtEinenTabelleneintrag)
{
    schreibe("szenario.xml", "<s><kreuzung id=\"2\"/></s>");
    raum.zuruecksetzen();
    raum.dateiname = "szenario.xml";
    XmlLader lader(raum.dateiname, &raum.spuren, raum.generatoren, raum.kreuzungen, raum.fahrzeuge);
    EXPECT_EQ(lader.einlesen(), 0);
    EXPECT_EQ(lader.gibSpurIndex(), std::vector<int>{-1});
    ASSERT_NE(raum.spuren, nullptr);
    EXPECT_EQ(raum.spuren[0], nullptr);
    EXPECT_EQ(raum.kreuzungen->anzahl, 1);
}

// Traced values. laenge="1000" becomes 100.0, so lengths are scaled by 0.1. "2,5" is read only up
// to the comma, so 2 becomes 0.2. Speed 70.9 is cut to 70, and -20 is kept. "007" reads as 7 and
// z="1e1" as 10. UP gives 1 and DOWN gives -1. An id that is absent gives 0 without error, whereas
// an explicit id="0" fails.
TEST_F(XmlLaden, SpurAttribute)
{
    ASSERT_EQ(lade(R"(<s>
        <spur id="007" laenge="1000" ausrichtung="HOR" richtung="UP" x="12.5" y="-3" z="1e1"
              maximaleGeschwindigkeit="70.9"/>
        <spur id="8" laenge="2,5" ausrichtung="VER" richtung="DOWN" maximaleGeschwindigkeit="-20"/>
        <spur id="9" laenge="50"/>
        <spur laenge="50" Id="3" ID="4"/>
    </s>)"), "");
    ASSERT_EQ(raum.anzahlSpuren, 4);
    EXPECT_EQ(spur(0)->kennung, 7);
    EXPECT_EQ(spur(0)->laenge, 100.0);
    EXPECT_EQ(spur(0)->hoechstgeschwindigkeit, 70);
    EXPECT_EQ(spur(0)->ausrichtung, HOR);
    EXPECT_EQ(spur(0)->richtung, 1);
    EXPECT_EQ(spur(0)->position.x, 12.5);
    EXPECT_EQ(spur(0)->position.y, -3.0);
    EXPECT_EQ(spur(0)->position.z, 10.0);
    EXPECT_EQ(spur(1)->laenge, 2.0 * 0.1);
    EXPECT_EQ(spur(1)->ausrichtung, VER);
    EXPECT_EQ(spur(1)->richtung, -1);
    EXPECT_EQ(spur(1)->hoechstgeschwindigkeit, -20);
    // Absent attributes: 0 in both drawing fields, not the lane's own start values.
    EXPECT_EQ(spur(2)->ausrichtung, 0);
    EXPECT_EQ(spur(2)->richtung, 0);
    EXPECT_EQ(spur(2)->hoechstgeschwindigkeit, 0);
    // Names in another case are not the id: the lane has id 0.
    EXPECT_EQ(spur(3)->kennung, 0);
    EXPECT_EQ(raum.generatoren->anzahl, 0);
    EXPECT_EQ(raum.kreuzungen->anzahl, 0);
}

// Successors may point to lanes later in the file, because linking runs after all lanes are read.
// Slots follow the turn: LINKS is 0, MITTE 1, RECHTS 2. A lane with any link ends GRUEN and a lane
// without any ends SACKGASSE. Each link's turn is marked on its target lane, which is why lane 1
// keeps 0.
TEST_F(XmlLaden, NachfolgerWeiterUntenWirdVerknuepft)
{
    ASSERT_EQ(lade(R"(<s>
        <spur id="1" laenge="100">
          <nachfolger id="2" richtung="MITTE" wahrscheinlichkeit="0.5"/>
          <nachfolger id="3" richtung="RECHTS" wahrscheinlichkeit="0.5"/>
          <nachfolger id="99" richtung="LINKS"/>
        </spur>
        <spur id="2" laenge="100"/>
        <spur id="3" laenge="100"/>
    </s>)"), "");
    ASSERT_EQ(raum.anzahlSpuren, 3);
    EXPECT_EQ(spur(0)->nachfolger[0], nullptr);  // probability 0: never looked up
    EXPECT_EQ(spur(0)->nachfolger[1], spur(1));
    EXPECT_EQ(spur(0)->nachfolger[2], spur(2));
    EXPECT_EQ(spur(0)->wahrscheinlichkeit[1], 0.5);
    EXPECT_EQ(spur(0)->endzustand, GRUEN);
    EXPECT_EQ(spur(1)->abbiegerichtung, MITTE);
    EXPECT_EQ(spur(2)->abbiegerichtung, RECHTS);
    EXPECT_EQ(spur(1)->endzustand, SACKGASSE);
    EXPECT_EQ(spur(0)->abbiegerichtung, 0);
}

// Lane 3 is the target of RECHTS and MITTE from lane 1 and then LINKS from lane 2, and the last of
// these wins. Lane 5 gets LINKS and then RECHTS from lane 4, so RECHTS wins.
TEST_F(XmlLaden, DerLetzteLinkBestimmtDieAbbiegemarkierung)
{
    // Lanes in array order, turns 1 to 3 within a lane: the link 2 -> 3 (LINKS) is made last.
    ASSERT_EQ(lade(R"(<s>
        <spur id="1" laenge="100">
          <nachfolger id="3" richtung="RECHTS" wahrscheinlichkeit="0.2"/>
          <nachfolger id="3" richtung="MITTE" wahrscheinlichkeit="0.8"/>
        </spur>
        <spur id="2" laenge="100"><nachfolger id="3" richtung="LINKS" wahrscheinlichkeit="1"/></spur>
        <spur id="3" laenge="100"/>
        <spur id="4" laenge="100"><nachfolger id="5" richtung="LINKS" wahrscheinlichkeit="1"/>
          <nachfolger id="5" richtung="RECHTS" wahrscheinlichkeit="1"/></spur>
        <spur id="5" laenge="100"/>
    </s>)"), "");
    EXPECT_EQ(spur(2)->abbiegerichtung, LINKS);
    EXPECT_EQ(spur(4)->abbiegerichtung, RECHTS);
}

// Only the unprefixed lowercase spur counts, at any depth. x:spur, Spur and x:generator are
// skipped, while the prefixed attribute x:id is still read as id.
TEST_F(XmlLaden, VerschachtelteUndPraefixNamen)
{
    ASSERT_EQ(lade(R"(<s xmlns:x="urn:x">
        <abschnitt><tiefer><spur x:id="4" laenge="10"/></tiefer></abschnitt>
        <x:spur id="9" laenge="10"/>
        <Spur id="8" laenge="10"/>
        <x:generator id="1" spurID="4" fahrzeugAnzahl="1" erstellzeit="1"/>
    </s>)"), "");
    ASSERT_EQ(raum.anzahlSpuren, 1);
    EXPECT_EQ(spur(0)->kennung, 4);
    EXPECT_EQ(raum.generatoren->anzahl, 0);
}

// With id 2 given twice, the table keeps the later lane, index 2. Both the successor and the
// generator resolve to that lane. The lane without an id is still counted and has kennung 0.
TEST_F(XmlLaden, DoppelteSpurIdNenntDieZweiteSpur)
{
    ASSERT_EQ(lade(R"(<s>
        <spur id="1" laenge="10"><nachfolger id="2" richtung="MITTE" wahrscheinlichkeit="1"/></spur>
        <spur id="2" laenge="10"/>
        <spur id="2" laenge="20"/>
        <spur laenge="30"/>
        <generator id="1" spurID="2" fahrzeugAnzahl="1" erstellzeit="1"/>
    </s>)"), "");
    ASSERT_EQ(raum.anzahlSpuren, 4);
    EXPECT_EQ(spur(0)->nachfolger[1], spur(2));
    EXPECT_EQ(objekt<Generator>(raum.generatoren, 1)->startspur, spur(2));
    EXPECT_EQ(spur(3)->kennung, 0);
}

// id is the generator's position in the list, while kennung is the written 07. spurID 2 maps to
// index 1. Vehicle speed 80.9 is cut to 80, while lebensdauer -1, green -10 and blue 0.5 are kept.
// A route entry without richtung stores 0.
TEST_F(XmlLaden, GeneratorenFahrzeugeUndFahrtenbuch)
{
    ASSERT_EQ(lade(R"(<s>
        <spur id="1" laenge="10"/><spur id="2" laenge="10"/>
        <generator id="07" spurID="2" fahrzeugAnzahl="3" erstellzeit="2.5">
          <fahrzeug typ="LKW" laenge="12" lebensdauer="-1" beschleunigungPositiv="1.5"
                    beschleunigungNegativ="-5" hoechstgeschwindigkeit="80.9"
                    rot="255" gruen="-10" blau="0.5"/>
          <fahrtenbucheintrag richtung="LINKS"/>
          <fahrtenbucheintrag richtung="RECHTS"/>
          <fahrtenbucheintrag/>
          <fahrtenbucheintrag richtung="MITTE"/>
        </generator>
        <generator id="8" erstellzeit="-1"/>
        <generator id="9" spurID="1" fahrzeugAnzahl="-4"/>
        <fahrtenbucheintrag richtung="MITTE"/>
    </s>)"), "");
    ASSERT_EQ(raum.generatoren->anzahl, 3);
    const Generator* g1 = objekt<Generator>(raum.generatoren, 1);
    EXPECT_EQ(g1->id, 1);
    EXPECT_EQ(g1->kennung, 7);
    EXPECT_EQ(g1->startspur, spur(1));
    EXPECT_EQ(g1->fahrzeuge, raum.fahrzeuge);
    EXPECT_EQ(g1->anzahl, 3);
    EXPECT_EQ(g1->erzeugt, 0);
    EXPECT_EQ(g1->erstellzeit, 2.5);
    EXPECT_FALSE(g1->zufall);
    EXPECT_EQ(g1->vorlage.typ, LKW);
    EXPECT_EQ(g1->vorlage.laenge, 12.0);
    EXPECT_EQ(g1->vorlage.lebensdauer, -1);
    EXPECT_EQ(g1->vorlage.beschleunigung, 1.5);
    EXPECT_EQ(g1->vorlage.verzoegerung, -5.0);
    EXPECT_EQ(g1->vorlage.hoechstgeschwindigkeit, 80.0);
    EXPECT_EQ(g1->vorlage.farbe.x, 255.0);
    EXPECT_EQ(g1->vorlage.farbe.y, -10.0);
    EXPECT_EQ(g1->vorlage.farbe.z, 0.5);
    ASSERT_EQ(g1->fahrtenbuchLaenge, 4);
    EXPECT_EQ((std::vector<int>(g1->fahrtenbuch, g1->fahrtenbuch + 4)),
              (std::vector<int>{LINKS, RECHTS, 0, MITTE}));
    // A generator that omits values takes those of the one before.
    const Generator* g2 = objekt<Generator>(raum.generatoren, 2);
    // g2 inherits the start lane and the count from g1; its own erstellzeit of -1 comes with
    // zufall set.
    EXPECT_EQ(g2->kennung, 8);
    EXPECT_EQ(g2->startspur, spur(1));
    EXPECT_EQ(g2->anzahl, 3);
    EXPECT_EQ(g2->erstellzeit, -1.0);
    EXPECT_TRUE(g2->zufall);
    const Generator* g3 = objekt<Generator>(raum.generatoren, 3);
    // g3 inherits erstellzeit -1 from g2, and a count of -4 is accepted.
    EXPECT_EQ(g3->startspur, spur(0));
    EXPECT_EQ(g3->anzahl, -4);
    EXPECT_EQ(g3->erstellzeit, -1.0);
    // A route entry goes to the generator built last, wherever it stands.
    ASSERT_EQ(g3->fahrtenbuchLaenge, 1);
    EXPECT_EQ(g3->fahrtenbuch[0], MITTE);
}

// Each side-and-turn attribute names a lane id. ostenMitte="0" leaves the slot null, and the same
// lane may fill two slots. Without ampelalgorithmus the crossing gets 1; without id its kennung is
// 0.
TEST_F(XmlLaden, Kreuzungen)
{
    ASSERT_EQ(lade(R"(<s>
        <spur id="1" laenge="10"/><spur id="2" laenge="10"/><spur id="3" laenge="10"/>
        <kreuzung id="5" nordenLinks="1" westenRechts="2" suedenMitte="3" ostenMitte="0"
                  ostenRechts="1"/>
        <kreuzung id="6" ampelalgorithmus="4" nordenMitte="2"/>
        <kreuzung ampelalgorithmus="2"/>
    </s>)"), "");
    ASSERT_EQ(raum.kreuzungen->anzahl, 3);
    const Kreuzung* k1 = objekt<Kreuzung>(raum.kreuzungen, 1);
    EXPECT_EQ(k1->kennung, 5);
    EXPECT_EQ(k1->ampelalgorithmus, 1);
    EXPECT_EQ(k1->gibSpur(NORDEN, LINKS), spur(0));
    EXPECT_EQ(k1->gibSpur(WESTEN, RECHTS), spur(1));
    EXPECT_EQ(k1->gibSpur(SUEDEN, MITTE), spur(2));
    EXPECT_EQ(k1->gibSpur(OSTEN, RECHTS), spur(0));
    EXPECT_EQ(k1->gibSpur(OSTEN, MITTE), nullptr);
    EXPECT_EQ(k1->gibSpur(NORDEN, MITTE), nullptr);
    const Kreuzung* k2 = objekt<Kreuzung>(raum.kreuzungen, 2);
    EXPECT_EQ(k2->ampelalgorithmus, 4);
    EXPECT_EQ(k2->gibSpur(NORDEN, MITTE), spur(1));
    const Kreuzung* k3 = objekt<Kreuzung>(raum.kreuzungen, 3);
    EXPECT_EQ(k3->kennung, 0);
    EXPECT_EQ(k3->ampelalgorithmus, 2);
}

TEST_F(XmlLaden, UngueltigerAlgorithmusHaengtKeineKreuzungAn)
{
    // The first crossing is kept and the second is not appended. The model logs its complaint
    // before the reader's message is logged, as the positions found in error.log show.
    EXPECT_EQ(lade(R"(<s><spur id="1" laenge="10"/><kreuzung id="1"/>
                      <kreuzung id="2" ampelalgorithmus="5" nordenMitte="1"/></s>)"),
              "Der Ampelalgorithmus der Kreuzung #2 hat keinen g\xFCltigen Wert." + bitte);
    EXPECT_EQ(raum.kreuzungen->anzahl, 1);
    const std::string log = lies("error.log");
    const auto modell = log.find("Fuer eine Kreuzung soll ein nicht definierter Ampelalgorithmus");
    const auto eigene = log.find("Der Ampelalgorithmus der Kreuzung #2");
    ASSERT_NE(modell, std::string::npos);
    ASSERT_NE(eigene, std::string::npos);
    EXPECT_LT(modell, eigene);
}

TEST_F(XmlLaden, FehlgeschlagenesLadenBehaeltDasGebaute)
{
    // The failure at lane 3 comes before linking. Lanes 1 and 2 stay in the array, lane 3 is not
    // stored, and the generator and the crossing stay in their lists. anzahlSpuren is left at 0,
    // and dateiname keeps the file given.
    EXPECT_EQ(lade(R"(<s>
        <spur id="1" laenge="10"><nachfolger id="2" richtung="LINKS" wahrscheinlichkeit="1"/></spur>
        <spur id="2" laenge="10"/>
        <generator id="1" spurID="1" fahrzeugAnzahl="1" erstellzeit="1"/>
        <kreuzung id="3" nordenLinks="1"/>
        <spur id="3" laenge="0"/>
        <spur id="4" laenge="10"/>
    </s>)"), "Die L\xE4nge der Spur #3 ist leer." + bitte);
    EXPECT_EQ(raum.anzahlSpuren, 0);
    EXPECT_EQ(raum.dateiname, "szenario.xml");
    EXPECT_EQ(raum.name, "unbenannt");
    ASSERT_NE(raum.spuren, nullptr);
    EXPECT_EQ(raum.spuren[0]->kennung, 1);
    EXPECT_EQ(raum.spuren[1]->kennung, 2);
    EXPECT_EQ(raum.spuren[2], nullptr);
    EXPECT_EQ(raum.spuren[3], nullptr);
    EXPECT_EQ(raum.spuren[0]->nachfolger[0], nullptr);  // linking never ran
    EXPECT_EQ(raum.generatoren->anzahl, 1);
    EXPECT_EQ(raum.kreuzungen->anzahl, 1);
}

TEST_F(XmlLaden, VerknuepfungenVorDemFehlerBleiben)
{
    // Linking stops at the first successor it cannot find; the link to lane 2, made before that,
    // remains.
    EXPECT_EQ(lade(R"(<s>
        <spur id="1" laenge="10"><nachfolger id="2" richtung="LINKS" wahrscheinlichkeit="1"/>
          <nachfolger id="7" richtung="MITTE" wahrscheinlichkeit="1"/></spur>
        <spur id="2" laenge="10"/>
    </s>)"), "Eine als Nachfolger deklarierte Spur ist in der XML-Datei nicht selbst definiert worden.");
    EXPECT_EQ(raum.spuren[0]->nachfolger[0], raum.spuren[1]);
    EXPECT_EQ(raum.anzahlSpuren, 0);
}

// A second load of the same file builds an equal model with a new vehicle list. In the expected
// line: generator 1 with kennung 1 starts at index 0, the lane with id 3 that comes first in the
// file. It makes 5 vehicles from time 2 without zufall. The vehicle type prints as 4, and its
// length 10 is not scaled. The colour is (1, 2, 3), and the book holds one entry, RECHTS, printed
// as 3.
TEST_F(XmlLaden, GleicheDateiZweimalGibtGleicheModelle)
{
    schreibe("szenario.xml", R"(<s>
        <spur id="3" laenge="500" ausrichtung="HOR" richtung="LTOR" x="-10" maximaleGeschwindigkeit="50">
          <nachfolger id="1" richtung="LINKS" wahrscheinlichkeit="0.25"/>
          <nachfolger id="2" richtung="RECHTS" wahrscheinlichkeit="0.75"/></spur>
        <spur id="1" laenge="300" ausrichtung="VER" richtung="UP" maximaleGeschwindigkeit="30"/>
        <spur id="2" laenge="300" ausrichtung="VER" richtung="DOWN" maximaleGeschwindigkeit="30"/>
        <generator id="1" spurID="3" fahrzeugAnzahl="5" erstellzeit="2">
          <fahrzeug typ="BUS" laenge="10" lebensdauer="3" beschleunigungPositiv="1"
                    beschleunigungNegativ="-4" hoechstgeschwindigkeit="90" rot="1" gruen="2" blau="3"/>
          <fahrtenbucheintrag richtung="RECHTS"/></generator>
        <kreuzung id="1" ampelalgorithmus="3" westenLinks="3"/>
    </s>)");
    ASSERT_EQ(ladeDatei("szenario.xml"), "");
    const std::string erstes = beschreibe(raum);
    Liste* ersteFahrzeuge = raum.fahrzeuge;
    ASSERT_EQ(ladeDatei("szenario.xml"), "");
    EXPECT_NE(raum.fahrzeuge, ersteFahrzeuge);
    EXPECT_EQ(beschreibe(raum), erstes);
    EXPECT_NE(erstes.find("G1 1 0 5 2 0 4 10 (1, 2, 3) 1 3"), std::string::npos) << erstes;
}

// A missing file gives an unsuffixed message and one log entry, and leaves the reset state with
// its one-entry array.
TEST_F(XmlLaden, FehlendeDatei)
{
    EXPECT_EQ(ladeDatei("gibt-es-nicht.xml"), "XML-Datei konnte nicht gefunden werden.");
    EXPECT_EQ(logeintraege(), 1);
    EXPECT_EQ(raum.anzahlSpuren, 0);
    ASSERT_NE(raum.spuren, nullptr);
    EXPECT_EQ(raum.spuren[0], nullptr);
    EXPECT_EQ(raum.generatoren->anzahl, 0);
    EXPECT_EQ(raum.kreuzungen->anzahl, 0);
    EXPECT_EQ(raum.dateiname, "gibt-es-nicht.xml");
}

TEST_F(XmlLaden, LeereDateiIstLeeresSzenario)
{
    // An empty file is accepted as an empty scenario, and an unknown element under the root logs
    // nothing.
    EXPECT_EQ(lade(""), "");
    EXPECT_EQ(raum.anzahlSpuren, 0);
    EXPECT_EQ(raum.generatoren->anzahl, 0);
    EXPECT_EQ(lade("<szenario><notiz>keine Elemente</notiz></szenario>"), "");
    EXPECT_EQ(logeintraege(), 0);
    // Blanks alone are no document.
    EXPECT_EQ(lade(" \n\t\n"), "Die XML-Datei ist in Zeile 3, Spalte 1 nicht wohlgeformt." + bitte);
}

TEST_F(XmlLaden, NichtLesbareDatei)
{
    // A directory with the file's name can be opened but not read, which gives the read message
    // rather than the missing-file one.
    std::filesystem::create_directory("ordner.xml");
    EXPECT_EQ(ladeDatei("ordner.xml"), "XML-Datei konnte nicht gelesen werden.");
    EXPECT_EQ(logeintraege(), 1);
    EXPECT_EQ(raum.anzahlSpuren, 0);
}

TEST_F(XmlLaden, NichtWohlgeformtNenntZeileUndSpalte)
{
    // The reader stops at the wrong end tag in line 5; what came before is built and linked.
    EXPECT_EQ(lade("<s>\n"
                   "<spur id=\"1\" laenge=\"10\">\n"
                   "  <nachfolger id=\"2\" richtung=\"MITTE\" wahrscheinlichkeit=\"1\"/></spur>\n"
                   "<spur id=\"2\" laenge=\"10\"/>\n"
                   "<a></b>\n"
                   "<spur id=\"3\" laenge=\"10\"/>\n"
                   "</s>\n"),
              "Die XML-Datei ist in Zeile 5, Spalte 7 nicht wohlgeformt." + bitte);
    EXPECT_EQ(logeintraege(), 1);
    EXPECT_EQ(raum.anzahlSpuren, 0);
    ASSERT_NE(raum.spuren[1], nullptr);
    EXPECT_EQ(raum.spuren[2], nullptr);
    // Unlike a failure inside an element, a stop for bad form still links the lanes read so far;
    // the link sits in slot 1 for MITTE.
    EXPECT_EQ(raum.spuren[0]->nachfolger[1], raum.spuren[1]);
}

TEST_F(XmlLaden, AbgeschnittenMittenImStarttag)
{
    EXPECT_EQ(lade("<s>\n<spur id=\"1\" laenge=\"10\"/>\n<spur id=\"2\" lae"),
              "Die XML-Datei ist in Zeile 3, Spalte 17 nicht wohlgeformt." + bitte);
    ASSERT_NE(raum.spuren, nullptr);
    EXPECT_EQ(raum.spuren[0]->kennung, 1);
    EXPECT_EQ(raum.spuren[1], nullptr);
}

TEST_F(XmlLaden, AbgeschnittenInnerhalbEinerSpur)
{
    // The start tag is read, the end tag never comes: one lane more than the count.
    EXPECT_EQ(lade("<s><spur id=\"1\" laenge=\"10\"/><spur id=\"2\" laenge=\"10\">\n  <nachf"),
              "Eine Spur ist in der XML-Datei nicht abgeschlossen." + bitte);
    EXPECT_EQ(logeintraege(), 1);
    EXPECT_EQ(raum.spuren[0]->kennung, 1);
    EXPECT_EQ(raum.spuren[1], nullptr);
}

TEST_F(XmlLaden, AbbruchErsetztNachfolgerJenseitsDesAbbruchs)
{
    // The lanes and the successor take 121 characters, so <x> ends at 124 and </y> at 128.
    EXPECT_EQ(lade("<s><spur id=\"1\" laenge=\"10\">"
                   "<nachfolger id=\"2\" richtung=\"MITTE\" wahrscheinlichkeit=\"1\"/></spur>"
                   "<spur id=\"2\" laenge=\"10\"/><x></y></s>"),
              "Die XML-Datei ist in Zeile 1, Spalte 128 nicht wohlgeformt." + bitte);
    // Here the lone & stands at column 96, after 95 characters, and is reported one column later.
    EXPECT_EQ(lade("<s><spur id=\"1\" laenge=\"10\">"
                   "<nachfolger id=\"2\" richtung=\"MITTE\" wahrscheinlichkeit=\"1\"/></spur>&"),
              "Die XML-Datei ist in Zeile 1, Spalte 97 nicht wohlgeformt." + bitte);
}

TEST_F(XmlLaden, EntitaetenWerdenAbgelehnt)
{
    // One 4000-character entity used 2000 times would expand to 8000000 characters. The
    // declaration alone is refused, before any lane is stored.
    std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE s [\n<!ENTITY a \"" +
                       std::string(4000, 'x') + "\">\n]>\n<s>";
    for (int i = 0; i < 2000; ++i)
        text += "<spur id=\"1\" laenge=\"10\">&a;</spur>";
    text += "</s>";
    EXPECT_EQ(lade(text), "Die XML-Datei deklariert Entit\xE4ten, die eine Szenariodatei nicht "
                          "verwenden darf." + bitte);
    EXPECT_EQ(logeintraege(), 1);
    EXPECT_EQ(raum.spuren[0], nullptr);
    // A document type without entities is harmless.
    EXPECT_EQ(lade("<!DOCTYPE s>\n<s><spur id=\"1\" laenge=\"10\"/></s>"), "");
    EXPECT_EQ(raum.anzahlSpuren, 1);
}

TEST_F(XmlLaden, JedeArtVonEntitaetWirdAbgelehnt)
{
    const std::string entitaeten =
        "Die XML-Datei deklariert Entit\xE4ten, die eine Szenariodatei nicht verwenden darf." + bitte;
    const std::string spur = "<s><spur id=\"1\" laenge=\"10\"/></s>";
    // Each row places its declarations in an internal subset in front of the same single-lane
    // document.
    const struct {
        const char* name;
        std::string dtd;
        std::string meldung;
    } faelle[] = {
        {"Intern", "<!ENTITY a \"x\">", entitaeten},
        {"Extern", "<!ENTITY a SYSTEM \"a.xml\">", entitaeten},
        {"Parameter", "<!ENTITY % p \"x\">", entitaeten},
        {"Ungeparst", "<!NOTATION n SYSTEM \"n\"><!ENTITY a SYSTEM \"a.bin\" NDATA n>", entitaeten},
        {"UngeparstOhneNotation", "<!ENTITY a SYSTEM \"a.bin\" NDATA n>", entitaeten},
        // A notation declares no entity.
        {"NurNotation", "<!NOTATION n SYSTEM \"n\">", ""},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // An empty expected message means the load succeeds.
        EXPECT_EQ(lade("<!DOCTYPE s [" + fall.dtd + "]>\n" + spur), fall.meldung);
    }
}

TEST_F(XmlLaden, PfadMitUmlautenInDerKodierungDesDateisystems)
{
    // The path as the file system spells it (UTF-8 here), not as Latin-1.
    const std::string pfad = "Stra\xC3\x9F" "enkreuzung-\xC3\xBC.xml";
    schreibe(pfad, "<s><spur id=\"1\" laenge=\"10\"/></s>");
    EXPECT_EQ(ladeDatei(pfad), "");
    EXPECT_EQ(raum.anzahlSpuren, 1);
    EXPECT_EQ(raum.dateiname, pfad);
}
