#include "scenario/verkehrsraum.h"

#include "model/liste.h"
#include "model/simulationsobjekt.h"
#include "szenarioordner.h"

#include <fstream>
#include <string>

namespace {

// Appends one recognisable line, as an intersection block or a vehicle row would.
class Zeilenschreiber : public Simulationsobjekt {
public:
    explicit Zeilenschreiber(std::string zeile) : zeile(std::move(zeile)) {}
    void antakten(double) override {}
    void ausgeben() override {}
    void beenden() override {}
    void exportieren(const std::string& datei) override
    {
        std::ofstream aus(datei, std::ios::app);
        aus << zeile << " " << ++exporte << '\n';
    }
    std::string zeile;
    int exporte = 0;
};

std::string fahrzeugKopf(const std::string& dauer, const std::string& datum = "7.3.2024",
                         const std::string& uhrzeit = "9:5:59")
{
    return "\"Quendrova:\";\"unbenannt\";\"Dauer:\";\"" + dauer + "\"\n"
           "\"Fahrzeugstatistiken\";\"\";\"\";\"\"\n"
           "\"Datum:\";\"" + datum + "\";\"\";\"\"\n"
           "\"Uhrzeit:\";\"" + uhrzeit + "\";\"\";\"\"\n"
           "\"Fahrezug-Id\";\"Typ\";\"Alter in s\";\"Kilometerstand in km\"\n";
}

std::string kreuzungsKopf(const std::string& dauer, const std::string& datum = "7.3.2024",
                          const std::string& uhrzeit = "9:5:59")
{
    return "\"Quendrova:\";\"unbenannt\";\"Dauer:\";\"" + dauer + "\";\"\";\"\"\n"
           "\"Kreuzungsstatistiken\";\"\";\"\";\"\";\"\";\"\"\n"
           "\"Datum:\";\"" + datum + "\";\"\";\"\";\"\";\"\"\n"
           "\"Uhrzeit:\";\"" + uhrzeit + "\";\"\";\"\";\"\";\"\"\n";
}

class Export : public SzenarioOrdner {
protected:
    void SetUp() override
    {
        SzenarioOrdner::SetUp();
        raum.zuruecksetzen();
    }
    void fuelle()
    {
        raum.kreuzungen->anhaengen(new Zeilenschreiber("Kreuzung A"));
        raum.kreuzungen->anhaengen(new Zeilenschreiber("Kreuzung B"));
        raum.fahrzeuge->anhaengen(new Zeilenschreiber("Fahrzeug 1"));
        raum.generatoren->anhaengen(new Zeilenschreiber("Generator"));
    }

    Verkehrsraum raum;
};

std::time_t weihnachten() { return 1735171147; }  // 2024-12-25 23:59:07 UTC

}  // namespace

TEST_F(Export, KopfzeilenAllein)
{
    raum.exportieren("fahrzeuge.csv", "kreuzungen.csv");
    EXPECT_EQ(lies("fahrzeuge.csv"), fahrzeugKopf("0"));
    EXPECT_EQ(lies("kreuzungen.csv"), kreuzungsKopf("0"));
}

TEST_F(Export, DatumUndUhrzeitOhneFuehrendeNullen)
{
    Uhr::setzeQuelle(weihnachten);
    raum.schreibeKopfzeilen("f.csv", "k.csv");
    EXPECT_EQ(lies("f.csv"), fahrzeugKopf("0", "25.12.2024", "23:59:7"));
    EXPECT_EQ(lies("k.csv"), kreuzungsKopf("0", "25.12.2024", "23:59:7"));
}

TEST_F(Export, BloeckeUndZeilenNachIhrenKoepfen)
{
    fuelle();
    raum.exportieren("fahrzeuge.csv", "kreuzungen.csv");
    EXPECT_EQ(lies("fahrzeuge.csv"), fahrzeugKopf("0") + "Fahrzeug 1 1\n");
    EXPECT_EQ(lies("kreuzungen.csv"), kreuzungsKopf("0") + "Kreuzung A 1\nKreuzung B 1\n");
}

TEST_F(Export, GleicherPfadFuerBeide)
{
    fuelle();
    raum.exportieren("statistik.csv", "statistik.csv");
    EXPECT_EQ(lies("statistik.csv"), fahrzeugKopf("0") + kreuzungsKopf("0") +
                                         "Kreuzung A 1\nKreuzung B 1\nFahrzeug 1 1\n");
}

TEST_F(Export, ZweiExporteHaengenAn)
{
    fuelle();
    schreibe("fahrzeuge.csv", "vorher\n");
    raum.exportieren("fahrzeuge.csv", "kreuzungen.csv");
    for (int i = 0; i < 10; ++i)
        raum.antakten();
    raum.exportieren("fahrzeuge.csv", "kreuzungen.csv");
    EXPECT_EQ(lies("fahrzeuge.csv"),
              "vorher\n" + fahrzeugKopf("0") + "Fahrzeug 1 1\n" + fahrzeugKopf("1") + "Fahrzeug 1 2\n");
    EXPECT_EQ(lies("kreuzungen.csv"), kreuzungsKopf("0") + "Kreuzung A 1\nKreuzung B 1\n" +
                                          kreuzungsKopf("1") + "Kreuzung A 2\nKreuzung B 2\n");
}

TEST_F(Export, DauerImAllgemeinenZahlformat)
{
    const struct {
        double dauer;
        const char* text;
    } faelle[] = {
        {0.1 + 0.2, "0.3"}, {123.456789, "123.457"}, {999999.4, "999999"},
        {999999.5, "1e+06"}, {1e6, "1e+06"}, {12345678.0, "1.23457e+07"},
    };
    for (const auto& fall : faelle) {
        std::filesystem::remove("f.csv");
        raum.dauer = fall.dauer;
        raum.schreibeKopfzeilen("f.csv", "k.csv");
        EXPECT_EQ(lies("f.csv"), fahrzeugKopf(fall.text)) << fall.dauer;
    }
}

TEST_F(Export, FahrzeugdateiNichtZuOeffnenLaesstBeideUnberuehrt)
{
    fuelle();
    const std::string pfad = (ordner / "fehlt" / "fahrzeuge.csv").string();
    EXPECT_EQ(meldungVon([&] { raum.exportieren(pfad, "kreuzungen.csv"); }),
              "Die CVS-Datei fuer Fahrzeuge konnte nicht geoeffnet werden.\n\n\n" + pfad);
    EXPECT_FALSE(std::filesystem::exists("kreuzungen.csv"));
    // The log holds the message without the path.
    EXPECT_EQ(logeintraege(), 1);
    EXPECT_EQ(lies("error.log").find(pfad), std::string::npos);
}

TEST_F(Export, KreuzungsdateiNichtZuOeffnenLaesstDenFahrzeugkopf)
{
    fuelle();
    const std::string pfad = (ordner / "fehlt" / "kreuzungen.csv").string();
    EXPECT_EQ(meldungVon([&] { raum.exportieren("fahrzeuge.csv", pfad); }),
              "Die CVS-Datei fuer Kreuzungen konnte nicht geoeffnet werden.\n\n\n" + pfad);
    EXPECT_EQ(lies("fahrzeuge.csv"), fahrzeugKopf("0"));
}

TEST_F(Export, PfadMitUmlautenWieGenannt)
{
    const std::string fahrzeugPfad = "Fahrzeuge-\xC3\xBC.csv";
    const std::string kreuzungsPfad = "Kreuzungen-\xC3\x9F.csv";
    raum.exportieren(fahrzeugPfad, kreuzungsPfad);
    EXPECT_EQ(lies(fahrzeugPfad), fahrzeugKopf("0"));
    EXPECT_EQ(lies(kreuzungsPfad), kreuzungsKopf("0"));
}
