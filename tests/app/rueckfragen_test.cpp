#include "app/rueckfragen.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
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
