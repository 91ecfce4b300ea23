#include "app/hinweisfenster.h"

#include "app/bildquelle.h"
#include "app/einpasser.h"
#include "app/schirmplatz.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>

#include <algorithm>
#include <limits>

namespace {

constexpr int seiteHinweis = 0;
constexpr int seiteFehler = 1;

// The form; a message that does not fit its label widens and lengthens the
// label, moves the button down and grows the window by as much, up to the
// screen's size. Beyond that the message scrolls and the button stays in view.
const QSize fenstergroesse(523, 140);
const QRect meldungsfeld(180, 41, 321, 40);
const QRect okFeld(221, 101, 90, 32);

// A message past this many characters quotes a value far beyond reading (an
// id of a million characters): its middle is left out of the notice, while
// error.log keeps it whole. A message that names files is shortened inside
// its paths instead, so that no sentence of it is lost.
constexpr int hoechstensZeichen = 5000;
constexpr int zeichenAmEnde = 1000;  // of a shortened message, after the mark
// Each end of a shortened path keeps at least this many characters: a whole
// file name (at most 255 bytes) and the '/' before it.
constexpr int pfadendeMindestens = 256;

QLabel* textfeld(QWidget* parent, const char* name, const QRect& lage)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(lage);
    label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    label->setWordWrap(true);
    return label;
}

// The text without what lies between its first kopf and its last ende
// characters (at least one), and in its place a mark that tells how much
// was left out.
QString ohneMitte(const QString& text, int kopf, int ende)
{
    int bis = text.size() - ende;
    // Never half a surrogate pair on either side of the cut.
    if (kopf > 0 && text.at(kopf).isLowSurrogate())
        --kopf;
    if (bis < text.size() && text.at(bis).isLowSurrogate())
        ++bis;
    const QString marke =
        QString::fromUtf8(" [\u2026 %1 Zeichen ausgelassen \u2026] ").arg(bis - kopf);
    return text.left(kopf) + marke + text.mid(bis);
}

// A text past hoechstensZeichen: its beginning and end.
QString ohneMitte(const QString& text)
{
    return ohneMitte(text, hoechstensZeichen - zeichenAmEnde, zeichenAmEnde);
}

// The most characters each path may keep for all of them to fit into platz;
// a path shorter than that is whole and leaves the rest to the others. Only
// when every path fits is it more than the longest.
int anteilJePfad(std::vector<int> laengen, int platz)
{
    std::sort(laengen.begin(), laengen.end());
    for (std::size_t i = 0; i < laengen.size(); ++i) {
        const int gleich = platz / int(laengen.size() - i);
        if (laengen[i] > gleich)
            return gleich;
        platz -= laengen[i];
    }
    return std::numeric_limits<int>::max();
}

// The message, or, when it is too long to read, shortened: without a path,
// its beginning and end; with paths, each text whole (unless it alone is too
// long) and each path that does not fit the room the texts leave cut in its
// middle, so that it keeps its beginning and its end.
QString gekuerzt(const std::vector<Hinweisfenster::Abschnitt>& abschnitte)
{
    QString meldung;
    std::vector<int> pfadlaengen;
    for (const Hinweisfenster::Abschnitt& teil : abschnitte) {
        meldung += teil.text + teil.pfad;
        if (!teil.pfad.isEmpty())
            pfadlaengen.push_back(teil.pfad.size());
    }
    if (meldung.size() <= hoechstensZeichen)
        return meldung;
    if (pfadlaengen.empty())
        return ohneMitte(meldung);

    std::vector<QString> texte;
    int platz = hoechstensZeichen;
    for (const Hinweisfenster::Abschnitt& teil : abschnitte) {
        texte.push_back(teil.text.size() > hoechstensZeichen ? ohneMitte(teil.text) : teil.text);
        platz -= texte.back().size();
    }
    const int jePfad = std::max(2 * pfadendeMindestens, anteilJePfad(pfadlaengen, platz));
    QString ergebnis;
    for (std::size_t i = 0; i < abschnitte.size(); ++i) {
        const QString& pfad = abschnitte[i].pfad;
        ergebnis += texte[i];
        ergebnis += pfad.size() > jePfad ? ohneMitte(pfad, jePfad / 2, jePfad - jePfad / 2) : pfad;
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
    // The message quotes the scenario file and paths: text, never markup.
    labelHinweisText->setTextFormat(Qt::PlainText);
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

    rollbereich = new QScrollArea(this);
    rollbereich->setObjectName("rollbereich");
    rollbereich->setFrameShape(QFrame::NoFrame);
    rollbereich->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rollbereich->hide();
    einpasser = new Einpasser(this, [this] { bemesseNeu(); });

    languageChange();
    resize(fenstergroesse.expandedTo(minimumSizeHint()));
    connect(ok, SIGNAL(clicked()), this, SLOT(close()));
    stackBilder->setCurrentIndex(seiteHinweis);
}

Hinweisfenster::~Hinweisfenster() = default;

void Hinweisfenster::setzeMeldung(QString meldung)
{
    setzeMeldung(std::vector<Abschnitt>{{meldung, QString()}});
}

void Hinweisfenster::setzeMeldung(const std::vector<Abschnitt>& abschnitte)
{
    const QString text = gekuerzt(abschnitte);
    labelHinweisText->setText(text);
    const Mass mass = bemesse(text);
    zeige(mass);
}

void Hinweisfenster::showEvent(QShowEvent* ereignis)
{
    QDialog::showEvent(ereignis);  // places the window over its parent
    einpasser->gezeigt();
}

void Hinweisfenster::bemesseNeu()
{
    labelHinweisText->setText(gemessen);
    zeige(bemesse(gemessen));
}

QSize Hinweisfenster::meldungsplatz() const
{
    return (schirmplatz(this) - (fenstergroesse - meldungsfeld.size())).expandedTo(meldungsfeld.size());
}

Hinweisfenster::Mass Hinweisfenster::bemesse(const QString& text)
{
    gemessen = text;
    const QSize platz = meldungsplatz();
    // Wide enough for the longest piece that cannot break (a file name in a
    // path), high enough for every line, as far as the screen allows.
    int breite = std::max(labelHinweisText->minimumSizeHint().width(), meldungsfeld.width());
    int rand = 0;  // px of the scroll bar
    if (breite > platz.width() || labelHinweisText->heightForWidth(breite) > platz.height())
        rand = rollbereich->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rollbereich);
    if (breite > platz.width() - rand) {
        // A piece wider than the screen may break anywhere rather than be cut off.
        breite = std::max(meldungsfeld.width(), platz.width() - rand);
        labelHinweisText->setText(umbrechbar(text, labelHinweisText->fontMetrics(), breite));
    }
    Mass mass;
    mass.breite = breite;
    mass.hoehe = std::max(meldungsfeld.height(), labelHinweisText->heightForWidth(breite));
    mass.rollt = mass.hoehe > platz.height();
    if (!mass.rollt)
        rand = 0;
    mass.sichtbar = QSize(breite + rand, std::min(mass.hoehe, platz.height()));
    return mass;
}

void Hinweisfenster::zeige(const Mass& mass)
{
    if (mass.rollt)
        zeigeImRollbereich(mass);
    else
        zeigeImFormfeld(mass);
    passeFensterAn(mass.sichtbar);
}

void Hinweisfenster::zeigeImRollbereich(const Mass& mass)
{
    if (rollbereich->widget() != labelHinweisText)
        rollbereich->setWidget(labelHinweisText);
    labelHinweisText->resize(mass.breite, mass.hoehe);
    rollbereich->setGeometry(QRect(meldungsfeld.topLeft(), mass.sichtbar));
    rollbereich->show();
}

void Hinweisfenster::zeigeImFormfeld(const Mass& mass)
{
    if (rollbereich->widget() == labelHinweisText) {
        rollbereich->takeWidget();
        labelHinweisText->setParent(this);
        labelHinweisText->show();
        rollbereich->hide();
    }
    labelHinweisText->setGeometry(QRect(meldungsfeld.topLeft(), mass.sichtbar));
}

void Hinweisfenster::passeFensterAn(const QSize& sichtbar)
{
    const QSize mehr = sichtbar - meldungsfeld.size();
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
