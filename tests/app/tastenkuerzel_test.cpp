#include "fensterprobe.h"

#include "view3d/glwireframe.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <ostream>
#include <string>

namespace {

// A click where a user would click: the middle of the widget, delivered to
// whatever child lies there (a spin box's line edit, say).
void klicke(QWidget* widget)
{
    const QPoint mitte = widget->rect().center();
    QWidget* ziel = widget->childAt(mitte);
    if (!ziel)
        ziel = widget;
    QTest::mouseClick(ziel, Qt::LeftButton, Qt::NoModifier, ziel->mapFrom(widget, mitte));
}

}  // namespace

class Tastenkuerzel : public Fensterprobe {
protected:
    // A fresh, active window, as after the program's start.
    void neuesFenster()
    {
        fenster.reset();
        bediener.hinweise.clear();
        fenster = std::make_unique<Hauptfenster>();
        fenster->rueckfragen = &rueckfragen;
        fenster->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
        QApplication::setActiveWindow(fenster.get());
    }

    // Presses the key on the widget that has the keyboard focus, as the
    // keyboard does.
    void druecke(Qt::Key taste)
    {
        QApplication::setActiveWindow(fenster.get());
        QWidget* fokus = QApplication::focusWidget();
        ASSERT_NE(fokus, nullptr);
        QTest::keyClick(fokus, taste, Qt::ControlModifier);
    }

    // Loads the scenario through Ctrl+O, the way a user does.
    void ladeMitTastatur()
    {
        rueckfragen.dateien.push_back(szenario);
        druecke(Qt::Key_O);
        ASSERT_TRUE(fenster->szenarioGeladen);
    }

    void SetUp() override
    {
        Fensterprobe::SetUp();
        szenario = schreibe("klein.xml", kleinesSzenario);
    }

    QString szenario;
};

namespace {

// Where the focus stands before the keys are pressed: after the start, after
// loading, or after loading (and starting, if asked) and clicking a control.
struct Lage {
    const char* name;  // of the test
    bool geladen;      // every item is available then
    bool starten;
    QWidget* (*control)(Hauptfenster&);  // clicked last; none if null
};

void PrintTo(const Lage& lage, std::ostream* aus)
{
    *aus << lage.name;
}

}  // namespace

class MenuekuerzelInJederLage : public Tastenkuerzel, public ::testing::WithParamInterface<Lage> {
protected:
    void stelleHer(const Lage& lage)
    {
        if (!lage.geladen)
            return;
        ladeMitTastatur();
        if (lage.starten)
            fenster->simulationStarten();
        if (lage.control)
            klicke(lage.control(*fenster));
    }
};

TEST_P(MenuekuerzelInJederLage, WirktWoImmerDerFokusSteht)
{
    struct Kuerzel {
        Qt::Key taste;
        bool simulationsmenue;  // else "&Kontrolle"
        int zeile;              // of the item in its menu
        std::function<void(Hauptfenster&)> vorher;  // makes the item available
    };
    const auto nichts = [](Hauptfenster&) {};
    const Kuerzel kuerzel[] = {
        {Qt::Key_O, true, 0, nichts},
        {Qt::Key_E, true, 1, nichts},
        {Qt::Key_Q, true, 3, nichts},
        {Qt::Key_R, false, 0, nichts},
        {Qt::Key_1, false, 2, [](Hauptfenster& f) { f.tastenMaus(); }},
        {Qt::Key_2, false, 3, nichts},
    };

    const Lage& lage = GetParam();
    for (const Kuerzel& k : kuerzel) {
        const std::string taste = QKeySequence(Qt::CTRL | k.taste).toString().toStdString();
        SCOPED_TRACE(taste);
        // Each key acts on the window (opens, quits, resets): a fresh one for each.
        neuesFenster();
        stelleHer(lage);
        k.vorher(*fenster);
        QMenu* menu = k.simulationsmenue ? fenster->menuSimulation.get() : fenster->menuKontrolle.get();
        QAction* aktion = menu->actions().at(k.zeile);
        ASSERT_EQ(aktion->shortcut(), QKeySequence(Qt::CTRL | k.taste));
        const bool verfuegbar = aktion->isEnabled();
        if (lage.geladen) {
            EXPECT_TRUE(verfuegbar);
        }
        QSignalSpy ausgeloest(aktion, &QAction::triggered);
        const QString fokus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                          : QString("(keiner)");
        druecke(k.taste);
        EXPECT_EQ(ausgeloest.count(), verfuegbar ? 1 : 0) << "focus in " << fokus.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tastenkuerzel, MenuekuerzelInJederLage,
    ::testing::Values(
        Lage{"Programmstart", false, false, nullptr},
        Lage{"NachDemLaden", true, false, nullptr},
        Lage{"KlickAufStart", true, false, [](Hauptfenster& f) -> QWidget* { return f.toolButtonPlay; }},
        Lage{"KlickAufPause", true, true, [](Hauptfenster& f) -> QWidget* { return f.toolButtonPause; }},
        Lage{"KlickAufStopp", true, true, [](Hauptfenster& f) -> QWidget* { return f.toolButtonStop; }},
        Lage{"KlickInDieReaktionszeit", true, false,
             [](Hauptfenster& f) -> QWidget* { return f.spinBoxEntscheidungszeit; }},
        Lage{"KlickInDieSimulationszeit", true, false,
             [](Hauptfenster& f) -> QWidget* { return f.spinBoxSimulationszeit; }},
        Lage{"KlickAufExport", true, false, [](Hauptfenster& f) -> QWidget* { return f.pushButtonExport; }},
        Lage{"KlickInDieAnsicht", true, false, [](Hauptfenster& f) -> QWidget* { return f.glbox; }}),
    [](const ::testing::TestParamInfo<Lage>& info) { return std::string(info.param.name); });

TEST_F(Tastenkuerzel, ExportierenNachDemLadenMitFokusImZahlfeld)
{
    neuesFenster();
    ladeMitTastatur();
    QWidget* fokus = QApplication::focusWidget();
    ASSERT_NE(fokus, nullptr);
    EXPECT_TRUE(fokus == fenster->spinBoxEntscheidungszeit ||
                fenster->spinBoxEntscheidungszeit->isAncestorOf(fokus))
        << "the focus lands in the first spin box at start and stays there";

    druecke(Qt::Key_E);
    ASSERT_FALSE(bediener.hinweise.empty()) << "Ctrl+E must open the export";
    EXPECT_EQ(bediener.hinweise[0].name, "Exportieren");
    EXPECT_EQ(rueckfragen.speichernFilter, QStringList{"TEXT CSV (*.csv)"});
}

TEST_F(Tastenkuerzel, ZahlfelderBleibenPerTastaturBedienbar)
{
    neuesFenster();
    for (QSpinBox* feld : {fenster->spinBoxEntscheidungszeit, fenster->spinBoxSimulationszeit}) {
        SCOPED_TRACE(feld->objectName().toStdString());
        klicke(feld);
        QWidget* fokus = QApplication::focusWidget();
        ASSERT_NE(fokus, nullptr);
        feld->setValue(50);
        QTest::keyClick(fokus, Qt::Key_Down);
        EXPECT_EQ(feld->value(), 49);
        QTest::keyClick(fokus, Qt::Key_Up);
        QTest::keyClick(fokus, Qt::Key_Up);
        EXPECT_EQ(feld->value(), 51);
        // Typing a number still works; the suffix stays.
        QTest::keyClick(fokus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(fokus, "42");
        QTest::keyClick(fokus, Qt::Key_Return);
        EXPECT_EQ(feld->value(), 42);
    }
}
