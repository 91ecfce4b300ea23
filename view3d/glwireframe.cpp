#include "view3d/glwireframe.h"

#include "model/fahrzeug.h"
#include "model/knoten.h"
#include "model/kreuzung.h"
#include "model/liste.h"
#include "model/spur.h"
#include "model/typen.h"
#include "view3d/fahrzeugmodell.h"
#include "view3d/spurform.h"

#include <GL/glu.h>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double einheitenProMeter = 10;         // scene units are 0.1 m
constexpr double anfangsMinimum = 5000;          // scene units; the box only widens from here
constexpr double sichtwinkel = 90;               // degrees
constexpr double nahEbene = 0;                   // every point in front of the eye keeps one depth
constexpr double fernEbene = 20;
constexpr double halbeDrehung = 180;             // degrees per unit of a rotation impulse
constexpr int radProZoomschritt = 100;           // wheel delta per zoom unit
constexpr int zweiKnoepfe = 1;                   // mouse-control modes
constexpr int knoepfeUndRad = 2;
constexpr double farbteil = 1.0 / 255;

// Straight down onto the point 1000 units on the +y side of the box centre,
// +y up on the screen.
const Kamera werkskameraStandard{0, 0, 0, Vektor(0, 1000, 200), Vektor(0, 1000, 0), Vektor(0, 1, 0)};

const Vektor hellgrau(204, 204, 204);  // kerbs, arrows
const Vektor dunkelgrau(76, 76, 76);   // asphalt, connectors, intersections
const Vektor ampelGruen(0, 252, 69);
const Vektor ampelGelb(247, 217, 54);
const Vektor ampelRot(222, 33, 56);
const Vektor modellDunkel(10, 10, 10);
const Vektor bremsrot(255, 10, 10);

constexpr double spurbreite = 20;   // scene units
constexpr double pfeilhoehe = 0.5;  // arrows and bands lie above the asphalt
constexpr double ampelhoehe = 0.5;

// Kerb, asphalt, kerb.
const Vektor* const streifenFarben[Spurform::streifenteile] = {&hellgrau, &dunkelgrau, &hellgrau};

double laengeInEinheiten(const Spur* spur) { return spur->laenge * einheitenProMeter; }

// One quad in the lane's own frame; the caller has translated to its start.
void zeichneSpurviereck(const Spurform::Viereck& viereck, double l, int c, double hoehe)
{
    for (const Spurform::Ecke& e : viereck.ecken)
        glVertex3d(c * e.x.bei(l), c * e.y.bei(l), hoehe);
}

void verschiebe(const Vektor& v) { glTranslated(v.x, v.y, v.z); }
void verschiebeZurueck(const Vektor& v) { glTranslated(-v.x, -v.y, -v.z); }
void eckpunkt(const Vektor& v) { glVertex3d(v.x, v.y, v.z); }

// Across offset of a vehicle model from the lane's kerb edge.
double querversatz(int typ)
{
    switch (typ) {
    case BIKE:
        return 7;
    case PKW:
        return 4;
    default:
        return 2;
    }
}

// Intersection corners per side: lanes arrive from the west in +x, from the
// south in +y, from the east in -x and from the north in -y.
struct Kreuzungsseite {
    int himmelsrichtung;
    double richtungX, richtungY;  // the lane's length goes this way
    double erstesX, erstesY;      // first corner, across the lane
    double letztesX, letztesY;    // last corner, across the lane
};
// In the order the outline runs: down the west, along the south, up the east, along the north.
const Kreuzungsseite kreuzungsseiten[4] = {
    {WESTEN, 1, 0, 0, spurbreite, 0, 0},
    {SUEDEN, 0, 1, 0, 0, spurbreite, 0},
    {OSTEN, -1, 0, 0, -spurbreite, 0, 0},
    {NORDEN, 0, -1, 0, 0, -spurbreite, 0},
};

}  // namespace

GLWireframe::GLWireframe(QWidget* parent, const char* name, const QGLWidget* shareWidget,
                         Qt::WindowFlags f)
    : QGLWidget(parent, shareWidget, f), letzteMaus(0, 0)
{
    setObjectName(QString::fromLatin1(name));
    initialisieren();
    ladeWerkseinstellungen();
}

GLWireframe::~GLWireframe() { gibAnzeigelisteFrei(); }

void GLWireframe::initialisieren()
{
    anzeigeliste = 0;
    anzahlSpuren = 0;
    leereBegrenzung();
    kamera = Kamera();
    werkskamera = Kamera();
    fahrzeuge = nullptr;
    kreuzungen = nullptr;
    spuren = nullptr;
    maussteuerung = knoepfeUndRad;
    radRest = 0;
}

void GLWireframe::leereBegrenzung()
{
    maximum = Vektor(0, 0, 0);
    minimum = Vektor(anfangsMinimum, anfangsMinimum, anfangsMinimum);
    mitte = Vektor();
}

void GLWireframe::berechneBegrenzung()
{
    for (int i = 0; i < anzahlSpuren; ++i) {
        if (!spuren[i])
            continue;
        const Vektor& p = spuren[i]->position;
        maximum.x = std::max(maximum.x, p.x);
        maximum.y = std::max(maximum.y, p.y);
        maximum.z = std::max(maximum.z, p.z);
        minimum.x = std::min(minimum.x, p.x);
        minimum.y = std::min(minimum.y, p.y);
        minimum.z = std::min(minimum.z, p.z);
    }
    if (anzahlSpuren != 0)
        mitte = Vektor((minimum.x + maximum.x) * 0.5, (minimum.y + maximum.y) * 0.5,
                       (minimum.z + maximum.z) * 0.5);
}

double GLWireframe::berechneAusdehnung() const
{
    return std::max({maximum.x - minimum.x, maximum.y - minimum.y, maximum.z - minimum.z});
}

void GLWireframe::setzeXRotation(double grad)
{
    kamera.setzeRotationX(grad);
    updateGL();
}

void GLWireframe::setzeYRotation(double grad)
{
    kamera.setzeRotationY(grad);
    updateGL();
}

void GLWireframe::setzeZRotation(double grad)
{
    kamera.setzeRotationZ(grad);
    updateGL();
}

void GLWireframe::setzeRotationImpulse(double x, double y, double z)
{
    setzeXRotation(kamera.rotationX + halbeDrehung * x);
    setzeYRotation(kamera.rotationY + halbeDrehung * y);
    setzeZRotation(kamera.rotationZ - halbeDrehung * z);
}

void GLWireframe::setzeTranslationImpulse(double x, double y)
{
    kamera.verschiebe(x, y, berechneAusdehnung());
    updateGL();
}

void GLWireframe::setzeZoom(double aenderung)
{
    kamera.zoome(aenderung, berechneAusdehnung());
    updateGL();
}

void GLWireframe::setzeMaussteuerung(int maussteuerung)
{
    if (maussteuerung == zweiKnoepfe || maussteuerung == knoepfeUndRad)
        this->maussteuerung = maussteuerung;
}

void GLWireframe::ladeWerkseinstellungen()
{
    berechneBegrenzung();
    werkskamera = werkskameraStandard;
    wendeWerkseinstellungenAn();
}

void GLWireframe::wendeWerkseinstellungenAn()
{
    kamera = werkskamera;
    updateGL();
}

void GLWireframe::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    letzteMaus = event->pos();
}

void GLWireframe::mouseReleaseEvent(QMouseEvent* event) { mousePressEvent(event); }

void GLWireframe::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    const int dx = event->x() - letzteMaus.x();
    const int dy = event->y() - letzteMaus.y();
    letzteMaus = event->pos();
    const double fx = static_cast<double>(dx) / width();
    const double fy = static_cast<double>(dy) / height();

    // Any held modifier key makes the combination one that no row matches.
    const Qt::KeyboardModifiers tasten = event->modifiers()
        & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (tasten != Qt::NoModifier)
        return;
    const Qt::MouseButtons knoepfe = event->buttons();

    if (maussteuerung == zweiKnoepfe) {
        if (knoepfe == (Qt::LeftButton | Qt::RightButton)) {
            setzeRotationImpulse(-fy, fx, 0);
        } else if (knoepfe == Qt::LeftButton) {
            setzeZoom(dy);
            setzeRotationImpulse(0, 0, -fx);
        } else if (knoepfe == Qt::RightButton) {
            setzeTranslationImpulse(dx, dy);
        }
    } else {
        if (knoepfe == Qt::MiddleButton)
            setzeRotationImpulse(0, 0, -fx);
        else if (knoepfe == Qt::LeftButton)
            setzeTranslationImpulse(dx, dy);
        else if (knoepfe == Qt::RightButton)
            setzeRotationImpulse(-fy, fx, 0);
    }
}

void GLWireframe::wheelEvent(QWheelEvent* event)
{
    if (maussteuerung != knoepfeUndRad) {
        event->ignore();
        return;
    }
    event->accept();
    const int delta = event->angleDelta().y();
    if (std::abs(delta) >= radProZoomschritt) {
        // A wheel notch (120) zooms one step and drops the rest, as it always has.
        setzeZoom(delta / radProZoomschritt);
        return;
    }
    // Touchpads and fine wheels send many small deltas: they add up to whole
    // steps. A turn the other way starts afresh, so it answers at once.
    if ((radRest < 0 && delta > 0) || (radRest > 0 && delta < 0))
        radRest = 0;
    radRest += delta;
    setzeZoom(radRest / radProZoomschritt);
    radRest %= radProZoomschritt;
}

void GLWireframe::setzeModell(Spur* const* spuren, int anzahlSpuren, Liste* kreuzungen,
                              Liste* fahrzeuge)
{
    gibAnzeigelisteFrei();
    this->spuren = spuren;
    this->anzahlSpuren = anzahlSpuren;
    this->kreuzungen = kreuzungen;
    this->fahrzeuge = fahrzeuge;
    // The old roads are no longer drawn: a box still holding them would
    // centre the reset view between old and new, on neither.
    leereBegrenzung();
    berechneBegrenzung();
    updateGL();
}

void GLWireframe::initializeGL()
{
    glClearColor(1, 1, 1, 1);
    glEnable(GL_NORMALIZE);
}

void GLWireframe::resizeGL(int w, int h)
{
    // Square, from the lower-left corner: what passes the upper or right
    // edge is cut off rather than the picture distorted.
    const int s = std::max(w, h);
    glViewport(0, 0, s, s);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(sichtwinkel, 1, nahEbene, fernEbene);
    glMatrixMode(GL_MODELVIEW);
}

void GLWireframe::paintGL()
{
    // Built by the first frame that needs it, so a model handed over before
    // the view first shows is compiled once.
    if (anzeigeliste == 0 && anzahlSpuren != 0)
        erstelleAnzeigeliste();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    wendeKameraAn();
    glTranslatef(static_cast<float>(-mitte.x), static_cast<float>(-mitte.y),
                 static_cast<float>(-mitte.z));
    // Without lanes there is no list; calling list 0 would only raise a GL error.
    if (anzeigeliste != 0)
        glCallList(anzeigeliste);
    for (int i = 0; i < anzahlSpuren; ++i) {
        if (spuren[i])
            zeichneAmpel(spuren[i]);
    }
    if (fahrzeuge) {
        fahrzeuge->aktuell = fahrzeuge->kopf;
        while (fahrzeuge->aktuell->naechster->daten) {
            fahrzeuge->aktuell = fahrzeuge->aktuell->naechster;
            const Fahrzeug* fahrzeug = static_cast<const Fahrzeug*>(fahrzeuge->aktuell->daten);
            if (!fahrzeug->fertig)
                zeichneFahrzeug(fahrzeug);
        }
    }
    glTranslatef(static_cast<float>(mitte.x), static_cast<float>(mitte.y),
                 static_cast<float>(mitte.z));
}

void GLWireframe::wendeKameraAn()
{
    glLoadIdentity();
    const Kamera& k = kamera;
    gluLookAt(k.auge.x, k.auge.y, k.auge.z + berechneAusdehnung(), k.zentrum.x, k.zentrum.y,
              k.zentrum.z, k.oben.x, k.oben.y, k.oben.z);
    glRotatef(k.rotationX, 1, 0, 0);
    glRotatef(k.rotationY, 0, 1, 0);
    glRotatef(k.rotationZ, 0, 0, 1);
}

void GLWireframe::setzeFarbe(Vektor farbe)
{
    glColor3d(farbe.x * farbteil, farbe.y * farbteil, farbe.z * farbteil);
}

void GLWireframe::erstelleAnzeigeliste()
{
    anzeigeliste = glGenLists(1);
    glNewList(anzeigeliste, GL_COMPILE);
    for (int i = 0; i < anzahlSpuren; ++i) {
        if (spuren[i])
            zeichneSpur(spuren[i]);
    }
    for (int i = 0; i < anzahlSpuren; ++i) {
        const Spur* spur = spuren[i];
        if (!spur)
            continue;
        for (int abbiegen = LINKS; abbiegen <= RECHTS; ++abbiegen) {
            // A turn without its successor gets no connector: asking the lane
            // would throw out of a GL callback.
            if (spur->wahrscheinlichkeit[abbiegen - 1] != 0 && spur->nachfolger[abbiegen - 1])
                zeichneVerbindung(spur, spur->gibNachfolger(abbiegen));
        }
    }
    if (kreuzungen) {
        kreuzungen->aktuell = kreuzungen->kopf;
        while (kreuzungen->aktuell->naechster->daten) {
            kreuzungen->aktuell = kreuzungen->aktuell->naechster;
            zeichneKreuzung(static_cast<const Kreuzung*>(kreuzungen->aktuell->daten));
        }
    }
    glEndList();
}

void GLWireframe::gibAnzeigelisteFrei()
{
    // A context that is gone took its lists with it.
    if (anzeigeliste != 0 && context()->isValid()) {
        makeCurrent();
        glDeleteLists(anzeigeliste, 1);
    }
    anzeigeliste = 0;
}

void GLWireframe::zeichneSpur(const Spur* spur)
{
    const bool hor = spur->ausrichtung == HOR;
    const double l = laengeInEinheiten(spur);
    const int c = spur->richtung;

    verschiebe(spur->position);
    for (int i = 0; i < Spurform::streifenteile; ++i) {
        glBegin(GL_QUADS);
        setzeFarbe(*streifenFarben[i]);
        zeichneSpurviereck(Spurform::streifen(hor, i), l, c, 0);
        glEnd();
    }
    if (const Spurform::Viereck* pfeil = Spurform::pfeil(hor, spur->abbiegerichtung)) {
        glBegin(GL_QUADS);
        setzeFarbe(hellgrau);
        zeichneSpurviereck(*pfeil, l, c, pfeilhoehe);
        glEnd();
    }
    verschiebeZurueck(spur->position);
}

void GLWireframe::zeichneVerbindung(const Spur* von, const Spur* nach)
{
    const bool vonHor = von->ausrichtung == HOR;
    const bool nachHor = nach->ausrichtung == HOR;
    const int cv = von->richtung;
    const int cn = nach->richtung;
    const double lv = laengeInEinheiten(von);
    const Vektor& v = von->position;
    const Vektor& n = nach->position;

    // The end edge of von runs from e to e2, the start edge of nach from n to n2.
    const Vektor e = vonHor ? Vektor(v.x + cv * lv, v.y, v.z) : Vektor(v.x, v.y + cv * lv, v.z);
    const Vektor e2 = vonHor ? Vektor(v.x + cv * lv, v.y + spurbreite * cv, v.z)
                             : Vektor(v.x + spurbreite * cv, v.y + cv * lv, v.z);
    const Vektor n2 = nachHor ? Vektor(n.x, n.y + spurbreite * cn, n.z)
                              : Vektor(n.x + spurbreite * cn, n.y, n.z);

    const Vektor* ecken[4] = {&e, &n, &n2, &e2};
    if (vonHor && !nachHor) {
        ecken[1] = &n2;
        ecken[2] = &n;
    } else if (!vonHor && nachHor) {
        ecken[1] = &e2;
        ecken[2] = &n;
        ecken[3] = &n2;
    }

    glBegin(GL_QUADS);
    setzeFarbe(dunkelgrau);
    for (const Vektor* ecke : ecken)
        eckpunkt(*ecke);
    glEnd();
}

void GLWireframe::zeichneKreuzung(const Kreuzung* kreuzung)
{
    const Vektor unbesetzt(-1, -1, -1);
    Vektor erste[4] = {unbesetzt, unbesetzt, unbesetzt, unbesetzt};
    Vektor letzte[4] = {unbesetzt, unbesetzt, unbesetzt, unbesetzt};
    bool belegt[4] = {false, false, false, false};

    for (int i = 0; i < 4; ++i) {
        const Kreuzungsseite& seite = kreuzungsseiten[i];
        for (int abbiegen = LINKS; abbiegen <= RECHTS; ++abbiegen) {
            const Spur* spur = kreuzung->gibSpur(seite.himmelsrichtung, abbiegen);
            if (!spur)
                continue;
            const Vektor& p = spur->position;
            const double l = laengeInEinheiten(spur);
            const double x = p.x + seite.richtungX * l;
            const double y = p.y + seite.richtungY * l;
            belegt[i] = true;
            // A first corner that lands on y = -1 counts as unset, so the next lane replaces it.
            if (erste[i].y == unbesetzt.y)
                erste[i] = Vektor(x + seite.erstesX, y + seite.erstesY, p.z);
            letzte[i] = Vektor(x + seite.letztesX, y + seite.letztesY, p.z);
        }
    }

    glBegin(GL_POLYGON);
    setzeFarbe(dunkelgrau);
    for (int i = 0; i < 4; ++i) {
        if (belegt[i]) {
            eckpunkt(erste[i]);
            eckpunkt(letzte[i]);
        }
    }
    glEnd();
}

void GLWireframe::zeichneAmpel(const Spur* spur)
{
    if (spur->endzustand == SACKGASSE)
        return;
    const Vektor* farbe = &ampelGruen;
    if (spur->endzustand == GELB)
        farbe = &ampelGelb;
    else if (spur->endzustand == ROT)
        farbe = &ampelRot;

    verschiebe(spur->position);
    glBegin(GL_QUADS);
    setzeFarbe(*farbe);
    zeichneSpurviereck(Spurform::band(spur->ausrichtung == HOR), laengeInEinheiten(spur),
                       spur->richtung, ampelhoehe);
    glEnd();
    verschiebeZurueck(spur->position);
}

void GLWireframe::zeichneFahrzeug(const Fahrzeug* fahrzeug)
{
    const Spur* spur = fahrzeug->aktuelleSpur;
    if (!spur)
        return;
    const bool hor = spur->ausrichtung == HOR;
    const int c = spur->richtung;
    // Whole scene units: the model moves in steps of 0.1 m.
    const double p = c * std::trunc(fahrzeug->position * einheitenProMeter);
    const double d = fahrzeug->laenge * einheitenProMeter;
    const double o = c * querversatz(fahrzeug->typ);
    const Vektor t = hor ? Vektor(spur->position.x + p, spur->position.y + o, spur->position.z)
                         : Vektor(spur->position.x + o, spur->position.y + p, spur->position.z);
    const bool bremst = fahrzeug->bremszaehler > 0;

    verschiebe(t);
    if (const Fahrzeugmodell* modell = Fahrzeugmodell::zuTyp(fahrzeug->typ)) {
        for (const Fahrzeugmodell::Flaeche& flaeche : modell->flaechen()) {
            glBegin(flaeche.polygon ? GL_POLYGON : GL_QUADS);
            switch (flaeche.farbe) {
            case Fahrzeugmodell::Farbe::Dunkel:
                setzeFarbe(modellDunkel);
                break;
            case Fahrzeugmodell::Farbe::Heck:
                setzeFarbe(bremst ? bremsrot : fahrzeug->farbe);
                break;
            case Fahrzeugmodell::Farbe::Karosserie:
                setzeFarbe(fahrzeug->farbe);
                break;
            }
            for (const Fahrzeugmodell::Punkt& punkt : flaeche.punkte) {
                const double a = c * punkt.a.bei(d);
                const double q = c * punkt.q;
                if (hor)
                    glVertex3d(a, q, punkt.h);
                else
                    glVertex3d(q, a, punkt.h);
            }
            glEnd();
        }
    }
    verschiebeZurueck(t);
}
