#include "app/rueckfragen.h"

#include "app/einpasser.h"
#include "app/schirmplatz.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>

namespace {

// The toolkit's question box. A text that would take the box off the screen
// (a path with hundreds of line breaks) or that the box would cut off (a
// name wider than the screen) breaks anywhere and scrolls in place of the
// box's own label, so the buttons stay on the screen; a text that fits is
// left to the box as it is.
class Anhaengefrage : public QMessageBox {
public:
    Anhaengefrage(const QString& text)
        : QMessageBox(QMessageBox::Warning, QString("Datei existiert"), text,
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, nullptr, Qt::Dialog),
          einpasser(new Einpasser(this, [this] { passeAn(); }))
    {
    }

protected:
    void showEvent(QShowEvent* ereignis) override
    {
        QMessageBox::showEvent(ereignis);  // sizes the box to its text and places it
        einpasser->gezeigt();
    }

private:
    void passeAn();
    // Off the screen, or a piece of the path that cannot break is wider than
    // the label and would be cut off.
    bool zeigtNichtAlles(const QLabel* label, const QSize& platz) const;
    void legeRollbereichAn(QLabel* label);
    void bemesseRollbereich(const QSize& platz);

    Einpasser* einpasser;
    QScrollArea* rollbereich = nullptr;
    QLabel* rolltext = nullptr;        // the text, inside rollbereich
    QSize umRollbereich;               // px of picture, margins and buttons
    int labelbreite = 0;               // px the box gave its own label
};

void Anhaengefrage::passeAn()
{
    const QSize platz = schirmplatz(this);
    auto* label = findChild<QLabel*>("qt_msgbox_label");
    if (!label || !layout())
        return;
    if (!rollbereich) {
        if (!zeigtNichtAlles(label, platz))
            return;
        legeRollbereichAn(label);
    }
    bemesseRollbereich(platz);
    // The box sizes itself anew from its layout now, so that it is placed
    // with its new size.
    layout()->activate();
    QCoreApplication::sendPostedEvents(this, QEvent::LayoutRequest);
}

bool Anhaengefrage::zeigtNichtAlles(const QLabel* label, const QSize& platz) const
{
    if (width() > platz.width() || height() > platz.height())
        return true;
    QLabel probe(label->text());
    probe.setTextFormat(Qt::PlainText);
    probe.setWordWrap(true);
    probe.setFont(label->font());
    return probe.minimumSizeHint().width() > label->width();
}

void Anhaengefrage::legeRollbereichAn(QLabel* label)
{
    umRollbereich = size() - label->size();
    labelbreite = label->width();

    rolltext = new QLabel;
    rolltext->setObjectName("rolltext");
    rolltext->setTextFormat(Qt::PlainText);
    rolltext->setWordWrap(true);
    rolltext->setTextInteractionFlags(label->textInteractionFlags());

    rollbereich = new QScrollArea(this);
    rollbereich->setObjectName("rollbereich");
    rollbereich->setFrameShape(QFrame::NoFrame);
    rollbereich->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rollbereich->setWidget(rolltext);
    delete layout()->replaceWidget(label, rollbereich);
    label->hide();
    rollbereich->show();  // the box shows already: a new child would only show later
}

void Anhaengefrage::bemesseRollbereich(const QSize& platz)
{
    const int leiste = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    rolltext->setText(text());
    // No wider than the box made its label: the box never grows past that.
    // The scroll bar takes its width only where the text is too tall.
    const int hoechstens = platz.height() - umRollbereich.height();
    int breite = std::max(1, std::min(labelbreite, platz.width() - umRollbereich.width()));
    if (rolltext->minimumSizeHint().width() > breite || rolltext->heightForWidth(breite) > hoechstens)
        breite = std::max(1, breite - leiste);
    if (rolltext->minimumSizeHint().width() > breite)
        rolltext->setText(umbrechbar(text(), rolltext->fontMetrics(), breite));
    const int hoehe = rolltext->heightForWidth(breite);
    const bool rollt = hoehe > hoechstens;
    rolltext->resize(breite, hoehe);
    rollbereich->setFixedSize(breite + (rollt ? leiste : 0), std::max(1, std::min(hoehe, hoechstens)));
}

}  // namespace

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
    Anhaengefrage frage(text);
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
