/*
 * Checks how Verkehrsraum::exportieren writes its two CSV files: a vehicle header block and an
 * intersection header block, then one row per exported object, appended after whatever each file
 * already holds. Zeilenschreiber is a Simulationsobjekt that writes one row naming itself and
 * counting its own exports, so expected text is built from fahrzeugKopf, kreuzungsKopf and zeile.
 * The error cases check that a failed open leaves both files as they were, and they run inside
 * ohneSonderrechte so that file permissions apply even to root.
 */
#include "scenario/verkehrsraum.h"

#include "model/csvdatei.h"
#include "model/liste.h"
#include "model/meldungen.h"
#include "model/simulationsobjekt.h"
#include "szenarioordner.h"
#include "tests/ohnesonderrechte.h"

#include <filesystem>
#include <string>

namespace {

// Appends one recognisable row, as an intersection block or a vehicle row would.
class Zeilenschreiber : public Simulationsobjekt {
public:
    explicit Zeilenschreiber(std::string zeile) : zeile(std::move(zeile)) {}
    void antakten(double) override {}
    void ausgeben() override {}
    void beenden() override {}
    // exporte is pre-incremented, so the first export writes 1 and the second writes 2; this shows
    // how many times each object was exported.
    void exportieren(Csvdatei& datei) override { datei.zeile({zeile, std::to_string(++exporte)}); }
    std::string zeile;
    int exporte = 0;
};

// The row a Zeilenschreiber writes at its n-th export.
std::string zeile(const std::string& text, int n)
{
    // Every field is quoted and separated by semicolons, with \n at the end: zeile("Kreuzung A",
    // 1) gives "Kreuzung A";"1" followed by a newline.
    return "\"" + text + "\";\"" + std::to_string(n) + "\"\n";
}

// Five lines of four fields. The duration field takes text as Zahlformat writes it, and the
// defaults are the date and time an export writes when a test does not set its own clock.
std::string fahrzeugKopf(const std::string& dauer, const std::string& datum = "7.3.2024",
                         const std::string& uhrzeit = "9:5:59")
{
    return "\"Quendrova:\";\"unbenannt\";\"Dauer:\";\"" + dauer + "\"\n"
           "\"Fahrzeugstatistiken\";\"\";\"\";\"\"\n"
           "\"Datum:\";\"" + datum + "\";\"\";\"\"\n"
           "\"Uhrzeit:\";\"" + uhrzeit + "\";\"\";\"\"\n"
           "\"Fahrezug-Id\";\"Typ\";\"Alter in s\";\"Kilometerstand in km\"\n";
}

// Four lines padded to six fields, with no column-title line.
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
        // Reset before each test, so the lists start empty and the duration starts at 0, as the
        // expected "0" headers assume.
        raum.zuruecksetzen();
    }
    // The generator's row never appears in any expected file, so generators are not exported.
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
    // Day, month and time fields are written without zero padding: the seconds come out as 7, not
    // 07.
    Uhr::setzeQuelle(weihnachten);
    raum.exportieren("f.csv", "k.csv");
    EXPECT_EQ(lies("f.csv"), fahrzeugKopf("0", "25.12.2024", "23:59:7"));
    EXPECT_EQ(lies("k.csv"), kreuzungsKopf("0", "25.12.2024", "23:59:7"));
}

TEST_F(Export, BloeckeUndZeilenNachIhrenKoepfen)
{
    fuelle();
    raum.exportieren("fahrzeuge.csv", "kreuzungen.csv");
    EXPECT_EQ(lies("fahrzeuge.csv"), fahrzeugKopf("0") + zeile("Fahrzeug 1", 1));
    EXPECT_EQ(lies("kreuzungen.csv"),
              kreuzungsKopf("0") + zeile("Kreuzung A", 1) + zeile("Kreuzung B", 1));
}

TEST_F(Export, GleicherPfadFuerBeide)
{
    fuelle();
    // With one path, the vehicle header comes first, then the intersection header and rows, then
    // the vehicle rows; each object is still exported once.
    raum.exportieren("statistik.csv", "statistik.csv");
    EXPECT_EQ(lies("statistik.csv"), fahrzeugKopf("0") + kreuzungsKopf("0") + zeile("Kreuzung A", 1) +
                                         zeile("Kreuzung B", 1) + zeile("Fahrzeug 1", 1));
}

TEST_F(Export, ZweiExporteHaengenAn)
{
    fuelle();
    schreibe("fahrzeuge.csv", "vorher\n");
    raum.exportieren("fahrzeuge.csv", "kreuzungen.csv");
    // Ten ticks move the duration from 0 to 1, so the second export appends a header with "1" and
    // rows whose counters read 2, after the earlier content.
    for (int i = 0; i < 10; ++i)
        raum.antakten();
    raum.exportieren("fahrzeuge.csv", "kreuzungen.csv");
    EXPECT_EQ(lies("fahrzeuge.csv"), "vorher\n" + fahrzeugKopf("0") + zeile("Fahrzeug 1", 1) +
                                         fahrzeugKopf("1") + zeile("Fahrzeug 1", 2));
    EXPECT_EQ(lies("kreuzungen.csv"), kreuzungsKopf("0") + zeile("Kreuzung A", 1) +
                                          zeile("Kreuzung B", 1) + kreuzungsKopf("1") +
                                          zeile("Kreuzung A", 2) + zeile("Kreuzung B", 2));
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
        // The file is removed each round because exports append to it.
        std::filesystem::remove("f.csv");
        raum.dauer = fall.dauer;
        raum.exportieren("f.csv", "k.csv");
        EXPECT_EQ(lies("f.csv"), fahrzeugKopf(fall.text)) << fall.dauer;
    }
}

TEST_F(Export, FahrzeugdateiNichtZuOeffnenLaesstBeideUnberuehrt)
{
    fuelle();
    const std::string pfad = (ordner / "fehlt" / "fahrzeuge.csv").string();
    // The message is the Meldung text and then the path; the intersection file is never created.
    EXPECT_EQ(meldungVon([&] { raum.exportieren(pfad, "kreuzungen.csv"); }),
              "Die CVS-Datei fuer Fahrzeuge konnte nicht geoeffnet werden.\n\n\n" + pfad);
    EXPECT_FALSE(std::filesystem::exists("kreuzungen.csv"));
    // The log holds the message without the path.
    EXPECT_EQ(logeintraege(), 1);
    EXPECT_EQ(lies("error.log").find(pfad), std::string::npos);
}

// The vehicle file is open and holds its header when the intersection file
// fails to open: that header goes again, and so does a file the export made.
TEST_F(Export, KreuzungsdateiNichtZuOeffnenLaesstBeideUnberuehrt)
{
    namespace fs = std::filesystem;
    fuelle();
    // leer has empty lists, so only the header blocks are written, and the rollback must work for
    // them alone.
    Verkehrsraum leer;
    leer.zuruecksetzen();
    fs::create_directory("ordner.csv");
    schreibe("nurlesbar.csv", "alt\n");
    fs::permissions("nurlesbar.csv", fs::perms::owner_read);
    // Each case makes the intersection file fail to open: a missing parent folder, a directory, a
    // read-only file, and a file name beyond the system's length limit.
    const struct {
        const char* name;
        std::string pfad;
    } faelle[] = {
        {"missing folder", (ordner / "fehlt" / "kreuzungen.csv").string()},
        {"a directory", "ordner.csv"},
        {"read-only", "nurlesbar.csv"},
        {"path too long", std::string(5000, 'k') + ".csv"},
    };
    for (const auto& fall : faelle) {
        for (const bool vorhanden : {true, false}) {
            SCOPED_TRACE(std::string(fall.name) + (vorhanden ? ", vehicle file there" : ", vehicle file new"));
            fs::remove("fahrzeuge.csv");
            if (vorhanden)
                schreibe("fahrzeuge.csv", "vorher\n");
            std::string meldung, kopfMeldung;
            // ASSERT_TRUE fails the test if the capabilities cannot be dropped, since otherwise
            // root would open the read-only file.
            ASSERT_TRUE(ohneSonderrechte([&] {
                meldung = meldungVon([&] { raum.exportieren("fahrzeuge.csv", fall.pfad); });
                // The header blocks alone go back the same way.
                kopfMeldung = meldungVon([&] { leer.exportieren("fahrzeuge.csv", fall.pfad); });
            }));
            const std::string erwartet = std::string(Meldung::kreuzungDateiOeffnen) + "\n\n" + fall.pfad;
            EXPECT_EQ(meldung, erwartet);
            EXPECT_EQ(kopfMeldung, erwartet);
            // A vehicle file that already existed goes back to its old content, and one the export
            // created is removed.
            if (vorhanden)
                EXPECT_EQ(lies("fahrzeuge.csv"), "vorher\n");
            else
                EXPECT_FALSE(fs::exists("fahrzeuge.csv"));
        }
    }
    // The read-only file stays unchanged.
    EXPECT_EQ(lies("nurlesbar.csv"), "alt\n");
}

// An export appended to a file whose last line has no line end starts on a
// line of its own; every other file keeps its bytes as they were.
TEST_F(Export, AnhangBeginntAufEinerNeuenZeile)
{
    // A trailing \r counts as an unterminated line, so \n is added after it. An empty file, or one
    // already ending in \n, gets nothing added.
    const struct {
        const char* vorher;
        const char* danach;  // what stands before the export's first byte
    } faelle[] = {
        {"\"alt\"", "\"alt\"\n"},
        {"\"alt\"\r", "\"alt\"\r\n"},
        {"\"alt\"\n", "\"alt\"\n"},
        {"\n", "\n"},
        {"", ""},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.vorher);
        // Resetting each round restarts the counters; statistik.csv is exported second, so its
        // rows read 2.
        raum.zuruecksetzen();
        fuelle();
        schreibe("fahrzeuge.csv", fall.vorher);
        schreibe("kreuzungen.csv", fall.vorher);
        schreibe("statistik.csv", fall.vorher);
        raum.exportieren("fahrzeuge.csv", "kreuzungen.csv");
        raum.exportieren("statistik.csv", "statistik.csv");
        EXPECT_EQ(lies("fahrzeuge.csv"), fall.danach + fahrzeugKopf("0") + zeile("Fahrzeug 1", 1));
        EXPECT_EQ(lies("kreuzungen.csv"), fall.danach + kreuzungsKopf("0") +
                                              zeile("Kreuzung A", 1) + zeile("Kreuzung B", 1));
        EXPECT_EQ(lies("statistik.csv"), fall.danach + fahrzeugKopf("0") + kreuzungsKopf("0") +
                                             zeile("Kreuzung A", 2) + zeile("Kreuzung B", 2) +
                                             zeile("Fahrzeug 1", 2));
    }
}

// A file the user may write but not read: its last byte is unknown, so the
// export starts on a new line all the same.
TEST_F(Export, NurSchreibbareDateiBeginntAufEinerNeuenZeile)
{
    namespace fs = std::filesystem;
    for (const std::string vorher : {"\"alt\"", "\"alt\"\n"}) {
        SCOPED_TRACE(vorher);
        schreibe("fahrzeuge.csv", vorher);
        // Without read permission the last byte cannot be checked, so a newline is added even
        // after "alt\n".
        fs::permissions("fahrzeuge.csv", fs::perms::owner_write);
        ASSERT_TRUE(ohneSonderrechte([&] { raum.exportieren("fahrzeuge.csv", "kreuzungen.csv"); }));
        // Read permission comes back so lies can check the result.
        fs::permissions("fahrzeuge.csv", fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(lies("fahrzeuge.csv"), vorher + "\n" + fahrzeugKopf("0"));
    }
}

TEST_F(Export, PfadMitUmlautenWieGenannt)
{
    const std::string fahrzeugPfad = "Fahrzeuge-\xC3\xBC.csv";
    const std::string kreuzungsPfad = "Kreuzungen-\xC3\x9F.csv";
    // The UTF-8 names are passed as bytes, and files exist under exactly those names.
    raum.exportieren(fahrzeugPfad, kreuzungsPfad);
    EXPECT_EQ(lies(fahrzeugPfad), fahrzeugKopf("0"));
    EXPECT_EQ(lies(kreuzungsPfad), kreuzungsKopf("0"));
}
