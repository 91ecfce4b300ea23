#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// The main window's modal questions to the user: the open and save dialogs and
// the question whether to append to an existing file. The window asks through
// one of these so that tests can answer in place of the user.
class Rueckfragen {
public:
    virtual ~Rueckfragen();

    // The chosen file, or an empty string when the dialog was cancelled.
    virtual QString oeffnen(QWidget* parent, const QString& filter);
    virtual QString speichern(QWidget* parent, const QString& filter);
    // QMessageBox::Yes, No or Cancel ("Ja", "Nein", "Abbrechen").
    virtual QMessageBox::StandardButton frageAnhaengen(const QString& text);

    // The answers of the real dialogs.
    static Rueckfragen* dialoge();
};
