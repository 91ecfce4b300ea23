#include "app/rueckfragen.h"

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
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, nullptr, Qt::Dialog)
    {
    }

protected:
    void showEvent(QShowEvent* ereignis) override
    {
        QMessageBox::showEvent(ereignis);  // sizes the box to its text
        const QSize platz = schirmplatz(this);
        auto* label = findChild<QLabel*>("qt_msgbox_label");
        if (!rollbereich && label && layout() && zeigtNichtAlles(label, platz))
            rolleText(label, platz);
    }

private:
    // Off the screen, or a piece of the path that cannot break is wider than
    // the label and would be cut off.
    bool zeigtNichtAlles(const QLabel* label, const QSize& platz) const;
    void rolleText(QLabel* label, const QSize& platz);

    QScrollArea* rollbereich = nullptr;
};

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

void Anhaengefrage::rolleText(QLabel* label, const QSize& platz)
{
    const QSize rest = size() - label->size();  // picture, margins and buttons
    const int leiste = style()->pixelMetric(QStyle::PM_ScrollBarExtent);

    auto* text = new QLabel(label->text());
    text->setObjectName("rolltext");
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(label->textInteractionFlags());
    // No wider than the box made its label: the box never grows past that.
    // The scroll bar takes its width only where the text is too tall.
    const int hoechstens = platz.height() - rest.height();
    int breite = std::max(1, std::min(label->width(), platz.width() - rest.width()));
    if (text->minimumSizeHint().width() > breite || text->heightForWidth(breite) > hoechstens)
        breite = std::max(1, breite - leiste);
    if (text->minimumSizeHint().width() > breite)
        text->setText(ueberallUmbrechbar(label->text()));
    const int hoehe = text->heightForWidth(breite);
    const bool rollt = hoehe > hoechstens;
    text->resize(breite, hoehe);

    rollbereich = new QScrollArea(this);
    rollbereich->setObjectName("rollbereich");
    rollbereich->setFrameShape(QFrame::NoFrame);
    rollbereich->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rollbereich->setWidget(text);
    rollbereich->setFixedSize(breite + (rollt ? leiste : 0), std::max(1, std::min(hoehe, hoechstens)));
    delete layout()->replaceWidget(label, rollbereich);
    label->hide();
    rollbereich->show();  // the box shows already: a new child would only show later
    // The box sizes itself anew from its layout; then it goes where the
    // toolkit puts a dialog of that size.
    layout()->activate();
    QCoreApplication::sendPostedEvents(this, QEvent::LayoutRequest);
    adjustPosition(parentWidget());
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
