/*
 * Tests the main window's simulation control: the states without a scenario, loaded and running,
 * and how Stop differs from Pause in that only a start after Stop reloads the file. Other tests
 * cover the timer interval derived from the two spin boxes, the elapsed time and its label, and
 * failing ticks and reloads, which leave model and view as they were. Further tests cover how long
 * an old model lives relative to the view that draws it, the mouse modes and the view reset. The
 * fixture writes a small scenario file before each test, and ticks are driven by calling the tick
 * slot directly, so their number is exact.
 */
#include "fensterprobe.h"

#include "model/fehler.h"
#include "model/liste.h"
#include "model/simulationsobjekt.h"
#include "model/spur.h"
#include "view3d/glwireframe.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// A generator-list object (the view never draws that list) that reports its
// release, or fails its tick.
class Probeobjekt : public Simulationsobjekt {
public:
    // Called from the destructor, so a test learns the moment the model holding this object
    // deletes it.
    std::function<void()> beiFreigabe;
    // Left null, a tick does nothing; set, the next tick throws with this text.
    const char* fehlermeldung = nullptr;

    ~Probeobjekt() override
    {
        if (beiFreigabe)
            beiFreigabe();
    }
    void antakten(double) override
    {
        // The thrown Fehler goes through the window's error handling during the tick.
        if (fehlermeldung)
            throw new Fehler(fehlermeldung);
    }
    void ausgeben() override {}
    void beenden() override {}
    void exportieren(Csvdatei&) override {}
};

}  // namespace

class Steuerung : public Fensterprobe {
protected:
    void SetUp() override
    {
        Fensterprobe::SetUp();
        // Tests later rewrite or remove this same path to change what a reload reads.
        szenario = schreibe("klein.xml", kleinesSzenario);
    }

    void ticke(int n)
    {
        // The slot is called directly, without the timer, so ticks also happen while paused.
        for (int i = 0; i < n; ++i)
            fenster->simulationAntakten();
    }

    QString szenario;
};

TEST_F(Steuerung, ZustandstabelleNachJedemUebergang)
{
    EXPECT_EQ(zustand(), keinSzenario);

    importiere(szenario);
    EXPECT_EQ(zustand(), geladen);
    // After the first import the window counts as stopped, so a start reloads from the file.
    EXPECT_TRUE(fenster->gestoppt) << "the first import stops, so the first start reloads";

    fenster->toolButtonPlay->click();
    EXPECT_EQ(zustand(), laeuft);

    fenster->toolButtonPause->click();
    EXPECT_EQ(zustand(), geladen);
    EXPECT_FALSE(fenster->gestoppt);

    fenster->toolButtonPlay->click();
    EXPECT_EQ(zustand(), laeuft);

    // Stop and Pause both go back to loaded; only Stop sets gestoppt, which decides whether the
    // next start reloads.
    fenster->toolButtonStop->click();
    EXPECT_EQ(zustand(), geladen);
    EXPECT_TRUE(fenster->gestoppt);

    fenster->toolButtonPlay->click();
    EXPECT_EQ(zustand(), laeuft);
    // None of these transitions shows a hint.
    EXPECT_TRUE(bediener.hinweise.empty());
}

TEST_F(Steuerung, FehlerImTaktStopptUndWirdAngezeigt)
{
    importiere(szenario);
    fenster->simulationStarten();
    ticke(3);
    // Taken before the failing tick, to show that it advances neither the label nor the elapsed
    // time.
    const QString zeitVorher = fenster->textLabelVergangeneZeit->text();
    const double vergangenVorher = fenster->vergangeneZeit;

    auto* stoerer = new Probeobjekt;
    stoerer->fehlermeldung = "Auf einer Spur befinden sich mehr als 1000 Fahrzeuge.";
    // The generator list belongs to the running model, so the very next tick reaches the object
    // and throws.
    fenster->verkehrsraum.generatoren->anhaengen(stoerer);
    ticke(1);

    EXPECT_EQ(zustand(), geladen);
    EXPECT_TRUE(fenster->gestoppt);
    ASSERT_EQ(bediener.hinweise.size(), 1u);
    EXPECT_EQ(bediener.hinweise[0].name, "Fehler");
    EXPECT_EQ(bediener.hinweise[0].ueberschrift, "<b>Fehler:</b>");
    EXPECT_TRUE(bediener.hinweise[0].warnbild);
    EXPECT_EQ(bediener.hinweise[0].meldung, "Auf einer Spur befinden sich mehr als 1000 Fahrzeuge.");
    EXPECT_EQ(fenster->textLabelVergangeneZeit->text(), zeitVorher);
    EXPECT_EQ(fenster->vergangeneZeit, vergangenVorher);
}

TEST_F(Steuerung, IntervallIstTaktDurchFaktorGanzzahlig)
{
    importiere(szenario);
    const struct {
        int takt, faktor, intervall;
    } faelle[] = {{100, 1, 100}, {100, 3, 33}, {50, 7, 7}, {10, 11, 0}, {10, 100, 0}, {100, 100, 1}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.takt << " / " << f.faktor);
        // Paused: the values only count at the next start.
        fenster->simulationPausieren();
        // The values are set while paused, so the test can see that setting them does not start
        // the timer.
        fenster->spinBoxEntscheidungszeit->setValue(f.takt);
        fenster->spinBoxSimulationszeit->setValue(f.faktor);
        EXPECT_FALSE(fenster->timer->isActive());
        fenster->simulationStarten();
        EXPECT_EQ(fenster->timer->interval(), f.intervall);
        // A repeating timer, so one start keeps ticking.
        EXPECT_FALSE(fenster->timer->isSingleShot());
    }
    // While running a change takes effect at once.
    fenster->spinBoxEntscheidungszeit->setValue(90);
    // While running, 90/4 = 22.5 is cut to 22 at once.
    fenster->spinBoxSimulationszeit->setValue(4);
    EXPECT_TRUE(fenster->timer->isActive());
    EXPECT_EQ(fenster->timer->interval(), 22);
}

TEST_F(Steuerung, TaktzeitUndAngezeigteZeitJeTakt)
{
    importiere(szenario);
    fenster->simulationStarten();
    fenster->simulationPausieren();

    // Eight additions of 0.1 give 0.7999999999999999, so the label shows 7 and not 8; the model's
    // own sum is only compared within a few units in the last place.
    ticke(8);  // 100 ms each: the sum falls just short of 0.8
    EXPECT_EQ(fenster->vergangeneZeit, 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1);
    EXPECT_EQ(fenster->textLabelVergangeneZeit->text(), "00:00,7min");
    EXPECT_DOUBLE_EQ(fenster->verkehrsraum.dauer, 0.8);

    // A new tick time takes hold only at a reload, hence Stop and then Start.
    fenster->spinBoxEntscheidungszeit->setValue(10);
    fenster->simulationStoppen();
    fenster->simulationStarten();  // reload: the time begins anew
    fenster->simulationPausieren();
    ticke(10);
    // Ten additions of 0.01 give 0.09999999999999999, so the label still shows 0; the eleventh
    // tick takes it past 0.1.
    EXPECT_EQ(fenster->verkehrsraum.taktzeit, 0.01);
    EXPECT_EQ(fenster->textLabelVergangeneZeit->text(), "00:00,0min");
    ticke(1);
    EXPECT_EQ(fenster->textLabelVergangeneZeit->text(), "00:00,1min");
}

TEST_F(Steuerung, TimerTaktetDasModell)
{
    importiere(szenario);
    // With the tick time left at 100 ms, a factor of 10 gives 100/10 = 10 ms between timer ticks.
    fenster->spinBoxSimulationszeit->setValue(10);  // 10 ms between ticks
    fenster->simulationStarten();
    // The macro runs the event loop while it waits, so only the real timer can advance the time;
    // 2.0 s is about twenty ticks of 0.1.
    QTRY_VERIFY_WITH_TIMEOUT(fenster->vergangeneZeit >= 2.0, 10000);
    fenster->simulationPausieren();
    // A little below 2.0, because the model sums its time in floating point.
    EXPECT_GT(fenster->verkehrsraum.dauer, 1.95);
    EXPECT_GT(fenster->verkehrsraum.fahrzeuge->anzahl, 0) << "the generator released no car";
    EXPECT_NE(fenster->textLabelVergangeneZeit->text(), "00:00,0min");
}

TEST_F(Steuerung, StoppUndStartLaedtNeuPauseNicht)
{
    importiere(szenario);
    fenster->simulationStarten();  // the first start reloads
    // A reload builds a new vehicle list, so comparing pointers tells whether one took place.
    Liste* nachErstemStart = fenster->verkehrsraum.fahrzeuge;
    ticke(5);

    fenster->simulationPausieren();
    fenster->simulationStarten();
    EXPECT_EQ(fenster->verkehrsraum.fahrzeuge, nachErstemStart) << "a start after a pause reloaded";
    // Five ticks of 0.1 survive the pause.
    EXPECT_DOUBLE_EQ(fenster->vergangeneZeit, 0.5);

    fenster->simulationStoppen();
    // Stop leaves the label showing the time already reached.
    EXPECT_EQ(fenster->textLabelVergangeneZeit->text(), "00:00,5min");
    fenster->simulationStarten();
    Liste* nachNeustart = fenster->verkehrsraum.fahrzeuge;
    EXPECT_NE(nachNeustart, nachErstemStart) << "a start after a stop did not reload";
    // Time and duration start from zero again, while the label keeps the old value until a tick
    // rewrites it.
    EXPECT_EQ(fenster->vergangeneZeit, 0.0);
    EXPECT_EQ(fenster->verkehrsraum.dauer, 0.0);
    EXPECT_EQ(fenster->textLabelVergangeneZeit->text(), "00:00,5min") << "the label waits for the first tick";
    // The view draws the reloaded model.
    EXPECT_EQ(fenster->glbox->gibFahrzeuge(), nachNeustart);
    EXPECT_EQ(fenster->glbox->gibKreuzungen(), fenster->verkehrsraum.kreuzungen);
    EXPECT_EQ(fenster->glbox->gibSpuren(), fenster->verkehrsraum.spuren);
    // The small scenario has two lanes.
    EXPECT_EQ(fenster->glbox->gibAnzahlSpuren(), 2);
    ticke(1);
    EXPECT_EQ(fenster->textLabelVergangeneZeit->text(), "00:00,1min");

    // Stop, start, pause, start: only the first of the two starts reloads.
    fenster->simulationStoppen();
    // This start reloads, as it follows a stop; the start after the pause below must not reload
    // again.
    fenster->simulationStarten();
    Liste* geladen = fenster->verkehrsraum.fahrzeuge;
    fenster->simulationPausieren();
    fenster->simulationStarten();
    EXPECT_EQ(fenster->verkehrsraum.fahrzeuge, geladen);
}

namespace {

// Any pixel that is not white counts as a drawn road; this keeps the test from passing on two
// blank images.
bool zeigtStrassen(const QImage& bild)
{
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            if (bild.pixel(x, y) != qRgb(255, 255, 255))
                return true;
        }
    }
    return false;
}

}  // namespace

// A file changed between Stop and Play: the reload's view draws the roads of
// the file as it is now, from the camera the user left, exactly as a new view
// of that file with that camera draws them; Ctrl+R then frames them as a new
// view does.
TEST_F(Steuerung, NeuladenZeichntDieStrassenDerGeaendertenDateiUndRuecksetzenRahmtSie)
{
    importiere(szenario);
    fenster->simulationStarten();
    fenster->simulationStoppen();
    GLWireframe* ansicht = fenster->glbox;
    // The camera is moved away from its factory setting, so the test can see whether the reload
    // keeps it.
    ansicht->setzeXRotation(20);
    ansicht->setzeZoom(3);
    const Kamera kamera = ansicht->kamera;

    // Every lane 300 m further on: a box holding old and new lanes centres
    // the reset view between them, and the new roads fall out of it.
    QByteArray verschoben(kleinesSzenario);
    // Both lanes have to move, or the drawn image would not show the change; the count below
    // checks this.
    verschoben.replace("y=\"0\"", "y=\"3000\"");
    ASSERT_EQ(verschoben.count("y=\"3000\""), 2);
    schreibe("klein.xml", verschoben);
    fenster->simulationStarten();
    fenster->simulationPausieren();
    // The reload reuses the same view object rather than making a new one.
    ASSERT_EQ(fenster->glbox, ansicht);
    ASSERT_EQ(fenster->verkehrsraum.spuren[0]->position.y, 3000);
    EXPECT_EQ(ansicht->kamera, kamera) << "the reload moved the camera";

    // A reference view built from the reloaded model with the kept camera; its frame buffer must
    // match the reloaded view pixel for pixel.
    GLWireframe neu(nullptr, "neu", nullptr, Qt::WindowFlags());
    neu.setzeModell(fenster->verkehrsraum.spuren, fenster->verkehrsraum.anzahlSpuren,
                    fenster->verkehrsraum.kreuzungen, fenster->verkehrsraum.fahrzeuge);
    neu.kamera = kamera;
    neu.resize(ansicht->size());
    neu.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&neu));
    const QImage soll = neu.grabFrameBuffer();
    ASSERT_TRUE(zeigtStrassen(soll));
    EXPECT_TRUE(ansicht->grabFrameBuffer() == soll) << "the view draws other roads than the file holds";

    // Keyboard shortcuts only reach an active window.
    QApplication::setActiveWindow(fenster.get());
    QTest::keyClick(fenster.get(), Qt::Key_R, Qt::ControlModifier);
    // The reference view is reset to its factory camera, which is what Ctrl+R is expected to give
    // the window's view.
    neu.ladeWerkseinstellungen();
    const QImage sollZurueckgesetzt = neu.grabFrameBuffer();
    ASSERT_TRUE(zeigtStrassen(sollZurueckgesetzt));
    EXPECT_TRUE(ansicht->grabFrameBuffer() == sollZurueckgesetzt)
        << "the reset frames other roads than a new view of the file";
}

TEST_F(Steuerung, ImportNachPauseStartetOhneNeuesLaden)
{
    importiere(szenario);
    fenster->simulationStarten();
    fenster->simulationPausieren();
    importiere(szenario);
    // An import while paused leaves gestoppt false, so the next start keeps the imported model.
    EXPECT_FALSE(fenster->gestoppt);
    Liste* importiert = fenster->verkehrsraum.fahrzeuge;
    fenster->simulationStarten();
    EXPECT_EQ(fenster->verkehrsraum.fahrzeuge, importiert);

    // An import while running stops first, so the next start reloads.
    importiere(szenario);
    // Importing while running stops first, so the start below builds a new list.
    EXPECT_TRUE(fenster->gestoppt);
    importiert = fenster->verkehrsraum.fahrzeuge;
    fenster->simulationStarten();
    EXPECT_NE(fenster->verkehrsraum.fahrzeuge, importiert);
}

// A reload after a stop that fails changes nothing: the stopped model stays
// in the controller and in the view, and the next start tries again.
TEST_F(Steuerung, NeuladenScheitertOhneEtwasZuAendern)
{
    // One case removes the scenario file and one writes a broken one; both must fail at the
    // reload.
    const struct {
        const char* name;
        const char* inhalt;  // null: the file is gone
        const char* meldung;
    } faelle[] = {
        {"entfernt", nullptr, "XML-Datei konnte nicht gefunden werden."},
        {"kaputt", kaputtesSzenario,
         "Die Länge der Spur #7 ist leer. Bitte überprüfen Sie die XML-Datei."},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Each case adds two hints, so the list is emptied first.
        bediener.hinweise.clear();
        // The earlier case may have broken or removed the file, so it is written good again.
        schreibe("klein.xml", kleinesSzenario);
        importiere(szenario);
        fenster->simulationStarten();
        ticke(20);
        fenster->simulationStoppen();
        const Verkehrsraum& raum = fenster->verkehrsraum;
        GLWireframe* ansicht = fenster->glbox;
        // What the controller and the view held before the failed reload, to compare afterwards.
        const Liste* const gezeigt = ansicht->gibFahrzeuge();
        Spur* const* const gezeigteSpuren = ansicht->gibSpuren();
        const double dauer = raum.dauer;
        const double vergangen = fenster->vergangeneZeit;
        if (fall.inhalt)
            schreibe("klein.xml", fall.inhalt);
        else
            ASSERT_TRUE(QFile::remove(szenario));

        fenster->simulationStarten();
        ASSERT_EQ(bediener.hinweise.size(), 1u);
        EXPECT_EQ(bediener.hinweise[0].meldung, QString::fromUtf8(fall.meldung));
        EXPECT_TRUE(bediener.hinweise[0].warnbild);
        EXPECT_EQ(zustand(), geladen);
        EXPECT_TRUE(fenster->gestoppt) << "the next start must try the reload again";
        EXPECT_EQ(fenster->glbox, ansicht);
        EXPECT_EQ(ansicht->gibFahrzeuge(), gezeigt);
        EXPECT_EQ(ansicht->gibSpuren(), gezeigteSpuren);
        EXPECT_EQ(raum.fahrzeuge, gezeigt);
        EXPECT_EQ(raum.spuren, gezeigteSpuren);
        EXPECT_EQ(raum.anzahlSpuren, 2);
        EXPECT_EQ(raum.dauer, dauer);
        // The file name is kept, so the next start reads the same path again.
        EXPECT_EQ(raum.dateiname, QFile::encodeName(szenario).toStdString());
        EXPECT_EQ(fenster->vergangeneZeit, vergangen);
        // Drawing the kept model must still work after the failure.
        ansicht->updateGL();  // the kept model can still be drawn

        // A second failed start gives a second hint and leaves the timer off.
        fenster->simulationStarten();
        EXPECT_EQ(bediener.hinweise.size(), 2u);
        EXPECT_FALSE(fenster->timer->isActive());
        EXPECT_EQ(raum.fahrzeuge, gezeigt);

        // With the file good again, the start reloads; the new list is both the model's and the
        // view's, and the duration starts at zero.
        schreibe("klein.xml", kleinesSzenario);
        fenster->simulationStarten();
        EXPECT_EQ(zustand(), laeuft);
        EXPECT_NE(fenster->glbox->gibFahrzeuge(), gezeigt);
        EXPECT_EQ(fenster->glbox->gibFahrzeuge(), raum.fahrzeuge);
        EXPECT_EQ(raum.dauer, 0.0);
        fenster->simulationPausieren();
    }
}

TEST_F(Steuerung, AltesModellLebtBisDieAnsichtEsNichtMehrZeigt)
{
    // What the view drew when the watched model was released; the window is
    // taken by raw pointer because the last model goes with it.
    Hauptfenster* f = fenster.get();
    bool freigegeben = false;
    bool ansichtDa = false;
    const Liste* gezeigtBeiFreigabe = nullptr;
    // Each call hangs a new watcher on the current model's generator list and clears the flag, so
    // only the next release of that model is recorded.
    auto wache = [&] {
        auto* objekt = new Probeobjekt;
        objekt->beiFreigabe = [&freigegeben, &ansichtDa, &gezeigtBeiFreigabe, f] {
            freigegeben = true;
            ansichtDa = f->glbox != nullptr;
            gezeigtBeiFreigabe = f->glbox ? f->glbox->gibFahrzeuge() : nullptr;
        };
        freigegeben = false;
        f->verkehrsraum.generatoren->anhaengen(objekt);
    };

    // A new import releases the old model only once the new view draws.
    importiere(szenario);
    // The vehicle list of the model that the second import gives up.
    Liste* alt = f->verkehrsraum.fahrzeuge;
    wache();
    importiere(szenario);
    EXPECT_TRUE(freigegeben) << "the given-up model was kept";
    EXPECT_TRUE(ansichtDa);
    // When the old model is released, the view must already draw the new list.
    EXPECT_NE(gezeigtBeiFreigabe, alt) << "released while the view still drew it";
    EXPECT_EQ(gezeigtBeiFreigabe, f->verkehrsraum.fahrzeuge);

    // A reload releases it once the view is rewired.
    alt = f->verkehrsraum.fahrzeuge;
    // Watches the model loaded by the second import, which this start replaces by reloading.
    wache();
    f->simulationStarten();
    EXPECT_TRUE(freigegeben);
    EXPECT_NE(gezeigtBeiFreigabe, alt) << "released while the view still drew it";
    EXPECT_EQ(gezeigtBeiFreigabe, f->verkehrsraum.fahrzeuge);

    // A failed import keeps the shown model for the kept view.
    f->simulationPausieren();
    // A failed import must not release the model that the kept view still draws, and drawing must
    // still work afterwards.
    wache();
    importiere(schreibe("kaputt.xml", kaputtesSzenario));
    EXPECT_FALSE(freigegeben) << "the model the view still draws was released";
    f->glbox->updateGL();

    // The window releases the rest while the flags above still exist.
    fenster.reset();
    // Destroying the window releases the last model, so the callback runs while the flags still
    // exist.
    EXPECT_TRUE(freigegeben);
}

TEST_F(Steuerung, Maussteuerung)
{
    // Without a view the slots change nothing.
    fenster->tastenMaus();
    // Without a view, the slot leaves the mode at 2 and neither menu entry counts as active.
    EXPECT_EQ(fenster->maussteuerung, 2);
    EXPECT_FALSE(eintragAktiv(fenster->menuKontrolle.get(), Hauptfenster::eintragTastenMaus));
    EXPECT_FALSE(eintragAktiv(fenster->menuKontrolle.get(), Hauptfenster::eintragScrollMaus));

    importiere(szenario);
    EXPECT_EQ(fenster->glbox->maussteuerung, 2);
    EXPECT_TRUE(eintragAktiv(fenster->menuKontrolle.get(), Hauptfenster::eintragTastenMaus));
    EXPECT_FALSE(eintragAktiv(fenster->menuKontrolle.get(), Hauptfenster::eintragScrollMaus));

    QApplication::setActiveWindow(fenster.get());
    QTest::keyClick(fenster.get(), Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(fenster->maussteuerung, 1);
    EXPECT_EQ(fenster->glbox->maussteuerung, 1);
    EXPECT_FALSE(eintragAktiv(fenster->menuKontrolle.get(), Hauptfenster::eintragTastenMaus));
    EXPECT_TRUE(eintragAktiv(fenster->menuKontrolle.get(), Hauptfenster::eintragScrollMaus));

    // The mode carries over to the view of the next import.
    importiere(szenario);
    // A new import's view takes the mode the window had, here 1 from Ctrl+2.
    EXPECT_EQ(fenster->glbox->maussteuerung, 1);
    EXPECT_FALSE(eintragAktiv(fenster->menuKontrolle.get(), Hauptfenster::eintragTastenMaus));

    QTest::keyClick(fenster.get(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(fenster->maussteuerung, 2);
    EXPECT_EQ(fenster->glbox->maussteuerung, 2);
}

TEST_F(Steuerung, AnsichtZuruecksetzenLaedtWerkseinstellungen)
{
    // Without a view the reset does nothing and must not fail.
    fenster->ansichtRuecksetzen();  // no view yet: nothing happens
    importiere(szenario);
    GLWireframe* ansicht = fenster->glbox;
    ansicht->setzeXRotation(42);
    ansicht->setzeZoom(5);
    QApplication::setActiveWindow(fenster.get());
    QTest::keyClick(fenster.get(), Qt::Key_R, Qt::ControlModifier);
    // Ctrl+R brings the moved camera back to the view's factory camera.
    EXPECT_EQ(ansicht->kamera, ansicht->werkskamera);
}
