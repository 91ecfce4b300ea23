// Files that pass every check but hold odd values, hostile shapes, and file
// system faults: each ends in a message or a run, never a crash or a hang.
#include "scenario/verkehrsraum.h"

#include "model/fahrzeug.h"
#include "model/liste.h"
#include "model/simulationsobjekt.h"
#include "model/spur.h"
#include "speicher.h"
#include "szenarioordner.h"
#include "tests/ohnesonderrechte.h"

#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <string>

namespace {

const std::string bitte = " Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei.";

class Feindlich : public SzenarioOrdner {
protected:
    // Loads text as a file; "" on success, else the message.
    std::string lade(const std::string& text)
    {
        schreibe("szenario.xml", text);
        return meldungVon([&] { raum.laden("szenario.xml"); });
    }
    // Ticks n times; "" when no error, else the first error's message.
    std::string takte(int n)
    {
        return meldungVon([&] {
            for (int i = 0; i < n; ++i)
                raum.antakten();
        });
    }
    std::string exportiere()
    {
        return meldungVon([&] { raum.exportieren("fahrzeuge.csv", "kreuzungen.csv"); });
    }

    Verkehrsraum raum;
};

// A lane leading into a dead end, with a generator of fixed vehicles on it.
struct Szenario {
    std::string spur = R"(laenge="1000")";
    std::string generator = R"(fahrzeugAnzahl="5" erstellzeit="1")";
    std::string beschleunigung = "2";
    std::string farbe;

    std::string text() const
    {
        return "<szenario><spur id=\"1\" ausrichtung=\"HOR\" richtung=\"LTOR\" "
               "maximaleGeschwindigkeit=\"50\" " + spur +
               "><nachfolger id=\"2\" richtung=\"MITTE\" wahrscheinlichkeit=\"1\"/></spur>"
               "<spur id=\"2\" laenge=\"1000\" ausrichtung=\"HOR\" richtung=\"LTOR\" "
               "maximaleGeschwindigkeit=\"50\"/>"
               "<generator id=\"1\" spurID=\"1\" " + generator +
               "><fahrzeug typ=\"PKW\" laenge=\"4\" lebensdauer=\"-1\" beschleunigungPositiv=\"" +
               beschleunigung +
               "\" beschleunigungNegativ=\"-7\" hoechstgeschwindigkeit=\"120\" " + farbe +
               "/></generator></szenario>";
    }
};

Szenario mitSpur(const std::string& attribute)
{
    Szenario s;
    s.spur = attribute;
    return s;
}

Szenario mitGenerator(const std::string& attribute)
{
    Szenario s;
    s.generator = attribute;
    return s;
}

Szenario mitBeschleunigung(const std::string& wert)
{
    Szenario s;
    s.beschleunigung = wert;
    return s;
}

Szenario mitFarbe(const std::string& attribute)
{
    Szenario s;
    s.farbe = attribute;
    return s;
}

}  // namespace

// Values that atof accepts and no check refuses. The run keeps going as the
// model defines it: no crash, no endless loop, no undefined behaviour.
TEST_F(Feindlich, SeltsameWerteLaufenOhneAbsturz)
{
    const struct {
        const char* name;
        Szenario szenario;
    } faelle[] = {
        {"LaengeNan", mitSpur(R"(laenge="nan")")},
        {"LaengeInf", mitSpur(R"(laenge="inf")")},
        {"LaengeNegativ", mitSpur(R"(laenge="-500")")},
        {"LaengeUeberEineMilliardeMeter", mitSpur(R"(laenge="2e10")")},
        {"StartpunktUnendlich", mitSpur(R"(laenge="1000" x="inf" y="-inf" z="nan")")},
        {"ErstellzeitNan", mitGenerator(R"(fahrzeugAnzahl="5" erstellzeit="nan")")},
        {"ErstellzeitInf", mitGenerator(R"(fahrzeugAnzahl="5" erstellzeit="inf")")},
        {"ErstellzeitNegativ", mitGenerator(R"(fahrzeugAnzahl="5" erstellzeit="-3")")},
        {"AnzahlNegativ", mitGenerator(R"(fahrzeugAnzahl="-5" erstellzeit="1")")},
        {"BeschleunigungNan", mitBeschleunigung("nan")},
        {"BeschleunigungInf", mitBeschleunigung("inf")},
        {"BeschleunigungRiesig", mitBeschleunigung("1e308")},
        {"BeschleunigungNegativ", mitBeschleunigung("-3")},
        {"FarbeSeltsam", mitFarbe(R"(rot="nan" gruen="-inf" blau="-1e308")")},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ASSERT_EQ(lade(fall.szenario.text()), "(kein Fehler)");
        EXPECT_EQ(takte(3000), "(kein Fehler)");
        EXPECT_EQ(exportiere(), "(kein Fehler)");
    }
}

TEST_F(Feindlich, SpurAlsIhrEigenerNachfolger)
{
    // Vehicles circle for ever on the one lane; each lap counts as a pass.
    ASSERT_EQ(lade("<s><spur id=\"1\" laenge=\"500\" ausrichtung=\"HOR\" richtung=\"LTOR\" "
                   "maximaleGeschwindigkeit=\"50\">"
                   "<nachfolger id=\"1\" richtung=\"LINKS\" wahrscheinlichkeit=\"1\"/></spur>"
                   "<generator id=\"1\" spurID=\"1\" fahrzeugAnzahl=\"3\" erstellzeit=\"5\">"
                   "<fahrzeug typ=\"BUS\" laenge=\"10\" lebensdauer=\"-1\" "
                   "beschleunigungPositiv=\"1.5\" beschleunigungNegativ=\"-5\" "
                   "hoechstgeschwindigkeit=\"80\"/></generator></s>"),
              "(kein Fehler)");
    EXPECT_EQ(takte(6000), "(kein Fehler)");
    EXPECT_EQ(raum.spuren[0]->anzahl, 3);
    EXPECT_GT(raum.spuren[0]->durchfahrten[3], 10);
}

TEST_F(Feindlich, TausendeFahrzeugeInEinemTakt)
{
    // 3000 generators release onto one lane in the same tick: the lane's limit
    // ends the tick with its message, nothing else breaks.
    std::string text = "<s><spur id=\"1\" laenge=\"1000\" maximaleGeschwindigkeit=\"50\"/>";
    for (int i = 1; i <= 3000; ++i)
        text += "<generator id=\"" + std::to_string(i) +
                "\" spurID=\"1\" fahrzeugAnzahl=\"1\" erstellzeit=\"0.1\"/>";
    text += "</s>";
    ASSERT_EQ(lade(text), "(kein Fehler)");
    EXPECT_EQ(takte(1), "Auf einer Spur befinden sich mehr als 1000 Fahrzeuge.");
    EXPECT_EQ(raum.spuren[0]->anzahl, 1000);
    EXPECT_EQ(raum.fahrzeuge->anzahl, 1000);
    EXPECT_EQ(exportiere(), "(kein Fehler)");
}

TEST_F(Feindlich, TiefVerschachtelteElemente)
{
    constexpr int tiefe = 200000;
    std::string text;
    text.reserve(tiefe * 8 + 200);
    for (int i = 0; i < tiefe; ++i)
        text += "<a>";
    text += "<spur id=\"1\" laenge=\"100\" maximaleGeschwindigkeit=\"50\"/>";
    for (int i = 0; i < tiefe; ++i)
        text += "</a>";
    const auto start = std::chrono::steady_clock::now();
    const std::string meldung = lade(text);
    const auto dauer = std::chrono::steady_clock::now() - start;
    // The reader descends recursively; it is stopped before the stack runs out.
    EXPECT_EQ(meldung, "Die XML-Datei ist tiefer als 1000 Ebenen verschachtelt." + bitte);
    EXPECT_EQ(raum.anzahlSpuren, 0);
    EXPECT_LT(dauer, std::chrono::seconds(30));
}

TEST_F(Feindlich, TausendEbenenSindErlaubt)
{
    std::string text;
    for (int i = 0; i < 999; ++i)
        text += "<a>";
    text += "<spur id=\"1\" laenge=\"100\" maximaleGeschwindigkeit=\"50\"/>";
    for (int i = 0; i < 999; ++i)
        text += "</a>";
    EXPECT_EQ(lade(text), "(kein Fehler)");
    EXPECT_EQ(raum.anzahlSpuren, 1);
}

TEST_F(Feindlich, EntitaetenBombeWirdAbgelehnt)
{
    std::string text = "<?xml version=\"1.0\"?><!DOCTYPE s [<!ENTITY a \"";
    text += std::string(4000, 'x');
    text += "\">]><s>";
    for (int i = 0; i < 20000; ++i)
        text += "&a;";
    text += "</s>";
    const std::string meldung = lade(text);
    EXPECT_NE(meldung.find("Entit\xE4ten"), std::string::npos) << meldung;
}

TEST_F(Feindlich, GrosseDateiInBeschraenktemSpeicher)
{
    // 40 MB of lanes and comments: read three times in pieces, never whole.
    {
        std::ofstream aus("gross.xml", std::ios::binary);
        aus << "<s>";
        const std::string kommentar = "<!-- " + std::string(4000, '-' + 1) + " -->\n";
        for (int i = 1; i <= 10000; ++i) {
            aus << "<spur id=\"" << i << "\" laenge=\"1000\" maximaleGeschwindigkeit=\"50\"/>\n";
            aus << kommentar;
        }
        aus << "</s>";
    }
    rusage vorher{};
    getrusage(RUSAGE_SELF, &vorher);
    const std::string meldung = meldungVon([&] { raum.laden("gross.xml"); });
    rusage nachher{};
    getrusage(RUSAGE_SELF, &nachher);
    EXPECT_EQ(meldung, "(kein Fehler)");
    EXPECT_EQ(raum.anzahlSpuren, 10000);
#ifndef QUENDROVA_ASAN  // the sanitizer's shadow and quarantine blur the peak
    // The lanes themselves take about 80 MB (1000 queue slots each); the file
    // must not add its own size on top.
    const long zuwachsKb = nachher.ru_maxrss - vorher.ru_maxrss;
    EXPECT_LT(zuwachsKb, 130 * 1024);
#endif
}

TEST_F(Feindlich, SzenarioZwischenImportUndNeustartEntfernt)
{
    ASSERT_EQ(lade(Szenario().text()), "(kein Fehler)");
    EXPECT_EQ(takte(100), "(kein Fehler)");
    std::filesystem::remove("szenario.xml");
    EXPECT_EQ(meldungVon([&] { raum.laden("szenario.xml"); }),
              "XML-Datei konnte nicht gefunden werden.");
    EXPECT_EQ(raum.anzahlSpuren, 0);
}

TEST_F(Feindlich, SzenarioOhneLeserecht)
{
    schreibe("szenario.xml", Szenario().text());
    std::filesystem::permissions("szenario.xml", std::filesystem::perms::none);
    std::string meldung;
    ASSERT_TRUE(ohneSonderrechte([&] { meldung = meldungVon([&] { raum.laden("szenario.xml"); }); }));
    EXPECT_EQ(meldung, "XML-Datei konnte nicht gelesen werden.");
}

TEST_F(Feindlich, StatistikpfadIstEinVerzeichnis)
{
    ASSERT_EQ(lade(Szenario().text()), "(kein Fehler)");
    EXPECT_EQ(takte(100), "(kein Fehler)");
    std::filesystem::create_directory("ordner.csv");
    EXPECT_EQ(meldungVon([&] { raum.exportieren("ordner.csv", "kreuzungen.csv"); }),
              "Die CVS-Datei fuer Fahrzeuge konnte nicht geoeffnet werden.\n\n\nordner.csv");
    EXPECT_FALSE(std::filesystem::exists("kreuzungen.csv"));
    EXPECT_EQ(meldungVon([&] { raum.exportieren("fahrzeuge.csv", "ordner.csv"); }),
              "Die CVS-Datei fuer Kreuzungen konnte nicht geoeffnet werden.\n\n\nordner.csv");
    // Only the vehicle header block reached the vehicle file.
    const std::string fahrzeuge = lies("fahrzeuge.csv");
    EXPECT_EQ(fahrzeuge.find("\"Fahrezug-Id\""), fahrzeuge.rfind("\"Fahrezug-Id\""));
    EXPECT_EQ(fahrzeuge.find("\"1\";\"2\""), std::string::npos);
}

TEST_F(Feindlich, ErrorLogNichtBeschreibbar)
{
    // error.log cannot be opened: entries are lost, errors still raised.
    std::filesystem::create_directory("error.log");
    EXPECT_EQ(lade("<s><spur id=\"0\"/></s>"), "Eine SpurenID ist leer." + bitte);
    EXPECT_TRUE(std::filesystem::is_directory("error.log"));
}
