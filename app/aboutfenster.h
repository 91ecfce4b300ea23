#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

// The about box: title, description, credits and link, at a fixed size.
class Aboutfenster : public QDialog {
    Q_OBJECT

public:
    Aboutfenster(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                 Qt::WindowFlags fl = Qt::WindowFlags());
    ~Aboutfenster() override;

    QGroupBox* groupBoxUeberQuendrova;
    QLabel* labelAboutText;
    QLabel* pixmapTruck;
    QPushButton* buttonOK;
    QLabel* pixmapLabelOstrelk;

protected slots:
    virtual void languageChange();

private:
    // Places the text, the pictures and the button by the text as the
    // label's font lays it out; a font with taller lines lengthens the box.
    void ordneNachText();
};
