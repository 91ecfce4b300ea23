/*
 * Tests the main window's scenario import and statistics export, using a Fensterprobe fixture. The
 * fixture supplies the window, a scripted rueckfragen (chosen files, answers, recorded questions
 * and filters) and a bediener that records every notice and fills in real dialogs. The import
 * tests check that a cancelled or failed open leaves the scenario already loaded, its view, its
 * clock label and its run state as they were, and that Play never reads the failed file. The
 * Export fixture first loads a small scenario and runs it for 30 steps. Its tests cover how the
 * .csv ending is added, the append question, cancelling, failed or full target files with the
 * vehicle file put back, shortening of over-long error messages, and refusal of FIFOs, sockets and
 * folders. Some tests swap in Rueckfragen::dialoge() so the real Qt dialogs run, with bediener
 * answering them.
 */
#include "fensterprobe.h"

#include "tests/scenario/szenariostand.h"
#include "tests/unixsocket.h"

#include "app/rueckfragen.h"
#include "model/liste.h"
#include "model/meldungen.h"
#include "model/uhr.h"
#include "view3d/glwireframe.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

#include <sys/stat.h>

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so a missing file and an
// empty one look alike to the isEmpty checks below.
QByteArray lies(const QString& pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// The export shows its notices in this order: before the vehicle save dialog, before the
// intersection save dialog, and after both files are written.
const char* const hinweisFahrzeuge =
    "Wählen Sie den Ort, an dem die Fahrzeugstatistiken abgespeichert werden sollen...";
const char* const hinweisKreuzungen = "Wählen Sie nun den Ort für die Kreuzungsstatistik...";
const char* const hinweisErfolg = "Die Statistiken wurden erfolgreich abgespeichert.";

// Lanes, a generator and a good intersection are built before the second
// intersection fails.
constexpr const char* kreuzungScheitert = R"(<szenario>
  <spur id="1" laenge="500" ausrichtung="HOR" richtung="LTOR" maximaleGeschwindigkeit="50"/>
  <generator id="1" spurID="1" fahrzeugAnzahl="9" erstellzeit="0.1">
    <fahrzeug typ="LKW" laenge="8" lebensdauer="-1" beschleunigungPositiv="2" beschleunigungNegativ="-4"
              hoechstgeschwindigkeit="50" rot="0" gruen="0" blau="200"/>
  </generator>
  <kreuzung id="1" westenMitte="1" ampelalgorithmus="1"/>
  <kreuzung id="2" westenMitte="1" ampelalgorithmus="9"/>
</szenario>
)";
// The reader's message for kreuzungScheitert. It is compared through fromUtf8 so the umlauts match
// the QString the window shows.
const char* const kreuzungMeldung =
    "Der Ampelalgorithmus der Kreuzung #2 hat keinen gültigen Wert. Bitte überprüfen Sie die XML-Datei.";

// A fixed clock source for Uhr, so two exports made at different moments can be compared byte for
// byte.
std::time_t festeZeit()
{
    return 1709802359;
}

}  // namespace

class Import : public Fensterprobe {
protected:
    // Each simulationAntakten is one simulation step. The tests below show that one step adds 0.1
    // to raum.dauer.
    void ticke(int n)
    {
        for (int i = 0; i < n; ++i)
            fenster->simulationAntakten();
    }
};

// Ctrl+O through the real open dialog. bediener supplies the file, and the test also checks which
// filter the dialog was given.
TEST_F(Import, DurchDenEchtenOeffnenDialog)
{
    const QString szenario = schreibe("klein.xml", kleinesSzenario);
    fenster->rueckfragen = Rueckfragen::dialoge();
    bediener.dateien.push_back(szenario);
    // The window must be active, or the Ctrl+O shortcut sent by keyClick is not delivered to its
    // action.
    QApplication::setActiveWindow(fenster.get());
    QTest::keyClick(fenster.get(), Qt::Key_O, Qt::ControlModifier);

    EXPECT_EQ(bediener.dateifilter, QStringList{"*.xml"});
    EXPECT_TRUE(bediener.hinweise.empty());
    EXPECT_EQ(fenster->dateiname, szenario);
    EXPECT_TRUE(fenster->szenarioGeladen);
    EXPECT_EQ(zustand(), geladen);
    ASSERT_NE(fenster->glbox, nullptr);
    EXPECT_TRUE(fenster->glbox->isVisible());
    EXPECT_EQ(fenster->glbox->gibAnzahlSpuren(), 2);
    // These compare pointers: the view draws the model's own lists, so a reload must hand the new
    // lists to the view as well.
    EXPECT_EQ(fenster->glbox->gibSpuren(), fenster->verkehrsraum.spuren);
    EXPECT_EQ(fenster->glbox->gibKreuzungen(), fenster->verkehrsraum.kreuzungen);
    EXPECT_EQ(fenster->glbox->gibFahrzeuge(), fenster->verkehrsraum.fahrzeuge);
    EXPECT_EQ(fenster->textLabelVergangeneZeit->text(), "00:00,0min");
}

TEST_F(Import, AbbrechenVorDemErstenSzenarioLaesstAllesGesperrt)
{
    // With no file scripted, rueckfragen answers the open dialog as if it were cancelled.
    fenster->importieren();  // the script has no file: cancelled
    EXPECT_EQ(rueckfragen.oeffnenFilter, QStringList{"*.xml"});
    EXPECT_EQ(zustand(), keinSzenario);
    // No view exists until a scenario has loaded.
    EXPECT_EQ(fenster->glbox, nullptr);
    EXPECT_TRUE(bediener.hinweise.empty());
}

TEST_F(Import, AbbrechenDesOeffnensHaeltNurAn)
{
    importiere(schreibe("klein.xml", kleinesSzenario));
    fenster->simulationStarten();
    ticke(30);
    ASSERT_EQ(zustand(), laeuft);
    // Held by reference so the checks below see the model as it is now, while fahrzeuge and dauer
    // keep the values from before the dialog.
    const Verkehrsraum& raum = fenster->verkehrsraum;
    Liste* const fahrzeuge = raum.fahrzeuge;
    const int autos = fahrzeuge->anzahl;
    ASSERT_GT(autos, 0);
    const double dauer = raum.dauer;

    // Ctrl+O, then Escape in the real dialog.
    fenster->rueckfragen = Rueckfragen::dialoge();
    QApplication::setActiveWindow(fenster.get());
    QTest::keyClick(fenster.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(bediener.dateifilter, QStringList{"*.xml"});
    // Opening the dialog pauses a running simulation: the state becomes geladen, and gestoppt
    // stays false, which tells the pause apart from a stop.
    EXPECT_EQ(zustand(), geladen);
    EXPECT_FALSE(fenster->gestoppt);
    EXPECT_EQ(fenster->textLabelVergangeneZeit->text(), "00:03,0min");
    EXPECT_EQ(raum.fahrzeuge, fahrzeuge);
    EXPECT_EQ(raum.dauer, dauer);

    // Play goes on from where it was, without reading the file again.
    fenster->toolButtonPlay->click();
    EXPECT_EQ(zustand(), laeuft);
    EXPECT_EQ(raum.fahrzeuge, fahrzeuge);
    EXPECT_EQ(raum.fahrzeuge->anzahl, autos);
    ticke(1);
    // One step after resuming: 3.0 + 0.1 = 3.1, shown as 00:03,1min.
    EXPECT_EQ(raum.dauer, dauer + 0.1);
    EXPECT_EQ(fenster->textLabelVergangeneZeit->text(), "00:03,1min");
    EXPECT_TRUE(bediener.hinweise.empty());
}

TEST_F(Import, FehlendeUndKaputteDateiZeigenDasFehlerfenster)
{
    // pfad builds a path in the test folder; this file is never created.
    const QString fehlt = pfad("gibtesnicht.xml");
    importiere(fehlt);
    ASSERT_EQ(bediener.hinweise.size(), 1u);
    EXPECT_EQ(bediener.hinweise[0].name, "Fehler");
    EXPECT_EQ(bediener.hinweise[0].ueberschrift, "<b>Fehler:</b>");
    EXPECT_TRUE(bediener.hinweise[0].warnbild);
    EXPECT_EQ(bediener.hinweise[0].meldung, "XML-Datei konnte nicht gefunden werden.");
    EXPECT_EQ(zustand(), keinSzenario);
    EXPECT_FALSE(fenster->szenarioGeladen);
    EXPECT_EQ(fenster->glbox, nullptr);
    EXPECT_TRUE(fenster->dateiname.isEmpty());
    // A failed first load leaves no scenario at all: no view, no file name and no vehicle list.
    EXPECT_EQ(fenster->verkehrsraum.fahrzeuge, nullptr);

    // The Latin-1 message reaches the window with its umlauts.
    importiere(schreibe("kaputt.xml", kaputtesSzenario));
    ASSERT_EQ(bediener.hinweise.size(), 2u);
    // The second failure adds a second notice, so index 1 holds it.
    EXPECT_EQ(bediener.hinweise[1].meldung,
              QString::fromUtf8("Die Länge der Spur #7 ist leer. Bitte überprüfen Sie die XML-Datei."));
    EXPECT_EQ(zustand(), keinSzenario);
}

// However the simulation was left, a file that fails to load (one the reader
// refuses, or one whose every read fails) leaves the scenario loaded before as
// it was, and Play never touches the failed file.
TEST_F(Import, FehlschlagNachErfolgLaesstDasSzenarioWieEsWar)
{
    const QString szenario = schreibe("klein.xml", kleinesSzenario);
    struct Fall {
        QString datei;
        QString meldung;
    };
    // Two ways to fail: a file the reader rejects part way through, and a file every read of which
    // fails. The second message ends with the path after a blank line.
    const Fall faelle[] = {
        {schreibe("kaputt.xml", kreuzungScheitert), QString::fromUtf8(kreuzungMeldung)},
        // A regular file whose reads all fail (EIO).
        {"/proc/self/mem", "XML-Datei konnte nicht gelesen werden.\n\n/proc/self/mem"},
    };
    // The state the simulation is left in before the failing import.
    enum Vorher { pausiert, laufend, gestoppt };
    for (const Fall& fall : faelle) {
        for (Vorher vorher : {pausiert, laufend, gestoppt}) {
            // Labels each failure with the file and the state's number, since the same checks run
            // six times.
            SCOPED_TRACE(fall.datei.toStdString() + " " + std::to_string(vorher));
            // Cleared each round so the size checks count only this round's notices.
            bediener.hinweise.clear();
            // Each round reimports the good scenario, so 80 steps always end at 00:07,9min.
            importiere(szenario);
            fenster->simulationStarten();
            ticke(80);
            if (vorher == pausiert)
                fenster->simulationPausieren();
            else if (vorher == gestoppt)
                fenster->simulationStoppen();
            const Verkehrsraum& raum = fenster->verkehrsraum;
            GLWireframe* ansicht = fenster->glbox;
            Liste* const fahrzeuge = raum.fahrzeuge;
            // A text snapshot of the whole model, compared after the failed load to show that
            // nothing in it changed.
            const std::string stand = szenariostand(raum);
            const double dauer = raum.dauer;
            const QString zeit = fenster->textLabelVergangeneZeit->text();
            ASSERT_EQ(zeit, "00:07,9min");

            importiere(fall.datei);
            ASSERT_EQ(bediener.hinweise.size(), 1u);
            EXPECT_EQ(bediener.hinweise[0].meldung, fall.meldung);
            EXPECT_TRUE(bediener.hinweise[0].warnbild);
            EXPECT_EQ(szenariostand(raum), stand);
            EXPECT_EQ(zustand(), geladen);
            // The failed load keeps a stop as a stop and a pause as a pause.
            EXPECT_EQ(fenster->gestoppt, vorher == gestoppt);
            EXPECT_EQ(fenster->dateiname, szenario);
            EXPECT_EQ(fenster->textLabelVergangeneZeit->text(), zeit);
            EXPECT_EQ(fenster->glbox, ansicht);
            EXPECT_EQ(ansicht->gibFahrzeuge(), fahrzeuge);
            // Redraws the kept view, which draws from the kept lists.
            ansicht->updateGL();

            fenster->simulationStarten();
            EXPECT_EQ(zustand(), laeuft);
            EXPECT_EQ(bediener.hinweise.size(), 1u);
            EXPECT_EQ(raum.anzahlSpuren, 2);
            EXPECT_EQ(ansicht->gibFahrzeuge(), raum.fahrzeuge);
            // After a stop, Start reloads from dateiname. That is still the good scenario, so a
            // new list appears and dauer starts again at 0.
            if (vorher == gestoppt) {
                // The reload reads the scenario loaded before.
                EXPECT_NE(raum.fahrzeuge, fahrzeuge);
                EXPECT_EQ(raum.dauer, 0.0);
            } else {
                EXPECT_EQ(raum.fahrzeuge, fahrzeuge);
                ticke(1);
                // 7.9 + 0.1 = 8.0, shown as 00:08,0min.
                EXPECT_EQ(raum.dauer, dauer + 0.1);
                EXPECT_EQ(fenster->textLabelVergangeneZeit->text(), "00:08,0min");
            }
            // Paused so the next round's importiere starts from a window that is not running.
            fenster->simulationPausieren();
        }
    }
}

TEST_F(Import, ExportNachFehlschlagSchreibtDasGeladeneSzenario)
{
    // With a fixed clock, the exports before and after the failed import must come out identical.
    Uhr::setzeQuelle(festeZeit);
    importiere(schreibe("klein.xml", kleinesSzenario));
    fenster->simulationStarten();
    ticke(80);
    fenster->simulationPausieren();
    rueckfragen.dateien = {pfad("vorher_f.csv"), pfad("vorher_k.csv")};
    fenster->exportieren();

    importiere(schreibe("kaputt.xml", kreuzungScheitert));
    rueckfragen.dateien = {pfad("nachher_f.csv"), pfad("nachher_k.csv")};
    fenster->exportieren();
    // Passes nullptr to Uhr right after the last export, before any check runs.
    Uhr::setzeQuelle(nullptr);

    // The failed load showed its error, and both exports succeeded.
    const auto zahl = [&](const char* meldung) {
        return std::count_if(bediener.hinweise.begin(), bediener.hinweise.end(),
                             [&](const Dialogbediener::Hinweis& h) { return h.meldung == QString::fromUtf8(meldung); });
    };
    EXPECT_EQ(zahl(kreuzungMeldung), 1);
    EXPECT_EQ(zahl(hinweisErfolg), 2);
    // Only the failed import's notice carries the warning image; export notices never do.
    EXPECT_EQ(std::count_if(bediener.hinweise.begin(), bediener.hinweise.end(),
                            [](const Dialogbediener::Hinweis& h) { return h.warnbild; }),
              1);
    // Shows that the first export held the run's duration. The byte comparisons that follow then
    // show the failed import changed none of it.
    EXPECT_TRUE(lies(pfad("vorher_f.csv")).contains("\"Dauer:\";\"8\""));
    EXPECT_EQ(lies(pfad("nachher_f.csv")), lies(pfad("vorher_f.csv")));
    EXPECT_EQ(lies(pfad("nachher_k.csv")), lies(pfad("vorher_k.csv")));
}

class Export : public Fensterprobe {
protected:
    void SetUp() override
    {
        Fensterprobe::SetUp();
        // Every Export test starts from the small scenario, paused after 30 steps.
        importiere(schreibe("klein.xml", kleinesSzenario));
        fenster->simulationStarten();
        for (int i = 0; i < 30; ++i)
            fenster->simulationAntakten();
        fenster->simulationPausieren();
        // An ASSERT in SetUp ends the test before its body runs.
        ASSERT_TRUE(bediener.hinweise.empty());
    }

    // Checks the notices in order against meldungen. Index 2 is the success notice and has its own
    // name. Error notices do carry a warning image, so tests that end in an error check the third
    // notice by hand.
    void erwarteHinweise(std::vector<const char*> meldungen)
    {
        ASSERT_EQ(bediener.hinweise.size(), meldungen.size());
        for (size_t i = 0; i < meldungen.size(); ++i) {
            const Dialogbediener::Hinweis& h = bediener.hinweise[i];
            const bool erfolg = i == 2;
            EXPECT_EQ(h.name, erfolg ? "Exportieren:" : "Exportieren") << i;
            EXPECT_EQ(h.ueberschrift, "<b>Exportieren:</b>") << i;
            EXPECT_EQ(h.meldung, QString::fromUtf8(meldungen[i])) << i;
            EXPECT_FALSE(h.warnbild) << i;
        }
    }
};

// ".csv" is appended only when the file's own name contains no lowercase "csv". When it is
// appended, the name that was chosen is not created.
TEST_F(Export, EndungCsvWirdNurOhneKleingeschriebenesCsvAngehaengt)
{
    const struct {
        const char* gewaehlt;
        const char* geschrieben;
    } faelle[] = {
        {"Statistik.CSV", "Statistik.CSV.csv"},
        {"daten.csv.alt", "daten.csv.alt"},
        {"fahrzeuge", "fahrzeuge.csv"},
        {"f.csv", "f.csv"},
        // Only the file's own name counts, not the folder's.
        {"export.csv.d/fahrzeuge", "export.csv.d/fahrzeuge.csv"},
        {"export.csv.d/daten.csv.alt", "export.csv.d/daten.csv.alt"},
    };
    // The folder must exist before a file can be saved in it.
    QDir(verzeichnis.path()).mkdir("export.csv.d");
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.gewaehlt);
        bediener.hinweise.clear();
        // The intersection file name is built from the chosen name with '/' turned into '_', so it
        // stays in the test folder and is distinct per case. For example, "export.csv.d/fahrzeuge"
        // gives "k_export.csv.d_fahrzeuge.csv".
        const QString kreuzungen = pfad(QString("k_") + QString(f.gewaehlt).replace('/', '_') + ".csv");
        rueckfragen.dateien = {pfad(f.gewaehlt), kreuzungen};
        fenster->exportieren();
        erwarteHinweise({hinweisFahrzeuge, hinweisKreuzungen, hinweisErfolg});
        EXPECT_FALSE(lies(pfad(f.geschrieben)).isEmpty());
        EXPECT_FALSE(lies(kreuzungen).isEmpty());
        if (QString(f.gewaehlt) != f.geschrieben) {
            EXPECT_FALSE(QFile::exists(pfad(f.gewaehlt)));
        }
    }
    // The first filter the save dialog offers.
    EXPECT_EQ(rueckfragen.speichernFilter.first(), "TEXT CSV (*.csv)");
    // Every target is new, so no append question is asked.
    EXPECT_TRUE(rueckfragen.fragen.isEmpty());
}

TEST_F(Export, VorhandeneDateiNeinFragtErneutAbbrechenSchreibtNichts)
{
    const QByteArray alt = "\"alt\"\n";
    const QString vorhanden = schreibe("vorhanden.csv", alt);
    const QString kreuzungen = schreibe("kreuzungen.csv", alt);
    // The trace runs as follows. vorhanden exists, so the question comes and "No" opens the save
    // dialog again. "neu" is new, so there is no question. Then kreuzungen exists, the question
    // comes, and "Cancel" ends the export. That makes three save dialogs and two questions.
    rueckfragen.dateien = {vorhanden, pfad("neu"), kreuzungen};
    rueckfragen.antworten = {QMessageBox::No, QMessageBox::Cancel};
    fenster->exportieren();

    ASSERT_EQ(rueckfragen.fragen.size(), 2);
    EXPECT_EQ(rueckfragen.fragen[0], "Sollen an die bestehende Datei " + vorhanden +
                                         " \ndie aktuellen Fahrzeugstatistiken angehangen werden ?");
    EXPECT_EQ(rueckfragen.fragen[1], "Sollen an die bestehende Datei " + kreuzungen +
                                         " \ndie aktuellen Kreuzungsstatistiken angehangen werden ?");
    EXPECT_EQ(rueckfragen.speichernFilter.size(), 3) << "\"Nein\" brings the save dialog back";
    erwarteHinweise({hinweisFahrzeuge, hinweisKreuzungen});
    // Nothing is written until both targets are settled, so even the accepted new name is never
    // created.
    EXPECT_FALSE(QFile::exists(pfad("neu.csv")));
    EXPECT_EQ(lies(vorhanden), alt);
    EXPECT_EQ(lies(kreuzungen), alt);

    // Cancelling the first save dialog ends the export before the second notice.
    bediener.hinweise.clear();
    // With no file scripted, the first save dialog is cancelled.
    rueckfragen.dateien.clear();
    fenster->exportieren();
    erwarteHinweise({hinweisFahrzeuge});
}

TEST_F(Export, JaHaengtAnUndGleicherNameNimmtBeides)
{
    const QByteArray alt = "\"alt\"\n";
    const QString vorhanden = schreibe("vorhanden.csv", alt);
    // Only the existing vehicle file needs an answer; the intersection file is new.
    rueckfragen.dateien = {vorhanden, pfad("kreuzungen.csv")};
    rueckfragen.antworten = {QMessageBox::Yes};
    fenster->exportieren();
    erwarteHinweise({hinweisFahrzeuge, hinweisKreuzungen, hinweisErfolg});
    const QByteArray angehaengt = lies(vorhanden);
    // Appending keeps the old content in front.
    EXPECT_TRUE(angehaengt.startsWith(alt));
    EXPECT_GT(angehaengt.size(), alt.size());

    // One new name for both files: no question, both outputs in that file.
    bediener.hinweise.clear();
    const QString beide = pfad("beide.csv");
    rueckfragen.dateien = {beide, beide};
    fenster->exportieren();
    EXPECT_EQ(rueckfragen.fragen.size(), 1);
    erwarteHinweise({hinweisFahrzeuge, hinweisKreuzungen, hinweisErfolg});
    // The shared file holds the vehicle output, which is the size appended to vorhanden, plus the
    // intersection output, which is the size of kreuzungen.csv.
    EXPECT_EQ(lies(beide).size(), lies(vorhanden).size() - alt.size() + lies(pfad("kreuzungen.csv")).size());
}

TEST_F(Export, SchreibfehlerZeigtFehlerUndKeinenErfolg)
{
    // The folder "fehlt" does not exist, so opening the vehicle file fails.
    rueckfragen.dateien = {pfad("fehlt/fahrzeuge.csv"), pfad("fehlt/kreuzungen.csv")};
    fenster->exportieren();
    // The error takes the place of the success notice as the third one, and the scenario stays
    // loaded.
    ASSERT_EQ(bediener.hinweise.size(), 3u);
    EXPECT_EQ(bediener.hinweise[2].name, "Fehler");
    EXPECT_TRUE(bediener.hinweise[2].warnbild);
    EXPECT_FALSE(bediener.hinweise[2].meldung.isEmpty());
    EXPECT_EQ(zustand(), geladen);
}

TEST_F(Export, DurchDieEchtenSpeicherdialogeUndDieFrage)
{
    const QByteArray alt = "\"alt\"\n";
    const QString kreuzungen = schreibe("kreuz.csv", alt);
    fenster->rueckfragen = Rueckfragen::dialoge();
    // The dialogs run in this order. "Statistik.CSV" is new, so no question comes and it gets
    // ".csv" appended. kreuzungen exists, so the question comes and "No" opens the dialog again.
    // The same file is chosen again, and "Yes" appends to it.
    bediener.dateien = {pfad("Statistik.CSV"), kreuzungen, kreuzungen};
    bediener.antworten = {QMessageBox::No, QMessageBox::Yes};
    fenster->pushButtonExport->click();

    EXPECT_EQ(bediener.dateifilter.size(), 3);
    EXPECT_EQ(bediener.dateifilter.first(), "TEXT CSV (*.csv)");
    ASSERT_EQ(bediener.fragen.size(), 2u);
    const Dialogbediener::Frage& frage = bediener.fragen[0];
    EXPECT_EQ(frage.titel, "Datei existiert");
    EXPECT_EQ(frage.text, "Sollen an die bestehende Datei " + kreuzungen +
                              " \ndie aktuellen Kreuzungsstatistiken angehangen werden ?");
    // The real question box has German buttons, "Ja" as the default and "Abbrechen" for Escape.
    EXPECT_EQ(frage.knoepfe, (QStringList{"Ja", "Nein", "Abbrechen"}));
    EXPECT_EQ(frage.standardknopf, "Ja");
    EXPECT_EQ(frage.fluchtknopf, "Abbrechen");

    erwarteHinweise({hinweisFahrzeuge, hinweisKreuzungen, hinweisErfolg});
    EXPECT_FALSE(lies(pfad("Statistik.CSV.csv")).isEmpty());
    EXPECT_FALSE(QFile::exists(pfad("Statistik.CSV")));
    const QByteArray angehaengt = lies(kreuzungen);
    EXPECT_TRUE(angehaengt.startsWith(alt));
    EXPECT_GT(angehaengt.size(), alt.size());
}

TEST_F(Export, AbbrechenInDerEchtenFrageSchreibtNichts)
{
    const QByteArray alt = "\"alt\"\n";
    const QString vorhanden = schreibe("vorhanden.csv", alt);
    fenster->rueckfragen = Rueckfragen::dialoge();
    bediener.dateien = {vorhanden};
    // Cancelling the first question ends the export after the first notice, with the file left
    // untouched.
    bediener.antworten = {QMessageBox::Cancel};
    fenster->exportieren();
    EXPECT_EQ(bediener.fragen.size(), 1u);
    erwarteHinweise({hinweisFahrzeuge});
    EXPECT_EQ(lies(vorhanden), alt);
}

TEST_F(Export, VolleZieldateiMeldetFehlerUndNimmtDenExportZurueck)
{
    // Writes to /dev/full fail with no space left; hosts without it skip the test.
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    const QByteArray alt = "\"alt\"\n";
    const QString fahrzeuge = schreibe("fahrzeuge.csv", alt);
    const QString voll = pfad("voll.csv");
    // The intersection target is a link to /dev/full, so it exists and is asked about, and its
    // writes fail.
    ASSERT_TRUE(QFile::link("/dev/full", voll));
    rueckfragen.dateien = {fahrzeuge, voll};
    rueckfragen.antworten = {QMessageBox::Yes, QMessageBox::Yes};
    fenster->exportieren();

    ASSERT_EQ(bediener.hinweise.size(), 3u);
    EXPECT_EQ(bediener.hinweise[2].name, "Fehler");
    EXPECT_TRUE(bediener.hinweise[2].warnbild);
    EXPECT_EQ(bediener.hinweise[2].meldung,
              "Die CVS-Datei fuer Kreuzungen konnte nicht vollstaendig geschrieben werden und wurde "
              "unveraendert belassen.\n\n\n" +
                  voll);
    // The vehicle file was appended to first; after the intersection write fails it is back to its
    // old content.
    EXPECT_EQ(lies(fahrzeuge), alt);
    EXPECT_EQ(zustand(), geladen);
}

// A file that could not be put back is named with its own message and path
// after the file that failed, each path as it was typed: the vehicle header
// went to a device before the intersection file refused its rows.
TEST_F(Export, FehlerNenntAuchDieNichtZurueckgegebeneDatei)
{
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    // The vehicle file links to /dev/null. Its writes succeed, but a device cannot be put back, so
    // both failures are reported.
    const QString geraet = pfad(QString::fromUtf8("Gerät.csv"));
    ASSERT_TRUE(QFile::link("/dev/null", geraet));
    const QString kreuzungen = pfad(QString::fromUtf8("Kreuzungsübersicht_Straße.csv"));
    ASSERT_TRUE(QFile::link("/dev/full", kreuzungen));
    rueckfragen.dateien = {geraet, kreuzungen};
    rueckfragen.antworten = {QMessageBox::Yes, QMessageBox::Yes};
    fenster->exportieren();

    ASSERT_EQ(bediener.hinweise.size(), 3u);
    EXPECT_EQ(bediener.hinweise[2].name, "Fehler");
    EXPECT_EQ(bediener.hinweise[2].meldung,
              QString::fromLatin1(Meldung::kreuzungDateiSchreiben) + "\n\n" + kreuzungen + "\n\n" +
                  QString::fromLatin1(Meldung::fahrzeugDateiNichtWiederhergestellt) + "\n\n" + geraet);
    EXPECT_EQ(zustand(), geladen);
}

// Two long paths make the message too long to read. The notice leaves out
// part of the longer path's middle only: both sentences stay whole, so does
// the shorter path, and the longer keeps its beginning and its file's name.
TEST_F(Export, LangeMeldungBehaeltJedenSatzUndJedenDateinamen)
{
    // Folders of up to 200 characters below ordner, to zeichen in all.
    const auto tief = [](QString ordner, int zeichen) {
        // Appends "/" and then up to 200 copies of the next letter, a, b, c and so on, until the
        // path is exactly zeichen long. Each step adds min(201, zeichen - size) characters.
        for (char c = 'a'; ordner.size() + 1 < zeichen; ++c)
            ordner += "/" + QString(std::min(200, zeichen - ordner.size() - 1), QChar(c));
        return ordner;
    };
    const QString geraeteordner = tief(pfad("geraete"), 1040);
    ASSERT_TRUE(QDir().mkpath(geraeteordner));
    const QString geraet = geraeteordner + QString::fromUtf8("/Gerät.csv");
    ASSERT_TRUE(QFile::link("/dev/null", geraet));
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    const QString kreuzungsordner = tief(pfad("voll"), 3985);
    ASSERT_TRUE(QDir().mkpath(kreuzungsordner));
    const QString kreuzungen = kreuzungsordner + "/kreuzungen.csv";
    ASSERT_TRUE(QFile::link("/dev/full", kreuzungen));
    // 1040 + "/Gerät.csv" (10) = 1050, and 3985 + "/kreuzungen.csv" (15) = 4000.
    ASSERT_EQ(geraet.size(), 1050);
    ASSERT_EQ(kreuzungen.size(), 4000);
    rueckfragen.dateien = {geraet, kreuzungen};
    rueckfragen.antworten = {QMessageBox::Yes, QMessageBox::Yes};
    fenster->exportieren();

    ASSERT_EQ(bediener.hinweise.size(), 3u);
    EXPECT_EQ(bediener.hinweise[2].name, "Fehler");
    // Strips the zero-width spaces inserted as break points. remove also changes the stored notice
    // itself.
    const QString gezeigt = bediener.hinweise[2].meldung.remove(QChar(0x200B));  // break points
    // The marker put in place of the omitted middle; %1 is the number of characters left out.
    const QString auslassung = QString::fromUtf8(" [\u2026 %1 Zeichen ausgelassen \u2026] ");
    // The longer path keeps its first 255 characters right after the first sentence.
    EXPECT_TRUE(gezeigt.startsWith(QString::fromLatin1(Meldung::kreuzungDateiSchreiben) + "\n\n" +
                                   kreuzungen.left(255)));
    // It keeps its last 255 characters, followed by the second sentence and the shorter path in
    // full.
    EXPECT_TRUE(gezeigt.endsWith(kreuzungen.right(255) + "\n\n" +
                                 QString::fromLatin1(Meldung::fahrzeugDateiNichtWiederhergestellt) + "\n\n" + geraet));
    // Counting from " Z" makes the check independent of the omitted count, so exactly one part is
    // shortened.
    EXPECT_EQ(gezeigt.count(auslassung.mid(auslassung.indexOf(" Z"))), 1);
    // The upper bound fills the marker with the full path length, which has at least as many
    // digits as any real count.
    EXPECT_LE(gezeigt.size(), 5000 + auslassung.arg(kreuzungen.size()).size());
    EXPECT_EQ(zustand(), geladen);
}

// The message is Latin-1, the path is shown as it was typed, whatever the
// locale (the test runs once more in a program of its own under LC_ALL=C);
// error.log holds the message alone, in Latin-1.
TEST_F(Export, FehlerZeigtDenPfadWieEingegeben)
{
    // This folder is never created, so the vehicle file cannot be opened. Its name has umlauts, to
    // check that the path is shown as typed.
    const QString ordner = pfad(QString::fromUtf8("Kreuzungsübersicht_Straße"));
    const QString fahrzeuge = ordner + "/fahrzeuge.csv";
    rueckfragen.dateien = {fahrzeuge, pfad("kreuzungen.csv")};
    fenster->exportieren();
    ASSERT_EQ(bediener.hinweise.size(), 3u);
    EXPECT_EQ(bediener.hinweise[2].name, "Fehler");
    EXPECT_EQ(bediener.hinweise[2].meldung, QString::fromLatin1(Meldung::fahrzeugDateiOeffnen) + "\n\n" + fahrzeuge);
    // error.log is read from the test folder. It must hold the vehicle message but not the path,
    // whose folder name contains "Kreuzungs".
    const QByteArray log = lies(pfad("error.log"));
    EXPECT_TRUE(log.contains(Meldung::fahrzeugDateiOeffnen));
    EXPECT_FALSE(log.contains("Kreuzungs"));

    // Set only in the child started below, so the child returns here instead of starting another
    // one.
    if (qEnvironmentVariableIsSet("QUENDROVA_IM_C_LOCALE"))
        return;
    QProcess kind;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert("LC_ALL", "C");
    umgebung.insert("LANG", "C");
    umgebung.insert("QUENDROVA_IM_C_LOCALE", "1");
    kind.setProcessEnvironment(umgebung);
    kind.setProcessChannelMode(QProcess::MergedChannels);
    // Runs only this test again, in a new copy of the test program under the C locale.
    kind.start(QCoreApplication::applicationFilePath(),
               {"--gtest_filter=" + QString(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
                "." + ::testing::UnitTest::GetInstance()->current_test_info()->name()});
    ASSERT_TRUE(kind.waitForFinished(30000));
    const QByteArray ausgabe = kind.readAll();
    EXPECT_EQ(kind.exitCode(), 0) << ausgabe.toStdString();
    // The child must pass exactly this one test.
    EXPECT_TRUE(ausgabe.contains("[  PASSED  ] 1 test")) << ausgabe.toStdString();
}

// A file that can take no statistics is refused with the open's message as
// soon as it is chosen, before anyone is asked about appending to it, and the
// export ends with nothing written.
TEST_F(Export, FifoSocketUndOrdnerWerdenVorDerFrageAbgewiesen)
{
    const QString fifo = pfad("fifo.csv");
    // A FIFO named like a CSV file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString socketPfad = pfad("socket.csv");
    // A bound Unix socket leaves a socket file at this path.
    const int socketFd = bindeUnixSocket(QFile::encodeName(socketPfad).toStdString());
    ASSERT_GE(socketFd, 0);
    const QString ordner = pfad("ordner.csv");
    ASSERT_TRUE(QDir().mkdir(ordner));
    const QByteArray alt = "\"alt\"\n";
    const QString vorhanden = schreibe("vorhanden.csv", alt);
    for (const QString& ziel : {fifo, socketPfad, ordner}) {
        for (const bool fahrzeugdatei : {true, false}) {
            SCOPED_TRACE(ziel.toStdString() + (fahrzeugdatei ? " as vehicle file" : " as intersection file"));
            bediener.hinweise.clear();
            rueckfragen.fragen.clear();
            // As the intersection target, the vehicle file goes to vorhanden, which exists and is
            // answered "Yes". That is one question, and the bad target is then refused without a
            // question of its own.
            rueckfragen.dateien = {fahrzeugdatei ? ziel : vorhanden, ziel};
            rueckfragen.antworten = {QMessageBox::Yes};
            fenster->exportieren();
            EXPECT_EQ(rueckfragen.fragen.size(), fahrzeugdatei ? 0 : 1);
            // A refused vehicle target ends the export after the first notice and the error. A
            // refused intersection target ends it after both choice notices and the error.
            ASSERT_EQ(bediener.hinweise.size(), fahrzeugdatei ? 2u : 3u);
            const Dialogbediener::Hinweis& fehler = bediener.hinweise.back();
            EXPECT_EQ(fehler.name, "Fehler");
            EXPECT_TRUE(fehler.warnbild);
            EXPECT_EQ(fehler.meldung, QString::fromLatin1(fahrzeugdatei ? Meldung::fahrzeugDateiOeffnen
                                                                        : Meldung::kreuzungDateiOeffnen) +
                                          "\n\n" + ziel);
            // Even after "Yes", nothing has been appended to vorhanden.
            EXPECT_EQ(lies(vorhanden), alt);
        }
    }
    ::close(socketFd);
}
