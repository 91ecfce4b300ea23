#include "app/hinweisfenster.h"

#include "app/hauptfenster.h"
#include "endlage.h"
#include "umbruchprobe.h"

#include "model/meldungen.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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
    // Whether a message scrolls follows from the screen: it scrolls exactly
    // when the window would not fit with the message whole.
    const struct {
        const char* name;
        QString meldung;
        bool ganz;  // shown without a cut
    } faelle[] = {
        {"ein Wort breiter als der Schirm", "Die Spur-ID '" + QString(3000, 'w') + "' ist doppelt.", true},
        {"400 Zeilen", zeilen, true},
        {"eine Million Zeichen", riesenId, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Hinweisfenster fenster(nullptr, "Fehler", true);
        fenster.kritisch();
        fenster.setzeMeldung(f.meldung);
        fenster.setWindowModality(Qt::NonModal);
        fenster.show();
        ASSERT_TRUE(warteAufEndlage(&fenster));
        const QRect schirm = fenster.screen()->availableGeometry();
        EXPECT_LE(fenster.frameGeometry().width(), schirm.width());
        EXPECT_LE(fenster.frameGeometry().height(), schirm.height());
        EXPECT_TRUE(schirm.contains(fenster.frameGeometry()));

        // Every line is laid out in the label, and what the window cannot
        // show scrolls.
        QLabel* text = fenster.labelHinweisText;
        EXPECT_LE(text->heightForWidth(text->width()), text->height());
        brichtNurZuBreiteWoerter(text);
        auto* rollbereich = fenster.findChild<QScrollArea*>();
        ASSERT_NE(rollbereich, nullptr);
        const bool rollt = rollbereich->isVisible();
        const QWidget* feld = rollt ? static_cast<QWidget*>(rollbereich) : text;
        EXPECT_EQ(text->parentWidget() == &fenster, !rollt);
        EXPECT_TRUE(fenster.rect().contains(feld->geometry()));
        EXPECT_LE(feld->geometry().bottom(), fenster.ok->y());
        if (rollt) {
            EXPECT_EQ(rollbereich->widget(), text);
            const int verdeckt = text->height() - rollbereich->viewport()->height();
            EXPECT_EQ(rollbereich->verticalScrollBar()->maximum(), verdeckt);
            EXPECT_GT(verdeckt, 0);
            EXPECT_GT(fenster.frameGeometry().height() + verdeckt, schirm.height())
                << "it scrolls although the whole message would fit";
        }
        // 400 lines are taller than any screen here.
        if (f.meldung.count('\n') >= 400) {
            EXPECT_TRUE(rollt);
        }
        if (f.ganz) {
            EXPECT_EQ(sichtbar(text), f.meldung);
        } else {
            const QString gezeigt = sichtbar(text);
            EXPECT_TRUE(gezeigt.startsWith("Die Spur-ID 'xxx"));
            EXPECT_TRUE(gezeigt.endsWith("xxx' ist doppelt."));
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

// An error as the program shows it: the notice belongs to the framed main
// window and sizes itself before it shows. On each screen the main window
// may be on, the notice shows on that screen at once at the size it keeps,
// whole inside that screen's available area, also when it was put partly
// off it.
TEST(Hinweisfenster, ZeigtSichGleichGanzAufDemSchirmDesHauptfensters)
{
    QString zeilen = "Fehler in der Datei:";
    for (int i = 0; i < 400; ++i)
        zeilen += QString("\nZeile %1").arg(i);
    const struct {
        const char* name;
        QString meldung;
        bool volleHoehe;  // taller than any screen here
        bool inDieEcke;   // moved to the screen's lower right corner before it shows
    } faelle[] = {
        {"400 Zeilen", zeilen, true, false},
        {"ein Wort breiter als der Schirm", "Die Spur-ID '" + QString(3000, 'w') + "' ist doppelt.", false, false},
        {"kurz, in die Ecke geschoben", "Die Datei fehlt.", false, true},
        {"400 Zeilen, in die Ecke geschoben", zeilen, true, true},
    };
    for (QScreen* schirm : QGuiApplication::screens()) {
        const QRect platz = schirm->availableGeometry();
        SCOPED_TRACE(QString("Schirm %1 x %2").arg(platz.width()).arg(platz.height()).toStdString());
        Hauptfenster haupt;
        haupt.createWinId();
        haupt.windowHandle()->setScreen(schirm);
        haupt.show();
        ASSERT_TRUE(warteAufEndlage(&haupt));
        ASSERT_EQ(haupt.screen(), schirm);
        for (const auto& f : faelle) {
            SCOPED_TRACE(f.name);
            Hinweisfenster hinweis(&haupt, "Fehler", true);
            hinweis.kritisch();
            hinweis.setzeMeldung(f.meldung);
            if (f.inDieEcke) {
                // Placed by hand, it stays on the screen it is made on.
                hinweis.createWinId();
                hinweis.windowHandle()->setScreen(schirm);
                hinweis.move(platz.bottomRight() - QPoint(100, 50));
            }
            hinweis.show();
            const QSize gezeigt = hinweis.size();
            ASSERT_TRUE(warteAufEndlage(&hinweis));
            EXPECT_EQ(hinweis.size(), gezeigt) << "sized for another frame than its main window's";
            EXPECT_EQ(hinweis.screen(), schirm);
            const QRect rahmen = hinweis.frameGeometry();
            EXPECT_TRUE(platz.contains(rahmen)) << rahmen.x() << ", " << rahmen.y() << ", " << rahmen.width()
                                                << " x " << rahmen.height();
            if (f.volleHoehe) {
                EXPECT_EQ(rahmen.height(), platz.height());
            }
            const QRect ok(hinweis.ok->mapToGlobal(QPoint(0, 0)), hinweis.ok->size());
            EXPECT_TRUE(platz.contains(ok));
            QTest::mouseClick(hinweis.ok, Qt::LeftButton);
            EXPECT_FALSE(hinweis.isVisible());
        }
    }
}

// A message of more than 5000 characters shows its first 4000 and its last
// 1000, and the mark between them counts what was left out; a surrogate pair
// on a cut stays whole.
TEST(Hinweisfenster, KuerzungBehaeltAnfangUndEndeUndZaehltDenRest)
{
    const QString auslassung = QString::fromUtf8(" [\u2026 %1 Zeichen ausgelassen \u2026] ");
    // Every character tells its place, so a cut one off shows.
    QString stellen;
    for (int i = 0; stellen.size() < 20000; ++i)
        stellen += QString::number(i) + ',';
    const QString paar = QString::fromUtf8("\U0001F697");  // two UTF-16 units
    const QString paarAmKopf = stellen.left(3999) + paar + stellen.mid(4001, 6000);
    const QString paarAmEnde = stellen.left(9000) + paar + stellen.right(999);
    const struct {
        const char* name;
        QString meldung;
        QString gezeigt;
    } faelle[] = {
        {"5000 Zeichen", stellen.left(5000), stellen.left(5000)},
        {"5001 Zeichen", stellen.left(5001), stellen.left(4000) + auslassung.arg(1) + stellen.mid(4001, 1000)},
        {"20000 Zeichen", stellen.left(20000),
         stellen.left(4000) + auslassung.arg(15000) + stellen.mid(19000, 1000)},
        {"Paar am Kopfschnitt", paarAmKopf,
         paarAmKopf.left(3999) + auslassung.arg(paarAmKopf.size() - 3999 - 1000) + paarAmKopf.right(1000)},
        {"Paar am Endschnitt", paarAmEnde,
         paarAmEnde.left(4000) + auslassung.arg(paarAmEnde.size() - 4000 - 999) + paarAmEnde.right(999)},
    };
    Hinweisfenster fenster(nullptr, "Fehler", true);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        fenster.setzeMeldung(f.meldung);
        EXPECT_TRUE(sichtbar(fenster.labelHinweisText) == f.gezeigt)
            << sichtbar(fenster.labelHinweisText).size() << " characters shown, " << f.gezeigt.size()
            << " expected";
    }
}

namespace {

using Abschnitt = Hinweisfenster::Abschnitt;

const QString auslassung = QString::fromUtf8(" [\u2026 %1 Zeichen ausgelassen \u2026] ");
const QRegularExpression marke(QString::fromUtf8(" \\[\u2026 (\\d+) Zeichen ausgelassen \u2026\\] "));

// An absolute path of exactly zeichen characters that ends in "/" and name;
// its folders are numbered, so a piece taken from the wrong place shows.
QString pfadMitLaenge(int zeichen, const QString& name)
{
    QString ordner;
    for (int i = 0; ordner.size() < zeichen; ++i)
        ordner += QString("/o%1").arg(i);
    return ordner.left(zeichen - name.size() - 1) + "/" + name;
}

// How the notice shows a path: whole, or its beginning, the mark and its end.
struct GezeigterPfad {
    bool ganz;
    int kopf;  // characters of the path before the mark
    int ende;  // characters of the path after it
};

// Reads the path back from what the notice shows of it; the mark must count
// exactly what is missing between the two ends.
::testing::AssertionResult liesPfad(const QString& gezeigt, const QString& pfad, GezeigterPfad& gelesen)
{
    if (gezeigt == pfad) {
        gelesen = {true, pfad.size(), 0};
        return ::testing::AssertionSuccess();
    }
    const QRegularExpressionMatch treffer = marke.match(gezeigt);
    if (!treffer.hasMatch())
        return ::testing::AssertionFailure() << "neither whole nor marked";
    const QString kopf = gezeigt.left(treffer.capturedStart());
    const QString ende = gezeigt.mid(treffer.capturedEnd());
    if (!pfad.startsWith(kopf) || !pfad.endsWith(ende))
        return ::testing::AssertionFailure() << "not the path's own beginning and end";
    if (kopf.size() + treffer.captured(1).toInt() + ende.size() != pfad.size())
        return ::testing::AssertionFailure() << "the mark counts " << treffer.captured(1).toStdString()
                                             << " left out of " << pfad.size() - kopf.size() - ende.size();
    if ((!kopf.isEmpty() && kopf.back().isHighSurrogate()) || (!ende.isEmpty() && ende.front().isLowSurrogate()))
        return ::testing::AssertionFailure() << "a surrogate pair is split";
    gelesen = {false, kopf.size(), ende.size()};
    return ::testing::AssertionSuccess();
}

}  // namespace

// A message that names files and is too long to read keeps every text whole:
// only a path loses its middle, and each one keeps its beginning and its end
// (at least a whole file name at each). The texts and the paths together then
// fill the room the notice gives a message and no more; a path that fits its
// share stays whole. A text that alone is too long is shortened as a message
// without a path is.
TEST(Hinweisfenster, LangeMeldungMitPfadenKuerztNurDiePfadmitten)
{
    const QString oeffnen = QString::fromLatin1(Meldung::kreuzungDateiOeffnen) + "\n\n";
    const QString nichtZurueck = "\n\n" + QString::fromLatin1(Meldung::fahrzeugDateiNichtWiederhergestellt) + "\n\n";
    const QString lesen = "XML-Datei konnte nicht gelesen werden.\n\n";
    const QString kreuzungen = pfadMitLaenge(4000, "kreuzungen.csv");
    const QString fahrzeuge = pfadMitLaenge(1050, QString::fromUtf8("Gerät.csv"));
    const QString paare = QString::fromUtf8("\U0001F697").repeated(3000);  // two UTF-16 units each
    const QString riesenId = "Die Spur-ID '" + QString(1000000, 'x') + "' ist doppelt.\n\n";
    const struct Fall {
        const char* name;
        std::vector<Abschnitt> teile;
        std::vector<QString> texte;  // as shown
        std::vector<bool> ganz;      // each path shown whole
        int zeichen;                 // shown, without the marks
    } faelle[] = {
        {"Export: Kreuzungsdatei 4000 Zeichen, Fahrzeugdatei 1050",
         {{oeffnen, kreuzungen}, {nichtZurueck, fahrzeuge}},
         {oeffnen, nichtZurueck},
         {false, true},
         5000},
        {"ein Pfad von 9000 Zeichen", {{lesen, pfadMitLaenge(9000, "szenario.xml")}}, {lesen}, {false}, 5000},
        {"zwei gleich lange Pfade",
         {{oeffnen, pfadMitLaenge(3000, "k.csv")}, {nichtZurueck, pfadMitLaenge(3000, "f.csv")}},
         {oeffnen, nichtZurueck},
         {false, false},
         5000},
        {"Pfad aus Ersatzpaaren", {{lesen, "/" + paare}}, {lesen}, {false}, 5000},
        {"Pfad aus Ersatzpaaren, eins versetzt", {{lesen, "/x" + paare}}, {lesen}, {false}, 5000},
        {"Pfad aus Ersatzpaaren, am Ende versetzt", {{lesen, "/" + paare + "x"}}, {lesen}, {false}, 5000},
        {"Pfad aus Ersatzpaaren, an beiden Enden versetzt", {{lesen, "/x" + paare + "x"}}, {lesen}, {false}, 5000},
        {"Text von einer Million Zeichen mit kurzem Pfad",
         {{riesenId, pfadMitLaenge(500, "f.csv")}},
         {riesenId.left(4000) + auslassung.arg(riesenId.size() - 5000) + riesenId.right(1000)},
         {true},
         5000 + 500},
        {"Text von einer Million Zeichen mit langem Pfad",
         {{riesenId, kreuzungen}},
         {riesenId.left(4000) + auslassung.arg(riesenId.size() - 5000) + riesenId.right(1000)},
         {false},
         5000 + 512},
    };
    Hinweisfenster fenster(nullptr, "Fehler", true);
    fenster.kritisch();
    // Text, path, text, path ...: each text whole where it belongs, and
    // between them what is shown of each path.
    const auto pruefe = [&](const Fall& f) {
        fenster.setzeMeldung(f.teile);
        const QString gezeigt = sichtbar(fenster.labelHinweisText);
        EXPECT_TRUE(zeigtKlartext(fenster.labelHinweisText));
        int stelle = 0;
        for (std::size_t i = 0; i < f.teile.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(gezeigt.mid(stelle, f.texte[i].size()), f.texte[i]) << "a text is not shown whole";
            stelle += f.texte[i].size();
            const int bis = i + 1 < f.teile.size() ? gezeigt.indexOf(f.texte[i + 1], stelle) : gezeigt.size();
            ASSERT_GE(bis, stelle);
            GezeigterPfad pfad;
            ASSERT_TRUE(liesPfad(gezeigt.mid(stelle, bis - stelle), f.teile[i].pfad, pfad));
            EXPECT_EQ(pfad.ganz, f.ganz[i]);
            if (!pfad.ganz) {
                EXPECT_GE(pfad.kopf, 255);
                EXPECT_GE(pfad.ende, 255);
            }
            stelle = bis;
        }
        // The room is used, less at most one character at each cut for a pair.
        const int ohneMarken = QString(gezeigt).remove(marke).size();
        EXPECT_LE(ohneMarken, f.zeichen);
        EXPECT_GE(ohneMarken, f.zeichen - 2 * int(std::count(f.ganz.begin(), f.ganz.end(), false)));
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        pruefe(f);
    }

    // Paths in a message that fits are shown as they are; a long message in
    // pieces without a path is shortened as the same text in one piece is.
    const int zweiterPfad = 2500 - oeffnen.size() - nichtZurueck.size();
    const std::vector<Abschnitt> passt{{oeffnen, pfadMitLaenge(2500, "k.csv")},
                                       {nichtZurueck, pfadMitLaenge(zweiterPfad, "f.csv")}};
    fenster.setzeMeldung(passt);
    EXPECT_EQ(sichtbar(fenster.labelHinweisText), passt[0].text + passt[0].pfad + passt[1].text + passt[1].pfad);
    const QString ohnePfad = QString("abcdefghij").repeated(700);
    fenster.setzeMeldung({{ohnePfad.left(3000), QString()}, {ohnePfad.mid(3000), QString()}});
    EXPECT_EQ(sichtbar(fenster.labelHinweisText),
              ohnePfad.left(4000) + auslassung.arg(2000) + ohnePfad.right(1000));
}
