#include "app/hinweisfenster.h"

#include "app/bildquelle.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTextDocument>

#include <algorithm>

namespace {

constexpr int seiteHinweis = 0;
constexpr int seiteFehler = 1;

// The form; a message that does not fit its label widens and lengthens the
// label, moves the button down and grows the window by as much.
const QSize fenstergroesse(523, 140);
const QRect meldungsfeld(180, 41, 321, 40);
const QRect okFeld(221, 101, 90, 32);

QLabel* textfeld(QWidget* parent, const char* name, const QRect& lage)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(lage);
    label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    label->setWordWrap(true);
    return label;
}

// The text with a zero-width space after every visible character: it looks
// the same, and a line may break at any of them.
QString ueberallUmbrechbar(const QString& text)
{
    const QChar umbruchstelle(0x200B);
    QString ergebnis;
    for (const QChar c : text) {
        ergebnis += c;
        if (!c.isSpace() && !c.isHighSurrogate())
            ergebnis += umbruchstelle;
    }
    return ergebnis;
}

}  // namespace

Hinweisfenster::Hinweisfenster(QWidget* parent, const char* name, bool, Qt::WindowFlags fl)
    : QDialog(parent, fl)
{
    setObjectName(name ? name : "Hinweisfenster");
    setWindowIcon(bildAusQuelle("Truck_front.png"));
    setModal(true);  // a notice always blocks, whatever the caller passed

    labelHinweisText = textfeld(this, "labelHinweisText", meldungsfeld);
    stackBilder = new QStackedWidget(this);
    stackBilder->setObjectName("stackBilder");
    stackBilder->setGeometry(0, 0, 170, 140);

    HinweisPage = new QWidget(stackBilder);
    HinweisPage->setObjectName("HinweisPage");
    hinweisTruck = bildfeld(HinweisPage, "hinweisTruck", QRect(25, 25, 120, 90), "Truck_front-k.png");
    stackBilder->insertWidget(seiteHinweis, HinweisPage);

    FehlerPage = new QWidget(stackBilder);
    FehlerPage->setObjectName("FehlerPage");
    fehlerTruck = bildfeld(FehlerPage, "fehlerTruck", QRect(30, 20, 110, 110), "Achtung.png");
    fehlerTruck->setEnabled(true);
    stackBilder->insertWidget(seiteFehler, FehlerPage);

    ok = new QPushButton(this);
    ok->setObjectName("ok");
    ok->setGeometry(okFeld);
    labelHinweisUeberschrift = textfeld(this, "labelHinweisUeberschrift", QRect(180, 11, 321, 20));

    languageChange();
    resize(fenstergroesse.expandedTo(minimumSizeHint()));
    connect(ok, SIGNAL(clicked()), this, SLOT(close()));
    stackBilder->setCurrentIndex(seiteHinweis);
}

Hinweisfenster::~Hinweisfenster() = default;

void Hinweisfenster::setzeMeldung(QString meldung)
{
    labelHinweisText->setText(meldung);

    // Wide enough for the longest piece that cannot break (a file name in a
    // path), but never wider than the screen; high enough for every line.
    int hoechstens = QWIDGETSIZE_MAX;
    if (const QScreen* schirm = screen())
        hoechstens = std::max(meldungsfeld.width(), schirm->availableGeometry().width() -
                                                        (fenstergroesse.width() - meldungsfeld.width()));
    int breite = std::max(labelHinweisText->minimumSizeHint().width(), meldungsfeld.width());
    // A piece wider than the screen may break anywhere rather than be cut off.
    if (breite > hoechstens && !Qt::mightBeRichText(meldung)) {
        labelHinweisText->setText(ueberallUmbrechbar(meldung));
        breite = hoechstens;
    }
    const int hoehe = std::max(meldungsfeld.height(), labelHinweisText->heightForWidth(breite));
    const QSize mehr(breite - meldungsfeld.width(), hoehe - meldungsfeld.height());

    labelHinweisText->setGeometry(QRect(meldungsfeld.topLeft(), meldungsfeld.size() + mehr));
    ok->setGeometry(okFeld.translated(0, mehr.height()));
    resize((fenstergroesse + mehr).expandedTo(minimumSizeHint()));
}

void Hinweisfenster::setzeUeberschrift(QString ueberschrift)
{
    labelHinweisUeberschrift->setText(ueberschrift);
}

void Hinweisfenster::kritisch()
{
    labelHinweisUeberschrift->setText("<b>Fehler:</b>");
    stackBilder->setCurrentIndex(seiteFehler);
}

void Hinweisfenster::languageChange()
{
    setWindowTitle(QString());
    labelHinweisText->setText(QString());
    ok->setText(tr("OK"));
    labelHinweisUeberschrift->setText(QString());
}
