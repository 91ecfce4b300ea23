#include "app/aboutfenster.h"

#include "app/bildquelle.h"

#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>

namespace {

const QSize festeGroesse(450, 280);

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
    labelAboutText->setGeometry(10, 20, 380, 210);
    QSizePolicy politik(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politik.setHorizontalStretch(0);
    politik.setVerticalStretch(0);
    politik.setHeightForWidth(labelAboutText->sizePolicy().hasHeightForWidth());
    labelAboutText->setSizePolicy(politik);
    labelAboutText->setScaledContents(false);
    labelAboutText->setWordWrap(true);  // rich text breaks its lines in the label's width

    // The pictures stand right of the credits' longest line ("Entwickelt von:"
    // in bold) and the link, not on them.
    pixmapTruck = bildfeld(groupBoxUeberQuendrova, "pixmapTruck", QRect(228, 70, 200, 184),
                           "Truck_rear.png");

    buttonOK = new QPushButton(groupBoxUeberQuendrova);
    buttonOK->setObjectName("buttonOK");
    buttonOK->setGeometry(163, 235, 101, 32);
    buttonOK->setAutoDefault(false);
    buttonOK->setDefault(true);

    pixmapLabelOstrelk = bildfeld(groupBoxUeberQuendrova, "pixmapLabelOstrelk",
                                  QRect(130, 90, 101, 51), "ostrelk-k.png");

    languageChange();
    resize(festeGroesse.expandedTo(minimumSizeHint()));
    connect(buttonOK, SIGNAL(clicked()), this, SLOT(close()));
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
