#include "fensterprobe.h"

#include "app/rueckfragen.h"
#include "view3d/glwireframe.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

QByteArray lies(const QString& pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

const char* const hinweisFahrzeuge =
    "Wählen Sie den Ort, an dem die Fahrzeugstatistiken abgespeichert werden sollen...";
const char* const hinweisKreuzungen = "Wählen Sie nun den Ort für die Kreuzungsstatistik...";
const char* const hinweisErfolg = "Die Statistiken wurden erfolgreich abgespeichert.";

}  // namespace

class Import : public Fensterprobe {};

TEST_F(Import, DurchDenEchtenOeffnenDialog)
{
    const QString szenario = schreibe("klein.xml", kleinesSzenario);
    fenster->rueckfragen = Rueckfragen::dialoge();
    bediener.dateien.push_back(szenario);
    QApplication::setActiveWindow(fenster.get());
    QTest::keyClick(fenster.get(), Qt::Key_O, Qt::ControlModifier);

    EXPECT_EQ(bediener.dateifilter, QStringList{"*.xml"});
    EXPECT_TRUE(bediener.hinweise.empty());
    EXPECT_EQ(fenster->dateiname, szenario);
    EXPECT_TRUE(fenster->szenarioGeladen);
    EXPECT_EQ(zustand(), geladen);
    ASSERT_NE(fenster->glbox, nullptr);
    EXPECT_TRUE(fenster->glbox->isVisible());
    EXPECT_EQ(fenster->glbox->anzahlSpuren, 2);
    EXPECT_EQ(fenster->glbox->spuren, fenster->verkehrsraum.spuren);
    EXPECT_EQ(fenster->glbox->kreuzungen, fenster->verkehrsraum.kreuzungen);
    EXPECT_EQ(fenster->glbox->fahrzeuge, fenster->verkehrsraum.fahrzeuge);
    EXPECT_EQ(fenster->textLabelVergangeneZeit->text(), "00:00,0min");
}

TEST_F(Import, AbbrechenVorDemErstenSzenarioLaesstAllesGesperrt)
{
    fenster->importieren();  // the script has no file: cancelled
    EXPECT_EQ(rueckfragen.oeffnenFilter, QStringList{"*.xml"});
    EXPECT_EQ(zustand(), keinSzenario);
    EXPECT_EQ(fenster->glbox, nullptr);
    EXPECT_TRUE(bediener.hinweise.empty());
}

TEST_F(Import, OeffnenStopptDieLaufendeSimulationAuchBeimAbbrechen)
{
    importiere(schreibe("klein.xml", kleinesSzenario));
    fenster->simulationStarten();
    ASSERT_EQ(zustand(), laeuft);
    fenster->importieren();  // cancelled
    EXPECT_EQ(zustand(), geladen);
    EXPECT_TRUE(fenster->gestoppt);
}

TEST_F(Import, FehlendeUndKaputteDateiZeigenDasFehlerfenster)
{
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
    EXPECT_EQ(fenster->dateiname, fehlt);

    // The Latin-1 message reaches the window with its umlauts.
    importiere(schreibe("kaputt.xml", kaputtesSzenario));
    ASSERT_EQ(bediener.hinweise.size(), 2u);
    EXPECT_EQ(bediener.hinweise[1].meldung,
              QString::fromUtf8("Die Länge der Spur #7 ist leer. Bitte überprüfen Sie die XML-Datei."));
    EXPECT_EQ(zustand(), keinSzenario);
}

TEST_F(Import, FehlschlagNachErfolgBehaeltAnsichtUndSteuerung)
{
    const QString szenario = schreibe("klein.xml", kleinesSzenario);
    importiere(szenario);
    fenster->simulationStarten();
    fenster->simulationPausieren();
    GLWireframe* ansicht = fenster->glbox;
    Spur** gezeigt = ansicht->spuren;

    const QString kaputt = schreibe("kaputt.xml", kaputtesSzenario);
    importiere(kaputt);
    EXPECT_EQ(bediener.hinweise.size(), 1u);
    EXPECT_EQ(fenster->glbox, ansicht);
    EXPECT_EQ(ansicht->spuren, gezeigt);
    EXPECT_EQ(zustand(), geladen);
    EXPECT_TRUE(fenster->szenarioGeladen);
    EXPECT_EQ(fenster->dateiname, kaputt);
    ansicht->updateGL();

    // The import followed a pause: a start runs what the failed load built.
    fenster->simulationStarten();
    EXPECT_EQ(zustand(), laeuft);
    EXPECT_EQ(bediener.hinweise.size(), 1u);
    // Stopped, the next start reloads the broken file and says so.
    fenster->simulationStoppen();
    fenster->simulationStarten();
    EXPECT_EQ(bediener.hinweise.size(), 2u);
    EXPECT_EQ(zustand(), geladen);
}

class Export : public Fensterprobe {
protected:
    void SetUp() override
    {
        Fensterprobe::SetUp();
        importiere(schreibe("klein.xml", kleinesSzenario));
        fenster->simulationStarten();
        for (int i = 0; i < 30; ++i)
            fenster->simulationAntakten();
        fenster->simulationPausieren();
        ASSERT_TRUE(bediener.hinweise.empty());
    }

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
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.gewaehlt);
        bediener.hinweise.clear();
        const QString kreuzungen = pfad(QString("k_") + f.gewaehlt + ".csv");
        rueckfragen.dateien = {pfad(f.gewaehlt), kreuzungen};
        fenster->exportieren();
        erwarteHinweise({hinweisFahrzeuge, hinweisKreuzungen, hinweisErfolg});
        EXPECT_FALSE(lies(pfad(f.geschrieben)).isEmpty());
        EXPECT_FALSE(lies(kreuzungen).isEmpty());
        if (QString(f.gewaehlt) != f.geschrieben) {
            EXPECT_FALSE(QFile::exists(pfad(f.gewaehlt)));
        }
    }
    EXPECT_EQ(rueckfragen.speichernFilter.first(), "TEXT CSV (*.csv)");
    EXPECT_TRUE(rueckfragen.fragen.isEmpty());
}

TEST_F(Export, VorhandeneDateiNeinFragtErneutAbbrechenSchreibtNichts)
{
    const QByteArray alt = "\"alt\"\n";
    const QString vorhanden = schreibe("vorhanden.csv", alt);
    const QString kreuzungen = schreibe("kreuzungen.csv", alt);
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
    EXPECT_FALSE(QFile::exists(pfad("neu.csv")));
    EXPECT_EQ(lies(vorhanden), alt);
    EXPECT_EQ(lies(kreuzungen), alt);

    // Cancelling the first save dialog ends the export before the second notice.
    bediener.hinweise.clear();
    rueckfragen.dateien.clear();
    fenster->exportieren();
    erwarteHinweise({hinweisFahrzeuge});
}

TEST_F(Export, JaHaengtAnUndGleicherNameNimmtBeides)
{
    const QByteArray alt = "\"alt\"\n";
    const QString vorhanden = schreibe("vorhanden.csv", alt);
    rueckfragen.dateien = {vorhanden, pfad("kreuzungen.csv")};
    rueckfragen.antworten = {QMessageBox::Yes};
    fenster->exportieren();
    erwarteHinweise({hinweisFahrzeuge, hinweisKreuzungen, hinweisErfolg});
    const QByteArray angehaengt = lies(vorhanden);
    EXPECT_TRUE(angehaengt.startsWith(alt));
    EXPECT_GT(angehaengt.size(), alt.size());

    // One new name for both files: no question, both outputs in that file.
    bediener.hinweise.clear();
    const QString beide = pfad("beide.csv");
    rueckfragen.dateien = {beide, beide};
    fenster->exportieren();
    EXPECT_EQ(rueckfragen.fragen.size(), 1);
    erwarteHinweise({hinweisFahrzeuge, hinweisKreuzungen, hinweisErfolg});
    EXPECT_EQ(lies(beide).size(), lies(vorhanden).size() - alt.size() + lies(pfad("kreuzungen.csv")).size());
}

TEST_F(Export, SchreibfehlerZeigtFehlerUndKeinenErfolg)
{
    rueckfragen.dateien = {pfad("fehlt/fahrzeuge.csv"), pfad("fehlt/kreuzungen.csv")};
    fenster->exportieren();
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
    bediener.antworten = {QMessageBox::Cancel};
    fenster->exportieren();
    EXPECT_EQ(bediener.fragen.size(), 1u);
    erwarteHinweise({hinweisFahrzeuge});
    EXPECT_EQ(lies(vorhanden), alt);
}

TEST_F(Export, VolleZieldateiMeldetFehlerUndNimmtDenExportZurueck)
{
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    const QByteArray alt = "\"alt\"\n";
    const QString fahrzeuge = schreibe("fahrzeuge.csv", alt);
    const QString voll = pfad("voll.csv");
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
    EXPECT_EQ(lies(fahrzeuge), alt);
    EXPECT_EQ(zustand(), geladen);
}
