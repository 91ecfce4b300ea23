#pragma once

#include "app/rueckfragen.h"

#include <QStringList>

#include <deque>

// Answers the main window's file dialogs and question boxes from a script and
// records what was asked. An exhausted script cancels.
class SkriptRueckfragen : public Rueckfragen {
public:
    std::deque<QString> dateien;
    // Consumed in order, one entry per question, shared by every question asked.
    std::deque<QMessageBox::StandardButton> antworten;

    QStringList oeffnenFilter;
    QStringList speichernFilter;
    QStringList fragen;

    QString oeffnen(QWidget*, const QString& filter) override
    {
        oeffnenFilter << filter;
        return naechsteDatei();
    }

    QString speichern(QWidget*, const QString& filter) override
    {
        speichernFilter << filter;
        return naechsteDatei();
    }

    QMessageBox::StandardButton frageAnhaengen(const QString& text) override
    {
        fragen << text;
        // With no scripted answer left, the question is answered as cancelled.
        if (antworten.empty())
            return QMessageBox::Cancel;
        const QMessageBox::StandardButton antwort = antworten.front();
        antworten.pop_front();
        return antwort;
    }

private:
    QString naechsteDatei()
    {
        // An empty path is what an exhausted file script returns for both open and save.
        if (dateien.empty())
            return QString();
        const QString datei = dateien.front();
        dateien.pop_front();
        return datei;
    }
};
