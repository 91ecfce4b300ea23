#pragma once

#include "model/fehler.h"
#include "scenario/verkehrsraum.h"

#include <QString>
#include <QWidget>

#include <memory>

class GLWireframe;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;
class Rueckfragen;

// The main window: simulation controls, time display, menus, and the 3D view
// of the loaded scenario. It holds the simulation controller and is where
// every error ends: its slots catch each Fehler*, show it and delete it.
class Hauptfenster : public QWidget {
    Q_OBJECT

public:
    Hauptfenster(QWidget* parent = nullptr, const char* name = nullptr,
                 Qt::WindowFlags fl = Qt::WindowFlags());
    ~Hauptfenster() override;

    // Item ids of the menus, for switching items on and off.
    static constexpr int eintragExportieren = 1;       // in menuSimulation
    static constexpr int eintragAnsicht = 2;           // in menuKontrolle
    static constexpr int eintragTastenMaus = 3;        // in menuKontrolle
    static constexpr int eintragScrollMaus = 4;        // in menuKontrolle

    QGroupBox* groupBoxKontrolle;
    QToolButton* toolButtonPlay;
    QToolButton* toolButtonStop;
    QToolButton* toolButtonPause;
    QGroupBox* groupBoxReaktionszeit;
    QSpinBox* spinBoxEntscheidungszeit;  // tick length, ms of simulated time
    QGroupBox* groupBoxSimulationszeit;
    QSpinBox* spinBoxSimulationszeit;    // speed factor
    QLabel* textLabelVergangeneZeit;
    QGroupBox* groupBoxWerkzeuge;
    QPushButton* pushButtonExport;
    QFrame* line;
    QLabel* pixmapLabelTruck;
    QGroupBox* groupBoxSimulation;       // parent of the view

    int maussteuerung;                   // 1 two buttons, 2 scroll wheel
    bool szenarioGeladen;                // from the first successful import on
    std::unique_ptr<QMenu> menuHilfe;
    std::unique_ptr<QMenu> menuKontrolle;
    std::unique_ptr<QMenu> menuSimulation;
    QString dateiname;                   // scenario of the last successful import
    double vergangeneZeit;               // s simulated since the last import or reload
    GLWireframe* glbox;                  // null until the first successful import
    bool gestoppt;                       // the next start reloads dateiname
    std::unique_ptr<QTimer> timer;       // one tick per timeout
    Verkehrsraum verkehrsraum;
    QMenuBar* menuBar;

    // How the window asks for files and answers; the real dialogs unless a
    // test puts its own in place.
    Rueckfragen* rueckfragen;

    // The menu item with that id, or null.
    static QAction* eintrag(QMenu* menu, int id);

public slots:
    virtual void simulationStarten();
    virtual void zeitAnpassen();
    virtual void simulationPausieren();
    virtual void simulationStoppen();
    virtual void simulationAntakten();
    virtual void exportieren();
    virtual void importieren();
    // Shows the error; the caller still owns it.
    virtual void fehlerAnzeigen(Fehler* fehler);
    virtual void about();
    virtual void ansichtRuecksetzen();
    void resizeEvent(QResizeEvent* aenderung) override;
    virtual void tastenMaus();
    virtual void scrollMaus();

protected slots:
    virtual void languageChange();

protected:
    // Lets the menu shortcuts past the spin boxes.
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void initialisieren();
    // Real ms between ticks: tick length over speed factor, rounded down.
    int intervall() const;
    // Right edge of the time label within its frame.
    int zeitRechts() const;
    // Shows the elapsed time in a label as wide as the minutes need.
    void zeigeZeit(const QString& zeit);
    void setzeMaussteuerung(int modus);
    void zeigeExporthinweis(const char* name, const QString& meldung);
    // Asks for a statistics file until one is accepted; false when the user
    // cancelled. frage holds %1 for the file name. A file that cannot take
    // statistics is refused with pruefe's Fehler* before the question.
    bool waehleStatistikdatei(const QString& frage, void (*pruefe)(const std::string&),
                              QString& datei);
    static void schalteEintrag(QMenu* menu, int id, bool an);
};
