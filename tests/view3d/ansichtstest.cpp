/*
 * Builds the fixture's lanes, vehicles, intersections and view. Each builder keeps ownership in a
 * private vector of unique pointers and hands out a raw pointer, which it also appends to the
 * public lane vector or to the vehicle or intersection list. Ids come from the owning vector's
 * size plus one, so lanes number 1, 2, ... while vehicles and intersections share one count.
 * ansicht() replaces any earlier view and takes the lanes present at that moment, so lanes must be
 * built before it is called.
 */
#include "ansichtstest.h"

#include "tests/gltreiber.h"

#include <QTest>

const Vektor hellgrau(204, 204, 204);
const Vektor dunkelgrau(76, 76, 76);

Ansichtstest::~Ansichtstest()
{
    // The view goes first: it may still draw the lanes and lists.
    eigeneAnsicht.reset();
}

Spur* Ansichtstest::spur(Vektor position, double laenge, int ausrichtung, int richtung)
{
    eigeneSpuren.push_back(std::make_unique<Spur>(static_cast<int>(eigeneSpuren.size()) + 1, laenge, 50));
    Spur* s = eigeneSpuren.back().get();
    s->setzePosition(position);
    s->ausrichtung = ausrichtung;
    s->richtung = richtung;
    spuren.push_back(s);
    return s;
}

Fahrzeug* Ansichtstest::fahrzeug(int typ, double laenge, Vektor farbe, Spur* spur, double position)
{
    auto f = std::make_unique<Fahrzeug>(typ, laenge, farbe, 2.0, -8.0, 100.0, spur, -1,
                                        static_cast<int>(eigeneObjekte.size()) + 1);
    f->position = position;
    // Starting at 0 means the rear face is drawn in body colour unless a test sets a positive
    // brake count.
    f->bremszaehler = 0;
    Fahrzeug* zeiger = f.get();
    eigeneObjekte.push_back(std::move(f));
    fahrzeugliste.anhaengen(zeiger);
    return zeiger;
}

Kreuzung* Ansichtstest::kreuzung()
{
    auto k = std::make_unique<Kreuzung>(static_cast<int>(eigeneObjekte.size()) + 1);
    Kreuzung* zeiger = k.get();
    eigeneObjekte.push_back(std::move(k));
    kreuzungsliste.anhaengen(zeiger);
    return zeiger;
}

Testansicht& Ansichtstest::ansicht(bool mitSpuren, Liste* kreuzungen, QSize groesse)
{
    // With mitSpuren false the view gets a null array and a count of 0, even if lanes exist.
    eigeneAnsicht = std::make_unique<Testansicht>(mitSpuren ? spuren.data() : nullptr,
                                                  mitSpuren ? static_cast<int>(spuren.size()) : 0,
                                                  kreuzungen);
    eigeneAnsicht->resize(groesse);
    eigeneAnsicht->show();
    // These are EXPECT rather than ASSERT, so a window that never shows is reported but the view
    // is still returned.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(eigeneAnsicht.get()));
    EXPECT_EQ(eigeneAnsicht->size(), groesse);
    // The view's context is made current before behalteGlTreiber runs and before the test draws
    // into it.
    eigeneAnsicht->makeCurrent();
    behalteGlTreiber();
    return *eigeneAnsicht;
}

std::vector<Vektor> rechteck(double x0, double y0, double x1, double y1, double h)
{
    return {Vektor(x0, y0, h), Vektor(x1, y0, h), Vektor(x1, y1, h), Vektor(x0, y1, h)};
}
