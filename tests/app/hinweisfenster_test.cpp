#include "app/hinweisfenster.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Whether the label takes its text literally, as the user reads it.
bool zeigtKlartext(const QLabel* label)
{
    return label->textFormat() == Qt::PlainText ||
           (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
}

// The message as the label shows it, without the invisible break points.
QString sichtbar(const QLabel* label)
{
    QString text = label->text();
    return text.remove(QChar(0x200B));
}

}  // namespace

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

TEST(Hinweisfenster, MeldungAusDerDateiIstTextKeinMarkup)
{
    // Ids a scenario file may hold; none of them may steer the toolkit.
    const QString ids[] = {
        "<img src=\"/dev/zero\">",
        QString("<table><tr><td>").repeated(5000),
        "<b>fett</b><br><font size=\"7\">gross</font>",
        "<a href=\"file:///etc/passwd\">Spur</a>",
        "&lt;7&gt; &amp;",
    };
    Hinweisfenster fenster(nullptr, "Fehler", true);
    fenster.kritisch();
    for (const QString& id : ids) {
        SCOPED_TRACE(id.left(40).toStdString());
        const QString meldung = "Die Spur-ID '" + id + "' ist doppelt.\nZweite Zeile.";
        fenster.setzeMeldung(meldung);
        EXPECT_TRUE(zeigtKlartext(fenster.labelHinweisText));
        const QString text = sichtbar(fenster.labelHinweisText);
        EXPECT_TRUE(text.startsWith(meldung.left(1000)));
        EXPECT_TRUE(text.endsWith(meldung.right(500)));
    }
    // The headings are the program's own and stay bold.
    EXPECT_EQ(fenster.labelHinweisUeberschrift->text(), "<b>Fehler:</b>");
    EXPECT_FALSE(zeigtKlartext(fenster.labelHinweisUeberschrift));
    fenster.setzeUeberschrift("<b>Exportieren:</b>");
    EXPECT_FALSE(zeigtKlartext(fenster.labelHinweisUeberschrift));
}

TEST(Hinweisfenster, LangeMeldungBleibtAufDemSchirmUndOkErreichbar)
{
    QString zeilen = "Fehler in der Datei:";
    for (int i = 0; i < 400; ++i)
        zeilen += QString("\nZeile %1").arg(i);
    const QString riesenId = "Die Spur-ID '" + QString(1000000, 'x') + "' ist doppelt.";
    const struct {
        const char* name;
        QString meldung;
        bool ganz;  // shown without a cut
        bool rollt;
    } faelle[] = {
        {"ein Wort breiter als der Schirm", "Die Spur-ID '" + QString(3000, 'w') + "' ist doppelt.", true,
         false},
        {"400 Zeilen", zeilen, true, true},
        {"eine Million Zeichen", riesenId, false, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Hinweisfenster fenster(nullptr, "Fehler", true);
        fenster.kritisch();
        fenster.setzeMeldung(f.meldung);
        fenster.setWindowModality(Qt::NonModal);
        fenster.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
        const QRect schirm = fenster.screen()->availableGeometry();
        EXPECT_LE(fenster.frameGeometry().width(), schirm.width());
        EXPECT_LE(fenster.frameGeometry().height(), schirm.height());
        EXPECT_TRUE(schirm.contains(fenster.frameGeometry()));

        // Every line is laid out in the label, and what the window cannot
        // show scrolls.
        QLabel* text = fenster.labelHinweisText;
        EXPECT_LE(text->heightForWidth(text->width()), text->height());
        auto* rollbereich = fenster.findChild<QScrollArea*>();
        ASSERT_NE(rollbereich, nullptr);
        EXPECT_EQ(rollbereich->isVisible(), f.rollt);
        const QWidget* feld = f.rollt ? static_cast<QWidget*>(rollbereich) : text;
        EXPECT_TRUE(fenster.rect().contains(feld->geometry()));
        EXPECT_LE(feld->geometry().bottom(), fenster.ok->y());
        if (f.rollt) {
            EXPECT_EQ(rollbereich->widget(), text);
            EXPECT_EQ(rollbereich->verticalScrollBar()->maximum(),
                      text->height() - rollbereich->viewport()->height());
            EXPECT_GT(rollbereich->verticalScrollBar()->maximum(), 0);
        }
        if (f.ganz) {
            EXPECT_EQ(sichtbar(text), f.meldung);
        } else {
            const QString gezeigt = sichtbar(text);
            EXPECT_LT(gezeigt.size(), 10000);
            EXPECT_TRUE(gezeigt.startsWith("Die Spur-ID 'xxx"));
            EXPECT_TRUE(gezeigt.endsWith("xxx' ist doppelt."));
            EXPECT_TRUE(gezeigt.contains(QString::fromUtf8("[\u2026 ")));
            EXPECT_TRUE(gezeigt.contains(" Zeichen ausgelassen "));
        }

        // OK lies in the window, nothing covers it, and a click closes.
        EXPECT_TRUE(fenster.rect().contains(fenster.ok->geometry()));
        EXPECT_EQ(fenster.childAt(fenster.ok->geometry().center()), fenster.ok);
        QTest::mouseClick(fenster.ok, Qt::LeftButton);
        EXPECT_FALSE(fenster.isVisible());

        // A short message after it, even while the window shows, has the form back.
        fenster.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
        fenster.setzeMeldung("Die Datei fehlt.");
        EXPECT_FALSE(rollbereich->isVisible());
        EXPECT_EQ(text->parentWidget(), &fenster);
        EXPECT_TRUE(text->isVisible());
        EXPECT_EQ(text->geometry(), QRect(180, 41, 321, 40));
        EXPECT_EQ(fenster.ok->geometry(), QRect(221, 101, 90, 32));
        EXPECT_EQ(fenster.size(), QSize(523, 140));
    }
}
