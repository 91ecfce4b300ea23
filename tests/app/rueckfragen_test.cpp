#include "app/rueckfragen.h"

#include "endlage.h"
#include "umbruchprobe.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Asks the real question and answers "Nein" once the box is up; the box
// is handed to pruefe before the answer.
QMessageBox::StandardButton frageUndPruefe(const QString& text, const std::function<void(QMessageBox*)>& pruefe)
{
    QTimer takt;
    int runden = 0;
    QObject::connect(&takt, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            if (++runden <= 500)
                return;
            // Given up: whatever dialog is open instead is closed, so the
            // question returns and the test fails now, not at its time limit.
            takt.stop();
            ADD_FAILURE() << "no question box";
            for (QWidget* fenster : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(fenster); dialog && dialog->isVisible())
                    dialog->reject();
            return;
        }
        takt.stop();
        pruefe(box);
        box->button(QMessageBox::No)->click();
    });
    takt.start(20);
    return Rueckfragen::dialoge()->frageAnhaengen(text);
}

}  // namespace

TEST(Rueckfragen, PfadInDerFrageIstTextKeinMarkup)
{
    const QString frage = "Sollen an die bestehende Datei %1 \ndie aktuellen Fahrzeugstatistiken angehangen werden ?";
    const QString pfade[] = {
        "/tmp/<img src=\"/dev/zero\">/fahrzeuge.csv",
        "/tmp/<b>fett</b><br>&amp;/fahrzeuge.csv",
        "/tmp/" + QString("<table><tr><td>").repeated(200) + "/f.csv",
    };
    for (const QString& pfad : pfade) {
        SCOPED_TRACE(pfad.left(40).toStdString());
        const QString text = frage.arg(pfad);
        const QMessageBox::StandardButton antwort = frageUndPruefe(text, [&](QMessageBox* box) {
            EXPECT_EQ(box->text(), text);
            auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), text);
            const bool klartext = label->textFormat() == Qt::PlainText ||
                                  (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(text));
            EXPECT_TRUE(klartext);
            // The line break shows: two lines at least.
            EXPECT_GE(label->height(), 2 * label->fontMetrics().height());
        });
        EXPECT_EQ(antwort, QMessageBox::No);
    }
}

namespace {

// Every piece of the label's text fits its width: none is cut off at the right.
void zeigtJedesStueck(const QLabel* label)
{
    QLabel probe(label->text());
    probe.setTextFormat(label->textFormat());
    probe.setWordWrap(label->wordWrap());
    probe.setFont(label->font());
    EXPECT_LE(probe.minimumSizeHint().width(), label->width()) << "a piece is cut off";
}

}  // namespace

// A path that would make the question taller or wider than the screen, or
// that holds a name the box would cut off: the text scrolls whole, and Ja,
// Nein and Abbrechen stay on the screen, also once a window manager has framed
// the box. A short question stays the toolkit's box as it was.
TEST(Rueckfragen, FrageBleibtAufDemSchirm)
{
    const QString frage = "Sollen an die bestehende Datei %1 \ndie aktuellen Kreuzungsstatistiken angehangen werden ?";
    const QString zeilen = QString("Ordner\n").repeated(250);
    const QString name = QString(4000, 'x');
    const struct {
        const char* name;
        QString pfad;
        bool rollt;  // in a scroll area, whatever the screen
    } faelle[] = {
        {"kurz", "/tmp/fahrzeuge.csv", false},
        {"250 Zeilenumbrueche", "/tmp/" + zeilen + "/fahrzeuge.csv", true},
        {"eine lange Zeile", "/tmp/" + name + "/fahrzeuge.csv", true},
        {"250 Zeilenumbrueche und eine lange Zeile", "/tmp/" + zeilen + name + "/fahrzeuge.csv", true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString text = frage.arg(f.pfad);
        frageUndPruefe(text, [&](QMessageBox* box) {
            ASSERT_TRUE(warteAufEndlage(box));
            const QRect schirm = box->screen()->availableGeometry();
            const QRect rahmen = box->frameGeometry();
            EXPECT_TRUE(schirm.contains(rahmen)) << rahmen.x() << ", " << rahmen.y() << ", " << rahmen.width()
                                                 << " x " << rahmen.height();
            for (const auto knopf : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
                QAbstractButton* b = box->button(knopf);
                ASSERT_NE(b, nullptr);
                EXPECT_TRUE(b->isVisible());
                const QRect lage(b->mapTo(box, QPoint(0, 0)), b->size());
                EXPECT_TRUE(box->rect().contains(lage)) << b->text().toStdString();
                EXPECT_TRUE(schirm.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())))
                    << b->text().toStdString();
                EXPECT_EQ(box->childAt(lage.center()), b) << b->text().toStdString();
            }
            auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            ASSERT_NE(label, nullptr);
            auto* rollbereich = box->findChild<QScrollArea*>();
            ASSERT_EQ(rollbereich != nullptr, f.rollt);
            if (!rollbereich) {
                // The toolkit's own box, with every line of the text in its label.
                EXPECT_TRUE(label->isVisible());
                EXPECT_EQ(label->text(), text);
                EXPECT_LE(label->heightForWidth(label->width()), label->height());
                zeigtJedesStueck(label);
                return;
            }
            // The whole text lies in the scrolling label, every line of it reachable.
            EXPECT_FALSE(label->isVisible());
            auto* gerollt = qobject_cast<QLabel*>(rollbereich->widget());
            ASSERT_NE(gerollt, nullptr);
            EXPECT_EQ(gerollt->text().remove(QChar(0x200B)), text);
            EXPECT_EQ(gerollt->textFormat(), Qt::PlainText);
            EXPECT_LE(gerollt->heightForWidth(gerollt->width()), gerollt->height());
            zeigtJedesStueck(gerollt);
            brichtNurZuBreiteWoerter(gerollt);
            EXPECT_LE(gerollt->width(), rollbereich->viewport()->width());
            const int verdeckt = gerollt->height() - rollbereich->viewport()->height();
            EXPECT_EQ(rollbereich->verticalScrollBar()->maximum(), std::max(0, verdeckt));
            const QRect feld(rollbereich->mapTo(box, QPoint(0, 0)), rollbereich->size());
            EXPECT_TRUE(box->rect().contains(feld));
            // It scrolls only because the screen is full: the box with the
            // frame it got takes the screen's whole height.
            if (verdeckt > 0) {
                EXPECT_EQ(rahmen.height(), schirm.height());
            }
        });
    }
}
