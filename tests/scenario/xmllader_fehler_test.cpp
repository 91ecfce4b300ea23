/*
 * Table-driven checks of the exact message and the number of log entries for each kind of bad
 * scenario file. Each Fall's text is wrapped in a szenario root, written to disk and loaded
 * through Verkehrsraum::laden, and the fixture counts what reached the log. The cases show how the
 * reader reports a fault. Attributes are read in document order, so a fault found before id has
 * been read names the element "#unbekannt". Ids are quoted as written, and zero, unparsable and
 * decimal-comma values count as empty. A final test checks that the text pieces around each cap's
 * number hold no digit.
 */
#include "scenario/verkehrsraum.h"

#include "model/generator.h"
#include "model/kreuzung.h"
#include "model/liste.h"
#include "model/spur.h"
#include "scenario/meldungen.h"
#include "szenarioordner.h"

#include <string>

namespace {

// The same suffix as in the handler tests.
const std::string bitte = " Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei.";
// Successor linking reports this message without the suffix.
const std::string nachfolgerFehlt =
    "Eine als Nachfolger deklarierte Spur ist in der XML-Datei nicht selbst definiert worden.";
// A two-line message from the model's range check; it has neither the suffix nor an element id.
const std::string nachfolgerGrenzen =
    "Parameter ausserhalb zulaessiger Grenzen.\n"
    "Die Richtung eines Nachfolgers ist ausserhalb der zulaessigen Parameter.";

// A lane and a complete generator on it, for the elements that need them.
const std::string spur1 = R"(<spur id="1" laenge="1000" maximaleGeschwindigkeit="50"/>)";
// The generator carries all four attributes a first generator must have, so vehicle and
// route-entry cases reach their own checks.
const std::string generator4 =
    spur1 + R"(<generator id="4" spurID="1" fahrzeugAnzahl="3" erstellzeit="1"/>)";

// One row of the table. Its name is both the test's name and what gets printed.
struct Fall {
    const char* name;
    std::string text;  // inside a root element
    // Compared character for character with the caught message.
    std::string meldung;
    // Mostly 1. It is 2 where the model logs its own complaint next to the reader's, as in
    // AlgorithmusUngueltig and NachfolgerOhneId.
    int logeintraege;
};

// Cases worth tracing. In SpaetereAttributeUngelesen the bad ausrichtung stops the read before
// id="0" is looked at. In SpurIdUeber32Bit, 99999999999 is reported as above the cap, not wrapped
// to a smaller id. ZweiterGeneratorIdDanach names #unbekannt although the generator before it had
// id 4, so the name is not inherited. In FahrzeugRot it is 255.5 that trips the check, while -10
// for green passes. GeneratorSpurErstDanach shows that spurID must name a lane defined earlier in
// the file. SpurYMitPraefix shows that a prefixed attribute is matched by its local name.
const Fall faelle[] = {
    // spur
    {"SpurIdNull", R"(<spur id="0"/>)", "Eine SpurenID ist leer." + bitte, 1},
    {"SpurIdText", R"(<spur id="abc"/>)", "Eine SpurenID ist leer." + bitte, 1},
    {"LaengeNachId", R"(<spur id="7" laenge="0"/>)", "Die L\xE4nge der Spur #7 ist leer." + bitte, 1},
    {"LaengeVorId", R"(<spur laenge="0" id="7"/>)",
     "Die L\xE4nge der Spur #unbekannt ist leer." + bitte, 1},
    {"LaengeMitKommaIstLeer", R"(<spur id="7" laenge="0,5" ausrichtung="quer"/>)",
     "Die L\xE4nge der Spur #7 ist leer." + bitte, 1},
    {"IdWieGeschrieben", R"(<spur id="007" ausrichtung="hor"/>)",
     "Die Ausrichtung der Spur #007 hat keinen g\xFCltigen Wert." + bitte, 1},
    {"SpaetereAttributeUngelesen", R"(<spur ausrichtung="X" id="0"/>)",
     "Die Ausrichtung der Spur #unbekannt hat keinen g\xFCltigen Wert." + bitte, 1},
    {"RichtungMitLeerzeichen", R"(<spur id="3" richtung=" UP"/>)",
     "Die Richtung der Spur #3 hat keinen g\xFCltigen Wert." + bitte, 1},
    {"Geschwindigkeit", R"(<spur id="3" maximaleGeschwindigkeit="0.5"/>)",
     "Die maximale Geschindigkeit der Spur #3 ist leer." + bitte, 1},
    {"SpurIdNegativ", R"(<spur id="-3"/>)", "Die SpurenID #-3 ist negativ." + bitte, 1},
    {"SpurIdUeberGrenze", R"(<spur id="1000001"/>)",
     "Die SpurenID #1000001 ist gr\xF6\xDF" "er als 1000000, der gr\xF6\xDF" "ten erlaubten SpurenID." +
         bitte, 1},
    {"SpurIdUeber32Bit", spur1 + R"(<spur id="99999999999"/>)",
     "Die SpurenID #99999999999 ist gr\xF6\xDF" "er als 1000000, der gr\xF6\xDF"
     "ten erlaubten SpurenID." + bitte, 1},
    // nachfolger
    {"NachfolgerIdNull", spur1 + R"(<nachfolger id="0"/>)",
     "Die ID eines Nachfolgers ist leer." + bitte, 1},
    {"NachfolgerRichtung", spur1 + R"(<nachfolger id="1" richtung="links"/>)",
     "Die Abbiegerichtung eines Nachfolgers ist leer." + bitte, 1},
    {"WahrscheinlichkeitMitKomma", spur1 + R"(<nachfolger wahrscheinlichkeit="0,5"/>)",
     "Die Abbiegewahrscheinlichkeit eines Nachfolgers ist leer." + bitte, 1},
    {"WahrscheinlichkeitUeberEins",
     spur1 + R"(<nachfolger id="1" richtung="MITTE" wahrscheinlichkeit="1.5"/>)",
     nachfolgerGrenzen, 1},
    {"NachfolgerOhneRichtung", spur1 + R"(<nachfolger id="1" wahrscheinlichkeit="0.5"/>)",
     nachfolgerGrenzen, 1},
    {"NachfolgerVorErsterSpur",
     R"(<nachfolger id="1" richtung="MITTE" wahrscheinlichkeit="1"/>)" + spur1,
     "Ein Nachfolger steht vor der ersten Spur." + bitte, 1},
    // generator
    {"GeneratorIdNull", spur1 + R"(<generator id="0" spurID="1"/>)",
     "Eine GeneratorID ist leer." + bitte, 1},
    {"GeneratorSpurIdNull", spur1 + R"(<generator id="4" spurID="0"/>)",
     "Die SpurenID des Generators #4 ist leer." + bitte, 1},
    {"GeneratorAnzahl", spur1 + R"(<generator id="04" spurID="1" fahrzeugAnzahl="x"/>)",
     "Die Anzahl der zu generierenden Fahrzeuge des Generators #04 ist leer." + bitte, 1},
    {"GeneratorErstellzeit",
     spur1 + R"(<generator id="4" spurID="1" fahrzeugAnzahl="3" erstellzeit="0,5"/>)",
     "Die Erstellzeit des Generators #4 ist leer." + bitte, 1},
    {"ZweiterGeneratorIdDanach", generator4 + R"(<generator erstellzeit="0" id="5"/>)",
     "Die Erstellzeit des Generators #unbekannt ist leer." + bitte, 1},
    {"ErsterGeneratorOhneId", spur1 + R"(<generator spurID="1" fahrzeugAnzahl="3" erstellzeit="1"/>)",
     "Dem Generator #unbekannt fehlt das Attribut id." + bitte, 1},
    {"ErsterGeneratorOhneSpurId", spur1 + R"(<generator id="4" fahrzeugAnzahl="3" erstellzeit="1"/>)",
     "Dem Generator #4 fehlt das Attribut spurID." + bitte, 1},
    {"ErsterGeneratorOhneAnzahl", spur1 + R"(<generator id="4" spurID="1" erstellzeit="1"/>)",
     "Dem Generator #4 fehlt das Attribut fahrzeugAnzahl." + bitte, 1},
    {"ErsterGeneratorOhneErstellzeit", spur1 + R"(<generator id="4" spurID="1" fahrzeugAnzahl="3"/>)",
     "Dem Generator #4 fehlt das Attribut erstellzeit." + bitte, 1},
    {"GeneratorUnbekannteSpur", spur1 + R"(<generator id="4" spurID="2" fahrzeugAnzahl="3" erstellzeit="1"/>)",
     "Die SpurenID des Generators #4 nennt keine zuvor definierte Spur." + bitte, 1},
    {"GeneratorNegativeSpur", spur1 + R"(<generator id="4" spurID="-1" fahrzeugAnzahl="3" erstellzeit="1"/>)",
     "Die SpurenID des Generators #4 nennt keine zuvor definierte Spur." + bitte, 1},
    {"GeneratorSpurErstDanach",
     spur1 + R"(<generator id="4" spurID="2" fahrzeugAnzahl="3" erstellzeit="1"/><spur id="2"/>)",
     "Die SpurenID des Generators #4 nennt keine zuvor definierte Spur." + bitte, 1},
    // fahrzeug
    {"FahrzeugTyp", generator4 + R"(<fahrzeug typ="pkw"/>)",
     "Ein Fahrzeug eines Generators hat keinen g\xFCltigen Typ." + bitte, 1},
    {"FahrzeugLaenge", generator4 + R"(<fahrzeug typ="PKW" laenge="0"/>)",
     "Die Fahrzeugl\xE4nge eines Generators ist leer." + bitte, 1},
    {"FahrzeugLebensdauer", generator4 + R"(<fahrzeug lebensdauer="0.9"/>)",
     "Die Fahrzeuglebensdauer eines Generators ist leer." + bitte, 1},
    {"FahrzeugBeschleunigung", generator4 + R"(<fahrzeug beschleunigungPositiv=""/>)",
     "Die Fahrzeugbeschleunigung eines Generators ist leer." + bitte, 1},
    {"FahrzeugVerzoegerungNull", generator4 + R"(<fahrzeug beschleunigungNegativ="0"/>)",
     "Die Fahrzeugverz\xF6gerung eines Generators ist leer." + bitte, 1},
    {"FahrzeugVerzoegerungPositiv", generator4 + R"(<fahrzeug beschleunigungNegativ="2"/>)",
     "Die Fahrzeugverz\xF6gerung eines Generators muss negativ sein." + bitte, 1},
    {"FahrzeugHoechstgeschwindigkeit", generator4 + R"(<fahrzeug hoechstgeschwindigkeit="0.5"/>)",
     "Die Fahrzeugh\xF6" "chstgeschwindigkeit eines Generators ist leer." + bitte, 1},
    {"FahrzeugRot", generator4 + R"(<fahrzeug rot="255" gruen="-10" blau="0" rot="255.5"/>)",
     "Der Rotanteil der Fahrzeugfarbe eines Generators gr\xF6\xDF" "er als 255." + bitte, 1},
    {"FahrzeugGruen", generator4 + R"(<fahrzeug gruen="300"/>)",
     "Der Gr\xFCnanteil der Fahrzeugfarbe eines Generators gr\xF6\xDF" "er als 255." + bitte, 1},
    {"FahrzeugBlau", generator4 + R"(<fahrzeug blau="256"/>)",
     "Der Blauanteil der Fahrzeugfarbe eines Generators gr\xF6\xDF" "er als 255." + bitte, 1},
    {"FahrzeugOhneTyp", generator4 + R"(<fahrzeug laenge="4"/>)",
     "Parameter ausserhalb zulaessiger Grenzen.\n"
     "Der Typ fuer Fahrzeuge in einem Generator entspricht nicht den geforderten Parametern.", 1},
    {"FahrzeugVorErstemGenerator", spur1 + R"(<fahrzeug typ="PKW"/>)",
     "Ein Fahrzeug steht vor dem ersten Generator." + bitte, 1},
    // fahrtenbucheintrag
    {"FahrtenbucheintragRichtung", generator4 + R"(<fahrtenbucheintrag richtung="GERADE"/>)",
     "Ein Fahrtenbucheintrag eines Generators ist nicht korrekt." + bitte, 1},
    {"FahrtenbucheintragVorErstemGenerator", spur1 + R"(<fahrtenbucheintrag richtung="MITTE"/>)",
     "Ein Fahrtenbucheintrag steht vor dem ersten Generator." + bitte, 1},
    // kreuzung
    {"KreuzungIdNull", R"(<kreuzung id="0"/>)", "Eine KreuzungsID ist leer." + bitte, 1},
    {"AlgorithmusNull", R"(<kreuzung id="9" ampelalgorithmus="0"/>)",
     "Der Ampelalgorithmus der Kreuzung #9 ist nicht gesetzt." + bitte, 1},
    {"AlgorithmusVorId", R"(<kreuzung ampelalgorithmus="x" id="9"/>)",
     "Der Ampelalgorithmus der Kreuzung #unbekannt ist nicht gesetzt." + bitte, 1},
    {"AlgorithmusUngueltig", spur1 + R"(<kreuzung id="9" nordenMitte="1" ampelalgorithmus="5"/>)",
     "Der Ampelalgorithmus der Kreuzung #9 hat keinen g\xFCltigen Wert." + bitte, 2},
    {"KreuzungUnbekannteSpur", spur1 + R"(<kreuzung id="9" ostenLinks="1" nordenMitte="2"/>)",
     "Eine Spur der Kreuzung #9 ist vor der Kreuzung nicht definiert worden." + bitte, 1},
    {"KreuzungSpurErstDanach", spur1 + R"(<kreuzung id="9" westenRechts="2"/><spur id="2"/>)",
     "Eine Spur der Kreuzung #9 ist vor der Kreuzung nicht definiert worden." + bitte, 1},
    // reals that are not finite, and a vehicle of negative length
    {"SpurLaengeNan", R"(<spur id="7" laenge="nan"/>)",
     "Das Attribut laenge der Spur #7 ist keine endliche Zahl." + bitte, 1},
    {"SpurLaengeUeberDemDoubleBereich", R"(<spur id="7" laenge="1e999"/>)",
     "Das Attribut laenge der Spur #7 ist keine endliche Zahl." + bitte, 1},
    {"SpurXVorId", R"(<spur x="inf" id="7"/>)",
     "Das Attribut x der Spur #unbekannt ist keine endliche Zahl." + bitte, 1},
    {"SpurYMitPraefix", R"(<spur xmlns:q="urn:q" id="7" q:y="-INF"/>)",
     "Das Attribut y der Spur #7 ist keine endliche Zahl." + bitte, 1},
    {"SpurZ", R"#(<spur id="7" z="NaN(1)"/>)#",
     "Das Attribut z der Spur #7 ist keine endliche Zahl." + bitte, 1},
    {"NachfolgerWahrscheinlichkeitNan",
     spur1 + R"(<nachfolger id="1" richtung="MITTE" wahrscheinlichkeit="nan"/>)",
     "Das Attribut wahrscheinlichkeit eines Nachfolgers der Spur #1 ist keine endliche Zahl." +
         bitte, 1},
    {"NachfolgerVorErsterSpurNan", R"(<nachfolger wahrscheinlichkeit="inf"/>)",
     "Das Attribut wahrscheinlichkeit eines Nachfolgers der Spur #unbekannt ist keine endliche "
     "Zahl." + bitte, 1},
    {"GeneratorErstellzeitUnendlich",
     spur1 + R"(<generator id="4" spurID="1" fahrzeugAnzahl="3" erstellzeit="infinity"/>)",
     "Das Attribut erstellzeit des Generators #4 ist keine endliche Zahl." + bitte, 1},
    {"FahrzeugLaengeNan", generator4 + R"(<fahrzeug typ="PKW" laenge="nan"/>)",
     "Das Attribut laenge eines Fahrzeugs des Generators #4 ist keine endliche Zahl." + bitte, 1},
    {"FahrzeugLaengeNegativ", generator4 + R"(<fahrzeug typ="PKW" laenge="-4.5"/>)",
     "Das Attribut laenge eines Fahrzeugs des Generators #4 ist negativ." + bitte, 1},
    {"FahrzeugBeschleunigungInf", generator4 + R"(<fahrzeug beschleunigungPositiv="inf"/>)",
     "Das Attribut beschleunigungPositiv eines Fahrzeugs des Generators #4 ist keine endliche "
     "Zahl." + bitte, 1},
    {"FahrzeugVerzoegerungMinusInf", generator4 + R"(<fahrzeug beschleunigungNegativ="-inf"/>)",
     "Das Attribut beschleunigungNegativ eines Fahrzeugs des Generators #4 ist keine endliche "
     "Zahl." + bitte, 1},
    {"FahrzeugRotNan", generator4 + R"(<fahrzeug rot="nan"/>)",
     "Das Attribut rot eines Fahrzeugs des Generators #4 ist keine endliche Zahl." + bitte, 1},
    {"FahrzeugGruenMinusInf", generator4 + R"(<fahrzeug gruen="-inf"/>)",
     "Das Attribut gruen eines Fahrzeugs des Generators #4 ist keine endliche Zahl." + bitte, 1},
    {"FahrzeugBlauUeberlauf", generator4 + R"(<fahrzeug blau="-1e400"/>)",
     "Das Attribut blau eines Fahrzeugs des Generators #4 ist keine endliche Zahl." + bitte, 1},
    {"FahrzeugVorErstemGeneratorNan", spur1 + R"(<fahrzeug laenge="nan"/>)",
     "Das Attribut laenge eines Fahrzeugs des Generators #unbekannt ist keine endliche Zahl." +
         bitte, 1},
    // successor linking
    {"NachfolgerOhneId",
     R"(<spur id="1"><nachfolger richtung="MITTE" wahrscheinlichkeit="1"/></spur>)",
     nachfolgerFehlt, 2},
    {"NachfolgerUeberHoechsterId",
     R"(<spur id="1"><nachfolger id="9" richtung="MITTE" wahrscheinlichkeit="1"/></spur>)",
     nachfolgerFehlt, 1},
    {"NachfolgerLueckeInDerTabelle",
     R"(<spur id="1"><nachfolger id="3" richtung="LINKS" wahrscheinlichkeit="1"/></spur><spur id="5"/>)",
     nachfolgerFehlt, 1},
    {"NachfolgerNegativ",
     R"(<spur id="1"><nachfolger id="-1" richtung="LINKS" wahrscheinlichkeit="1"/></spur>)",
     nachfolgerFehlt, 1},
    // the file as a whole
    {"SpurOhneEndeVorEinerAnderen", R"(<spur id="1"><spur id="2"/>)",
     "Eine Spur ist in der XML-Datei nicht abgeschlossen." + bitte, 1},
};

// gtest prints a parameter with this in failure output, so only the case's name appears.
void PrintTo(const Fall& fall, std::ostream* aus)
{
    *aus << fall.name;
}

// Both the file helpers and GetParam come from this fixture.
class XmlLaderFehler : public SzenarioOrdner, public ::testing::WithParamInterface<Fall> {};

}  // namespace

TEST_P(XmlLaderFehler, MeldungUndLog)
{
    const Fall& fall = GetParam();
    // The root element's name is not checked; any single root holding the case's text works.
    schreibe("szenario.xml", "<szenario>" + fall.text + "</szenario>");
    Verkehrsraum raum;
    // laden throws, and meldungVon turns the thrown error into its message text.
    EXPECT_EQ(meldungVon([&] { raum.laden("szenario.xml"); }), fall.meldung);
    // Counts only what this load wrote into the fixture's folder.
    EXPECT_EQ(logeintraege(), fall.logeintraege);
}

// Each case's name becomes its test name, so names must be unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Tabelle, XmlLaderFehler, ::testing::ValuesIn(faelle),
                         [](const auto& info) { return std::string(info.param.name); });

// A cap's number is written from its constant alone: the pieces of its message
// around it hold no digit, so a cap that is changed cannot leave its message
// behind.
TEST(Grenzmeldungen, ZahlKommtNurAusDerKonstanten)
{
    namespace M = SzenarioMeldung;
    // Each cap message is split around its number: anfang comes before the number and ende after
    // it.
    const struct {
        const char* name;
        const char* anfang;
        const char* ende;
    } meldungen[] = {
        {"SpurId", M::spurIdZuGross, M::spurIdZuGrossEnde},
        {"Spuren", M::zuVieleSpuren, M::zuVieleSpurenEnde},
        {"Generatoren", M::zuVieleGeneratoren, M::zuVieleGeneratorenEnde},
        {"Fahrtenbuch", M::fahrtenbuchZuLang, M::fahrtenbuchZuLangEnde},
        {"Kreuzungen", M::zuVieleKreuzungen, M::zuVieleKreuzungenEnde},
        {"Tiefe", M::zuTiefVerschachtelt, M::zuTiefVerschachteltEnde},
        {"Namensraeume", M::namensraeume, M::namensraeumeEnde},
        {"Abschnitt", M::abschnittZuLang, M::abschnittZuLangEnde},
    };
    for (const auto& m : meldungen) {
        SCOPED_TRACE(m.name);
        // find_first_of returns npos only if the text holds none of the ten digits.
        EXPECT_EQ(std::string(m.anfang).find_first_of("0123456789"), std::string::npos) << m.anfang;
        EXPECT_EQ(std::string(m.ende).find_first_of("0123456789"), std::string::npos) << m.ende;
    }
}
