/*
 * Records what a drawing function sends to GL by running it in feedback mode, and parses the
 * buffer into primitives with corners and colours. aufzeichnenInSzene draws under a fixed
 * orthographic view and maps the corners back into scene units; aufzeichnenImFenster keeps the
 * view's own matrices and window coordinates. pruefeFlaechen then walks the recorded polygons in
 * order, matching them to expected faces by colour, corners and summed area.
 */
#include "rueckmeldung.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

// This size bounds how much a single recording may emit. A larger output makes glRenderMode report
// a negative count.
constexpr int pufferGroesse = 1 << 20;  // floats
constexpr double szenenRand = 1000;     // the recorded cube is +-szenenRand, in scene units
// The viewport side equals the width of the recorded cube, so one pixel covers one scene unit.
constexpr int fensterSeite = 2000;      // pixels of the recording viewport
constexpr double ortToleranz = 0.01;    // scene units
// Half of one 8-bit colour step: times 255 it is 0.5.
constexpr double farbToleranz = 1.0 / 510;
constexpr double flaechenToleranz = 0.05;

// Walks the token stream. With GL_3D_COLOR each corner takes seven floats, and alpha is read past
// but not kept. A polygon token is followed by its corner count, lines have two corners and the
// pixel and point tokens one. A pass-through token carries one value and no corners. An unknown
// token fails the test and ends parsing with what was read so far.
std::vector<Primitiv> lese(const std::vector<GLfloat>& puffer, GLint anzahl)
{
    std::vector<Primitiv> ergebnis;
    GLint i = 0;
    auto ecke = [&]() {
        Ecke e{puffer[i], puffer[i + 1], puffer[i + 2], puffer[i + 3], puffer[i + 4], puffer[i + 5]};
        i += 7;  // x y z r g b a
        return e;
    };
    while (i < anzahl) {
        const int art = static_cast<int>(puffer[i++]);
        Primitiv p{art, {}};
        int ecken = 0;
        switch (art) {
        case GL_POLYGON_TOKEN:
            ecken = static_cast<int>(puffer[i++]);
            break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
            ecken = 2;
            break;
        case GL_POINT_TOKEN:
        case GL_BITMAP_TOKEN:
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN:
            ecken = 1;
            break;
        case GL_PASS_THROUGH_TOKEN:
            ++i;
            break;
        default:
            ADD_FAILURE() << "unbekanntes Feedback-Zeichen " << art;
            return ergebnis;
        }
        for (int k = 0; k < ecken; ++k)
            p.ecken.push_back(ecke());
        ergebnis.push_back(p);
    }
    return ergebnis;
}

std::vector<Primitiv> aufzeichnen(const std::function<void()>& zeichnen)
{
    std::vector<GLfloat> puffer(pufferGroesse);
    // Drains earlier errors so that the check after drawing sees only errors raised by this
    // recording.
    while (glGetError() != GL_NO_ERROR) {
    }
    glFeedbackBuffer(pufferGroesse, GL_3D_COLOR, puffer.data());
    glRenderMode(GL_FEEDBACK);
    zeichnen();
    // Leaving feedback mode returns the number of floats written, or a negative count if the
    // buffer overflowed.
    const GLint anzahl = glRenderMode(GL_RENDER);
    EXPECT_GE(anzahl, 0) << "Feedback-Puffer zu klein";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return lese(puffer, anzahl);
}

// Newell's normal: its length is twice the area of a planar outline.
Vektor newell(const std::vector<Vektor>& p)
{
    Vektor n;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vektor& a = p[i];
        const Vektor& b = p[(i + 1) % p.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

// Half the length of Newell's normal. For example, the unit square's normal has length 2, giving
// area 1.
double flaecheninhalt(const std::vector<Vektor>& p)
{
    const Vektor n = newell(p);
    return 0.5 * std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
}

std::string text(const Vektor& v)
{
    std::ostringstream aus;
    aus << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return aus.str();
}

// Each axis separately must differ by less than ortToleranz.
bool liegtNahe(const Vektor& u, const Vektor& v)
{
    return std::fabs(u.x - v.x) < ortToleranz && std::fabs(u.y - v.y) < ortToleranz
        && std::fabs(u.z - v.z) < ortToleranz;
}

bool liegtAufFlaeche(const Primitiv& p, const Flaeche& flaeche)
{
    for (const Ecke& e : p.ecken) {
        bool gefunden = false;
        for (const Vektor& u : flaeche.umriss)
            gefunden = gefunden || liegtNahe(u, Vektor(e.x, e.y, e.z));
        if (!gefunden)
            return false;
    }
    return true;
}

}  // namespace

std::vector<Primitiv> aufzeichnenInSzene(QGLWidget& ansicht, const std::function<void()>& zeichnen)
{
    ansicht.makeCurrent();
    glViewport(0, 0, fensterSeite, fensterSeite);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-szenenRand, szenenRand, -szenenRand, szenenRand, -szenenRand, szenenRand);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // A fixed tilt about a skewed axis, applied before drawing. Its matrices are the ones used
    // below to map corners back.
    glRotated(35, 1, 0.6, 0.3);

    GLdouble modell[16], projektion[16], vorher[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modell);
    glGetDoublev(GL_PROJECTION_MATRIX, projektion);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The matrix before drawing is kept, because the drawing code must leave the modelview matrix
    // as it found it.
    std::copy(modell, modell + 16, vorher);

    std::vector<Primitiv> ergebnis = aufzeichnen(zeichnen);

    GLdouble nachher[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, nachher);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(nachher[i], vorher[i], 1e-9) << "Modelview-Matrix nicht wiederhergestellt";

    for (Primitiv& p : ergebnis) {
        for (Ecke& e : p.ecken) {
            GLdouble x, y, z;
            // Undoes the projection with the matrices from before drawing, turning window
            // coordinates back into scene units. The corners can then be compared with outlines
            // within ortToleranz.
            gluUnProject(e.x, e.y, e.z, modell, projektion, viewport, &x, &y, &z);
            e.x = x;
            e.y = y;
            e.z = z;
        }
    }
    return ergebnis;
}

std::vector<Primitiv> aufzeichnenImFenster(QGLWidget& ansicht, const std::function<void()>& zeichnen)
{
    ansicht.makeCurrent();
    return aufzeichnen(zeichnen);
}

Vektor farbeVon(const Primitiv& primitiv)
{
    // An empty primitive gives (-1, -1, -1), a value no real colour reaches.
    if (primitiv.ecken.empty())
        return Vektor(-1, -1, -1);
    const Ecke& e = primitiv.ecken.front();
    return Vektor(e.r * 255, e.g * 255, e.b * 255);
}

void pruefeFlaechen(const std::vector<Primitiv>& ist, const std::vector<Flaeche>& soll)
{
    size_t k = 0;
    for (size_t f = 0; f < soll.size(); ++f) {
        const Flaeche& flaeche = soll[f];
        const double sollInhalt = flaecheninhalt(flaeche.umriss);
        double istInhalt = 0;
        // An expected face takes recorded polygons until their summed area reaches its own. For
        // example, a quad drawn as two triangles of half its area each uses up both triangles.
        while (istInhalt < sollInhalt - flaechenToleranz) {
            if (k == ist.size()) {
                ADD_FAILURE() << "Flaeche " << f << " fehlt oder ist unvollstaendig: "
                              << istInhalt << " von " << sollInhalt;
                return;
            }
            const Primitiv& p = ist[k++];
            // A line, a point or a polygon with fewer than 3 corners cannot cover the face, so the
            // check stops here.
            if (p.art != GL_POLYGON_TOKEN || p.ecken.size() < 3) {
                ADD_FAILURE() << "Flaeche " << f << ": keine gefuellte Flaeche (Zeichen " << p.art << ")";
                return;
            }
            std::vector<Vektor> punkte;
            for (const Ecke& e : p.ecken) {
                EXPECT_NEAR(e.r * 255, flaeche.farbe.x, farbToleranz * 255) << "Flaeche " << f;
                EXPECT_NEAR(e.g * 255, flaeche.farbe.y, farbToleranz * 255) << "Flaeche " << f;
                EXPECT_NEAR(e.b * 255, flaeche.farbe.z, farbToleranz * 255) << "Flaeche " << f;
                const Vektor v(e.x, e.y, e.z);
                bool gefunden = false;
                for (const Vektor& u : flaeche.umriss)
                    gefunden = gefunden || liegtNahe(u, v);
                // Every recorded corner must sit on one of the outline's corners; a single stray
                // corner ends the check.
                if (!gefunden) {
                    ADD_FAILURE() << "Flaeche " << f << ": Ecke " << text(v) << " liegt auf keiner Ecke";
                    return;
                }
                punkte.push_back(v);
            }
            istInhalt += flaecheninhalt(punkte);
        }
        EXPECT_NEAR(istInhalt, sollInhalt, flaechenToleranz) << "Flaeche " << f;
        // Corners on one line give triangles without area; they still belong here.
        while (k < ist.size() && liegtAufFlaeche(ist[k], flaeche)) {
            std::vector<Vektor> punkte;
            for (const Ecke& e : ist[k].ecken)
                punkte.push_back(Vektor(e.x, e.y, e.z));
            // The first one with real area is where the next face starts.
            if (flaecheninhalt(punkte) > flaechenToleranz)
                break;
            ++k;
        }
    }
    // Every recorded primitive must have been used by some face.
    EXPECT_EQ(k, ist.size()) << "mehr gezeichnet als erwartet";
}
