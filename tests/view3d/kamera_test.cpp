/*
 * Tests the camera of GLWireframe. It covers the Kamera value and its moves to the bit, the box
 * and extent built from the lanes' start points, and how zoom and pan scale with that extent. It
 * also covers how rotations wrap, how mouse drags and wheel events act in each control mode, how
 * many frames each step draws, and the GL state set up for drawing. Lanes come from the fixture's
 * spur() and views from Testansicht or the fixture's ansicht(). Frames are counted by reading the
 * view's bilder after pending events have been run.
 */
#include "ansichtstest.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <GL/glu.h>

#include <functional>
#include <string>

namespace {

using Kamerasteuerung = Ansichtstest;

// Compares each axis within 1e-9 and names the failing one after was.
void erwarteVektor(const Vektor& ist, const Vektor& soll, const char* was)
{
    EXPECT_NEAR(ist.x, soll.x, 1e-9) << was << ".x";
    EXPECT_NEAR(ist.y, soll.y, 1e-9) << was << ".y";
    EXPECT_NEAR(ist.z, soll.z, 1e-9) << was << ".z";
}

// Camera state against the factory view: eye and centre shifted by the same
// amounts, angles in degrees.
struct Lage {
    // All fields default to zero, so {} stands for the factory view itself.
    float rotationX = 0, rotationY = 0, rotationZ = 0;
    double x = 0, y = 0, z = 0;  // shift of eye and centre
};

// The factory view looks from (0, 1000, 200) down to (0, 1000, 0) with up along y. A shift moves
// eye and centre together, so a zoom changes both z values by the same amount and the up vector
// never changes.
void erwarteLage(const GLWireframe& v, const Lage& soll)
{
    const Kamera& k = v.kamera;
    EXPECT_NEAR(k.rotationX, soll.rotationX, 1e-4);
    EXPECT_NEAR(k.rotationY, soll.rotationY, 1e-4);
    EXPECT_NEAR(k.rotationZ, soll.rotationZ, 1e-4);
    erwarteVektor(k.auge, Vektor(soll.x, 1000 + soll.y, 200 + soll.z), "auge");
    erwarteVektor(k.zentrum, Vektor(soll.x, 1000 + soll.y, soll.z), "zentrum");
    erwarteVektor(k.oben, Vektor(0, 1, 0), "oben");
}

// Runs queued events, such as the paints after a window is shown. A frame count set to zero
// afterwards then sees only the step under test.
void bearbeiteAnstehendes()
{
    QCoreApplication::processEvents();
}

}  // namespace

// The tests take "the camera stays" as one comparison: every field must count.
TEST(Kamerawert, JedesFeldZaehltBeimVergleich)
{
    // Fields in order: the three angles, then eye, centre and up.
    const Kamera k{10, 20, 30, Vektor(1, 2, 3), Vektor(4, 5, 6), Vektor(0, 1, 0)};
    const std::pair<const char*, std::function<void(Kamera&)>> aenderungen[] = {
        {"rotationX", [](Kamera& a) { a.rotationX = 11; }},
        {"rotationY", [](Kamera& a) { a.rotationY = 21; }},
        {"rotationZ", [](Kamera& a) { a.rotationZ = 31; }},
        {"auge.x", [](Kamera& a) { a.auge.x = 1.5; }},
        {"auge.z", [](Kamera& a) { a.auge.z = 3.5; }},
        {"zentrum.y", [](Kamera& a) { a.zentrum.y = 5.5; }},
        {"oben.z", [](Kamera& a) { a.oben.z = 1; }},
    };
    // A copy must compare equal before the single changes are checked.
    EXPECT_EQ(k, Kamera(k));
    for (const auto& aenderung : aenderungen) {
        // Each change alters one field of a fresh copy, which must then compare unequal.
        Kamera anders = k;
        aenderung.second(anders);
        EXPECT_NE(anders, k) << aenderung.first;
    }
}

// The moves keep the camera's values as they always were, to the bit: the
// factors apply in the order extent, units, share, and only the fields of
// the move change. The cases are ones where another order rounds otherwise.
TEST(Kamerawert, ZuegeTreffenJedesBitUndNurIhreFelder)
{
    // Zero angles and points with up along y, so a move's result shows only what it changed.
    const Kamera start{0, 0, 0, Vektor(0, 0, 0), Vektor(0, 0, 0), Vektor(0, 1, 0)};
    // Builds an expected camera from start with the given fields set.
    auto mit = [&](const std::function<void(Kamera&)>& setze) {
        Kamera k = start;
        setze(k);
        return k;
    };
    const struct {
        const char* name;
        std::function<void(Kamera&)> zug;
        Kamera soll;
    } faelle[] = {
        // fmod in double, then stored as float: 10.100000000000023 gives 10.1f.
        {"X-Drehung", [](Kamera& k) { k.setzeRotationX(370.1); },
         mit([](Kamera& k) { k.rotationX = 10.1f; })},
        {"Y-Drehung", [](Kamera& k) { k.setzeRotationY(-725.25); },
         mit([](Kamera& k) { k.rotationY = -5.25f; })},
        {"Z-Drehung", [](Kamera& k) { k.setzeRotationZ(359.5); },
         mit([](Kamera& k) { k.rotationZ = 359.5f; })},
        // (4321 * 3) / 700 and (4321 * 13) / 700, each with the double nearest 1/700.
        {"verschieben", [](Kamera& k) { k.verschiebe(3, 13, 4321); },
         mit([](Kamera& k) {
             // The x shift comes out negative and the y shift positive for positive units: 3 units
             // move 18.52 one way and 13 units move 80.25 the other.
             k.auge.x = k.zentrum.x = -18.518571428571427;
             k.auge.y = k.zentrum.y = 80.24714285714286;
         })},
        // (1234.5 * 0.3) * 0.01.
        {"zoomen", [](Kamera& k) { k.zoome(0.3, 1234.5); },
         mit([](Kamera& k) { k.auge.z = k.zentrum.z = -3.7034999999999996; })},
        // A view without lanes has a negative extent: the zoom turns round.
        {"zoomen ohne Spuren", [](Kamera& k) { k.zoome(1, -5000); },
         mit([](Kamera& k) { k.auge.z = k.zentrum.z = 50; })},
    };
    // Comparing whole cameras catches a stray write to any other field as well as a difference in
    // rounding.
    for (const auto& fall : faelle) {
        Kamera k = start;
        fall.zug(k);
        EXPECT_EQ(k, fall.soll) << fall.name;
    }
}

TEST_F(Kamerasteuerung, BegrenzungWaechstNurUndBestimmtMitteUndAusdehnung)
{
    struct Fall {
        const char* name;
        std::vector<Vektor> starts;
        Vektor maximum, minimum, mitte;
        double ausdehnung;
    };
    // In every case here the box starts at maximum (0, 0, 0) and minimum (5000, 5000, 5000) and
    // only widens, as the cases with x below 0 and above 5000 show. The centre is the middle of
    // the box and the extent is the largest span of an axis. For two lanes x spans 2000 and y
    // 1500, giving 2000; for the heights z spans 120.
    const Fall faelle[] = {
        {"zwei Spuren", {{1000, 2000, 0}, {3000, 500, 0}}, {3000, 2000, 0}, {1000, 500, 0},
         {2000, 1250, 0}, 2000},
        {"negatives x", {{-3000, 100, 0}, {-1000, 200, 0}}, {0, 200, 0}, {-3000, 100, 0},
         {-1500, 150, 0}, 3000},
        {"x ueber 5000", {{6000, 100, 0}, {8000, 200, 0}}, {8000, 200, 0}, {5000, 100, 0},
         {6500, 150, 0}, 3000},
        {"Hoehen", {{0, 0, -50}, {0, 0, 70}}, {0, 0, 70}, {0, 0, -50}, {0, 0, 10}, 120},
        {"eine Spur", {{100, 200, 0}}, {100, 200, 0}, {100, 200, 0}, {100, 200, 0}, 0},
        // No lane: the box keeps its start and the centre is never computed.
        {"keine Spur", {}, {0, 0, 0}, {5000, 5000, 5000}, {0, 0, 0}, -5000},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        spuren.clear();
        for (const Vektor& start : fall.starts)
            spur(start, 30, HOR, 1);
        // The view builds its box from the lanes passed in when it is constructed.
        Testansicht v(spuren.data(), static_cast<int>(spuren.size()));
        erwarteVektor(v.maximum, fall.maximum, "maximum");
        erwarteVektor(v.minimum, fall.minimum, "minimum");
        erwarteVektor(v.mitte, fall.mitte, "mitte");
        EXPECT_EQ(v.berechneAusdehnung(), fall.ausdehnung);
        EXPECT_EQ(v.gibAnzahlSpuren(), static_cast<int>(fall.starts.size()));
        // The view keeps the very array it was given.
        EXPECT_EQ(v.gibSpuren(), spuren.data());
        EXPECT_EQ(v.objectName(), "glbox");
    }
}

TEST_F(Kamerasteuerung, NeueStartpunkteErweiternDieBegrenzungBeimZuruecksetzen)
{
    Spur* s = spur(Vektor(1000, 2000, 0), 30, HOR, 1);
    Testansicht v(spuren.data(), 1);
    // The reset takes the lanes' start points as they are now and only widens the box.
    s->setzePosition(Vektor(4000, 3000, 0));
    // Resetting rereads the start points. The maximum moves to the new (4000, 3000) while the
    // minimum keeps (1000, 2000) from before, so the extent becomes 4000 - 1000 = 3000.
    v.ladeWerkseinstellungen();
    erwarteVektor(v.maximum, Vektor(4000, 3000, 0), "maximum");
    erwarteVektor(v.minimum, Vektor(1000, 2000, 0), "minimum");
    erwarteVektor(v.mitte, Vektor(2500, 2500, 0), "mitte");
    EXPECT_EQ(v.berechneAusdehnung(), 3000);
}

TEST_F(Kamerasteuerung, WerkseinstellungenStellenJedeBewegungZurueck)
{
    spur(Vektor(1000, 2000, 0), 30, HOR, 1);
    spur(Vektor(3000, 500, 0), 30, HOR, 1);
    Testansicht v(spuren.data(), 2);
    erwarteLage(v, {});
    v.setzeXRotation(30);
    v.setzeYRotation(-20);
    v.setzeZRotation(10);
    v.setzeZoom(7);
    v.setzeTranslationImpulse(3, 4);
    // Even a direct change of the up vector must be undone by the reset.
    v.kamera.oben = Vektor(1, 0, 0);
    v.ladeWerkseinstellungen();
    erwarteLage(v, {});
    const Kamera werks{0, 0, 0, Vektor(0, 1000, 200), Vektor(0, 1000, 0), Vektor(0, 1, 0)};
    // The stored factory camera equals the view that erwarteLage checks against.
    EXPECT_EQ(v.werkskamera, werks);
}

TEST_F(Kamerasteuerung, ZoomUndVerschiebungRichtenSichNachDerAusdehnung)
{
    struct Fall {
        const char* name;
        std::vector<Vektor> starts;  // gives the extent
        std::function<void(GLWireframe&)> bewegen;
        Lage soll;
    };
    const std::vector<Vektor> breit = {{1000, 2000, 0}, {3000, 500, 0}};  // extent 2000
    // Zoom moves eye and centre by 1 % of the extent per unit. A zoom of 1 gives 2000 * 0.01 = 20
    // down in z and -2.5 gives 50 up. A zoom of 30 gives 600, taking the eye from z 200 to -400,
    // beyond the plane. One pan unit is 1/700 of the extent, with x negated: 7 gives -20 in x, -14
    // gives -40 in y, and pans add up. With one lane the extent is 0, so nothing moves.
    const Fall faelle[] = {
        {"naeher", breit, [](GLWireframe& v) { v.setzeZoom(1); }, {0, 0, 0, 0, 0, -20}},
        {"ferner", breit, [](GLWireframe& v) { v.setzeZoom(-2.5); }, {0, 0, 0, 0, 0, 50}},
        {"durch die Ebene", breit, [](GLWireframe& v) { v.setzeZoom(30); }, {0, 0, 0, 0, 0, -600}},
        {"verschieben", breit, [](GLWireframe& v) { v.setzeTranslationImpulse(7, -14); },
         {0, 0, 0, -20, -40, 0}},
        {"zweimal verschieben", breit,
         [](GLWireframe& v) {
             v.setzeTranslationImpulse(-35, 0);
             v.setzeTranslationImpulse(0, 35);
         },
         {0, 0, 0, 100, 100, 0}},
        {"eine Spur: zoomen", {{100, 200, 0}}, [](GLWireframe& v) { v.setzeZoom(50); }, {}},
        {"eine Spur: verschieben", {{100, 200, 0}},
         [](GLWireframe& v) { v.setzeTranslationImpulse(50, 50); }, {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        spuren.clear();
        for (const Vektor& start : fall.starts)
            spur(start, 30, HOR, 1);
        Testansicht v(spuren.data(), static_cast<int>(spuren.size()));
        fall.bewegen(v);
        erwarteLage(v, fall.soll);
    }
}

TEST_F(Kamerasteuerung, DrehungBleibtUnterEinerVollenUmdrehung)
{
    struct Fall {
        void (GLWireframe::*setze)(double);
        float Kamera::*winkel;
        double grad;
        float soll;
    };
    // Angles wrap below a full turn and keep the sign of the input: 370 gives 10, -370 gives -10,
    // 720 gives 0, and 359.5 stays.
    const Fall faelle[] = {
        {&GLWireframe::setzeXRotation, &Kamera::rotationX, 370, 10},
        {&GLWireframe::setzeXRotation, &Kamera::rotationX, -370, -10},
        {&GLWireframe::setzeYRotation, &Kamera::rotationY, 720, 0},
        {&GLWireframe::setzeYRotation, &Kamera::rotationY, 359.5, 359.5f},
        {&GLWireframe::setzeZRotation, &Kamera::rotationZ, -725.25, -5.25f},
        {&GLWireframe::setzeZRotation, &Kamera::rotationZ, 90, 90},
    };
    // No lanes are needed, as the angles do not depend on the extent.
    Testansicht v(nullptr, 0);
    for (const Fall& fall : faelle) {
        (v.*fall.setze)(fall.grad);
        EXPECT_EQ(v.kamera.*fall.winkel, fall.soll) << fall.grad;
    }
}

TEST_F(Kamerasteuerung, RotationsimpulsDrehtUmHalbeUmdrehungenUndZeichnetDreimal)
{
    Testansicht& v = ansicht(false);
    bearbeiteAnstehendes();
    v.bilder = 0;
    // An impulse of 1 is a half turn, and z turns against the impulse: 0.5 gives -90.
    v.setzeRotationImpulse(0, 0, 0.5);
    EXPECT_EQ(v.kamera.rotationZ, -90);
    // Three frames for one call, though only z changed.
    EXPECT_EQ(v.bilder, 3);
    // x and y turn with the impulse: 0.5 gives 90 and -0.25 gives -45. Each angle adds to its
    // previous value.
    v.setzeRotationImpulse(0.5, -0.25, -1.5);
    EXPECT_EQ(v.kamera.rotationX, 90);
    EXPECT_EQ(v.kamera.rotationY, -45);
    EXPECT_EQ(v.kamera.rotationZ, 180);  // -90 + 270
    EXPECT_EQ(v.bilder, 6);
}

TEST_F(Kamerasteuerung, JederKameraschrittZeichnetSofort)
{
    Testansicht& v = ansicht(false);
    bearbeiteAnstehendes();
    const std::pair<const char*, std::function<void()>> schritte[] = {
        {"setzeXRotation", [&] { v.setzeXRotation(1); }},
        {"setzeYRotation", [&] { v.setzeYRotation(1); }},
        {"setzeZRotation", [&] { v.setzeZRotation(1); }},
        {"setzeTranslationImpulse", [&] { v.setzeTranslationImpulse(0, 0); }},
        {"setzeZoom", [&] { v.setzeZoom(0); }},
        {"ladeWerkseinstellungen", [&] { v.ladeWerkseinstellungen(); }},
    };
    // Each step must draw exactly one frame, even a move of zero.
    for (const auto& schritt : schritte) {
        v.bilder = 0;
        schritt.second();
        EXPECT_EQ(v.bilder, 1) << schritt.first;
    }
}

TEST_F(Kamerasteuerung, MaussteuerungNimmtNurEinsUndZwei)
{
    Testansicht& v = ansicht(false);
    bearbeiteAnstehendes();
    v.bilder = 0;
    // Mode 2 is the default. Only 1 and 2 are taken; any other value leaves the mode as it was,
    // and changing the mode draws nothing.
    EXPECT_EQ(v.maussteuerung, 2);
    v.setzeMaussteuerung(1);
    EXPECT_EQ(v.maussteuerung, 1);
    v.setzeMaussteuerung(0);
    EXPECT_EQ(v.maussteuerung, 1);
    v.setzeMaussteuerung(2);
    v.setzeMaussteuerung(3);
    v.setzeMaussteuerung(-1);
    EXPECT_EQ(v.maussteuerung, 2);
    EXPECT_EQ(v.bilder, 0);
}

TEST_F(Kamerasteuerung, MauszugWirktNachModusKnopfUndTasten)
{
    struct Fall {
        const char* name;
        int modus;
        Qt::MouseButtons knoepfe;
        Qt::KeyboardModifiers tasten;
        Lage soll;
    };
    // From (100, 100) to (140, 80) on 400 x 200 pixels: a tenth of the width
    // to the right, a tenth of the height up; extent 2000.
    const double px = 2000.0 * 40 / 700, py = 2000.0 * -20 / 700;
    // Tilting turns x by -180 degrees per view height and y by 180 per view width, so 20 pixels up
    // and 40 right give 18 each. Rolling turns z by 180 per width. In mode 1 the vertical offset
    // of -20 pixels is taken as zoom units, giving 2000 * 20 * 0.01 = 400 up in z. Panning takes
    // the pixel offsets 40 and -20 as pan units, hence -px in x and py in y.
    const Fall faelle[] = {
        {"1: beide Knoepfe kippen", 1, Qt::LeftButton | Qt::RightButton, Qt::NoModifier, {18, 18, 0}},
        {"1: links zoomt und rollt", 1, Qt::LeftButton, Qt::NoModifier, {0, 0, 18, 0, 0, 400}},
        {"1: rechts verschiebt", 1, Qt::RightButton, Qt::NoModifier, {0, 0, 0, -px, py, 0}},
        {"1: Mitte tut nichts", 1, Qt::MiddleButton, Qt::NoModifier, {}},
        {"1: links mit Strg tut nichts", 1, Qt::LeftButton, Qt::ControlModifier, {}},
        {"2: Mitte rollt", 2, Qt::MiddleButton, Qt::NoModifier, {0, 0, 18}},
        {"2: links verschiebt", 2, Qt::LeftButton, Qt::NoModifier, {0, 0, 0, -px, py, 0}},
        {"2: rechts kippt", 2, Qt::RightButton, Qt::NoModifier, {18, 18, 0}},
        {"2: links mit Umschalt tut nichts", 2, Qt::LeftButton, Qt::ShiftModifier, {}},
        {"2: rechts mit Alt tut nichts", 2, Qt::RightButton, Qt::AltModifier, {}},
        {"2: Mitte mit Meta tut nichts", 2, Qt::MiddleButton, Qt::MetaModifier, {}},
        {"2: links und Mitte tun nichts", 2, Qt::LeftButton | Qt::MiddleButton, Qt::NoModifier, {}},
        {"2: beide Knoepfe tun nichts", 2, Qt::LeftButton | Qt::RightButton, Qt::NoModifier, {}},
        {"2: Zusatzknopf tut nichts", 2, Qt::XButton1, Qt::NoModifier, {}},
    };
    spur(Vektor(1000, 2000, 0), 30, HOR, 1);
    spur(Vektor(3000, 500, 0), 30, HOR, 1);
    Testansicht& v = ansicht(true, nullptr, QSize(400, 200));
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Each case starts from the factory view and sets the mode field directly.
        v.ladeWerkseinstellungen();
        v.maussteuerung = fall.modus;
        // The press's own button is always left. What the drag does depends on the buttons held,
        // which the move carries too.
        QMouseEvent druck(QEvent::MouseButtonPress, QPointF(100, 100), Qt::LeftButton,
                          fall.knoepfe, fall.tasten);
        QCoreApplication::sendEvent(&v, &druck);
        EXPECT_EQ(v.letzteMaus, QPoint(100, 100));
        QMouseEvent zug(QEvent::MouseMove, QPointF(140, 80), Qt::NoButton, fall.knoepfe, fall.tasten);
        QCoreApplication::sendEvent(&v, &zug);
        // The move is accepted even when no combination matches and the camera stays.
        EXPECT_TRUE(zug.isAccepted());
        EXPECT_EQ(v.letzteMaus, QPoint(140, 80));
        erwarteLage(v, fall.soll);
    }
}

TEST_F(Kamerasteuerung, ZugRechnetVonDerLetztenMausposition)
{
    spur(Vektor(1000, 2000, 0), 30, HOR, 1);
    spur(Vektor(3000, 500, 0), 30, HOR, 1);
    Testansicht& v = ansicht(true, nullptr, QSize(400, 200));
    // The position is taken even from a move that matches no combination.
    for (QPoint p : {QPoint(0, 0), QPoint(200, 50)}) {
        QMouseEvent zug(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(&v, &zug);
    }
    EXPECT_EQ(v.letzteMaus, QPoint(200, 50));
    // A right-button drag in the default mode 2 tilts. Each move counts from the position before
    // it, including the two unmatched moves above.
    for (QPoint p : {QPoint(240, 50), QPoint(300, 150)}) {
        QMouseEvent zug(QEvent::MouseMove, p, Qt::NoButton, Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&v, &zug);
    }
    // 100 pixels right in all (a quarter turn of 180 degrees), 100 down (half the height).
    erwarteLage(v, {-90, 45, 0});
    // Releasing records its position as well.
    QMouseEvent loslassen(QEvent::MouseButtonRelease, QPointF(10, 20), Qt::RightButton,
                          Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&v, &loslassen);
    EXPECT_EQ(v.letzteMaus, QPoint(10, 20));
}

TEST_F(Kamerasteuerung, EchterLinksZugVerschiebtImModusZwei)
{
    spur(Vektor(1000, 2000, 0), 30, HOR, 1);
    spur(Vektor(3000, 500, 0), 30, HOR, 1);
    Testansicht& v = ansicht(true, nullptr, QSize(400, 200));
    QWindow* fenster = v.windowHandle();
    ASSERT_NE(fenster, nullptr);
    // Real window events through QTest, in the default mode 2: 35 pixels to the right pan x by
    // -2000 * 35 / 700 = -100.
    QTest::mousePress(fenster, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(fenster, QPoint(135, 100));
    QTest::mouseRelease(fenster, Qt::LeftButton, Qt::NoModifier, QPoint(135, 100));
    erwarteLage(v, {0, 0, 0, -100, 0, 0});
}

TEST_F(Kamerasteuerung, MausradZoomtNurImModusZwei)
{
    struct Fall {
        int modus;
        int delta;
        double verschiebungZ;
        int bilder;
    };
    // In mode 2 each step zooms 20, 1 % of the extent 2000. In a fresh view, 120 and 199 give one
    // step and -240 and -200 two. Deltas of 50 and -99 give none, yet the event is accepted and a
    // frame drawn. Mode 1 leaves the wheel event unaccepted and draws nothing.
    const Fall faelle[] = {
        {2, 120, -20, 1}, {2, -240, 40, 1}, {2, 50, 0, 1}, {2, -99, 0, 1},
        {2, 199, -20, 1}, {2, -200, 40, 1}, {1, 120, 0, 0}, {1, -240, 0, 0}, {1, 50, 0, 0},
    };
    spur(Vektor(1000, 2000, 0), 30, HOR, 1);
    spur(Vektor(3000, 500, 0), 30, HOR, 1);
    Testansicht& v = ansicht(true);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE("Modus " + std::to_string(fall.modus) + ", Delta " + std::to_string(fall.delta));
        v.ladeWerkseinstellungen();
        v.maussteuerung = fall.modus;
        bearbeiteAnstehendes();
        v.bilder = 0;
        QWheelEvent rad(QPointF(200, 200), QPointF(200, 200), QPoint(), QPoint(0, fall.delta),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&v, &rad);
        EXPECT_EQ(rad.isAccepted(), fall.modus == 2);
        EXPECT_EQ(v.bilder, fall.bilder);
        erwarteLage(v, {0, 0, 0, 0, 0, fall.verschiebungZ});
    }
}

// A fresh view for every run of wheel events, since the view keeps what a
// run leaves over; one test each, so that a loaded machine builds the views
// side by side.
struct Mausradfall {
    const char* name;
    std::vector<int> deltas;
    double verschiebungZ;  // 20 per step: 1 % of the extent 2000
};

// Runs the wheel test once for each Mausradfall, each run with its own fixture and view.
class Mausrad : public Ansichtstest, public ::testing::WithParamInterface<Mausradfall> {};

TEST_P(Mausrad, SammeltKleineDeltasZuGanzenSchritten)
{
    const Mausradfall& fall = GetParam();
    spur(Vektor(1000, 2000, 0), 30, HOR, 1);
    spur(Vektor(3000, 500, 0), 30, HOR, 1);
    Testansicht& v = ansicht(true);
    bearbeiteAnstehendes();
    v.bilder = 0;
    // Worked cases below: eight deltas of 15 sum to 120, one step of -20, and thirty deltas of 10
    // make three steps. 50, 120, 50 give two steps. 60 followed by two deltas of -60 gives one
    // step back, since the direction changes after the 60. 40, 40, -30 never reaches a step.
    for (int delta : fall.deltas) {
        QWheelEvent rad(QPointF(200, 200), QPointF(200, 200), QPoint(), QPoint(0, delta), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&v, &rad);
        EXPECT_TRUE(rad.isAccepted());
    }
    EXPECT_EQ(v.bilder, int(fall.deltas.size())) << "every event redraws";
    erwarteLage(v, {0, 0, 0, 0, 0, fall.verschiebungZ});
}

// Each case is named after its name field.
INSTANTIATE_TEST_SUITE_P(
    Kamera, Mausrad,
    ::testing::Values(Mausradfall{"TouchpadAchtMal15", {15, 15, 15, 15, 15, 15, 15, 15}, -20},
                      Mausradfall{"Touchpad30Mal10", std::vector<int>(30, 10), -60},
                      Mausradfall{"TouchpadZurueckZwoelfMalMinus25", std::vector<int>(12, -25), 60},
                      Mausradfall{"FuenfKerben", {120, 120, 120, 120, 120}, -100},
                      Mausradfall{"FuenfKerbenZurueck", {-120, -120, -120, -120, -120}, 100},
                      Mausradfall{"KerbeZwischenKleinen", {50, 120, 50}, -40},
                      Mausradfall{"RichtungswechselBeginntNeu", {60, -60, -60}, 20},
                      Mausradfall{"KleineDeltasUnterEinemSchritt", {40, 40, -30}, 0}),
    [](const ::testing::TestParamInfo<Mausradfall>& info) { return std::string(info.param.name); });

TEST_F(Kamerasteuerung, QuadratischerViewportUndPerspektiveMitNahebeneNull)
{
    spur(Vektor(1000, 2000, 0), 30, HOR, 1);
    // An 800 x 600 window gets an 800 x 800 viewport, and a 300 x 500 one gets 500 x 500: the side
    // follows the larger size.
    Testansicht& v = ansicht(true, nullptr, QSize(800, 600));
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 800);

    // 90 degrees, aspect 1, near 0, far 20.
    GLdouble p[16];
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    // The matrix is stored column by column. Entry 10 is -(far + near) / (far - near) = -1 and
    // entry 14 is -2 * far * near / (far - near) = 0, since near is 0. Entry 11 sets w to -z.
    const GLdouble soll[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, -1, 0, 0, 0, 0};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(p[i], soll[i], 1e-12) << i;
    GLint modus;
    glGetIntegerv(GL_MATRIX_MODE, &modus);
    // Setting up the projection must end with the modelview matrix selected.
    EXPECT_EQ(modus, GL_MODELVIEW);

    v.resizeGL(300, 500);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 500);
    EXPECT_EQ(viewport[3], 500);
}

TEST_F(Kamerasteuerung, FlacheFarbenOhneTiefentestLichtOderCulling)
{
    spur(Vektor(1000, 2000, 0), 30, HOR, 1);
    ansicht(true);
    GLfloat weiss[4];
    // The clear colour is white in all four channels, alpha included.
    glGetFloatv(GL_COLOR_CLEAR_VALUE, weiss);
    for (GLfloat f : weiss)
        EXPECT_EQ(f, 1.0f);
    EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
    for (GLenum aus : {GL_DEPTH_TEST, GL_LIGHTING, GL_CULL_FACE, GL_BLEND})
        EXPECT_FALSE(glIsEnabled(aus)) << aus;
}
