#include "app/hauptfenster.h"

#include "app/aboutfenster.h"
#include "app/bildquelle.h"
#include "app/hinweisfenster.h"
#include "app/rueckfragen.h"
#include "app/zeitanzeige.h"
#include "view3d/glwireframe.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

const char* const zeitNull = "00:00,0min";
// The time label's widest text below 1000 minutes; from there on the label
// grows with the minutes' digits.
const char* const laengsteZeit = "999:59,9min";
constexpr int zeitBreiteForm = 70;  // px of the time label where the font needs no more
// px either side of a time of four and more digits of minutes: the text fills
// the label then and would touch the speed box on its left.
constexpr int zeitLuecke = 4;
constexpr int zeitRandForm = 7;     // px from the time label to its frame's right edge
constexpr int zeitRandLayout = 3;   // the same once the window lays itself out

constexpr int mindestBreite = 650;  // of groupBoxSimulation; narrower windows are laid out as 672 wide

// The menus as data. An id of 0 is one the toolkit chooses and nobody asks for.
struct Menueeintrag {
    const char* text;  // null: separator
    int taste;         // 0: no accelerator
    const char* slot;
    int id;
};

const Menueeintrag simulationEintraege[] = {
    {"&Öffnen...", Qt::CTRL | Qt::Key_O, SLOT(importieren()), 0},
    {"&Exportieren...", Qt::CTRL | Qt::Key_E, SLOT(exportieren()), Hauptfenster::eintragExportieren},
    {nullptr, 0, nullptr, 0},
    {"&Beenden", Qt::CTRL | Qt::Key_Q, SLOT(close()), 0},
};

const Menueeintrag kontrolleEintraege[] = {
    {"&Ansicht zurücksetzen", Qt::CTRL | Qt::Key_R, SLOT(ansichtRuecksetzen()), Hauptfenster::eintragAnsicht},
    {nullptr, 0, nullptr, 0},
    {"&Scrollrad-Maussteuerung", Qt::CTRL | Qt::Key_1, SLOT(scrollMaus()), Hauptfenster::eintragScrollMaus},
    {"&2-Tasten-Maussteuerung", Qt::CTRL | Qt::Key_2, SLOT(tastenMaus()), Hauptfenster::eintragTastenMaus},
};

const Menueeintrag hilfeEintraege[] = {
    {"&Über Quendrova...", 0, SLOT(about()), 0},
};

template <size_t n>
void fuelleMenue(QMenu* menu, const Menueeintrag (&eintraege)[n], QWidget* empfaenger)
{
    for (const Menueeintrag& e : eintraege) {
        if (!e.text) {
            menu->addSeparator();
            continue;
        }
        QAction* aktion = menu->addAction(QString(e.text), empfaenger, e.slot, QKeySequence(e.taste));
        if (e.id)
            aktion->setData(e.id);
    }
}

QGroupBox* rahmen(QWidget* parent, const char* name, const QRect& lage)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(name);
    box->setGeometry(lage);
    return box;
}

QToolButton* symbolknopf(QWidget* parent, const char* name, const QRect& lage, const char* bild)
{
    auto* knopf = new QToolButton(parent);
    knopf->setObjectName(name);
    knopf->setGeometry(lage);
    knopf->setEnabled(false);
    knopf->setIcon(QIcon(bildAusQuelle(bild)));
    return knopf;
}

QSpinBox* zahlfeld(QWidget* parent, const char* name, const QRect& lage, int von, int bis, int wert)
{
    auto* feld = new QSpinBox(parent);
    feld->setObjectName(name);
    feld->setGeometry(lage);
    feld->setRange(von, bis);
    feld->setValue(wert);
    return feld;
}

// Width the time label needs for every time as long as muster in its font,
// whatever the font's digit widths.
int zeitBreite(const QFontMetrics& fm, QString muster)
{
    QChar breiteste = '0';
    for (char ziffer = '1'; ziffer <= '9'; ++ziffer)
        if (fm.horizontalAdvance(QChar(ziffer)) > fm.horizontalAdvance(breiteste))
            breiteste = QChar(ziffer);
    for (QChar& c : muster)
        if (c.isDigit())
            c = breiteste;
    return std::max(zeitBreiteForm, fm.horizontalAdvance(muster));
}

// Width of the time label while it shows zeit: the form's up to 999 minutes,
// beyond that what times as long as zeit need.
int zeitfeldBreite(const QFontMetrics& fm, const QString& zeit)
{
    const int form = zeitBreite(fm, laengsteZeit);
    if (zeit.size() <= QString(laengsteZeit).size())
        return form;
    return std::max(form, zeitBreite(fm, zeit) + 2 * zeitLuecke);
}

// The controller's paths are 8-bit text in the file system's encoding.
std::string achtBit(const QString& pfad)
{
    return QFile::encodeName(pfad).toStdString();
}

}  // namespace

Hauptfenster::Hauptfenster(QWidget* parent, const char* name, Qt::WindowFlags fl)
    : QWidget(parent, fl), rueckfragen(Rueckfragen::dialoge())
{
    setObjectName(name ? name : "Hauptfenster");
    setWindowIcon(bildAusQuelle("Truck_front.png"));

    groupBoxKontrolle = rahmen(this, "groupBoxKontrolle", QRect(10, 0, 150, 60));
    toolButtonPlay = symbolknopf(groupBoxKontrolle, "toolButtonPlay", QRect(31, 23, 30, 30), "play.png");
    toolButtonStop = symbolknopf(groupBoxKontrolle, "toolButtonStop", QRect(89, 23, 30, 30), "stop.png");
    toolButtonPause = symbolknopf(groupBoxKontrolle, "toolButtonPause", QRect(60, 23, 30, 30), "pause.png");

    groupBoxReaktionszeit = rahmen(this, "groupBoxReaktionszeit", QRect(168, 0, 106, 60));
    spinBoxEntscheidungszeit =
        zahlfeld(groupBoxReaktionszeit, "spinBoxEntscheidungszeit", QRect(20, 26, 71, 25), 10, 100, 100);

    groupBoxSimulationszeit = rahmen(this, "groupBoxSimulationszeit", QRect(282, 0, 154, 60));
    spinBoxSimulationszeit =
        zahlfeld(groupBoxSimulationszeit, "spinBoxSimulationszeit", QRect(10, 26, 66, 25), 1, 100, 1);
    textLabelVergangeneZeit = new QLabel(groupBoxSimulationszeit);
    textLabelVergangeneZeit->setObjectName("textLabelVergangeneZeit");
    textLabelVergangeneZeit->setGeometry(77, 22, zeitfeldBreite(textLabelVergangeneZeit->fontMetrics(), zeitNull),
                                         31);
    textLabelVergangeneZeit->setAlignment(Qt::AlignCenter);
    // The frame grows with the label, and the frames after it move along.
    groupBoxSimulationszeit->resize(zeitRechts() + zeitRandForm, 60);

    groupBoxWerkzeuge = rahmen(this, "groupBoxWerkzeuge",
                               QRect(groupBoxSimulationszeit->geometry().right() + 9, 0, 90, 60));
    pushButtonExport = new QPushButton(groupBoxWerkzeuge);
    pushButtonExport->setObjectName("pushButtonExport");
    pushButtonExport->setGeometry(10, 22, 71, 33);
    pushButtonExport->setEnabled(false);

    line = new QFrame(this);
    line->setObjectName("line");
    line->setGeometry(0, 59, 680, 16);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    pixmapLabelTruck = new QLabel(this);
    pixmapLabelTruck->setObjectName("pixmapLabelTruck");
    pixmapLabelTruck->setGeometry(585, 2, 80, 60);
    pixmapLabelTruck->setPixmap(bildAusQuelle("Truck_front-k.png"));
    pixmapLabelTruck->setScaledContents(true);

    groupBoxSimulation = rahmen(this, "groupBoxSimulation", QRect(10, 67, 653, 379));

    languageChange();
    resize(QSize(669, 453).expandedTo(minimumSizeHint()));

    connect(toolButtonPlay, SIGNAL(clicked()), this, SLOT(simulationStarten()));
    connect(toolButtonPause, SIGNAL(clicked()), this, SLOT(simulationPausieren()));
    connect(toolButtonStop, SIGNAL(clicked()), this, SLOT(simulationStoppen()));
    connect(spinBoxEntscheidungszeit, SIGNAL(valueChanged(int)), this, SLOT(zeitAnpassen()));
    connect(spinBoxSimulationszeit, SIGNAL(valueChanged(int)), this, SLOT(zeitAnpassen()));
    connect(pushButtonExport, SIGNAL(clicked()), this, SLOT(exportieren()));

    initialisieren();
}

Hauptfenster::~Hauptfenster()
{
    timer->stop();
    // The view draws the controller's model: let it go before the controller does.
    delete glbox;
    glbox = nullptr;
}

void Hauptfenster::languageChange()
{
    setWindowTitle(tr("Quendrova"));
    groupBoxKontrolle->setTitle(tr("Simulationskontrolle"));
    toolButtonPlay->setText(QString());
    toolButtonStop->setText(QString());
    toolButtonPause->setText(QString());
    groupBoxReaktionszeit->setTitle(tr("Reaktionszeit"));
    spinBoxEntscheidungszeit->setSuffix(tr("ms"));
    groupBoxSimulationszeit->setTitle(tr("Simulationszeit"));
    spinBoxSimulationszeit->setSuffix(tr(" x"));
    textLabelVergangeneZeit->setText(tr(zeitNull));
    groupBoxWerkzeuge->setTitle(tr("Werkzeuge"));
    pushButtonExport->setText(tr("Export"));
    groupBoxSimulation->setTitle(tr("Simulation"));
}

void Hauptfenster::initialisieren()
{
    timer = std::make_unique<QTimer>();
    gestoppt = false;
    szenarioGeladen = false;
    vergangeneZeit = 0.0;
    glbox = nullptr;
    maussteuerung = 2;
    connect(timer.get(), SIGNAL(timeout()), this, SLOT(simulationAntakten()));

    menuSimulation = std::make_unique<QMenu>();
    menuKontrolle = std::make_unique<QMenu>();
    menuHilfe = std::make_unique<QMenu>();
    fuelleMenue(menuSimulation.get(), simulationEintraege, this);
    fuelleMenue(menuKontrolle.get(), kontrolleEintraege, this);
    fuelleMenue(menuHilfe.get(), hilfeEintraege, this);
    schalteEintrag(menuSimulation.get(), eintragExportieren, false);
    schalteEintrag(menuKontrolle.get(), eintragAnsicht, false);
    schalteEintrag(menuKontrolle.get(), eintragTastenMaus, false);
    schalteEintrag(menuKontrolle.get(), eintragScrollMaus, false);

    menuBar = new QMenuBar(this);
    menuSimulation->setTitle("&Simulation");
    menuKontrolle->setTitle("&Kontrolle");
    menuHilfe->setTitle("&Hilfe");
    menuBar->addMenu(menuSimulation.get());
    menuBar->addMenu(menuKontrolle.get());
    menuBar->addMenu(menuHilfe.get());

    spinBoxEntscheidungszeit->installEventFilter(this);
    spinBoxSimulationszeit->installEventFilter(this);
}

bool Hauptfenster::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // A spin box's line edit claims some Ctrl keys for editing (Ctrl+E is end
    // of line) before any shortcut sees them; the menus come first here.
    if (ereignis->type() == QEvent::ShortcutOverride) {
        auto* taste = static_cast<QKeyEvent*>(ereignis);
        const QKeySequence folge(int(taste->modifiers()) | taste->key());
        for (QMenu* menu : {menuSimulation.get(), menuKontrolle.get(), menuHilfe.get()})
            for (QAction* aktion : menu->actions())
                if (!aktion->shortcut().isEmpty() && aktion->shortcut() == folge) {
                    taste->ignore();
                    return true;
                }
    }
    return QWidget::eventFilter(objekt, ereignis);
}

void Hauptfenster::resizeEvent(QResizeEvent* aenderung)
{
    const int w = aenderung->size().width();
    const int h = aenderung->size().height();
    const int b = std::max(w - 22, mindestBreite);

    // A menu bar in a plain widget is not placed by anyone else.
    menuBar->setGeometry(0, 0, w, menuBar->heightForWidth(w));
    line->setGeometry(0, 84, b + 22, 16);
    groupBoxKontrolle->setGeometry(10, 25, 150, 60);
    groupBoxReaktionszeit->setGeometry(171, 25, 100, 60);
    groupBoxSimulationszeit->setGeometry(286, 25, zeitRechts() + zeitRandLayout, 60);
    groupBoxWerkzeuge->setGeometry(groupBoxSimulationszeit->geometry().right() + 5, 25, 90, 60);
    groupBoxSimulation->setGeometry(10, 93, b, h - 115);
    pixmapLabelTruck->setGeometry(b - 55, 27, 80, 60);
    if (glbox)
        glbox->setGeometry(10, 20, groupBoxSimulation->width() - 23, groupBoxSimulation->height() - 30);
}

void Hauptfenster::zeigeZeit(const QString& zeit)
{
    textLabelVergangeneZeit->setText(zeit);
    // A further digit of minutes widens the label once for every time of
    // that length, and a time that starts again narrows it back to its form;
    // its frame and the frame after it follow.
    const int mehr =
        zeitfeldBreite(textLabelVergangeneZeit->fontMetrics(), zeit) - textLabelVergangeneZeit->width();
    if (mehr == 0)
        return;
    textLabelVergangeneZeit->resize(textLabelVergangeneZeit->width() + mehr, textLabelVergangeneZeit->height());
    groupBoxSimulationszeit->resize(groupBoxSimulationszeit->width() + mehr, groupBoxSimulationszeit->height());
    groupBoxWerkzeuge->move(groupBoxWerkzeuge->x() + mehr, groupBoxWerkzeuge->y());
}

int Hauptfenster::zeitRechts() const
{
    return textLabelVergangeneZeit->geometry().right() + 1;
}

int Hauptfenster::intervall() const
{
    return spinBoxEntscheidungszeit->value() / spinBoxSimulationszeit->value();
}

void Hauptfenster::simulationStarten()
{
    if (gestoppt) {
        try {
            verkehrsraum.laden(achtBit(dateiname));
        } catch (Fehler* fehler) {
            fehlerAnzeigen(fehler);
            delete fehler;
            return;
        }
        // The file may have changed since it was opened: the view draws the
        // roads it now holds, seen as the user left the camera.
        if (glbox)
            glbox->setzeModell(verkehrsraum.spuren, verkehrsraum.anzahlSpuren, verkehrsraum.kreuzungen,
                               verkehrsraum.fahrzeuge);
        verkehrsraum.ansichtZeigtAktuellesModell();
        vergangeneZeit = 0.0;
    }
    timer->start(intervall());
    toolButtonPlay->setEnabled(false);
    toolButtonPause->setEnabled(true);
    toolButtonStop->setEnabled(true);
    pushButtonExport->setEnabled(true);
    schalteEintrag(menuSimulation.get(), eintragExportieren, true);
}

void Hauptfenster::zeitAnpassen()
{
    if (timer->isActive())
        timer->setInterval(intervall());
}

void Hauptfenster::simulationPausieren()
{
    timer->stop();
    gestoppt = false;
    toolButtonPlay->setEnabled(true);
    toolButtonPause->setEnabled(false);
    toolButtonStop->setEnabled(false);
}

void Hauptfenster::simulationStoppen()
{
    timer->stop();
    gestoppt = true;
    toolButtonPlay->setEnabled(true);
    toolButtonPause->setEnabled(false);
    toolButtonStop->setEnabled(false);
}

void Hauptfenster::simulationAntakten()
{
    try {
        verkehrsraum.setzeTaktzeit(spinBoxEntscheidungszeit->value() * 0.001);
        verkehrsraum.antakten();
        if (glbox)
            glbox->updateGL();
        vergangeneZeit += spinBoxEntscheidungszeit->value() * 0.001;
        zeigeZeit(zeitanzeige(vergangeneZeit));
    } catch (Fehler* fehler) {
        simulationStoppen();
        fehlerAnzeigen(fehler);
        delete fehler;
    }
}

void Hauptfenster::ansichtRuecksetzen()
{
    if (glbox)
        glbox->ladeWerkseinstellungen();
}

void Hauptfenster::tastenMaus()
{
    setzeMaussteuerung(1);
}

void Hauptfenster::scrollMaus()
{
    setzeMaussteuerung(2);
}

void Hauptfenster::setzeMaussteuerung(int modus)
{
    if (!glbox)
        return;
    glbox->maussteuerung = modus;
    // The item of the mode in force is the disabled one.
    schalteEintrag(menuKontrolle.get(), eintragTastenMaus, modus != 1);
    schalteEintrag(menuKontrolle.get(), eintragScrollMaus, modus == 1);
    maussteuerung = modus;
}

void Hauptfenster::importieren()
{
    // Paused, not stopped: a cancelled dialog or a file that fails to load
    // leaves the running scenario to go on from its time. Only a new scenario
    // counts as the stop, so that its first start reads the file again.
    const bool angehalten = !toolButtonPlay->isEnabled();
    if (angehalten)
        simulationPausieren();
    if (!szenarioGeladen) {
        toolButtonPlay->setEnabled(false);
        schalteEintrag(menuKontrolle.get(), eintragAnsicht, false);
        schalteEintrag(menuKontrolle.get(), eintragTastenMaus, false);
        schalteEintrag(menuKontrolle.get(), eintragScrollMaus, false);
        schalteEintrag(menuSimulation.get(), eintragExportieren, false);
        pushButtonExport->setEnabled(false);
    }

    const QString gewaehlt = rueckfragen->oeffnen(this, "*.xml");
    if (gewaehlt.isEmpty())
        return;

    try {
        verkehrsraum.laden(achtBit(gewaehlt));
        // Only now: a later reload must find the scenario that is loaded.
        dateiname = gewaehlt;
        if (angehalten)
            gestoppt = true;
        delete glbox;
        glbox = nullptr;
        glbox = new GLWireframe(groupBoxSimulation, "glbox", nullptr, Qt::WindowFlags());
        glbox->setzeModell(verkehrsraum.spuren, verkehrsraum.anzahlSpuren, verkehrsraum.kreuzungen,
                           verkehrsraum.fahrzeuge);
        // The old view, the only one that drew the previous model, is gone.
        verkehrsraum.ansichtZeigtAktuellesModell();
        glbox->setGeometry(10, 20, groupBoxSimulation->width() - 23, groupBoxSimulation->height() - 30);
        glbox->show();
        ansichtRuecksetzen();
        vergangeneZeit = 0.0;
        zeigeZeit(zeitNull);
        szenarioGeladen = true;
    } catch (Fehler* fehler) {
        fehlerAnzeigen(fehler);
        delete fehler;
        return;
    }

    if (maussteuerung == 1)
        tastenMaus();
    else
        scrollMaus();
    toolButtonPlay->setEnabled(true);
    schalteEintrag(menuKontrolle.get(), eintragAnsicht, true);
    schalteEintrag(menuSimulation.get(), eintragExportieren, true);
    pushButtonExport->setEnabled(true);
}

void Hauptfenster::exportieren()
{
    try {
        zeigeExporthinweis("Exportieren",
                           "Wählen Sie den Ort, an dem die Fahrzeugstatistiken abgespeichert werden sollen...");
        QString fahrzeugDatei;
        if (!waehleStatistikdatei("Sollen an die bestehende Datei %1 \ndie aktuellen Fahrzeugstatistiken "
                                  "angehangen werden ?",
                                  Verkehrsraum::pruefeFahrzeugdatei, fahrzeugDatei))
            return;

        zeigeExporthinweis("Exportieren", "Wählen Sie nun den Ort für die Kreuzungsstatistik...");
        QString kreuzungsDatei;
        if (!waehleStatistikdatei("Sollen an die bestehende Datei %1 \ndie aktuellen Kreuzungsstatistiken "
                                  "angehangen werden ?",
                                  Verkehrsraum::pruefeKreuzungsdatei, kreuzungsDatei))
            return;

        verkehrsraum.exportieren(achtBit(fahrzeugDatei), achtBit(kreuzungsDatei));
    } catch (Fehler* fehler) {
        fehlerAnzeigen(fehler);
        delete fehler;
        return;
    }
    zeigeExporthinweis("Exportieren:", "Die Statistiken wurden erfolgreich abgespeichert.");
}

bool Hauptfenster::waehleStatistikdatei(const QString& frage, void (*pruefe)(const std::string&),
                                        QString& datei)
{
    for (;;) {
        QString name = rueckfragen->speichern(this, "TEXT CSV (*.csv)");
        if (name.isEmpty())
            return false;
        // The file's own name: a folder such as "export.csv.d" does not count.
        if (!QFileInfo(name).fileName().contains(".csv", Qt::CaseSensitive))
            name += ".csv";
        pruefe(achtBit(name));
        if (!QFile::exists(name)) {
            datei = name;
            return true;
        }
        switch (rueckfragen->frageAnhaengen(frage.arg(name))) {
        case QMessageBox::Yes:
            datei = name;
            return true;
        case QMessageBox::No:
            continue;
        default:
            return false;
        }
    }
}

void Hauptfenster::zeigeExporthinweis(const char* name, const QString& meldung)
{
    Hinweisfenster hinweis(this, name, true);
    hinweis.setzeMeldung(meldung);
    hinweis.setzeUeberschrift("<b>Exportieren:</b>");
    hinweis.show();
    hinweis.exec();
}

void Hauptfenster::fehlerAnzeigen(Fehler* fehler)
{
    // The message is Latin-1; a path it names is in the file system's
    // encoding, and shows as it was typed only when decoded as such. The
    // notice keeps the paths apart: a long message is shortened inside them.
    std::vector<Hinweisfenster::Abschnitt> meldung;
    bool neuerAbschnitt = true;
    fehler->inFolge(
        [&](const std::string& text) {
            if (neuerAbschnitt)
                meldung.push_back({});
            neuerAbschnitt = false;
            meldung.back().text += QString::fromLatin1(text.data(), int(text.size()));
        },
        [&](const std::string& pfad) {
            meldung.back().pfad = QFile::decodeName(QByteArray::fromStdString(pfad));
            neuerAbschnitt = true;
        });
    Hinweisfenster hinweis(this, "Fehler", true);
    hinweis.kritisch();
    hinweis.setzeMeldung(meldung);
    hinweis.show();
    hinweis.exec();
}

void Hauptfenster::about()
{
    Aboutfenster box(this, "about", true);
    box.show();
    box.exec();
}

QAction* Hauptfenster::eintrag(QMenu* menu, int id)
{
    for (QAction* aktion : menu->actions())
        if (aktion->data().isValid() && aktion->data().toInt() == id)
            return aktion;
    return nullptr;
}

void Hauptfenster::schalteEintrag(QMenu* menu, int id, bool an)
{
    if (QAction* aktion = eintrag(menu, id))
        aktion->setEnabled(an);
}
