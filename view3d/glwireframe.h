#pragma once

#include "model/vektor.h"
#include "view3d/kamera.h"

#include <QGLWidget>
#include <QPoint>

class Fahrzeug;
class Kreuzung;
class Liste;
class Spur;

// The 3D view of a loaded scenario. The static road network is compiled once
// into a display list; every redraw replays it and draws the light bands and
// the running vehicles over it. Flat colours, no depth test: what is drawn
// later covers what was drawn earlier, so the drawing order is the picture.
//
// Borrows the lane array, the lanes and both lists from the controller and
// never changes them; they must stay valid while the view can draw. The view
// owns only its display list. Scene units are 0.1 m.
class GLWireframe : public QGLWidget {
    Q_OBJECT

public:
    // name becomes the object name. Draws the white background alone, at
    // the factory camera, until setzeModell gives it a model.
    GLWireframe(QWidget* parent, const char* name, const QGLWidget* shareWidget, Qt::WindowFlags f);
    ~GLWireframe() override;

public slots:
    void setzeXRotation(double grad);
    void setzeYRotation(double grad);
    void setzeZRotation(double grad);
    // Half a turn per unit; z turns the other way round.
    void setzeRotationImpulse(double x, double y, double z);
    // Moves eye and centre by extent/700 per unit: against x, along y.
    void setzeTranslationImpulse(double x, double y);
    // Moves eye and centre towards the scene by 1 % of the extent per unit.
    void setzeZoom(double aenderung);
    // Only 1 and 2 are modes; anything else is ignored.
    void setzeMaussteuerung(int maussteuerung);
    void ladeWerkseinstellungen();

public:
    // All the view draws from now on, borrowed (see the class comment); the
    // static scene is built anew at the next frame and the box is that of
    // these lanes alone, as in a new view. The camera stays where the user
    // put it until ladeWerkseinstellungen frames the new roads. The lists
    // may be null: no intersections, or no vehicles drawn.
    void setzeModell(Spur* const* spuren, int anzahlSpuren, Liste* kreuzungen, Liste* fahrzeuge);

    // What setzeModell gave, for reading.
    Spur* const* gibSpuren() const { return spuren; }
    int gibAnzahlSpuren() const { return anzahlSpuren; }
    const Liste* gibKreuzungen() const { return kreuzungen; }
    const Liste* gibFahrzeuge() const { return fahrzeuge; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

    void initialisieren();
    // The box before any lane.
    void leereBegrenzung();
    // Widens the box by the lanes' start points; only leereBegrenzung shrinks it.
    void berechneBegrenzung();
    // Largest side of the box; the camera's scale.
    double berechneAusdehnung() const;
    void wendeKameraAn();
    void wendeWerkseinstellungenAn();

    // The static scene; needs a current context.
    void erstelleAnzeigeliste();
    void gibAnzeigelisteFrei();
    void zeichneSpur(const Spur* spur);
    void zeichneVerbindung(const Spur* von, const Spur* nach);
    void zeichneKreuzung(const Kreuzung* kreuzung);
    // Components 0..255 as red, green, blue.
    void setzeFarbe(Vektor farbe);

    // What changes from frame to frame.
    void zeichneAmpel(const Spur* spur);
    void zeichneFahrzeug(const Fahrzeug* fahrzeug);

public:
    GLuint anzeigeliste;   // 0 until the static scene is compiled
    Vektor maximum;        // box of the lanes' start points, starts at (0, 0, 0)
    Vektor minimum;        // starts at (5000, 5000, 5000)
    Vektor mitte;          // box centre; set only once there is a lane
    Kamera kamera;         // as the user moved it
    QPoint letzteMaus;     // widget pixels
    Kamera werkskamera;    // what ladeWerkseinstellungen brings back
    int maussteuerung;     // 1: two buttons, 2: buttons and wheel

private:
    // Only setzeModell writes these, so the display list and the box
    // always belong to the lanes drawn. Drawing moves the lists' cursors,
    // hence no pointers to const.
    Spur* const* spuren;   // anzahlSpuren entries in the controller's order; null without a model
    int anzahlSpuren;
    Liste* kreuzungen;     // null: no intersections
    Liste* fahrzeuge;      // null: no vehicles drawn
    int radRest;           // small wheel deltas not yet a whole zoom step, one sign
};
