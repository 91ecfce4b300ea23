#include "app/rueckfragen.h"

#include <QFileDialog>
#include <QPushButton>

Rueckfragen::~Rueckfragen() = default;

QString Rueckfragen::oeffnen(QWidget* parent, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

QString Rueckfragen::speichern(QWidget* parent, const QString& filter)
{
    // The window asks about an existing file itself, with the choice to append.
    return QFileDialog::getSaveFileName(parent, QString(), QString(), filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QMessageBox::StandardButton Rueckfragen::frageAnhaengen(const QString& text)
{
    QMessageBox frage(QMessageBox::Warning, QString("Datei existiert"), text,
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, nullptr,
                      Qt::Dialog);
    frage.button(QMessageBox::Yes)->setText(QString("Ja"));
    frage.button(QMessageBox::No)->setText(QString("Nein"));
    frage.button(QMessageBox::Cancel)->setText(QString("Abbrechen"));
    frage.setDefaultButton(QMessageBox::Yes);
    frage.setEscapeButton(QMessageBox::Cancel);
    // The text quotes a path, which may hold anything but a null byte.
    frage.setTextFormat(Qt::PlainText);
    frage.setModal(true);
    return QMessageBox::StandardButton(frage.exec());
}

Rueckfragen* Rueckfragen::dialoge()
{
    static Rueckfragen echte;
    return &echte;
}
