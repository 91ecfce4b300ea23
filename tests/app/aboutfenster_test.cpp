/*
 * Checks the about box. Its size stays fixed at 450 by 280, even after a resize. Its title,
 * button, icon, pictures and text are the expected ones. It closes modally by a click, by Alt+O
 * and by Return. schliesstDurch queues the press and a ten-second watchdog before calling exec, so
 * a box that never closes still ends the test instead of hanging it.
 */
#include "app/aboutfenster.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the box modally, presses taste once it is up, and reports whether the
// run ended by itself (a watchdog ends it otherwise).
bool schliesstDurch(Aboutfenster& box, std::function<void()> taste)
{
    bool perWachhund = false;
    // A zero-delay single shot runs only once exec's event loop is turning. The box is made the
    // active window first, so that key presses such as Alt+O reach it.
    QTimer::singleShot(0, &box, [&] {
        QApplication::setActiveWindow(&box);
        taste();
    });
    // Ends with this call, so that it never fires at a box that is gone.
    QTimer wachhund;
    wachhund.setSingleShot(true);
    QObject::connect(&wachhund, &QTimer::timeout, [&] {
        perWachhund = true;
        box.reject();
    });
    wachhund.start(10000);
    box.show();
    box.exec();
    // Both conditions are needed: the watchdog also hides the box through reject, so isVisible
    // alone would not tell the two endings apart.
    return !perWachhund && !box.isVisible();
}

}  // namespace

TEST(Aboutfenster, HatFesteGroesseUndSeineTexte)
{
    Aboutfenster box(nullptr, "about", true);
    EXPECT_EQ(box.objectName(), "about");
    EXPECT_EQ(box.size(), QSize(450, 280));
    EXPECT_EQ(box.minimumSize(), QSize(450, 280));
    EXPECT_EQ(box.maximumSize(), QSize(450, 280));
    box.show();
    // Minimum and maximum size are equal, so a larger resize of the shown box must not take.
    box.resize(700, 500);
    EXPECT_EQ(box.size(), QSize(450, 280));

    EXPECT_EQ(box.windowTitle(), QString::fromUtf8("Über Quendrova"));
    EXPECT_EQ(box.groupBoxUeberQuendrova->title(), "Quendrova v1.0.1");
    EXPECT_EQ(box.buttonOK->text(), "&OK");
    EXPECT_EQ(box.buttonOK->shortcut(), QKeySequence("Alt+O"));
    EXPECT_TRUE(box.buttonOK->isDefault());
    EXPECT_FALSE(box.buttonOK->autoDefault());
    EXPECT_FALSE(box.windowIcon().isNull());
    ASSERT_FALSE(box.pixmapTruck->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_EQ(box.pixmapTruck->pixmap(Qt::ReturnByValue).size(), QSize(200, 184));
    ASSERT_FALSE(box.pixmapLabelOstrelk->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_EQ(box.pixmapLabelOstrelk->pixmap(Qt::ReturnByValue).size(), QSize(200, 100));

    const QString text = box.labelAboutText->text();
    EXPECT_TRUE(text.startsWith("Simulation einer Verkehrsflussoptimierung mit autonomen "
                                "Verkehrsteilnehmern in frei definierbaren Verkehrsr&auml;umen.<br><br>"));
    EXPECT_TRUE(text.contains("<b>Entwickelt von:</b>"));
    EXPECT_TRUE(text.contains("<b>Initiiert durch:</b>"));
    EXPECT_TRUE(text.contains("#999999"));
    EXPECT_TRUE(text.endsWith("<a href=\"http://www.quendrova.example\">http://www.quendrova.example</a>"));
}

TEST(Aboutfenster, SchliesstPerKnopfAltOUndEnter)
{
    {
        Aboutfenster box(nullptr, "about", true);
        EXPECT_TRUE(schliesstDurch(box, [&] { box.buttonOK->click(); }));
    }
    {
        Aboutfenster box(nullptr, "about", true);
        // Counting clicks shows that Alt+O closed the box by clicking OK exactly once.
        QSignalSpy klick(box.buttonOK, &QPushButton::clicked);
        EXPECT_TRUE(schliesstDurch(box, [&] { QTest::keyClick(&box, Qt::Key_O, Qt::AltModifier); }));
        EXPECT_EQ(klick.count(), 1);
    }
    {
        Aboutfenster box(nullptr, "about", true);
        QSignalSpy klick(box.buttonOK, &QPushButton::clicked);
        // Return reaches OK because OK is the default button, with autoDefault off as the first
        // test checks.
        EXPECT_TRUE(schliesstDurch(box, [&] { QTest::keyClick(&box, Qt::Key_Return); }));
        EXPECT_EQ(klick.count(), 1);
    }
}
