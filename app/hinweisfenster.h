#pragma once

#include <QDialog>

#include <vector>

class Einpasser;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;

// Modal notice: a heading, a message and a picture. It starts in notice mode
// (the truck); kritisch() switches it to error mode (the warning sign) for good.
class Hinweisfenster : public QDialog {
    Q_OBJECT

public:
    // Always modal, whatever modal says.
    Hinweisfenster(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                   Qt::WindowFlags fl = Qt::WindowFlags());
    ~Hinweisfenster() override;

    QLabel* labelHinweisText;
    QStackedWidget* stackBilder;
    QWidget* HinweisPage;
    QLabel* hinweisTruck;
    QWidget* FehlerPage;
    QLabel* fehlerTruck;
    QPushButton* ok;
    QLabel* labelHinweisUeberschrift;

    // A piece of a message: its text, then the path of a file it names
    // (empty for none).
    struct Abschnitt {
        QString text;
        QString pfad;
    };
    // Shows the pieces one after the other, as setzeMeldung(QString) shows
    // their joined text, except that a message too long to read loses the
    // middle of its paths rather than of its text: each file keeps both ends
    // of its path.
    void setzeMeldung(const std::vector<Abschnitt>& abschnitte);

public slots:
    virtual void setzeMeldung(QString meldung);
    virtual void setzeUeberschrift(QString ueberschrift);
    virtual void kritisch();

protected slots:
    virtual void languageChange();

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    // How the message is laid out: breite x hoehe px of text, of which the
    // window shows sichtbar (with the scroll bar while it rolls).
    struct Mass {
        int breite;
        int hoehe;
        QSize sichtbar;
        bool rollt;
    };

    // The most room the message may take with the rest of the window still
    // on the screen.
    QSize meldungsplatz() const;
    // May make labelHinweisText's text breakable anywhere.
    Mass bemesse(const QString& text);
    void zeige(const Mass& mass);
    void zeigeImRollbereich(const Mass& mass);
    void zeigeImFormfeld(const Mass& mass);
    // The button below the message and the window around both.
    void passeFensterAn(const QSize& sichtbar);
    // The message once more, for the frame and screen the window has now.
    void bemesseNeu();

    // Holds labelHinweisText while a message is too tall for the screen.
    QScrollArea* rollbereich;
    Einpasser* einpasser;
    QString gemessen;  // the message as last measured, without break points
};
