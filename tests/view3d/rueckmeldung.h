#pragma once

#include "model/vektor.h"

#include <QGLWidget>

#include <functional>
#include <vector>

// What a drawing call sends to GL, recorded in feedback mode.
struct Ecke {
    double x, y, z;
    double r, g, b;  // 0..1
};
struct Primitiv {
    int art;  // GL_POLYGON_TOKEN, GL_LINE_TOKEN, ...
    std::vector<Ecke> ecken;
};

// Records zeichnen under a fixed slanted parallel projection and maps every
// vertex back into scene coordinates. The slant keeps upright faces from
// collapsing to lines. Also checks that zeichnen leaves the modelview matrix
// as it found it.
std::vector<Primitiv> aufzeichnenInSzene(QGLWidget& ansicht, const std::function<void()>& zeichnen);

// Records zeichnen with whatever matrices and viewport are set; vertices in
// window coordinates.
std::vector<Primitiv> aufzeichnenImFenster(QGLWidget& ansicht, const std::function<void()>& zeichnen);

// A flat face in scene coordinates, colour 0..255, outline in drawing order.
struct Flaeche {
    Vektor farbe;
    std::vector<Vektor> umriss;
};

// The recorded primitives must cover exactly the faces, in order: every
// face's triangles lie on its corners, carry its colour and add up to the
// area of its outline (so a crossed or concave vertex order shows), and
// nothing else is drawn.
void pruefeFlaechen(const std::vector<Primitiv>& ist, const std::vector<Flaeche>& soll);

// Colour of a primitive as 0..255.
Vektor farbeVon(const Primitiv& primitiv);
