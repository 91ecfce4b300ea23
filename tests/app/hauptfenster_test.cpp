/*
 * Tests the main window's form and behaviour. The first two tests build a bare Hauptfenster and
 * check its frame geometry, texts, starting state, spin box ranges, and each menu row with its
 * shortcut, enabled state and lookup id. The remaining tests use the Fensterprobe fixture's
 * window, which records file questions in rueckfragen and notices and about boxes in bediener.
 * They drive shortcuts, resize the window and import a scenario. Every frame to the right of the
 * time label is shifted by the width zeitZuwachs measures in the current font.
 */
#include "fensterprobe.h"

#include "view3d/glwireframe.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

// What the time label grows by beyond its 70 px to show every time up to 999
// minutes in its font; the frames after it move by as much.
int zeitZuwachs(const QLabel* zeit)
{
    // If the sample measures 85 px, the label grows by 15. If it measures 70 px or less, the
    // result is 0 and every expected geometry stays at the form's own numbers.
    return std::max(0, zeit->fontMetrics().horizontalAdvance("999:59,9min") - 70);
}

}  // namespace

TEST(HauptfensterForm, AufbauTexteUndAnfangszustand)
{
    Hauptfenster fenster;  // never shown: the form's own geometry still holds
    // Measured from the live label, so the expectations follow whatever font this environment
    // gives it.
    const int mehr = zeitZuwachs(fenster.textLabelVergangeneZeit);
    EXPECT_EQ(fenster.objectName(), "Hauptfenster");
    EXPECT_EQ(fenster.windowTitle(), "Quendrova");
    EXPECT_FALSE(fenster.windowIcon().isNull());
    EXPECT_EQ(fenster.size(), QSize(669, 453));

    const struct {
        QWidget* widget;
        QRect lage;
        QString titel;
    } rahmen[] = {
        {fenster.groupBoxKontrolle, {10, 0, 150, 60}, "Simulationskontrolle"},
        {fenster.groupBoxReaktionszeit, {168, 0, 106, 60}, "Reaktionszeit"},
        {fenster.groupBoxSimulationszeit, {282, 0, 154 + mehr, 60}, "Simulationszeit"},
        {fenster.groupBoxWerkzeuge, {444 + mehr, 0, 90, 60}, "Werkzeuge"},
        {fenster.groupBoxSimulation, {10, 67, 653, 379}, "Simulation"},
    };
    for (const auto& r : rahmen) {
        SCOPED_TRACE(r.titel.toStdString());
        EXPECT_EQ(r.widget->geometry(), r.lage);
        // The cast relies on every widget listed in rahmen being a QGroupBox.
        EXPECT_EQ(static_cast<QGroupBox*>(r.widget)->title(), r.titel);
        EXPECT_EQ(r.widget->parentWidget(), &fenster);
    }
    EXPECT_EQ(fenster.toolButtonPlay->geometry(), QRect(31, 23, 30, 30));
    EXPECT_EQ(fenster.toolButtonPause->geometry(), QRect(60, 23, 30, 30));
    EXPECT_EQ(fenster.toolButtonStop->geometry(), QRect(89, 23, 30, 30));
    EXPECT_EQ(fenster.line->geometry(), QRect(0, 59, 680, 16));
    EXPECT_EQ(fenster.pixmapLabelTruck->geometry(), QRect(585, 2, 80, 60));
    // The label widens by exactly the growth that moves the two frames after it.
    EXPECT_EQ(fenster.textLabelVergangeneZeit->geometry(), QRect(77, 22, 70 + mehr, 31));

    for (QToolButton* knopf : {fenster.toolButtonPlay, fenster.toolButtonPause, fenster.toolButtonStop}) {
        EXPECT_TRUE(knopf->text().isEmpty());
        EXPECT_FALSE(knopf->icon().isNull());
        EXPECT_FALSE(knopf->isEnabled());
    }
    EXPECT_EQ(fenster.pushButtonExport->text(), "Export");
    EXPECT_FALSE(fenster.pushButtonExport->isEnabled());
    EXPECT_EQ(fenster.textLabelVergangeneZeit->text(), "00:00,0min");

    // Both spin boxes work before any scenario and cannot leave their ranges.
    QSpinBox* takt = fenster.spinBoxEntscheidungszeit;
    QSpinBox* faktor = fenster.spinBoxSimulationszeit;
    EXPECT_TRUE(takt->isEnabled());
    EXPECT_TRUE(faktor->isEnabled());
    EXPECT_EQ(takt->text(), "100ms");
    EXPECT_EQ(faktor->text(), "1 x");
    takt->setValue(5);
    // A QSpinBox clamps out-of-range values to its bounds. A value of 5 becomes the minimum 10,
    // and 250 becomes the maximum 100.
    EXPECT_EQ(takt->value(), 10);
    takt->setValue(250);
    EXPECT_EQ(takt->value(), 100);
    faktor->setValue(0);
    // The factor box ranges from 1 to 100, so 0 and 101 clamp to those ends.
    EXPECT_EQ(faktor->value(), 1);
    faktor->setValue(101);
    EXPECT_EQ(faktor->value(), 100);
    EXPECT_FALSE(fenster.timer->isActive()) << "changing a spin box must not start the timer";

    EXPECT_EQ(fenster.maussteuerung, 2);
    EXPECT_FALSE(fenster.szenarioGeladen);
    EXPECT_FALSE(fenster.gestoppt);
    EXPECT_EQ(fenster.glbox, nullptr);
    EXPECT_EQ(fenster.vergangeneZeit, 0.0);
    EXPECT_TRUE(fenster.dateiname.isEmpty());
    // The timer has no QObject parent, so Qt does not delete it along with the window.
    EXPECT_EQ(fenster.timer->parent(), nullptr);
    EXPECT_EQ(fenster.menuBar->parentWidget(), &fenster);
}

TEST(HauptfensterForm, MenuesMitTastenkuerzelnUndKennungen)
{
    Hauptfenster fenster;
    const QList<QAction*> titel = fenster.menuBar->actions();
    // ASSERT stops the test here, so titel[2] is never read from a shorter list.
    ASSERT_EQ(titel.size(), 3);
    EXPECT_EQ(titel[0]->menu(), fenster.menuSimulation.get());
    EXPECT_EQ(titel[1]->menu(), fenster.menuKontrolle.get());
    EXPECT_EQ(titel[2]->menu(), fenster.menuHilfe.get());
    EXPECT_EQ(titel[0]->text(), "&Simulation");
    EXPECT_EQ(titel[1]->text(), "&Kontrolle");
    EXPECT_EQ(titel[2]->text(), "&Hilfe");

    struct Zeile {
        const char* text;  // null: separator
        QKeySequence taste;
        int id;            // 0: none of ours
        bool aktiv;
    };
    const struct {
        QMenu* menu;
        std::vector<Zeile> zeilen;
    } menues[] = {
        {fenster.menuSimulation.get(),
         {{"&Öffnen...", QKeySequence("Ctrl+O"), 0, true},
          {"&Exportieren...", QKeySequence("Ctrl+E"), 1, false},
          {nullptr, {}, 0, true},
          {"&Beenden", QKeySequence("Ctrl+Q"), 0, true}}},
        {fenster.menuKontrolle.get(),
         {{"&Ansicht zurücksetzen", QKeySequence("Ctrl+R"), 2, false},
          {nullptr, {}, 0, true},
          {"&Scrollrad-Maussteuerung", QKeySequence("Ctrl+1"), 4, false},
          {"&2-Tasten-Maussteuerung", QKeySequence("Ctrl+2"), 3, false}}},
        {fenster.menuHilfe.get(), {{"&Über Quendrova...", QKeySequence(), 0, true}}},
    };
    for (const auto& m : menues) {
        SCOPED_TRACE(m.menu->title().toStdString());
        EXPECT_EQ(m.menu->parent(), nullptr);
        const QList<QAction*> aktionen = m.menu->actions();
        // Both sides are size_t, so the comparison does not mix signed and unsigned.
        ASSERT_EQ(size_t(aktionen.size()), m.zeilen.size());
        for (size_t i = 0; i < m.zeilen.size(); ++i) {
            const Zeile& z = m.zeilen[i];
            QAction* a = aktionen[int(i)];
            SCOPED_TRACE(i);
            EXPECT_EQ(a->isSeparator(), z.text == nullptr);
            // Separator rows have no text, shortcut or id to check.
            if (!z.text)
                continue;
            EXPECT_EQ(a->text(), QString::fromUtf8(z.text));
            EXPECT_EQ(a->shortcut(), z.taste);
            EXPECT_EQ(a->isEnabled(), z.aktiv);
            if (z.id) {
                // An id of 0 is skipped, so only rows 1 to 4 are looked up. Each must resolve
                // through eintrag to exactly this action in its own menu.
                EXPECT_EQ(Hauptfenster::eintrag(m.menu, z.id), a);
            }
        }
    }
}

TEST_F(Fensterprobe, TastenkuerzelUndHilfemenueErreichenIhreSlots)
{
    // QTest::keyClick only reaches shortcuts once the window is active, so it is activated first.
    QApplication::setActiveWindow(fenster.get());
    QTest::keyClick(fenster.get(), Qt::Key_O, Qt::ControlModifier);
    // Ctrl+O must reach the open slot, which asks for a file filtered to *.xml.
    EXPECT_EQ(rueckfragen.oeffnenFilter, QStringList{"*.xml"});

    // Exporting is not available before a scenario: no notice comes up.
    QTest::keyClick(fenster.get(), Qt::Key_E, Qt::ControlModifier);
    // The Exportieren action starts disabled, so its shortcut triggers nothing.
    EXPECT_TRUE(bediener.hinweise.empty());

    QAction* ueber = fenster->menuHilfe->actions().at(0);
    ueber->trigger();
    EXPECT_EQ(bediener.aboutboxen, 1);

    // Without a window manager nobody hands the activation back after the box.
    QApplication::setActiveWindow(fenster.get());
    QTest::keyClick(fenster.get(), Qt::Key_Q, Qt::ControlModifier);
    // Ctrl+Q reaches Beenden, which hides the window.
    EXPECT_FALSE(fenster->isVisible());
}

TEST_F(Fensterprobe, LayoutFolgtDerFenstergroesse)
{
    const struct {
        int w, h;
        int b;  // width of groupBoxSimulation
    } faelle[] = {
        {500, 400, 650}, {671, 453, 650}, {672, 453, 650}, {673, 453, 651}, {900, 600, 878},
    };
    const int mehr = zeitZuwachs(fenster->textLabelVergangeneZeit);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.w);
        fenster->resize(f.w, f.h);
        ASSERT_EQ(fenster->size(), QSize(f.w, f.h));
        // Here the row sits at y 25 below the menu bar, unlike the bare form where it starts at 0.
        EXPECT_EQ(fenster->line->geometry(), QRect(0, 84, f.b + 22, 16));
        EXPECT_EQ(fenster->groupBoxKontrolle->geometry(), QRect(10, 25, 150, 60));
        EXPECT_EQ(fenster->groupBoxReaktionszeit->geometry(), QRect(171, 25, 100, 60));
        EXPECT_EQ(fenster->groupBoxSimulationszeit->geometry(), QRect(286, 25, 150 + mehr, 60));
        EXPECT_EQ(fenster->groupBoxWerkzeuge->geometry(), QRect(440 + mehr, 25, 90, 60));
        EXPECT_LT(fenster->groupBoxWerkzeuge->geometry().right(), fenster->pixmapLabelTruck->x());
        // The height is h - 115, so a 453-high window gives 338.
        EXPECT_EQ(fenster->groupBoxSimulation->geometry(), QRect(10, 93, f.b, f.h - 115));
        // The truck stays anchored to the frame's right side: a width of 650 puts it at x 595.
        EXPECT_EQ(fenster->pixmapLabelTruck->geometry(), QRect(f.b - 55, 27, 80, 60));
        // The menu bar stays on top, above the row of frames.
        EXPECT_EQ(fenster->menuBar->geometry().topLeft(), QPoint(0, 0));
        EXPECT_LE(fenster->menuBar->geometry().bottom(), 25);
        EXPECT_GT(fenster->menuBar->height(), 0);
    }
    EXPECT_EQ(fenster->glbox, nullptr);
    // Resizing alone creates no 3D view, either as the glbox member or as a child of the frame.
    EXPECT_EQ(fenster->groupBoxSimulation->findChild<GLWireframe*>(), nullptr);
}

TEST_F(Fensterprobe, AnsichtWaechstMitDemFenster)
{
    // Writes the scenario to a file and imports it. Only then does glbox exist, placed inside
    // groupBoxSimulation.
    importiere(schreibe("klein.xml", kleinesSzenario));
    ASSERT_NE(fenster->glbox, nullptr);
    EXPECT_EQ(fenster->glbox->parentWidget(), fenster->groupBoxSimulation);
    EXPECT_EQ(fenster->glbox->objectName(), "glbox");
    const QRect rahmen = fenster->groupBoxSimulation->geometry();
    // The view keeps an inset of 10 px left and 20 px top, and its size is the frame's minus 23
    // wide and 30 high.
    EXPECT_EQ(fenster->glbox->geometry(), QRect(10, 20, rahmen.width() - 23, rahmen.height() - 30));

    fenster->resize(900, 700);
    // At 900 x 700 the frame is 878 x 585, so the view becomes 855 x 555.
    EXPECT_EQ(fenster->glbox->geometry(), QRect(10, 20, 878 - 23, 700 - 115 - 30));
}
