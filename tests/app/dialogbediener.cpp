/*
 * Stands in for a user. Every 20 ms it looks at the active modal widget and acts on its type.
 * Notices are recorded and closed with OK, and the about box is counted and closed. A file dialog
 * gets the next queued name typed in. A question box is recorded, and the next queued button is
 * clicked. Queues are used front first; when one is empty, the dialog is cancelled.
 */
#include "dialogbediener.h"

#include "app/aboutfenster.h"
#include "app/hinweisfenster.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

Dialogbediener::Dialogbediener()
{
    connect(&takt, &QTimer::timeout, this, &Dialogbediener::bediene);
    takt.start(20);
}

void Dialogbediener::bediene()
{
    // Nothing is done until a modal widget is both present and visible; the next tick tries again.
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;

    if (auto* hinweis = qobject_cast<Hinweisfenster*>(modal)) {
        hinweise.push_back({hinweis->objectName(), hinweis->labelHinweisUeberschrift->text(),
                            hinweis->labelHinweisText->text(),
                            hinweis->stackBilder->currentWidget() == hinweis->FehlerPage});
        hinweis->ok->click();
    } else if (auto* about = qobject_cast<Aboutfenster*>(modal)) {
        ++aboutboxen;
        about->buttonOK->click();
    } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        dateifilter << dialog->nameFilters().join(";;");
        // An empty queue gives an empty name, and the dialog is then rejected like a cancel.
        const QString name = dateien.empty() ? QString() : dateien.front();
        if (!dateien.empty())
            dateien.pop_front();
        auto* eingabe = dialog->findChild<QLineEdit*>("fileNameEdit");
        // Without a queued name or without the dialog's line edit, the dialog is cancelled rather
        // than left open.
        if (name.isEmpty() || !eingabe) {
            dialog->reject();
            return;
        }
        eingabe->setText(name);
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog checks the name first
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        Frage frage{box->windowTitle(), box->text(), {}, {}, {}};
        for (auto knopf : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            frage.knoepfe << (box->button(knopf) ? box->button(knopf)->text() : QString());
        if (box->defaultButton())
            frage.standardknopf = box->defaultButton()->text();
        if (box->escapeButton())
            frage.fluchtknopf = box->escapeButton()->text();
        fragen.push_back(frage);
        // With no scripted answer left, Cancel is clicked.
        const QMessageBox::StandardButton antwort =
            antworten.empty() ? QMessageBox::Cancel : antworten.front();
        if (!antworten.empty())
            antworten.pop_front();
        box->button(antwort)->click();
    }
}
