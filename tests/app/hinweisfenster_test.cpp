#include "app/hinweisfenster.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include <gtest/gtest.h>

TEST(Hinweisfenster, OhneNameHeisstEsHinweisfensterUndIstImmerModal)
{
    Hinweisfenster ohneName(nullptr, nullptr, false);
    EXPECT_EQ(ohneName.objectName(), "Hinweisfenster");
    EXPECT_TRUE(ohneName.isModal());

    Hinweisfenster mitName(nullptr, "Exportieren:", false);
    EXPECT_EQ(mitName.objectName(), "Exportieren:");
    EXPECT_TRUE(mitName.isModal());
}

TEST(Hinweisfenster, BeginntImHinweismodusMitLeerenTexten)
{
    Hinweisfenster fenster(nullptr, "Exportieren", true);
    EXPECT_EQ(fenster.stackBilder->currentWidget(), fenster.HinweisPage);
    EXPECT_EQ(fenster.stackBilder->indexOf(fenster.HinweisPage), 0);
    EXPECT_EQ(fenster.stackBilder->indexOf(fenster.FehlerPage), 1);
    EXPECT_TRUE(fenster.labelHinweisUeberschrift->text().isEmpty());
    EXPECT_TRUE(fenster.labelHinweisText->text().isEmpty());
    EXPECT_TRUE(fenster.windowTitle().isEmpty());
    EXPECT_EQ(fenster.ok->text(), "OK");
    EXPECT_EQ(fenster.size(), QSize(523, 140));
    EXPECT_FALSE(fenster.windowIcon().isNull());

    ASSERT_FALSE(fenster.hinweisTruck->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_EQ(fenster.hinweisTruck->pixmap(Qt::ReturnByValue).size(), QSize(150, 113));
    ASSERT_FALSE(fenster.fehlerTruck->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_EQ(fenster.fehlerTruck->pixmap(Qt::ReturnByValue).size(), QSize(128, 128));

    EXPECT_EQ(fenster.labelHinweisText->geometry(), QRect(180, 41, 321, 40));
    EXPECT_EQ(fenster.labelHinweisUeberschrift->geometry(), QRect(180, 11, 321, 20));
    EXPECT_EQ(fenster.ok->geometry(), QRect(221, 101, 90, 32));
}

TEST(Hinweisfenster, KritischZeigtFehlerUeberschriftUndWarnbildDauerhaft)
{
    Hinweisfenster fenster(nullptr, "Fehler", true);
    fenster.kritisch();
    EXPECT_EQ(fenster.labelHinweisUeberschrift->text(), "<b>Fehler:</b>");
    EXPECT_EQ(fenster.stackBilder->currentWidget(), fenster.FehlerPage);

    fenster.setzeMeldung("Die XML-Datei konnte nicht gefunden werden.");
    fenster.setzeUeberschrift("<b>Exportieren:</b>");
    EXPECT_EQ(fenster.labelHinweisUeberschrift->text(), "<b>Exportieren:</b>");
    EXPECT_EQ(fenster.labelHinweisText->text(), "Die XML-Datei konnte nicht gefunden werden.");
    EXPECT_EQ(fenster.stackBilder->currentWidget(), fenster.FehlerPage);
}

TEST(Hinweisfenster, MeldungBrichtAnZeilenendenUndWortgrenzenUm)
{
    Hinweisfenster fenster;
    QLabel* text = fenster.labelHinweisText;
    fenster.setzeMeldung("Parameter ausserhalb zulaessiger Grenzen.");
    const int eineZeile = text->heightForWidth(321);
    ASSERT_GT(eineZeile, 0);

    // A plain-text message keeps its line break; rich text would swallow it.
    fenster.setzeMeldung("Parameter ausserhalb zulaessiger Grenzen.\nDie Taktzeit ist falsch.");
    EXPECT_EQ(text->textFormat(), Qt::AutoText);
    EXPECT_GT(text->heightForWidth(321), eineZeile * 3 / 2);

    QString lang;
    for (int i = 0; i < 12; ++i)
        lang += "Wort ";
    fenster.setzeMeldung(lang);
    EXPECT_GT(text->heightForWidth(321), eineZeile * 3 / 2);
}

TEST(Hinweisfenster, OkBeendetDenModalenLauf)
{
    Hinweisfenster fenster(nullptr, "Exportieren", true);
    bool geklickt = false;
    QTimer::singleShot(0, [&] {
        fenster.ok->click();
        geklickt = true;
    });
    QTimer wachhund;
    QObject::connect(&wachhund, &QTimer::timeout, &fenster, &QDialog::reject);
    wachhund.start(10000);
    fenster.show();
    fenster.exec();
    EXPECT_TRUE(geklickt);
    EXPECT_FALSE(fenster.isVisible());
}
