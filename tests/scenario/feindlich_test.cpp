// Files that pass every check but hold odd values, hostile shapes, and file
// system faults: each ends in a message or a run, never a crash or a hang.
#include "scenario/verkehrsraum.h"

#include "model/fahrzeug.h"
#include "model/generator.h"
#include "model/knoten.h"
#include "model/liste.h"
#include "model/simulationsobjekt.h"
#include "model/spur.h"
#include "scenario/xmllader.h"
#include "speicher.h"
#include "szenarioordner.h"
#include "tests/ohnesonderrechte.h"

#include <QString>
#include <QtGlobal>

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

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
    // As lade, through a loader of its own as Verkehrsraum::einlesen builds
    // it, with vorDurchlauf.
    std::string ladeMit(const std::string& text, const XmlLader::VorDurchlauf& vorDurchlauf)
    {
        schreibe("szenario.xml", text);
        return meldungVon([&] {
            raum.zuruecksetzen();
            raum.dateiname = "szenario.xml";
            XmlLader lader(raum.dateiname, &raum.spuren, raum.generatoren, raum.kreuzungen,
                           raum.fahrzeuge, vorDurchlauf);
            raum.anzahlSpuren = lader.einlesen();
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

// Finite values that atof accepts and no check refuses. The run keeps going as
// the model defines it: no crash, no endless loop, no undefined behaviour.
TEST_F(Feindlich, SeltsameWerteLaufenOhneAbsturz)
{
    const struct {
        const char* name;
        Szenario szenario;
    } faelle[] = {
        {"LaengeNegativ", mitSpur(R"(laenge="-500")")},
        {"LaengeUeberEineMilliardeMeter", mitSpur(R"(laenge="2e10")")},
        {"StartpunktRiesig", mitSpur(R"(laenge="1000" x="1e300" y="-1e300" z="-0")")},
        {"ErstellzeitNegativ", mitGenerator(R"(fahrzeugAnzahl="5" erstellzeit="-3")")},
        {"AnzahlNegativ", mitGenerator(R"(fahrzeugAnzahl="-5" erstellzeit="1")")},
        {"BeschleunigungRiesig", mitBeschleunigung("1e308")},
        {"BeschleunigungNegativ", mitBeschleunigung("-3")},
        {"FarbeSeltsam", mitFarbe(R"(rot="-5" gruen="-1e308" blau="1e-300")")},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ASSERT_EQ(lade(fall.szenario.text()), "(kein Fehler)");
        EXPECT_EQ(takte(3000), "(kein Fehler)");
        EXPECT_EQ(exportiere(), "(kein Fehler)");
    }
}

// nan and inf used to pass every check: a nan acceleration reached the CSV and
// its vehicles never finished; an inf one broke the lane queue. Refused now.
TEST_F(Feindlich, NichtEndlicheWerteWerdenBeimLadenAbgelehnt)
{
    const std::string keineZahl = " ist keine endliche Zahl." + bitte;
    const struct {
        const char* name;
        Szenario szenario;
        std::string meldung;
    } faelle[] = {
        {"LaengeNan", mitSpur(R"(laenge="nan")"), "Das Attribut laenge der Spur #1" + keineZahl},
        {"LaengeInf", mitSpur(R"(laenge="inf")"), "Das Attribut laenge der Spur #1" + keineZahl},
        {"StartpunktUnendlich", mitSpur(R"(laenge="1000" x="inf" y="-inf" z="nan")"),
         "Das Attribut x der Spur #1" + keineZahl},
        {"ErstellzeitNan", mitGenerator(R"(fahrzeugAnzahl="5" erstellzeit="nan")"),
         "Das Attribut erstellzeit des Generators #1" + keineZahl},
        {"ErstellzeitInf", mitGenerator(R"(fahrzeugAnzahl="5" erstellzeit="inf")"),
         "Das Attribut erstellzeit des Generators #1" + keineZahl},
        {"BeschleunigungNan", mitBeschleunigung("nan"),
         "Das Attribut beschleunigungPositiv eines Fahrzeugs des Generators #1" + keineZahl},
        {"BeschleunigungInf", mitBeschleunigung("inf"),
         "Das Attribut beschleunigungPositiv eines Fahrzeugs des Generators #1" + keineZahl},
        {"FarbeNan", mitFarbe(R"(rot="nan" gruen="-inf" blau="-1e308")"),
         "Das Attribut rot eines Fahrzeugs des Generators #1" + keineZahl},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(lade(fall.szenario.text()), fall.meldung);
    }
}

TEST_F(Feindlich, NamensraumDeklarationenWerdenBegrenzt)
{
    auto mitDeklarationen = [](int n, int elemente) {
        std::string text = "<s";
        for (int i = 0; i < n; ++i)
            text += " xmlns:p" + std::to_string(i) + "=\"urn:p\"";
        text += "><spur id=\"1\" laenge=\"100\" maximaleGeschwindigkeit=\"50\"/>";
        for (int i = 0; i < elemente; ++i)
            text += "<e/>";
        return text + "</s>";
    };
    const std::string meldung = "Die XML-Datei enth\xE4lt mehr als 8 Namensraumdeklarationen." + bitte;
    EXPECT_EQ(lade(mitDeklarationen(8, 0)), "(kein Fehler)");
    EXPECT_EQ(raum.anzahlSpuren, 1);
    EXPECT_EQ(lade(mitDeklarationen(9, 0)), meldung);

    // Default declarations count as well, each nested element one more.
    auto mitVorgaben = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += "<e xmlns=\"urn:v" + std::to_string(i) + "\">";
        text += "<spur id=\"1\" laenge=\"100\" maximaleGeschwindigkeit=\"50\"/>";
        for (int i = 0; i < n; ++i)
            text += "</e>";
        return text;
    };
    EXPECT_EQ(lade(mitVorgaben(8)), "(kein Fehler)");
    EXPECT_EQ(lade(mitVorgaben(9)), meldung);

    // 1 MB: the reader compared every element with every declaration, three
    // times over; this shape of 48 KB took half a minute.
    const std::string gross = mitDeklarationen(48000, 48000);
    ASSERT_GT(gross.size(), 990000u);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(lade(gross), meldung);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

// The reader holds a whole start tag with its attributes before it reports
// it, at some thirty times the size of the text: 100 MB of attributes took
// 2.5 GB. A run of text from one '<' to the next is bounded.
TEST_F(Feindlich, LangeAbschnitteWerdenAbgelehnt)
{
    const std::string meldung =
        "Die XML-Datei enth\xE4lt ein Tag oder einen Text mit mehr als 1000000 Zeichen." + bitte;
    const std::string spur = "<spur id=\"1\" laenge=\"100\" maximaleGeschwindigkeit=\"50\"/>";
    std::string attribute;
    for (int i = 0; attribute.size() < 1100000; ++i)
        attribute += " a" + std::to_string(i) + "=\"1\"";
    // After the '<' of <s> come "s>" and the text: 1000000 characters in all.
    const std::string text(1000000 - 2, 'x');
    std::string kommentar = "<!--";
    for (int i = 0; i < 3000; ++i)
        kommentar += std::string(1000, 'k') + "<";
    kommentar += "-->";
    const struct {
        const char* name;
        std::string text;
        std::string meldung;
    } faelle[] = {
        {"VieleAttribute", "<s>" + spur + "<e" + attribute + "/></s>", meldung},
        {"TextAnDerGrenze", "<s>" + text + spur + "</s>", "(kein Fehler)"},
        {"TextUeberDerGrenze", "<s>x" + text + spur + "</s>", meldung},
        {"KommentarMitKleinerZeichen", "<s>" + kommentar + spur + "</s>", "(kein Fehler)"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(lade(fall.text), fall.meldung);
        if (fall.meldung == "(kein Fehler)") {
            EXPECT_EQ(raum.anzahlSpuren, 1);
        }
    }
}

// Generators and intersections are refused beyond their caps (100 MB of
// <kreuzung/> took 4.1 GB). Read through einlesen, which keeps what was built.
TEST_F(Feindlich, VieleGeneratorenUndKreuzungen)
{
    const std::string spur = "<spur id=\"1\" laenge=\"100\" maximaleGeschwindigkeit=\"50\"/>";
    const struct {
        const char* name;
        std::string erstes;   // gives the values the others carry over
        const char* weiteres;
        std::string meldung;
        Liste* Verkehrsraum::*liste;
        int grenze;
    } faelle[] = {
        {"Generatoren",
         spur + R"(<generator id="1" spurID="1" fahrzeugAnzahl="1" erstellzeit="1"/>)",
         "<generator/>", "Die XML-Datei enth\xE4lt mehr als 100000 Generatoren." + bitte,
         &Verkehrsraum::generatoren, 100000},
        {"Kreuzungen", "", "<kreuzung/>",
         "Die XML-Datei enth\xE4lt mehr als 100000 Kreuzungen." + bitte,
         &Verkehrsraum::kreuzungen, 100000},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        std::string text = "<s>" + fall.erstes;
        const int schonDa = fall.erstes.empty() ? 0 : 1;
        for (int i = schonDa; i <= fall.grenze; ++i)
            text += fall.weiteres;
        schreibe("szenario.xml", text + "</s>");
        raum.zuruecksetzen();
        raum.dateiname = "szenario.xml";
        EXPECT_EQ(meldungVon([&] { raum.einlesen(); }), fall.meldung);
        EXPECT_EQ((raum.*fall.liste)->anzahl, fall.grenze);
    }
}

TEST_F(Feindlich, FahrzeugGrenzeHaeltDenLaufAn)
{
    // 10,000 generators releasing a vehicle every tick reached 4.8 GB: the list
    // keeps every vehicle of the run. Here the list is already near the cap.
    ASSERT_EQ(lade(mitGenerator(R"(fahrzeugAnzahl="5" erstellzeit="0.1")").text()),
              "(kein Fehler)");
    raum.fahrzeuge->anzahl = Generator::maxFahrzeuge - 2;
    EXPECT_EQ(takte(10), "In einer Simulation koennen nicht mehr als 3000000 Fahrzeuge erzeugt "
                         "werden.");
    EXPECT_EQ(raum.fahrzeuge->anzahl, Generator::maxFahrzeuge);
    const auto* generator = static_cast<Generator*>(raum.generatoren->kopf->naechster->daten);
    EXPECT_EQ(generator->erzeugt, 2);
    EXPECT_EQ(raum.spuren[0]->anzahl(), 2);
    // What was simulated stays and is exported.
    EXPECT_EQ(exportiere(), "(kein Fehler)");
    const std::string zeilen = lies("fahrzeuge.csv");
    EXPECT_NE(zeilen.find("\"2999999\";\"2\""), std::string::npos);
    EXPECT_NE(zeilen.find("\"3000000\";\"2\""), std::string::npos);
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
    EXPECT_EQ(raum.spuren[0]->anzahl(), 3);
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
    EXPECT_EQ(raum.spuren[0]->anzahl(), 1000);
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

namespace {

std::string tiefVerschachtelt()
{
    std::string text;
    for (int i = 0; i < 200000; ++i)
        text += "<a>";
    return text + "<spur id=\"1\" laenge=\"100\" maximaleGeschwindigkeit=\"50\"/>";
}

// Ends the process when a load blocks, instead of hanging the suite.
struct Wachhund {
    Wachhund() { ::alarm(60); }
    ~Wachhund() { ::alarm(0); }
};

}  // namespace

const std::string veraendert = "Die XML-Datei wurde w\xE4hrend des Einlesens ver\xE4ndert." + bitte;

// An editor that saves while the program loads: the file changes between two
// passes, by a rename over the path or in its place. A deeply nested file
// crashed a later pass, which reopened the path unchecked; a FIFO blocked it.
// Written in place, a file is read within every limit up to where it is found
// changed.
TEST_F(Feindlich, DateiAendertSichZwischenDenDurchlaeufen)
{
    const std::string ersetzt = "(kein Fehler)";  // the passes keep reading the file they opened
    const struct {
        const char* name;
        int vorDurchlauf;  // the pass that reads the changed file
        bool umbenennen;  // a new file over the path, else new text in the old file
        std::string text;  // "" for a FIFO
        std::string meldung;
    } faelle[] = {
        {"TiefUmbenannt", 2, true, tiefVerschachtelt(), ersetzt},
        {"FifoUmbenannt", 2, true, "", ersetzt},
        {"TiefNachDemZaehlen", 2, false, tiefVerschachtelt(), veraendert},
        {"TiefVorDemBauen", 3, false, tiefVerschachtelt(), veraendert},
        {"NamensraeumeVorDemBauen", 3, false,
         "<s xmlns:a=\"u\" xmlns:b=\"u\" xmlns:c=\"u\" xmlns:d=\"u\" xmlns:e=\"u\" xmlns:f=\"u\" "
         "xmlns:g=\"u\" xmlns:h=\"u\" xmlns:i=\"u\"/>",
         veraendert},
        {"LangerTextVorDemBauen", 3, false, "<s>" + std::string(1000001, 'x') + "</s>", veraendert},
        {"EntitaetVorDemBauen", 3, false, "<!DOCTYPE s [<!ENTITY a \"x\">]><s>&a;</s>", veraendert},
        {"HoehereIdVorDemBauen", 3, false,
         "<s><spur id=\"9\" laenge=\"100\" maximaleGeschwindigkeit=\"50\"/></s>", veraendert},
    };
    const Wachhund wache;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Writing into a FIFO left from the case before would block.
        std::filesystem::remove("szenario.xml");
        std::filesystem::remove("neu.xml");
        auto aendern = [&](int durchlauf, int) {
            if (durchlauf != fall.vorDurchlauf)
                return;
            if (!fall.umbenennen) {
                schreibe("szenario.xml", fall.text);
                return;
            }
            if (fall.text.empty()) {
                ASSERT_EQ(::mkfifo("neu.xml", 0600), 0);
            } else {
                schreibe("neu.xml", fall.text);
            }
            std::filesystem::rename("neu.xml", "szenario.xml");
        };
        EXPECT_EQ(ladeMit(Szenario().text(), aendern), fall.meldung);
        if (fall.meldung == ersetzt) {
            EXPECT_EQ(raum.anzahlSpuren, 2);
        }
    }
}

// `cat neu > szenario.xml`, or an editor that writes in place, between two
// passes: a text of more lanes than the first pass counted ended with "a lane
// is not closed", one of fewer lanes or of the same size loaded whatever the
// last pass read. The file's size and change times tell, whatever the texts.
TEST_F(Feindlich, ImOrtUeberschriebeneDateiGiltAlsVeraendert)
{
    auto spuren = [](int anzahl, const char* laenge) {
        std::string text = "<s>";
        for (int id = 1; id <= anzahl; ++id)
            text += "<spur id=\"" + std::to_string(id) + "\" laenge=\"" + laenge +
                    "\" maximaleGeschwindigkeit=\"50\"/>";
        return text + "</s>";
    };
    const std::string vorher = spuren(2, "1000");
    // How the file's times and links come out of the write.
    enum class Zeit {
        Spaeter,      // as a write a moment later gives
        Alt,          // the modification time put back, as cp -p or rsync leave it
        NeuerVerweis  // a moment later, and the file got a second link meanwhile
    };
    const struct {
        const char* name;
        std::string text;
        Zeit zeit;
    } inhalte[] = {
        {"MehrSpuren", spuren(3, "1000"), Zeit::Spaeter},
        {"WenigerSpuren", spuren(1, "1000"), Zeit::Spaeter},
        // The same size: only the times differ.
        {"GleicheGroesse", spuren(2, "2000"), Zeit::Spaeter},
        {"GleicheGroesseAlteZeit", spuren(2, "2000"), Zeit::Alt},  // the change time tells
        {"GleicheGroesseNeuerVerweis", spuren(2, "2000"), Zeit::NeuerVerweis},  // the other
    };
    ASSERT_EQ(spuren(2, "2000").size(), vorher.size());
    for (const auto& inhalt : inhalte) {
        for (int vorDurchlauf = 2; vorDurchlauf <= 3; ++vorDurchlauf) {
            SCOPED_TRACE(std::string(inhalt.name) + " vor dem Durchlauf " +
                         std::to_string(vorDurchlauf));
            std::filesystem::remove("error.log");
            std::filesystem::remove("verweis.xml");
            auto ueberschreiben = [&](int durchlauf, int) {
                if (durchlauf != vorDurchlauf)
                    return;
                const auto zuvor = std::filesystem::last_write_time("szenario.xml");
                // File times move in steps of a few milliseconds: a write
                // right after the first could keep the change time.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (inhalt.zeit == Zeit::NeuerVerweis)
                    std::filesystem::create_hard_link("szenario.xml", "verweis.xml");
                schreibe("szenario.xml", inhalt.text);
                const auto spaeter = zuvor + std::chrono::seconds(1);
                std::filesystem::last_write_time("szenario.xml",
                                                 inhalt.zeit == Zeit::Alt ? zuvor : spaeter);
            };
            EXPECT_EQ(ladeMit(vorher, ueberschreiben), veraendert);
            // Logged last; what the last pass found in the new text before
            // may stand above it.
            const std::string log = lies("error.log");
            EXPECT_NE(log.find("Einlesens ver\xE4ndert", log.rfind("=FEHLER=")), std::string::npos);
            EXPECT_EQ(raum.anzahlSpuren, 0);
        }
    }
    // Unchanged, the same text loads.
    EXPECT_EQ(ladeMit(vorher, {}), "(kein Fehler)");
    EXPECT_EQ(raum.anzahlSpuren, 2);
}

namespace {

// Puts durch over fd with the status flags the loader gave fd (O_NONBLOCK
// above all): the loader goes on with its own descriptor, but reads another
// file through it.
void legeUeber(int fd, int durch)
{
    const int flags = ::fcntl(fd, F_GETFL);
    ASSERT_EQ(::dup2(durch, fd), fd);
    ASSERT_EQ(::fcntl(fd, F_SETFL, flags), 0);
}

// What the toolkit prints on the console meanwhile.
std::vector<std::string> konsole;

void schreibeMit(QtMsgType, const QMessageLogContext&, const QString& text)
{
    konsole.push_back(text.toStdString());
}

}  // namespace

// A read that failed (a failing disk or network mount; every read of
// /proc/self/mem fails with EIO) ended the text there: the file loaded as an
// empty scenario without a word, or failed with a message about an unclosed
// lane or a changed file. A read that would wait (/proc/kmsg) held the program
// for ever. Both end the load at once, in whichever pass they happen, with
// the loader's message and nothing of the toolkit's on the console.
TEST_F(Feindlich, LesefehlerBeendenDasLadenInJedemDurchlauf)
{
    const auto frist = std::chrono::seconds(5);
    const int speicher = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(speicher, 0);
    // Taken to its start as a file is, but its read waits for the timer, as
    // one of /proc/kmsg waits for the kernel (an empty pipe would wait too,
    // but its seek fails first and no read is tried). Armed as it is laid
    // over the file, it fires first when the time allowed is up and then
    // without pause: a loader whose read waits fails below, late and with
    // bytes that are no text, instead of hanging the suite.
    const int wecker = ::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
    ASSERT_GE(wecker, 0);
    itimerspec weckzeit{};
    weckzeit.it_value.tv_sec = frist.count();
    weckzeit.it_interval.tv_nsec = 1000;
    // Its writer gone: every read ends the text at once, and no seek can
    // take it back to the start.
    int leeresRohr[2];
    ASSERT_EQ(::pipe2(leeresRohr, O_CLOEXEC), 0);
    ::close(leeresRohr[1]);
    const struct {
        const char* name;
        int deskriptor;
    } quellen[] = {{"Eingabefehler", speicher},
                   {"LesenMuessteWarten", wecker},
                   {"SuchenScheitert", leeresRohr[0]}};
    const Wachhund wache;
    konsole.clear();
    const QtMessageHandler vorher = qInstallMessageHandler(schreibeMit);
    for (const auto& quelle : quellen) {
        for (int fehlschlag = 1; fehlschlag <= 3; ++fehlschlag) {
            SCOPED_TRACE(std::string(quelle.name) + " im Durchlauf " + std::to_string(fehlschlag));
            std::filesystem::remove("error.log");
            const auto start = std::chrono::steady_clock::now();
            // The file comes back for the next pass: only this one fails.
            int datei = -1;
            auto nurDieserDurchlauf = [&](int durchlauf, int fd) {
                if (durchlauf == fehlschlag) {
                    datei = ::dup(fd);
                    if (quelle.deskriptor == wecker) {
                        ASSERT_EQ(::timerfd_settime(wecker, 0, &weckzeit, nullptr), 0);
                    }
                    legeUeber(fd, quelle.deskriptor);
                } else if (datei >= 0) {
                    legeUeber(fd, datei);
                    ::close(datei);
                    datei = -1;
                }
            };
            EXPECT_EQ(ladeMit(Szenario().text(), nurDieserDurchlauf),
                      "XML-Datei konnte nicht gelesen werden.\n\nszenario.xml");
            if (datei >= 0)
                ::close(datei);
            EXPECT_LT(std::chrono::steady_clock::now() - start, frist);
            // One entry, the reader's: nothing after the break was taken for text.
            EXPECT_EQ(logeintraege(), 1);
            EXPECT_NE(lies("error.log").find("\nXML-Datei konnte nicht gelesen werden.\n"),
                      std::string::npos);
            EXPECT_EQ(konsole, std::vector<std::string>{});
            konsole.clear();
        }
    }
    qInstallMessageHandler(vorher);
    ::close(leeresRohr[0]);
    ::close(wecker);
    ::close(speicher);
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
    // 2 MB of lanes and comments: read three times in pieces, never whole.
    constexpr int spuren = 500;
    {
        std::ofstream aus("gross.xml", std::ios::binary);
        aus << "<s>";
        const std::string kommentar = "<!-- " + std::string(4000, '-' + 1) + " -->\n";
        for (int i = 1; i <= spuren; ++i) {
            aus << "<spur id=\"" << i << "\" laenge=\"1000\" maximaleGeschwindigkeit=\"50\"/>\n";
            aus << kommentar;
        }
        aus << "</s>";
    }
    const auto groesse = static_cast<long>(std::filesystem::file_size("gross.xml"));
    ASSERT_GT(groesse, 2'000'000);
    // The first load sets up the toolkit's reader and codecs, some 2.5 MB
    // once; measured is what a load takes beyond that.
    ASSERT_EQ(lade(Szenario().text()), "(kein Fehler)");
    rusage vorher{};
    getrusage(RUSAGE_SELF, &vorher);
    const std::string meldung = meldungVon([&] { raum.laden("gross.xml"); });
    rusage nachher{};
    getrusage(RUSAGE_SELF, &nachher);
    EXPECT_EQ(meldung, "(kein Fehler)");
    EXPECT_EQ(raum.anzahlSpuren, spuren);
#ifndef QUENDROVA_ASAN  // the sanitizer's shadow and quarantine blur the peak
    // The lanes and the reader take a few hundred KB; the file held whole
    // would add its own size, and twice that once decoded.
    const long zuwachs = (nachher.ru_maxrss - vorher.ru_maxrss) * 1024;
    EXPECT_LT(zuwachs, groesse / 2);
#endif
}

TEST_F(Feindlich, SzenarioOhneLeserecht)
{
    schreibe("szenario.xml", Szenario().text());
    std::filesystem::permissions("szenario.xml", std::filesystem::perms::none);
    std::string meldung;
    ASSERT_TRUE(ohneSonderrechte([&] { meldung = meldungVon([&] { raum.laden("szenario.xml"); }); }));
    EXPECT_EQ(meldung, "XML-Datei konnte nicht gelesen werden.");
}

// A FIFO blocked the load for ever; a device or a file whose size reads 0
// loaded as an empty scenario.
TEST_F(Feindlich, SzenarioIstKeineRegulaereDatei)
{
    ASSERT_EQ(::mkfifo("fifo.xml", 0600), 0);
    std::filesystem::create_symlink("fifo.xml", "verweis.xml");
    std::filesystem::create_directory("ordner.xml");
    for (const char* pfad : {"fifo.xml", "verweis.xml", "ordner.xml", "/dev/urandom", "/dev/null"}) {
        SCOPED_TRACE(pfad);
        EXPECT_EQ(meldungVon([&] { raum.laden(pfad); }), "XML-Datei konnte nicht gelesen werden.");
    }
    // Text behind a size of 0 is read like any other.
    EXPECT_EQ(meldungVon([&] { raum.laden("/proc/self/status"); }),
              "Die XML-Datei ist in Zeile 1, Spalte 1 nicht wohlgeformt." + bitte);
    // A regular file behind a link loads.
    schreibe("szenario.xml", Szenario().text());
    std::filesystem::create_symlink("szenario.xml", "szenario-verweis.xml");
    EXPECT_EQ(meldungVon([&] { raum.laden("szenario-verweis.xml"); }), "(kein Fehler)");
    EXPECT_EQ(raum.anzahlSpuren, 2);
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
    // The vehicle file this export created went again with its header block.
    EXPECT_FALSE(std::filesystem::exists("fahrzeuge.csv"));
}

TEST_F(Feindlich, ErrorLogNichtBeschreibbar)
{
    // error.log cannot be opened: entries are lost, errors still raised.
    std::filesystem::create_directory("error.log");
    EXPECT_EQ(lade("<s><spur id=\"0\"/></s>"), "Eine SpurenID ist leer." + bitte);
    EXPECT_TRUE(std::filesystem::is_directory("error.log"));
}
