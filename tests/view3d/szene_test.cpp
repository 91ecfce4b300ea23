#include "ansichtstest.h"

#include <GL/glu.h>

#include <string>

namespace {

using Szene = Ansichtstest;

struct Spurfall {
    const char* name;
    int ausrichtung;
    int richtung;
    std::vector<Flaeche> erwartet;
};

// A lane from (100, 50, 0), 30 m long: kerb, asphalt, kerb.
const Spurfall spurfaelle[] = {
    {"HOR vorwaerts", HOR, 1,
     {{hellgrau, rechteck(100, 50, 400, 52)},
      {dunkelgrau, rechteck(100, 52, 400, 68)},
      {hellgrau, rechteck(100, 68, 400, 70)}}},
    {"HOR rueckwaerts", HOR, -1,
     {{hellgrau, rechteck(100, 50, -200, 48)},
      {dunkelgrau, rechteck(100, 48, -200, 32)},
      {hellgrau, rechteck(100, 32, -200, 30)}}},
    {"VER vorwaerts", VER, 1,
     {{hellgrau, rechteck(100, 50, 102, 350)},
      {dunkelgrau, rechteck(102, 50, 118, 350)},
      {hellgrau, rechteck(118, 50, 120, 350)}}},
    {"VER rueckwaerts", VER, -1,
     {{hellgrau, rechteck(100, 50, 98, -250)},
      {dunkelgrau, rechteck(98, 50, 82, -250)},
      {hellgrau, rechteck(82, 50, 80, -250)}}},
};

struct Pfeilfall {
    const char* name;
    int ausrichtung;
    int richtung;
    int abbiegerichtung;
    std::vector<Vektor> ecken;  // empty: no arrow
};

// The same lane; arrows lie at height 0.5 near the lane end.
const Pfeilfall pfeilfaelle[] = {
    {"HOR LINKS", HOR, 1, LINKS, {{385, 54, .5}, {392, 64, .5}, {392, 65, .5}, {379, 61, .5}}},
    {"HOR MITTE", HOR, 1, MITTE, {{381, 56, .5}, {392, 59.5, .5}, {392, 60.5, .5}, {381, 64, .5}}},
    {"HOR RECHTS", HOR, 1, RECHTS, {{379, 59, .5}, {392, 55, .5}, {392, 56, .5}, {385, 66, .5}}},
    {"VER LINKS", VER, 1, LINKS, {{104, 341, .5}, {104, 340, .5}, {109, 329, .5}, {116, 335, .5}}},
    {"VER MITTE", VER, 1, MITTE,
     {{106, 331, .5}, {114, 331, .5}, {110.5, 342, .5}, {109.5, 342, .5}}},
    {"VER RECHTS", VER, 1, RECHTS, {{104, 335, .5}, {111, 329, .5}, {116, 340, .5}, {116, 341, .5}}},
    {"HOR MITTE rueckwaerts", HOR, -1, MITTE,
     {{-181, 44, .5}, {-192, 40.5, .5}, {-192, 39.5, .5}, {-181, 36, .5}}},
    {"VER LINKS rueckwaerts", VER, -1, LINKS,
     {{96, -241, .5}, {96, -240, .5}, {91, -229, .5}, {84, -235, .5}}},
    {"ohne Pfeil", HOR, 1, 0, {}},
    {"ungueltiger Pfeil", HOR, 1, 4, {}},
    {"negativer Pfeil", VER, 1, -1, {}},
};

}  // namespace

TEST_F(Szene, SpurZeichnetBordsteineUndAsphaltInIhrerRichtung)
{
    Testansicht& v = ansicht(false);
    for (const Spurfall& fall : spurfaelle) {
        SCOPED_TRACE(fall.name);
        Spur* s = spur(Vektor(100, 50, 0), 30, fall.ausrichtung, fall.richtung);
        pruefeFlaechen(aufzeichnenInSzene(v, [&] { v.zeichneSpur(s); }), fall.erwartet);
    }
}

TEST_F(Szene, PfeilLiegtAmSpurendeNachAbbiegerichtung)
{
    Testansicht& v = ansicht(false);
    for (const Pfeilfall& fall : pfeilfaelle) {
        SCOPED_TRACE(fall.name);
        Spur* s = spur(Vektor(100, 50, 0), 30, fall.ausrichtung, fall.richtung);
        s->abbiegerichtung = fall.abbiegerichtung;
        const std::vector<Primitiv> alles = aufzeichnenInSzene(v, [&] { v.zeichneSpur(s); });

        // The strip itself is checked above; here only what follows it.
        std::vector<Primitiv> pfeil;
        double hoehe = 0;
        for (const Primitiv& p : alles) {
            for (const Ecke& e : p.ecken)
                hoehe = std::max(hoehe, e.z);
            if (!p.ecken.empty() && p.ecken.front().z > 0.25)
                pfeil.push_back(p);
        }
        if (fall.ecken.empty()) {
            EXPECT_LT(hoehe, 0.25);
            EXPECT_TRUE(pfeil.empty());
        } else {
            ASSERT_FALSE(pfeil.empty());
            // The arrow comes after the strip, so it is drawn on top of it.
            EXPECT_GT(alles.back().ecken.front().z, 0.25);
            pruefeFlaechen(pfeil, {{hellgrau, fall.ecken}});
        }
    }
}

TEST_F(Szene, VerbindungFuehrtVomSpurendeZumNachfolgerbeginn)
{
    struct Fall {
        const char* name;
        Vektor vonStart;
        int vonAusrichtung, vonRichtung;
        Vektor nachStart;
        int nachAusrichtung, nachRichtung;
        std::vector<Vektor> ecken;
    };
    // The first lane is 10 m long.
    const Fall faelle[] = {
        {"HOR nach HOR", {0, 0, 0}, HOR, 1, {150, 10, 0}, HOR, 1,
         {{100, 0, 0}, {150, 10, 0}, {150, 30, 0}, {100, 20, 0}}},
        {"HOR nach VER", {0, 0, 0}, HOR, 1, {150, 100, 0}, VER, 1,
         {{100, 0, 0}, {170, 100, 0}, {150, 100, 0}, {100, 20, 0}}},
        {"VER nach HOR", {0, 0, 0}, VER, 1, {100, 150, 0}, HOR, 1,
         {{0, 100, 0}, {20, 100, 0}, {100, 150, 0}, {100, 170, 0}}},
        {"VER nach VER", {0, 0, 0}, VER, 1, {10, 150, 0}, VER, 1,
         {{0, 100, 0}, {10, 150, 0}, {30, 150, 0}, {20, 100, 0}}},
        {"HOR rueckwaerts", {0, 0, 0}, HOR, -1, {-150, 0, 0}, HOR, -1,
         {{-100, 0, 0}, {-150, 0, 0}, {-150, -20, 0}, {-100, -20, 0}}},
        {"VER rueckwaerts, Hoehe", {0, 0, 7}, VER, -1, {-10, -150, 3}, VER, -1,
         {{0, -100, 7}, {-10, -150, 3}, {-30, -150, 3}, {-20, -100, 7}}},
    };
    Testansicht& v = ansicht(false);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Spur* von = spur(fall.vonStart, 10, fall.vonAusrichtung, fall.vonRichtung);
        Spur* nach = spur(fall.nachStart, 30, fall.nachAusrichtung, fall.nachRichtung);
        pruefeFlaechen(aufzeichnenInSzene(v, [&] { v.zeichneVerbindung(von, nach); }),
                       {{dunkelgrau, fall.ecken}});
    }
}

TEST_F(Szene, KreuzungsflaecheAusErstenUndLetztenSpurenJeSeite)
{
    // West: turn 1 at y 100, turn 3 at y 60, both 30 m in +x; south: turn 2, 20 m in +y.
    Spur* west1 = spur(Vektor(0, 100, 0), 30, HOR, 1);
    Spur* west3 = spur(Vektor(0, 60, 0), 30, HOR, 1);
    Spur* sued2 = spur(Vektor(320, -200, 0), 20, VER, 1);
    Kreuzung* k = kreuzung();
    k->setzeSpur(west1, WESTEN, LINKS);
    k->setzeSpur(west3, WESTEN, RECHTS);
    k->setzeSpur(sued2, SUEDEN, MITTE);
    Testansicht& v = ansicht(false);
    pruefeFlaechen(aufzeichnenInSzene(v, [&] { v.zeichneKreuzung(k); }),
                   {{dunkelgrau, {{300, 120, 0}, {300, 60, 0}, {320, 0, 0}, {340, 0, 0}}}});
}

TEST_F(Szene, KreuzungsflaecheUmrundetAlleVierSeiten)
{
    // A four-way crossing of 40 x 40 units between (300, 300) and (340, 340).
    Kreuzung* k = kreuzung();
    k->setzeSpur(spur(Vektor(0, 300, 0), 30, HOR, 1), WESTEN, RECHTS);
    k->setzeSpur(spur(Vektor(0, 320, 0), 30, HOR, 1), WESTEN, LINKS);
    k->setzeSpur(spur(Vektor(320, 0, 0), 30, VER, 1), SUEDEN, MITTE);
    k->setzeSpur(spur(Vektor(640, 340, 0), 30, HOR, -1), OSTEN, MITTE);
    k->setzeSpur(spur(Vektor(320, 640, 0), 30, VER, -1), NORDEN, LINKS);
    Testansicht& v = ansicht(false);
    // Two corners from each side: west, south, east, north.
    pruefeFlaechen(aufzeichnenInSzene(v, [&] { v.zeichneKreuzung(k); }),
                   {{dunkelgrau,
                     {{300, 340, 0}, {300, 300, 0}, {320, 300, 0}, {340, 300, 0}, {340, 320, 0},
                      {340, 340, 0}, {320, 340, 0}, {300, 340, 0}}}});
}

TEST_F(Szene, KreuzungseckpunktMitYMinusEinsGiltAlsUnbesetzt)
{
    // The turn-1 lane's first corner lands on y = -1, so the turn-2 lane sets it again.
    Kreuzung* k = kreuzung();
    k->setzeSpur(spur(Vektor(0, -21, 0), 30, HOR, 1), WESTEN, LINKS);
    k->setzeSpur(spur(Vektor(0, -60, 0), 30, HOR, 1), WESTEN, MITTE);
    k->setzeSpur(spur(Vektor(320, -400, 0), 30, VER, 1), SUEDEN, MITTE);
    Testansicht& v = ansicht(false);
    pruefeFlaechen(aufzeichnenInSzene(v, [&] { v.zeichneKreuzung(k); }),
                   {{dunkelgrau, {{300, -40, 0}, {300, -60, 0}, {320, -100, 0}, {340, -100, 0}}}});
}

TEST_F(Szene, KreuzungMitEinerOderKeinerSeiteBedecktNichts)
{
    Kreuzung* eineSeite = kreuzung();
    eineSeite->setzeSpur(spur(Vektor(0, 0, 0), 30, HOR, 1), WESTEN, LINKS);
    eineSeite->setzeSpur(spur(Vektor(0, 40, 0), 30, HOR, 1), WESTEN, RECHTS);
    Kreuzung* leer = kreuzung();
    Testansicht& v = ansicht(false);
    EXPECT_TRUE(aufzeichnenInSzene(v, [&] { v.zeichneKreuzung(eineSeite); }).empty());
    EXPECT_TRUE(aufzeichnenInSzene(v, [&] { v.zeichneKreuzung(leer); }).empty());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Szene, SetzeFarbeTeiltDurch255)
{
    Testansicht& v = ansicht(false);
    const struct {
        Vektor farbe;
        double r, g, b;
    } faelle[] = {
        {{255, 0, 127.5}, 1, 0, 0.5},
        {{204, 204, 204}, 0.8, 0.8, 0.8},
        {{0, 252, 69}, 0, 252 / 255.0, 69 / 255.0},
    };
    for (const auto& fall : faelle) {
        v.setzeFarbe(fall.farbe);
        GLdouble farbe[4];
        glGetDoublev(GL_CURRENT_COLOR, farbe);
        EXPECT_NEAR(farbe[0], fall.r, 1e-6);
        EXPECT_NEAR(farbe[1], fall.g, 1e-6);
        EXPECT_NEAR(farbe[2], fall.b, 1e-6);
    }
}

namespace {

void erwarteGleich(const std::vector<Primitiv>& ist, const std::vector<Primitiv>& soll)
{
    ASSERT_EQ(ist.size(), soll.size());
    for (size_t i = 0; i < ist.size(); ++i) {
        ASSERT_EQ(ist[i].ecken.size(), soll[i].ecken.size()) << "Primitiv " << i;
        for (size_t k = 0; k < ist[i].ecken.size(); ++k) {
            const Ecke& a = ist[i].ecken[k];
            const Ecke& b = soll[i].ecken[k];
            EXPECT_NEAR(a.x, b.x, 1e-3) << "Primitiv " << i;
            EXPECT_NEAR(a.y, b.y, 1e-3) << "Primitiv " << i;
            EXPECT_NEAR(a.z, b.z, 1e-3) << "Primitiv " << i;
            EXPECT_EQ(a.r, b.r) << "Primitiv " << i;
            EXPECT_EQ(a.g, b.g) << "Primitiv " << i;
            EXPECT_EQ(a.b, b.b) << "Primitiv " << i;
        }
    }
}

}  // namespace

TEST_F(Szene, AnzeigelisteHaeltErstAlleSpurenDannDieVerbindungen)
{
    Spur* a = spur(Vektor(0, 0, 0), 10, HOR, 1);
    Spur* links = spur(Vektor(150, 10, 0), 30, HOR, 1);
    Spur* rechts = spur(Vektor(150, 100, 0), 30, VER, 1);
    a->setzeNachfolger(LINKS, links, 0.5);
    a->setzeNachfolger(RECHTS, rechts, 0.5);
    // Built when the view first shows.
    Testansicht& v = ansicht(true, &kreuzungsliste);
    ASSERT_NE(v.anzeigeliste, 0u);
    EXPECT_TRUE(glIsList(v.anzeigeliste));

    const std::vector<Primitiv> liste = aufzeichnenInSzene(v, [&] { glCallList(v.anzeigeliste); });
    const std::vector<Primitiv> einzeln = aufzeichnenInSzene(v, [&] {
        v.zeichneSpur(a);
        v.zeichneSpur(links);
        v.zeichneSpur(rechts);
        v.zeichneVerbindung(a, links);
        v.zeichneVerbindung(a, rechts);
    });
    // The successors carry arrows of the turn they are entered by.
    EXPECT_EQ(links->abbiegerichtung, LINKS);
    EXPECT_EQ(rechts->abbiegerichtung, RECHTS);
    erwarteGleich(liste, einzeln);
}

namespace {

// The picture of zeichnen seen straight from above over x -200..500, y -300..400,
// 4 pixels per 7 units, rows from the bottom.
QImage bildVon(Testansicht& v, const std::function<void()>& zeichnen)
{
    v.makeCurrent();
    glViewport(0, 0, 400, 400);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-200, 500, -300, 400, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClear(GL_COLOR_BUFFER_BIT);
    zeichnen();
    glFinish();
    QImage bild(400, 400, QImage::Format_RGBA8888);
    glReadPixels(0, 0, 400, 400, GL_RGBA, GL_UNSIGNED_BYTE, bild.bits());
    return bild;
}

}  // namespace

// Mesa's feedback mode drops a polygon that follows quads in a replayed
// display list, so with intersections the list is compared by its picture.
TEST_F(Szene, AnzeigelisteLegtKreuzungenUeberSpurenUndVerbindungen)
{
    Spur* a = spur(Vektor(0, 0, 0), 10, HOR, 1);
    Spur* links = spur(Vektor(150, 10, 0), 30, HOR, 1);
    Spur* rechts = spur(Vektor(150, 100, 0), 30, VER, 1);
    a->setzeNachfolger(LINKS, links, 0.5);
    a->setzeNachfolger(RECHTS, rechts, 0.5);
    // West corners at the end of a, east corners at x -150: the area covers lane a.
    Kreuzung* k = kreuzung();
    k->setzeSpur(a, WESTEN, LINKS);
    k->setzeSpur(links, OSTEN, LINKS);
    Testansicht& v = ansicht(true, &kreuzungsliste);
    ASSERT_NE(v.anzeigeliste, 0u);

    const QImage liste = bildVon(v, [&] { glCallList(v.anzeigeliste); });
    const QImage einzeln = bildVon(v, [&] {
        v.zeichneSpur(a);
        v.zeichneSpur(links);
        v.zeichneSpur(rechts);
        v.zeichneVerbindung(a, links);
        v.zeichneVerbindung(a, rechts);
        v.zeichneKreuzung(k);
    });
    EXPECT_TRUE(liste == einzeln);
    // The kerb of a near (49, 2) lies under the intersection area: dark, not light.
    EXPECT_EQ(qRed(liste.pixel(142, 172)), 76);
    // The kerb of the left-turn successor near (300, 11) lies outside it and stays light.
    EXPECT_EQ(qRed(liste.pixel(285, 177)), 204);
}

TEST_F(Szene, FehlenderNachfolgerLaesstNurDieVerbindungWeg)
{
    // A turn with a probability but no linked successor, as a failed link leaves it.
    Spur* a = spur(Vektor(0, 0, 0), 10, HOR, 1);
    a->setzeNachfolgerId(MITTE, 99, 1.0);
    Testansicht& v = ansicht(true);
    ASSERT_NE(v.anzeigeliste, 0u);
    const std::vector<Primitiv> liste = aufzeichnenInSzene(v, [&] { glCallList(v.anzeigeliste); });
    const std::vector<Primitiv> spurAllein = aufzeichnenInSzene(v, [&] { v.zeichneSpur(a); });
    erwarteGleich(liste, spurAllein);
}

TEST_F(Szene, OhneSpurenEntstehtKeineAnzeigeliste)
{
    Testansicht& v = ansicht(true);
    v.updateGL();
    EXPECT_EQ(v.anzeigeliste, 0u);
    const QImage bild = v.grabFrameBuffer();
    ASSERT_FALSE(bild.isNull());
    for (int y = 0; y < bild.height(); y += 7) {
        for (int x = 0; x < bild.width(); x += 7)
            ASSERT_EQ(bild.pixel(x, y), qRgb(255, 255, 255)) << x << ", " << y;
    }
}

namespace {

// The box that ist frames on a reset is the one a new view over its lanes gets.
void erwarteBegrenzungWieNeu(const GLWireframe& ist)
{
    const Testansicht neu(ist.gibSpuren(), ist.gibAnzahlSpuren());
    EXPECT_EQ(ist.maximum, neu.maximum);
    EXPECT_EQ(ist.minimum, neu.minimum);
    EXPECT_EQ(ist.mitte, neu.mitte);
}

}  // namespace

// A reload hands the view a changed model: the list and the box are built
// anew from it, and the camera stays as the user left it.
TEST_F(Szene, NeuesModellErsetztAnzeigelisteUndBegrenzungUndLaesstDieKamera)
{
    spuren.reserve(4);  // the view borrows the array
    Spur* a = spur(Vektor(0, 0, 0), 10, HOR, 1);
    Spur* b = spur(Vektor(100, 0, 0), 10, HOR, 1);
    a->setzeNachfolger(MITTE, b, 1);
    Testansicht& v = ansicht(true);
    const std::vector<Primitiv> alt = aufzeichnenInSzene(v, [&] { glCallList(v.anzeigeliste); });
    v.setzeXRotation(30);
    v.setzeZoom(4);
    v.setzeTranslationImpulse(5, -3);
    const Kamera kamera = v.kamera;

    // The same network, every lane 60 m further along y, one lane turned round.
    Spur* c = spur(Vektor(0, 600, 0), 10, HOR, 1);
    Spur* d = spur(Vektor(300, 600, 0), 20, VER, -1);
    c->setzeNachfolger(LINKS, d, 1);
    Spur* neu[] = {c, d};
    const int bilderVorher = v.bilder;
    v.setzeModell(neu, 2, &kreuzungsliste, &fahrzeugliste);
    EXPECT_GT(v.bilder, bilderVorher) << "the new model is not drawn at once";
    EXPECT_EQ(v.gibSpuren(), neu);
    EXPECT_EQ(v.gibAnzahlSpuren(), 2);
    EXPECT_EQ(v.gibKreuzungen(), &kreuzungsliste);
    EXPECT_EQ(v.gibFahrzeuge(), &fahrzeugliste);

    ASSERT_NE(v.anzeigeliste, 0u);
    const std::vector<Primitiv> liste = aufzeichnenInSzene(v, [&] { glCallList(v.anzeigeliste); });
    const std::vector<Primitiv> einzeln = aufzeichnenInSzene(v, [&] {
        v.zeichneSpur(c);
        v.zeichneSpur(d);
        v.zeichneVerbindung(c, d);
    });
    erwarteGleich(liste, einzeln);
    ASSERT_FALSE(alt.empty());
    EXPECT_NE(liste[0].ecken[0].y, alt[0].ecken[0].y) << "the old roads are still drawn";

    EXPECT_EQ(v.kamera, kamera);
    erwarteBegrenzungWieNeu(v);

    // A model without lanes leaves no list and no box behind; the next one
    // with lanes gets its list again.
    v.setzeModell(nullptr, 0, nullptr, nullptr);
    EXPECT_EQ(v.anzeigeliste, 0u);
    EXPECT_EQ(v.gibFahrzeuge(), nullptr);
    erwarteBegrenzungWieNeu(v);
    v.setzeModell(neu, 2, &kreuzungsliste, &fahrzeugliste);
    ASSERT_NE(v.anzeigeliste, 0u);
    erwarteGleich(aufzeichnenInSzene(v, [&] { glCallList(v.anzeigeliste); }), einzeln);
}

namespace {

// The display lists that exist in the current context, among the first names
// glGenLists hands out.
int lebendeListen()
{
    constexpr GLuint gepruefteNamen = 1000;
    int anzahl = 0;
    for (GLuint name = 1; name <= gepruefteNamen; ++name)
        anzahl += glIsList(name) ? 1 : 0;
    return anzahl;
}

}  // namespace

// The static scene is compiled once per model: frames replay the one list,
// and a new model's list replaces the old one rather than joining it.
TEST_F(Szene, EineAnzeigelisteUeberBilderUndNeuesModell)
{
    spur(Vektor(0, 0, 0), 10, HOR, 1);
    Spur* neu[] = {spur(Vektor(0, 600, 0), 20, VER, -1)};
    spuren.pop_back();
    Testansicht& v = ansicht(true);
    const GLuint erste = v.anzeigeliste;
    ASSERT_NE(erste, 0u);
    for (int i = 0; i < 3; ++i)
        v.updateGL();
    EXPECT_EQ(v.anzeigeliste, erste) << "compiled again for a frame";
    v.makeCurrent();
    EXPECT_EQ(lebendeListen(), 1);

    v.setzeModell(neu, 1, nullptr, nullptr);
    v.updateGL();
    ASSERT_NE(v.anzeigeliste, 0u);
    v.makeCurrent();
    EXPECT_TRUE(glIsList(v.anzeigeliste));
    EXPECT_EQ(lebendeListen(), 1) << "the old model's list is left behind";
}
