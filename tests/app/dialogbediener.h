#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <vector>

// Answers every modal dialog the windows open while a test runs, as a user
// would: it closes notices and the about box with their buttons and records
// what they showed, types the scripted file name into a real file dialog and
// clicks the scripted button of a real question box.
class Dialogbediener : public QObject {
    Q_OBJECT

public:
    struct Hinweis {
        QString name;
        QString ueberschrift;
        QString meldung;
        bool warnbild;  // the error page is up
    };
    struct Frage {
        QString titel;
        QString text;
        QStringList knoepfe;  // Yes, No, Cancel texts
        QString standardknopf;
        QString fluchtknopf;
    };

    Dialogbediener();

    std::vector<Hinweis> hinweise;
    int aboutboxen = 0;

    // For real file dialogs: the name to type, an empty one cancels.
    std::deque<QString> dateien;
    QStringList dateifilter;
    // For real question boxes.
    std::deque<QMessageBox::StandardButton> antworten;
    std::vector<Frage> fragen;

private slots:
    void bediene();

private:
    QTimer takt;
};
