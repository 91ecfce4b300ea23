/*
 * Checks that window texts fit. Every visible label, push button and group box title with text
 * must lie inside its window. Its text, measured in its own font, must need no more room than the
 * widget gives it. The cases are the main window with wide times, notices with long messages, and
 * the about box. A notice keeps its size for short messages and grows downward, with its button,
 * for long ones. In three font families the about box is grabbed with and without each part, and
 * its pictures must cover neither text nor button.
 */
#include "fensterprobe.h"

#include "app/aboutfenster.h"
#include "app/hinweisfenster.h"
#include "app/zeitanzeige.h"
#include "model/csvdatei.h"
#include "model/fehler.h"
#include "model/meldungen.h"
#include "scenario/meldungen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// The first export hint, three lines at the form's width.
constexpr const char* exporthinweis =
    "Wählen Sie den Ort, an dem die Fahrzeugstatistiken abgespeichert werden sollen...";

bool istRichText(const QLabel* label)
{
    // With AutoText, a label counts as rich only when Qt::mightBeRichText says so for its text.
    return label->textFormat() == Qt::RichText ||
           (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// The label's rich text laid out as the label lays it out: in its font, no
// document margin, broken at the label's width when it wraps.
void setzeSatz(QTextDocument& satz, const QLabel* label)
{
    satz.setDefaultFont(label->font());
    satz.setDocumentMargin(0);
    satz.setHtml(label->text());
    if (label->wordWrap())
        satz.setTextWidth(label->contentsRect().width());
}

// Room the widget's text needs in its own font, and the room it has.
struct Platz {
    QSize noetig;
    QRect hat;
};

// A label's room is its contents rectangle. Rich text is laid out as a document; plain text is
// measured with the label's alignment and wrap flags.
Platz platzFuerText(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        const QRect hat = label->contentsRect();
        if (istRichText(label)) {
            QTextDocument satz;
            setzeSatz(satz, label);
            // Rounds fractional layout sizes up, so a text even half a pixel too wide fails.
            return {QSize(int(std::ceil(satz.idealWidth())), int(std::ceil(satz.size().height()))), hat};
        }
        // With TextWordWrap, boundingRect breaks lines at the rectangle's width, so a long wrapped
        // text shows up as extra height.
        const int art = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        return {label->fontMetrics().boundingRect(hat, art, label->text()).size(), hat};
    }
    if (auto* knopf = qobject_cast<QPushButton*>(widget)) {
        QStyleOptionButton art;
        art.initFrom(knopf);
        art.text = knopf->text();
        // The rectangle the style leaves for the text inside the button's frame and margins.
        const QRect hat = knopf->style()->subElementRect(QStyle::SE_PushButtonContents, &art, knopf);
        // TextShowMnemonic measures the text as drawn, with the ampersand removed.
        return {knopf->fontMetrics().size(Qt::TextShowMnemonic, knopf->text()), hat};
    }
    // Only group boxes get here, since the caller passes only labels, push buttons and group
    // boxes.
    auto* rahmen = qobject_cast<QGroupBox*>(widget);
    // The option is filled as a group box fills it, so subControlRect returns the title rectangle
    // the style draws.
    QStyleOptionGroupBox art;
    art.initFrom(rahmen);
    art.text = rahmen->title();
    art.lineWidth = 1;
    art.textAlignment = rahmen->alignment();
    art.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect titel =
        rahmen->style()->subControlRect(QStyle::CC_GroupBox, &art, QStyle::SC_GroupBoxLabel, rahmen);
    // The title's own rectangle is as wide as the title; it must lie within the frame.
    return {titel.size(), rahmen->rect().intersected(titel)};
}

QString textVon(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* knopf = qobject_cast<QAbstractButton*>(widget))
        return knopf->text();
    if (auto* rahmen = qobject_cast<QGroupBox*>(widget))
        return rahmen->title();
    return QString();
}

// Every visible label, push button and frame title of the window that shows
// text, checked against its rectangle.
void erwarteJedenTextImFeld(QWidget* fenster)
{
    int geprueft = 0;
    // findChildren searches all descendants, so widgets nested in frames are checked as well.
    for (QWidget* widget : fenster->findChildren<QWidget*>()) {
        const bool traegtText = qobject_cast<QLabel*>(widget) || qobject_cast<QPushButton*>(widget) ||
                                qobject_cast<QGroupBox*>(widget);
        // isVisibleTo judges visibility relative to the window itself. Widgets hidden within it,
        // and empty texts, are skipped.
        if (!traegtText || !widget->isVisibleTo(fenster) || textVon(widget).isEmpty())
            continue;
        ++geprueft;
        // The widget's rectangle, mapped into window coordinates, must lie wholly inside the
        // window.
        EXPECT_TRUE(fenster->rect().contains(QRect(widget->mapTo(fenster, QPoint()), widget->size())))
            << widget->objectName().toStdString() << " reaches out of the window";
        const Platz p = platzFuerText(widget);
        EXPECT_LE(p.noetig.width(), p.hat.width())
            << widget->objectName().toStdString() << ": \"" << textVon(widget).toStdString() << "\"";
        EXPECT_LE(p.noetig.height(), p.hat.height())
            << widget->objectName().toStdString() << ": \"" << textVon(widget).toStdString() << "\"";
    }
    // Keeps the check from passing when it found nothing to measure.
    EXPECT_GT(geprueft, 0) << "no text found";
}

// The pixels of the box the widget draws, in the box's coordinates: those
// that change when it is hidden, drawn with the others hidden, so that
// nothing stacked above it hides what it draws.
std::vector<bool> gezeichnet(QWidget* box, QWidget* widget, const std::vector<QWidget*>& andere)
{
    for (QWidget* w : andere)
        w->hide();
    // Grabbing with and without the widget, while its neighbours are hidden, leaves changed
    // exactly the pixels the widget paints.
    const QImage mit = box->grab().toImage();
    widget->hide();
    const QImage ohne = box->grab().toImage();
    widget->show();
    for (QWidget* w : andere)
        w->show();
    // One flag per pixel, row by row, at index y times width plus x.
    std::vector<bool> pixel(std::size_t(mit.width()) * mit.height());
    for (int y = 0; y < mit.height(); ++y)
        for (int x = 0; x < mit.width(); ++x)
            pixel[std::size_t(y) * mit.width() + x] = mit.pixel(x, y) != ohne.pixel(x, y);
    return pixel;
}

// Shown without modality, so the dialog answerer leaves it open.
void zeigeOhneBediener(QDialog* dialog)
{
    // The fixture's dialog answerer acts only on the active modal widget, so a non-modal dialog
    // stays open to be measured.
    dialog->setWindowModality(Qt::NonModal);
    dialog->show();
}

}  // namespace

// A shown main window in a temporary working directory, which takes the
// error log of the provoked export failures.
class Fenstertexte : public Fensterprobe {
protected:
    // The message a failed export shows: the file that could not be opened.
    std::string exportfehler(const QString& datei)
    {
        // Opening a Csvdatei in a missing directory is expected to throw a Fehler pointer. The
        // test then owns it and deletes it after taking its message.
        try {
            Csvdatei csv(QFile::encodeName(datei).toStdString(),
                         {Meldung::fahrzeugDateiOeffnen, Meldung::fahrzeugDateiBelegt,
                          Meldung::fahrzeugDateiSchreiben, Meldung::fahrzeugDateiNichtWiederhergestellt});
        } catch (Fehler* fehler) {
            const std::string meldung = fehler->gibMeldung();
            delete fehler;
            return meldung;
        }
        ADD_FAILURE() << "the file opened: " << datei.toStdString();
        return std::string();
    }

    // A path as long as file names get: directories of many words, one
    // directory name of 255 characters without a break, a long file name.
    QString langerPfad()
    {
        // The directory fehlt is never created, so opening anywhere below it fails.
        QString pfad = verzeichnis.path() + "/fehlt";
        for (int i = 0; i < 3; ++i)
            pfad += "/Auswertungen_der_Verkehrsplanung_fuer_die_Kreuzung_Hauptstrasse_Bahnhofstrasse_" +
                    QString::number(i);
        // Verkehrsstatistik has 17 characters, and repeated 15 times it makes a name of 255.
        pfad += "/" + QString("Verkehrsstatistik").repeated(15);
        return pfad + "/fahrzeugstatistik_vom_morgen_des_ersten_messtages.csv";
    }
};

TEST_F(Fenstertexte, JederTextPasstInSeinFeld)
{
    // The message for the long path must end with the file's .csv name, so that the whole path
    // reaches the notice.
    const QString meldungPfad = QString::fromLatin1(exportfehler(langerPfad()).c_str());
    ASSERT_TRUE(meldungPfad.endsWith(".csv"));
    struct Fall {
        const char* name;
        std::function<QWidget*()> oeffnen;
    };
    std::unique_ptr<Hinweisfenster> hinweis;
    std::unique_ptr<Aboutfenster> about;
    // Each call builds a new notice. The one it replaces is destroyed.
    const auto zeigeHinweis = [&](bool fehler, const QString& meldung) {
        hinweis = std::make_unique<Hinweisfenster>(fenster.get(), fehler ? "Fehler" : "Exportieren", true);
        if (fehler)
            hinweis->kritisch();
        else
            hinweis->setzeUeberschrift("<b>Exportieren:</b>");
        hinweis->setzeMeldung(meldung);
        zeigeOhneBediener(hinweis.get());
        return hinweis.get();
    };
    const Fall faelle[] = {
        {"Hauptfenster mit der breitesten Zeit",
         [&] {
             // 999 minutes and 59.95 seconds gives the widest time; the next case checks
             // three-digit minutes.
             fenster->textLabelVergangeneZeit->setText(zeitanzeige(999 * 60 + 59.95));
             return fenster.get();
         }},
        {"Hauptfenster, Zeit 100 Minuten",
         [&] {
             fenster->textLabelVergangeneZeit->setText(zeitanzeige(100 * 60 + 0.5));
             return fenster.get();
         }},
        {"Exportfehler mit langem Pfad", [&] { return zeigeHinweis(true, meldungPfad); }},
        {"Taktzeitfehler", [&] { return zeigeHinweis(true, QString::fromLatin1(SzenarioMeldung::taktzeit)); }},
        {"Exporthinweis",
         [&] {
             return zeigeHinweis(false, QString::fromUtf8(exporthinweis));
         }},
        {"Über Quendrova",
         [&] {
             about = std::make_unique<Aboutfenster>(fenster.get(), "about", true);
             zeigeOhneBediener(about.get());
             return about.get();
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QWidget* fensterImTest = fall.oeffnen();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fensterImTest));
        erwarteJedenTextImFeld(fensterImTest);
        // Dialogs are hidden after their check so each case measures only its own window; the main
        // window stays up.
        if (fensterImTest != fenster.get())
            fensterImTest->hide();
    }
}

TEST_F(Fenstertexte, HinweisWaechstMitDerMeldungKurzeBehaltenIhreGroesse)
{
    const struct {
        const char* name;
        QString meldung;
        bool waechst;
    } faelle[] = {
        {"leer", QString(), false},
        {"eine Zeile", "Die Statistiken wurden erfolgreich abgespeichert.", false},
        {"zwei Zeilen", "Die Datei fehlt.\nBitte pruefen Sie den Namen.", false},
        {"Exporthinweis, drei Zeilen", QString::fromUtf8(exporthinweis), true},
        {"Taktzeitfehler", QString::fromLatin1(SzenarioMeldung::taktzeit), true},
        {"Exportfehler", QString::fromLatin1(exportfehler(pfad("fehlt/fahrzeuge.csv")).c_str()), true},
        {"Exportfehler, langer Pfad", QString::fromLatin1(exportfehler(langerPfad()).c_str()), true},
        {"Schreibfehler", QString::fromLatin1(Meldung::kreuzungDateiSchreiben) + "\n\n" + pfad("kreuzungen.csv"),
         true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Hinweisfenster hinweis(fenster.get(), "Fehler", true);
        hinweis.kritisch();
        hinweis.setzeMeldung(f.meldung);
        QLabel* text = hinweis.labelHinweisText;
        if (!f.waechst) {
            // A short message leaves the notice at 523 by 140, with a text label 40 pixels high.
            EXPECT_EQ(hinweis.size(), QSize(523, 140));
            EXPECT_EQ(text->geometry(), QRect(180, 41, 321, 40));
            EXPECT_EQ(hinweis.ok->geometry(), QRect(221, 101, 90, 32));
            continue;
        }
        // Every line shows, the button comes after the last, the window holds both.
        EXPECT_GT(text->height(), 40);
        EXPECT_EQ(text->pos(), QPoint(180, 41));
        EXPECT_GE(text->width(), 321);
        EXPECT_LE(text->heightForWidth(text->width()), text->height());
        EXPECT_LE(text->minimumSizeHint().width(), text->width());
        // The button moves down by the label's growth. A 100-pixel label puts it at y 161, and the
        // window at 200 high.
        EXPECT_EQ(hinweis.ok->geometry(), QRect(221, 101 + text->height() - 40, 90, 32));
        EXPECT_TRUE(hinweis.rect().contains(text->geometry()));
        EXPECT_TRUE(hinweis.rect().contains(hinweis.ok->geometry()));
        EXPECT_EQ(hinweis.height(), 140 + text->height() - 40);
        // The file name reaches the user.
        QString sichtbar = text->text();
        // Zero-width spaces are removed before comparing, so added break points do not count as
        // changes to the message.
        sichtbar.remove(QChar(0x200B));
        EXPECT_EQ(sichtbar, f.meldung);
    }
}

// The about box in the fonts a desktop may give it: every text in its field,
// no picture on a line of text or on the button.
TEST_F(Fenstertexte, AboutBilderLiegenNebenDemTextInJederSchrift)
{
    // The application's font again at the end, however the test ends.
    struct Schriftwahl {
        // Restores the font in the destructor, also when an ASSERT leaves the test early.
        const QFont vorher = QApplication::font();
        ~Schriftwahl() { QApplication::setFont(vorher); }
    } schriftwahl;
    for (const char* familie : {"DejaVu Sans", "Liberation Sans", "Noto Sans"}) {
        SCOPED_TRACE(familie);
        const QFont schrift(familie, 9);
        // Fails when the family is missing, because the font would otherwise fall back silently to
        // another one.
        ASSERT_EQ(QFontInfo(schrift).family(), familie) << "font missing; scripts/deps installs it";
        QApplication::setFont(schrift);
        Aboutfenster about(fenster.get(), "about", true);
        zeigeOhneBediener(&about);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
        erwarteJedenTextImFeld(&about);
        EXPECT_EQ(about.width(), 450);
        EXPECT_EQ(about.minimumSize(), about.maximumSize());

        QWidget* const bilder[] = {about.pixmapLabelOstrelk, about.pixmapTruck};
        for (const QWidget* bild : bilder) {
            SCOPED_TRACE(bild->objectName().toStdString());
            EXPECT_TRUE(about.groupBoxUeberQuendrova->rect().contains(bild->geometry()));
            // A picture narrower than 100 pixels counts as squeezed by the layout.
            EXPECT_GE(bild->width(), 100) << "the picture shrank out of sight";
        }
        QLabel* const label = about.labelAboutText;
        QWidget* const knopfWidget = about.buttonOK;
        // Text pixels are found with both pictures and the button hidden. More than 1000 of them
        // show that the label draws.
        const std::vector<bool> text = gezeichnet(&about, label, {bilder[0], bilder[1], knopfWidget});
        EXPECT_GT(std::count(text.begin(), text.end(), true), 1000) << "no text drawn";
        const QRect knopf(knopfWidget->mapTo(&about, QPoint()), knopfWidget->size());
        for (QWidget* bild : bilder) {
            SCOPED_TRACE(bild->objectName().toStdString());
            QWidget* const anderes = bild == bilder[0] ? bilder[1] : bilder[0];
            // Each picture's pixels are found with the other picture, the label and the button
            // hidden. Any overlap with text pixels or with the button's rectangle fails.
            const std::vector<bool> bildpixel = gezeichnet(&about, bild, {anderes, label, knopfWidget});
            int gezaehlt = 0, aufText = 0, aufKnopf = 0;
            QPoint erstes;
            for (int y = 0; y < about.height(); ++y)
                for (int x = 0; x < about.width(); ++x) {
                    const std::size_t i = std::size_t(y) * about.width() + x;
                    if (!bildpixel[i])
                        continue;
                    ++gezaehlt;
                    // erstes keeps only the first overlapping pixel, for the failure message.
                    if (text[i] && aufText++ == 0)
                        erstes = QPoint(x, y);
                    aufKnopf += knopf.contains(x, y);
                }
            // More than half the picture's area must change, so a picture drawn mostly transparent
            // or not at all fails.
            EXPECT_GT(gezaehlt, bild->width() * bild->height() / 2) << "the picture is not drawn";
            EXPECT_EQ(aufText, 0) << "covers text, first at " << erstes.x() << "," << erstes.y();
            EXPECT_EQ(aufKnopf, 0) << "lies on the button";
        }
        // Nor does the text run onto the button.
        for (int y = knopf.top(); y <= knopf.bottom(); ++y)
            for (int x = knopf.left(); x <= knopf.right(); ++x)
                ASSERT_FALSE(text[std::size_t(y) * about.width() + x]) << "text on the button at " << x << "," << y;
        // Hidden before the next family's box is built.
        about.hide();
    }
}
