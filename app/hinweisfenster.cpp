#include "app/hinweisfenster.h"

#include "app/bildquelle.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace {

constexpr int seiteHinweis = 0;
constexpr int seiteFehler = 1;

QLabel* textfeld(QWidget* parent, const char* name, const QRect& lage)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(lage);
    label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    label->setWordWrap(true);
    return label;
}

}  // namespace

Hinweisfenster::Hinweisfenster(QWidget* parent, const char* name, bool, Qt::WindowFlags fl)
    : QDialog(parent, fl)
{
    setObjectName(name ? name : "Hinweisfenster");
    setWindowIcon(bildAusQuelle("Truck_front.png"));
    setModal(true);  // a notice always blocks, whatever the caller passed

    labelHinweisText = textfeld(this, "labelHinweisText", QRect(180, 41, 321, 40));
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
    ok->setGeometry(221, 101, 90, 32);
    labelHinweisUeberschrift = textfeld(this, "labelHinweisUeberschrift", QRect(180, 11, 321, 20));

    languageChange();
    resize(QSize(523, 140).expandedTo(minimumSizeHint()));
    connect(ok, SIGNAL(clicked()), this, SLOT(close()));
    stackBilder->setCurrentIndex(seiteHinweis);
}

Hinweisfenster::~Hinweisfenster() = default;

void Hinweisfenster::setzeMeldung(QString meldung)
{
    labelHinweisText->setText(meldung);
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
