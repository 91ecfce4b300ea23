#pragma once

#include "model/fahrzeug.h"
#include "model/kreuzung.h"
#include "model/liste.h"
#include "model/spur.h"
#include "model/typen.h"
#include "rueckmeldung.h"
#include "testansicht.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Lanes, vehicles and intersections built in code, and a shown view over
// them. Everything built here lives until the test ends.
class Ansichtstest : public ::testing::Test {
protected:
    ~Ansichtstest() override;

    // A lane with its start point in scene units and its length in m.
    Spur* spur(Vektor position, double laenge, int ausrichtung, int richtung);
    // A running vehicle on spur, placed position m from the lane start.
    Fahrzeug* fahrzeug(int typ, double laenge, Vektor farbe, Spur* spur, double position);
    Kreuzung* kreuzung();

    // A shown view over the lanes built so far (all of them, in order, or
    // none) with a current GL context.
    Testansicht& ansicht(bool mitSpuren = true, Liste* kreuzungen = nullptr,
                         QSize groesse = QSize(400, 400));

    std::vector<Spur*> spuren;
    Liste fahrzeugliste;
    Liste kreuzungsliste;

private:
    std::vector<std::unique_ptr<Spur>> eigeneSpuren;
    std::vector<std::unique_ptr<Simulationsobjekt>> eigeneObjekte;
    std::unique_ptr<Testansicht> eigeneAnsicht;
};

// The outline (x0, y0), (x1, y0), (x1, y1), (x0, y1) at height h.
std::vector<Vektor> rechteck(double x0, double y0, double x1, double y1, double h = 0);

extern const Vektor hellgrau;
extern const Vektor dunkelgrau;
