#include "app/aboutfenster.h"

#include "app/bildquelle.h"

#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The form, in the group box. The pictures start at their form places and
// move to where the text leaves room; the truck is never larger than here,
// the logo never further left.
const QSize festeGroesse(450, 280);
const QRect textfeld(10, 20, 380, 210);
const QRect knopffeld(163, 235, 101, 32);
const QRect lkwFeld(210, 70, 200, 184);
const QRect logoFeld(118, 90, 101, 51);
constexpr int textAbstand = 8;    // px between a picture and the text
constexpr int knopfAbstand = 4;   // px between the truck and the button
constexpr int rechterRand = 428;  // px, the truck's right edge
constexpr int untererRand = 3;    // px from the button to the group box's bottom
constexpr int aussenRand = 10;    // px from the group box to the dialog's bottom

// Where the lines of the label's text lie in the group box: the label's
// rich text laid out as the label lays it out (its font, no margin, broken
// at its width, centred vertically in its height). Blank lines are left out.
struct Zeile {
    QRect lage;
    int anfang;  // document position of its first character
    int ende;    // one past its last
};

std::vector<Zeile> textzeilen(const QTextDocument& satz, const QRect& feld)
{
    const QPointF ursprung = feld.topLeft() + QPointF(0, (feld.height() - satz.size().height()) / 2);
    std::vector<Zeile> zeilen;
    for (QTextBlock block = satz.begin(); block != satz.end(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine zeile = layout->lineAt(i);
            if (block.text().mid(zeile.textStart(), zeile.textLength()).trimmed().isEmpty())
                continue;
            const QRectF lage = zeile.naturalTextRect().translated(layout->position() + ursprung);
            const int anfang = block.position() + zeile.textStart();
            zeilen.push_back({lage.toAlignedRect(), anfang, anfang + zeile.textLength()});
        }
    }
    return zeilen;
}

// The lowest bottom of the lines that reach into the columns von to bis.
int unterkanteZwischen(const std::vector<Zeile>& zeilen, int von, int bis)
{
    int unten = 0;
    for (const Zeile& z : zeilen)
        if (z.lage.right() >= von && z.lage.left() <= bis)
            unten = std::max(unten, z.lage.bottom() + 1);
    return unten;
}

// The rightmost edge of the lines that reach into the rows von to bis.
int rechtsZwischen(const std::vector<Zeile>& zeilen, int von, int bis)
{
    int rechts = 0;
    for (const Zeile& z : zeilen)
        if (z.lage.bottom() >= von && z.lage.top() <= bis)
            rechts = std::max(rechts, z.lage.right() + 1);
    return rechts;
}

// The lines from the one holding von up to the one before the one holding bis.
QRect zeilenVonBis(const QTextDocument& satz, const std::vector<Zeile>& zeilen, const QString& von,
                   const QString& bis)
{
    const int anfang = satz.find(von).selectionStart();
    const int ende = satz.find(bis).selectionStart();
    QRect bereich;
    for (const Zeile& z : zeilen)
        if (z.ende > anfang && z.anfang < ende)
            bereich |= z.lage;
    return bereich;
}

}  // namespace

Aboutfenster::Aboutfenster(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl)
    : QDialog(parent, fl)
{
    setObjectName(name ? name : "Aboutfenster");
    setModal(modal);
    setMinimumSize(festeGroesse);
    setMaximumSize(festeGroesse);
    setWindowIcon(bildAusQuelle("Truck_front.png"));

    groupBoxUeberQuendrova = new QGroupBox(this);
    groupBoxUeberQuendrova->setObjectName("groupBoxUeberQuendrova");
    groupBoxUeberQuendrova->setGeometry(10, 0, 430, 270);

    labelAboutText = new QLabel(groupBoxUeberQuendrova);
    labelAboutText->setObjectName("labelAboutText");
    labelAboutText->setGeometry(textfeld);
    QSizePolicy politik(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politik.setHorizontalStretch(0);
    politik.setVerticalStretch(0);
    politik.setHeightForWidth(labelAboutText->sizePolicy().hasHeightForWidth());
    labelAboutText->setSizePolicy(politik);
    labelAboutText->setScaledContents(false);
    labelAboutText->setWordWrap(true);  // rich text breaks its lines in the label's width

    pixmapTruck = bildfeld(groupBoxUeberQuendrova, "pixmapTruck", lkwFeld, "Truck_rear.png");

    buttonOK = new QPushButton(groupBoxUeberQuendrova);
    buttonOK->setObjectName("buttonOK");
    buttonOK->setGeometry(knopffeld);
    buttonOK->setAutoDefault(false);
    buttonOK->setDefault(true);

    pixmapLabelOstrelk = bildfeld(groupBoxUeberQuendrova, "pixmapLabelOstrelk", logoFeld, "ostrelk-k.png");

    languageChange();
    ordneNachText();
    resize(minimumSize().expandedTo(minimumSizeHint()));
    connect(buttonOK, SIGNAL(clicked()), this, SLOT(close()));
}

void Aboutfenster::ordneNachText()
{
    QTextDocument satz;
    satz.setDefaultFont(labelAboutText->font());
    satz.setDocumentMargin(0);
    satz.setHtml(labelAboutText->text());
    satz.setTextWidth(textfeld.width());

    // A font with taller lines lengthens the text, moves the button down and
    // the box grows by as much.
    const int mehr = std::max(0, int(std::ceil(satz.size().height())) - textfeld.height());
    labelAboutText->setGeometry(textfeld.adjusted(0, 0, 0, mehr));
    buttonOK->setGeometry(knopffeld.translated(0, mehr));
    groupBoxUeberQuendrova->resize(groupBoxUeberQuendrova->width(), buttonOK->geometry().bottom() + 1 + untererRand);
    const QSize groesse(festeGroesse.width(), groupBoxUeberQuendrova->geometry().bottom() + 1 + aussenRand);
    setMinimumSize(groesse);
    setMaximumSize(groesse);

    const std::vector<Zeile> zeilen = textzeilen(satz, labelAboutText->geometry());

    // The truck at its right edge, as large as fits up to its own size
    // between the text above and left of it and the button below it (a font
    // so large that nothing fits leaves it at its form place).
    const int unten = buttonOK->y() - knopfAbstand;
    for (int breite = lkwFeld.width(); breite > 0; --breite) {
        const int hoehe = breite * lkwFeld.height() / lkwFeld.width();
        const int links = rechterRand - breite;
        const int oben = unten - hoehe;
        if (oben < unterkanteZwischen(zeilen, links - textAbstand, rechterRand) + textAbstand)
            continue;
        if (rechtsZwischen(zeilen, oben - textAbstand, unten) + textAbstand > links)
            continue;
        pixmapTruck->setGeometry(links, oben, breite, hoehe);
        break;
    }

    // The logo beside the developers, right of their longest line.
    const QRect entwickler = zeilenVonBis(satz, zeilen, "Entwickelt von:", "Initiiert durch:");
    const int oben = entwickler.center().y() - logoFeld.height() / 2;
    const int links = std::max(logoFeld.x(), rechtsZwischen(zeilen, oben, oben + logoFeld.height()) + textAbstand);
    pixmapLabelOstrelk->move(links, oben);
}

Aboutfenster::~Aboutfenster() = default;

void Aboutfenster::languageChange()
{
    setWindowTitle(tr("Über Quendrova"));
    groupBoxUeberQuendrova->setTitle(tr("Quendrova v1.0.1"));
    labelAboutText->setText(tr(
        "Simulation einer Verkehrsflussoptimierung mit autonomen Verkehrsteilnehmern in frei "
        "definierbaren Verkehrsr&auml;umen.<br><br>\r\n"
        "\r\n"
        "<font color=\"#999999\"><b>Entwickelt von:</b></font><br>\r\n"
        "(Modellteam<br>\r\n"
        "&amp; Ansichtsteam)<br><br>\r\n"
        "\r\n"
        "<font color=\"#999999\"><b>Initiiert durch:</b></font><br>\r\n"
        "Projektleitung<br>\r\n"
        "&amp; Fachbetreuung<br><br>\r\n"
        "\r\n"
        "<a href=\"http://www.quendrova.example\">http://www.quendrova.example</a>"));
    buttonOK->setText(tr("&OK"));
    buttonOK->setShortcut(QKeySequence(tr("Alt+O")));
}
