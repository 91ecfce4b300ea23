/*
 * Checks what the 3D view draws for vehicles, traffic-light bands, a whole frame and a moved
 * camera, by recording the primitives of one draw call and comparing them with values computed
 * here. Expected vehicle faces come from hand-written model tables, shifted from the lane start by
 * vorn along and quer across, and mirrored by the lane direction. Frame tests reduce a recording
 * to its order of colours. Camera tests project known band corners through a hand-derived eye
 * transform and a 90-degree field of view onto the 400-pixel window.
 */
#include "ansichtstest.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace {

using Bewegtes = Ansichtstest;

const Vektor gruen(0, 252, 69);
const Vektor gelb(247, 217, 54);
const Vektor rot(222, 33, 56);
const Vektor dunkel(10, 10, 10);
const Vektor bremsrot(255, 10, 10);
const Vektor karosserie(30, 120, 200);

// A model face before placement: points (a along from the rear, q across, h up).
enum class Rolle { Dunkel, Karosserie, Heck };
// One face in model coordinates with a colour role; the test turns Rolle::Heck brake red only when
// the brake count is positive.
struct Modellflaeche {
    Rolle rolle;
    std::vector<std::array<double, 3>> punkte;
};

// The models of a vehicle 4.5 m long (D = 45).
std::vector<Modellflaeche> motorrad()
{
    using R = Rolle;
    // Seventeen faces listed directly, each outline in drawing order; a runs 0..45, q 0..4 and h
    // 0..6.
    return {
        {R::Dunkel, {{0, 0, 0}, {0, 0, 4}, {0, 4, 4}, {0, 4, 0}}},
        {R::Dunkel, {{0, 4, 0}, {5, 4, 0}, {5, 0, 0}, {0, 0, 0}}},
        {R::Dunkel, {{5, 0, 0}, {5, 4, 0}, {5, 4, 2}, {5, 0, 2}}},
        {R::Karosserie, {{5, 4, 2}, {40, 4, 2}, {40, 0, 2}, {5, 0, 2}}},
        {R::Dunkel, {{40, 0, 0}, {40, 0, 2}, {40, 4, 2}, {40, 4, 0}}},
        {R::Dunkel, {{40, 4, 0}, {45, 4, 0}, {45, 0, 0}, {40, 0, 0}}},
        {R::Dunkel, {{45, 0, 0}, {45, 4, 0}, {45, 4, 4}, {45, 0, 4}}},
        {R::Karosserie, {{45, 0, 4}, {45, 4, 4}, {42, 4, 6}, {42, 0, 6}}},
        {R::Karosserie, {{42, 0, 6}, {42, 4, 6}, {5, 4, 6}, {5, 0, 6}}},
        {R::Heck, {{5, 0, 6}, {5, 4, 6}, {3, 4, 4}, {3, 0, 4}}},
        {R::Dunkel, {{0, 0, 4}, {3, 0, 4}, {3, 4, 4}, {0, 4, 4}}},
        {R::Dunkel, {{0, 0, 0}, {5, 0, 0}, {5, 0, 2}, {3, 0, 4}, {0, 0, 4}}},
        {R::Dunkel, {{0, 4, 0}, {0, 4, 4}, {3, 4, 4}, {5, 4, 2}, {5, 4, 0}}},
        {R::Dunkel, {{40, 0, 0}, {45, 0, 0}, {45, 0, 4}, {40, 0, 2}}},
        {R::Dunkel, {{40, 4, 0}, {40, 4, 2}, {45, 4, 4}, {45, 4, 0}}},
        {R::Karosserie, {{3, 0, 4}, {5, 0, 2}, {40, 0, 2}, {45, 0, 4}, {42, 0, 6}, {5, 0, 6}}},
        {R::Karosserie, {{3, 4, 4}, {5, 4, 6}, {42, 4, 6}, {45, 4, 4}, {40, 4, 2}, {5, 4, 2}}},
    };
}

// A side profile (a, h) extruded over q = 0..breite: the edge quads in
// profile order, then both side faces with the whole outline.
std::vector<Modellflaeche> extrudiert(const std::vector<std::array<double, 2>>& profil, double breite,
                                      int heckkante, bool ersteSeiteBeiNull)
{
    std::vector<Modellflaeche> flaechen;
    const size_t n = profil.size();
    for (size_t i = 0; i < n; ++i) {
        const auto& p = profil[i];
        // The last profile point wraps to the first, so n points give n edge quads.
        const auto& r = profil[(i + 1) % n];
        // heckkante counts edges from 1, and edge i runs from point i to point i+1. For PKW,
        // heckkante 8 is the closing edge from (2, 5) back to (0, 0).
        flaechen.push_back({static_cast<int>(i) + 1 == heckkante ? Rolle::Heck : Rolle::Karosserie,
                            {{p[0], 0, p[1]}, {p[0], breite, p[1]}, {r[0], breite, r[1]}, {r[0], 0, r[1]}}});
    }
    Modellflaeche beiNull{Rolle::Karosserie, {}};
    // The side at breite starts at point 0 and then runs backwards through points n-1..1, so it
    // winds opposite to the side at q = 0; for n = 8 its order is 0, 7, 6, ..., 1.
    Modellflaeche beiBreite{Rolle::Karosserie, {{profil[0][0], breite, profil[0][1]}}};
    for (size_t i = 0; i < n; ++i)
        beiNull.punkte.push_back({profil[i][0], 0, profil[i][1]});
    for (size_t i = n - 1; i > 0; --i)
        beiBreite.punkte.push_back({profil[i][0], breite, profil[i][1]});
    // ersteSeiteBeiNull only decides which of the two side faces comes first in the list.
    flaechen.push_back(ersteSeiteBeiNull ? beiNull : beiBreite);
    flaechen.push_back(ersteSeiteBeiNull ? beiBreite : beiNull);
    return flaechen;
}

// Expected faces per vehicle type; an unknown type gets an empty list.
std::vector<Modellflaeche> modell(int typ)
{
    switch (typ) {
    case BIKE:
        return motorrad();
    case PKW:
        return extrudiert({{0, 0}, {45, 0}, {44, 5}, {37, 6}, {34, 10}, {9, 10}, {7, 6}, {2, 5}}, 13, 8,
                          true);
    case LKW:
        return extrudiert({{0, 0}, {45, 0}, {45, 10}, {43, 15}, {38, 15}, {38, 20}, {2, 20}, {0, 15}},
                          15, 7, false);
    case BUS:
        return extrudiert({{0, 0}, {43, 0}, {45, 5}, {43, 20}, {2, 20}, {0, 15}}, 15, 5, true);
    default:
        return {};
    }
}

struct Fahrzeugfall {
    const char* name;
    int typ;
    int ausrichtung;
    int richtung;
    double position;  // m
    double vorn;      // expected scene units from the lane start to the rear
    double quer;      // expected across offset
    // Set on the vehicle before drawing; only a positive value makes the rear red, so the -5 row
    // expects body colour.
    int bremszaehler;
};

// In every row vorn is ten times position with the fraction dropped: 12.96 m gives 129 and 0.99 m
// gives 9.
const Fahrzeugfall fahrzeugfaelle[] = {
    {"BIKE HOR", BIKE, HOR, 1, 0.37, 3, 7, 0},
    {"PKW HOR", PKW, HOR, 1, 0.37, 3, 4, 0},
    {"LKW HOR", LKW, HOR, 1, 0.37, 3, 2, 0},
    {"BUS HOR", BUS, HOR, 1, 0.37, 3, 2, 0},
    {"BIKE VER rueckwaerts bremsend", BIKE, VER, -1, 0.4, 4, 7, 1},
    {"PKW VER rueckwaerts bremsend", PKW, VER, -1, 12.96, 129, 4, 1},
    {"LKW VER bremsend", LKW, VER, 1, 20.0, 200, 2, 3},
    {"BUS HOR rueckwaerts bremsend", BUS, HOR, -1, 0.99, 9, 2, 1},
    {"PKW nach dem Beschleunigen", PKW, HOR, 1, 0.37, 3, 4, -5},
};

}  // namespace

TEST_F(Bewegtes, FahrzeugmodellSitztAmHeckUndBremstRot)
{
    const Vektor start(100, 50, 0);
    // The view gets no lanes; each vehicle is drawn directly through zeichneFahrzeug.
    Testansicht& v = ansicht(false);
    for (const Fahrzeugfall& fall : fahrzeugfaelle) {
        SCOPED_TRACE(fall.name);
        // Each case builds its own lane and vehicle, and both stay alive until the fixture ends.
        Spur* s = spur(start, 30, fall.ausrichtung, fall.richtung);
        Fahrzeug* f = fahrzeug(fall.typ, 4.5, karosserie, s, fall.position);
        f->bremszaehler = fall.bremszaehler;

        // c negates both the along and the across offset, so a lane with richtung -1 puts the
        // model on the other side of its start point.
        const int c = fall.richtung;
        std::vector<Flaeche> erwartet;
        for (const Modellflaeche& m : modell(fall.typ)) {
            Flaeche flaeche;
            switch (m.rolle) {
            case Rolle::Dunkel:
                flaeche.farbe = dunkel;
                break;
            case Rolle::Karosserie:
                flaeche.farbe = karosserie;
                break;
            case Rolle::Heck:
                flaeche.farbe = fall.bremszaehler > 0 ? bremsrot : karosserie;
                break;
            }
            for (const auto& p : m.punkte) {
                // For "PKW VER rueckwaerts bremsend", model point (45, 13, 0) gives laengs -(129 +
                // 45) = -174 and quer -(4 + 13) = -17. VER puts quer in x, so the point is (83,
                // -124, 0).
                const double laengs = c * (fall.vorn + p[0]);
                const double quer = c * (fall.quer + p[1]);
                flaeche.umriss.push_back(fall.ausrichtung == HOR
                                             ? Vektor(start.x + laengs, start.y + quer, p[2])
                                             : Vektor(start.x + quer, start.y + laengs, p[2]));
            }
            erwartet.push_back(flaeche);
        }

        pruefeFlaechen(aufzeichnenInSzene(v, [&] { v.zeichneFahrzeug(f); }), erwartet);
    }
}

TEST_F(Bewegtes, FahrzeugOhneModellZeichnetNichts)
{
    Spur* s = spur(Vektor(100, 50, 0), 30, HOR, 1);
    Fahrzeug* f = fahrzeug(BUS, 4.5, karosserie, s, 1);
    Testansicht& v = ansicht(false);
    // The type is changed on the one vehicle after it was built; none of these values may produce
    // any recorded primitive.
    for (int typ : {0, 5, -1}) {
        f->typ = typ;
        EXPECT_TRUE(aufzeichnenInSzene(v, [&] { v.zeichneFahrzeug(f); }).empty()) << typ;
    }
}

TEST_F(Bewegtes, AmpelbandFaerbtNachEndzustand)
{
    struct Fall {
        int endzustand;
        bool sichtbar;
        Vektor farbe;
    };
    // States 7 and -1 are expected to draw green just like GRUEN; only SACKGASSE draws no band at
    // all.
    const Fall faelle[] = {
        {SACKGASSE, false, {}}, {GRUEN, true, gruen}, {GELB, true, gelb},
        {ROT, true, rot},       {7, true, gruen},     {-1, true, gruen},
    };
    // For HOR the 30 m become 300 units ending at x 400, so the band is x 396..400 and y 52..68.
    // For VER with richtung -1 the lane runs down to y -250 and the across span is negated to x
    // 98..82.
    struct Lage {
        int ausrichtung;
        int richtung;
        std::vector<Vektor> ecken;
    };
    // A lane from (100, 50, 0), 30 m long: the band covers its last 4 units between the kerbs.
    const Lage lagen[] = {
        {HOR, 1, {{396, 52, .5}, {400, 52, .5}, {400, 68, .5}, {396, 68, .5}}},
        {VER, -1, {{98, -246, .5}, {82, -246, .5}, {82, -250, .5}, {98, -250, .5}}},
    };
    Testansicht& v = ansicht(false);
    for (const Lage& lage : lagen) {
        for (const Fall& fall : faelle) {
            SCOPED_TRACE("Ausrichtung " + std::to_string(lage.ausrichtung) + ", Endzustand "
                         + std::to_string(fall.endzustand));
            // A fresh lane for every pair, since the end state is set on the lane itself.
            Spur* s = spur(Vektor(100, 50, 0), 30, lage.ausrichtung, lage.richtung);
            s->endzustand = fall.endzustand;
            const std::vector<Primitiv> band = aufzeichnenInSzene(v, [&] { v.zeichneAmpel(s); });
            if (fall.sichtbar)
                pruefeFlaechen(band, {{fall.farbe, lage.ecken}});
            else
                EXPECT_TRUE(band.empty());
        }
    }
}

namespace {

// Colours of the recorded primitives, each run of one colour once.
std::vector<Vektor> farbfolge(const std::vector<Primitiv>& primitive)
{
    // Colours are rounded to whole numbers before comparing, and an entry is added only when the
    // colour differs from the one before: a, a, b, a gives a, b, a.
    std::vector<Vektor> folge;
    for (const Primitiv& p : primitive) {
        const Vektor f = farbeVon(p);
        const Vektor g(std::round(f.x), std::round(f.y), std::round(f.z));
        if (folge.empty() || folge.back().x != g.x || folge.back().y != g.y || folge.back().z != g.z)
            folge.push_back(g);
    }
    return folge;
}

// Components are truncated to int; comparing texts makes a failed EXPECT_EQ print both sequences
// readably.
std::string text(const std::vector<Vektor>& folge)
{
    std::string s;
    for (const Vektor& v : folge)
        s += "(" + std::to_string(int(v.x)) + "," + std::to_string(int(v.y)) + "," + std::to_string(int(v.z)) + ") ";
    return s;
}

}  // namespace

TEST_F(Bewegtes, BildZeigtSzeneDannBaenderDannLaufendeFahrzeuge)
{
    Spur* a = spur(Vektor(1000, 2000, 0), 100, HOR, 1);
    Spur* b = spur(Vektor(3000, 500, 0), 50, VER, 1);
    // a keeps its default end state, which is expected to give the green band ahead of b's red
    // one.
    a->setzeNachfolger(MITTE, b, 1.0);
    b->endzustand = ROT;
    const Vektor pkwFarbe(200, 30, 30), busFarbe(30, 200, 30), bikeFarbe(30, 30, 200);
    fahrzeug(PKW, 4.5, pkwFarbe, a, 10);
    fahrzeug(BIKE, 2, bikeFarbe, b, 5)->fertig = true;
    fahrzeug(BUS, 12, busFarbe, a, 40);

    Testansicht& v = ansicht(true);
    // The vehicle list reaches the view only through setzeModell, since ansicht() passes none.
    v.setzeModell(spuren.data(), static_cast<int>(spuren.size()), nullptr, &fahrzeugliste);
    v.resizeGL(400, 400);
    const std::vector<Vektor> mitFahrzeugen =
        farbfolge(aufzeichnenImFenster(v, [&] { v.zeichneBild(); }));
    // Lane a, lane b with its arrow, the connector, the two bands, then the
    // running vehicles in list order; the finished motorbike is left out.
    const std::vector<Vektor> erwartet = {hellgrau, dunkelgrau, hellgrau, dunkelgrau, hellgrau,
                                          dunkelgrau, gruen, rot, pkwFarbe, busFarbe};
    EXPECT_EQ(text(mitFahrzeugen), text(erwartet));

    // Without the vehicle list the same frame is expected, minus its last two colours.
    v.setzeModell(spuren.data(), static_cast<int>(spuren.size()), nullptr, nullptr);
    const std::vector<Vektor> ohneFahrzeuge =
        farbfolge(aufzeichnenImFenster(v, [&] { v.zeichneBild(); }));
    EXPECT_EQ(text(ohneFahrzeuge),
              text(std::vector<Vektor>(erwartet.begin(), erwartet.end() - 2)));
}

TEST_F(Bewegtes, KameraBlicktVonObenAufDenVerschobenenMittelpunkt)
{
    // Box (1000..3000, 500..2000): centre (2000, 1250, 0), extent 2000.
    Spur* a = spur(Vektor(1000, 2000, 0), 100, HOR, 1);
    spur(Vektor(3000, 500, 0), 50, VER, -1);
    a->endzustand = GRUEN;
    // Lane a's 300 units end at x 2000, so its band spans x 1996..2000 and y 2002..2018.
    const Vektor band[4] = {{1996, 2002, .5}, {2000, 2002, .5}, {2000, 2018, .5}, {1996, 2018, .5}};

    struct Fall {
        const char* name;
        std::function<void(GLWireframe&)> bewegen;
        // scene point relative to the box centre -> point relative to the eye
        std::function<Vektor(Vektor)> abbildung;
    };
    // Every case moves a point 2200 lower in z (the extent 2000 plus 200) and, apart from
    // rotation, 1000 lower in y.
    const double abstand = 200 + 2000;
    const Fall faelle[] = {
        {"Werksansicht", [](GLWireframe&) {},
         [&](Vektor p) { return Vektor(p.x, p.y - 1000, p.z - abstand); }},
        // about z first, then about x: (x, y, z) -> (-y, x, z) -> (-y, -x, -z)
        {"gedreht",
         [](GLWireframe& v) {
             v.setzeZRotation(90);
             v.setzeXRotation(180);
         },
         [&](Vektor p) { return Vektor(-p.y, -p.x - 1000, -p.z - abstand); }},
        // 70 pixels: the eye moves 200 units towards -x, so the scene moves to +x
        {"verschoben", [](GLWireframe& v) { v.setzeTranslationImpulse(70, 0); },
         [&](Vektor p) { return Vektor(p.x + 200, p.y - 1000, p.z - abstand); }},
        // 50 % of the extent nearer
        {"gezoomt", [](GLWireframe& v) { v.setzeZoom(50); },
         [&](Vektor p) { return Vektor(p.x, p.y - 1000, p.z - abstand + 1000); }},
    };
    Testansicht& v = ansicht(true);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Each case starts from factory settings, so earlier moves do not add up.
        v.ladeWerkseinstellungen();
        fall.bewegen(v);
        v.makeCurrent();
        v.resizeGL(400, 400);
        std::vector<Primitiv> baender;
        for (const Primitiv& p : aufzeichnenImFenster(v, [&] { v.zeichneBild(); })) {
            const Vektor f = farbeVon(p);
            // Only primitives in the band's green are kept, matched on rounded red and green; blue
            // is not compared.
            if (std::round(f.y) == gruen.y && std::round(f.x) == gruen.x)
                baender.push_back(p);
        }
        ASSERT_FALSE(baender.empty());
        for (const Primitiv& p : baender) {
            for (const Ecke& e : p.ecken) {
                bool getroffen = false;
                for (const Vektor& ecke : band) {
                    // Field of view 90 degrees: x / -z spans -1..1 over the 400 pixels.
                    const Vektor auge = fall.abbildung(Vektor(ecke.x - 2000, ecke.y - 1250, ecke.z));
                    // For the factory view, corner (2000, 2002, .5) becomes (0, 752, .5) from the
                    // centre and (0, -248, -2199.5) from the eye. That gives fx 200 and fy (1 -
                    // 248 / 2199.5) * 200, about 177.45.
                    const double fx = (auge.x / -auge.z + 1) * 200;
                    const double fy = (auge.y / -auge.z + 1) * 200;
                    // A recorded corner passes if it is within 0.01 pixel of any band corner, so
                    // the order and number of corners are not checked.
                    getroffen = getroffen || (std::fabs(fx - e.x) < 0.01 && std::fabs(fy - e.y) < 0.01);
                }
                EXPECT_TRUE(getroffen) << e.x << ", " << e.y;
                // A near plane of 0 puts everything in front of the eye at depth 1.
                EXPECT_NEAR(e.z, 1.0, 1e-6);
            }
        }
    }
}

TEST_F(Bewegtes, BildpunkteZeigenAsphaltUnterWeissemHintergrund)
{
    // Box (0..0, 0..2000): the factory camera looks at the start of lane a.
    spur(Vektor(0, 2000, 0), 100, HOR, 1);
    spur(Vektor(0, 0, 0), 50, VER, 1);
    Testansicht& v = ansicht(true);
    v.setzeZoom(90);  // 400 units above the lanes
    v.updateGL();
    const QImage bild = v.grabFrameBuffer();
    ASSERT_EQ(bild.size(), QSize(400, 400));
    // Scene point (100, 2010) lies 100 right of and 10 above the view's centre:
    // window (250, 205), counted from the bottom.
    const QRgb asphalt = bild.pixel(250, 399 - 205);
    // 76 is dunkelgrau's component; the tolerance of 1 allows for rounding.
    EXPECT_NEAR(qRed(asphalt), 76, 1);
    EXPECT_NEAR(qGreen(asphalt), 76, 1);
    EXPECT_NEAR(qBlue(asphalt), 76, 1);
    // Window point (50, 50) lies off both lanes and must show the pure white background.
    EXPECT_EQ(bild.pixel(50, 50), qRgb(255, 255, 255));
}
