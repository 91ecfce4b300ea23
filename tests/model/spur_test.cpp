/*
 * Checks a lane: its successor links and probabilities, its turn direction, its queue of vehicles
 * and its departure counts per type. The fixture owns every vehicle it queues, and the lane holds
 * only pointers to them. The queue takes at most Spur::kapazitaet vehicles, releases them only
 * from the front and is read in driving order through fahrzeuge(). The tests find out how a lane
 * recognises a vehicle: by its slot while it is queued there, and by its id otherwise. Errors are
 * compared by the message that meldungVon returns for the call.
 */
#include "model/fahrzeug.h"
#include "model/fehler.h"
#include "model/meldungen.h"
#include "model/spur.h"
#include "model/typen.h"
#include "tests/model/testhilfen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <sstream>
#include <vector>

namespace {

// Whole, as the user reads it; the number is the lane's capacity.
const std::string spurVoll = "Auf einer Spur befinden sich mehr als 1000 Fahrzeuge.";

// A vehicle on no lane: the queue only looks at id and typ.
std::unique_ptr<Fahrzeug> fahrzeug(int id, int typ = PKW)
{
    // The vehicle is given no lane, so it only takes part through the lane's own queue calls.
    return std::make_unique<Fahrzeug>(typ, 4.5, Vektor(), 2.3, -11.0, 250.0, nullptr, -1.0, id);
}

class SpurTest : public ::testing::Test {
protected:
    // The three values come back as kennung, laenge and hoechstgeschwindigkeit in the first test.
    Spur spur{7, 120.5, 60};
    std::vector<std::unique_ptr<Fahrzeug>> fahrzeuge;

    // Ownership stays in the fixture's vector, which moves the unique_ptrs and not the vehicles,
    // so the returned pointer stays valid until the test ends.
    Fahrzeug* einreihen(int id, int typ = PKW)
    {
        fahrzeuge.push_back(fahrzeug(id, typ));
        spur.fuegeFahrzeugHinzu(fahrzeuge.back().get());
        return fahrzeuge.back().get();
    }
};

TEST_F(SpurTest, NeueSpurIstLeereSackgasse)
{
    EXPECT_EQ(spur.kennung, 7);
    EXPECT_EQ(spur.laenge, 120.5);
    EXPECT_EQ(spur.hoechstgeschwindigkeit, 60);
    EXPECT_EQ(spur.endzustand, SACKGASSE);
    EXPECT_EQ(spur.anzahl(), 0);
    EXPECT_EQ(spur.richtung, 2);
    EXPECT_EQ(spur.abbiegerichtung, 0);
    EXPECT_EQ(spur.position.x, 0.0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(spur.nachfolger[i], nullptr);
        EXPECT_EQ(spur.nachfolgerId[i], 0);
        EXPECT_EQ(spur.wahrscheinlichkeit[i], 0.0);
    }
    // The storage can be larger than the count, and every slot of a new lane reads null.
    for (int i = 0; i < spur.fahrzeuge().groesse(); ++i)
        ASSERT_EQ(spur.fahrzeuge()[i], nullptr) << i;
    EXPECT_EQ(spur.gibLetztesFahrzeug(), nullptr);
    EXPECT_EQ(spur.holeDurchfahrten(0), 0);
}

TEST_F(SpurTest, NachfolgerIdGrenzen)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        int richtung;
        double p;
        bool gut;
    } faelle[] = {
        {LINKS, 0.0, true},  {MITTE, 1.0, true},   {RECHTS, 0.5, true},
        {MITTE, 1.0000001, false}, {MITTE, -0.0001, false}, {MITTE, nan, false},
        {0, 0.5, false},     {4, 0.5, false},
    };
    // Each case gets a new lane, so a rejected case cannot see values stored by an earlier
    // accepted one.
    for (const auto& fall : faelle) {
        Spur s(1, 100, 50);
        const std::string m = meldungVon([&] { s.setzeNachfolgerId(fall.richtung, 9, fall.p); });
        if (fall.gut) {
            EXPECT_EQ(m, "") << fall.richtung << " " << fall.p;
            // Directions 1 to 3 map to array index direction minus 1.
            EXPECT_EQ(s.nachfolgerId[fall.richtung - 1], 9);
            EXPECT_EQ(s.wahrscheinlichkeit[fall.richtung - 1], fall.p);
            EXPECT_EQ(s.gibNachfolgerId(fall.richtung), 9);
        } else {
            // NaN fails because every comparison with NaN is false; a bad direction and a bad
            // probability give the same message and store nothing.
            EXPECT_EQ(m, Meldung::nachfolgerRichtung) << fall.richtung << " " << fall.p;
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(s.nachfolgerId[i], 0);
                EXPECT_EQ(s.wahrscheinlichkeit[i], 0.0);
            }
        }
    }
}

TEST_F(SpurTest, NachfolgerIdNullWirdGespeichertAberNichtGeliefert)
{
    spur.setzeNachfolgerId(MITTE, 0, 0.4);
    EXPECT_EQ(spur.wahrscheinlichkeit[1], 0.4);
    // An id of 0 is kept together with its probability, but reading it back is refused like an
    // unset direction or one out of range.
    EXPECT_EQ(meldungVon([&] { spur.gibNachfolgerId(MITTE); }), Meldung::nachfolgerRichtung);
    EXPECT_EQ(meldungVon([&] { spur.gibNachfolgerId(LINKS); }), Meldung::nachfolgerRichtung);
    EXPECT_EQ(meldungVon([&] { spur.gibNachfolgerId(0); }), Meldung::nachfolgerRichtung);
    EXPECT_EQ(meldungVon([&] { spur.gibNachfolgerId(4); }), Meldung::nachfolgerRichtung);
}

TEST_F(SpurTest, NachfolgerVerknuepfen)
{
    Spur b(8, 50, 50);
    // Linking turns a dead end green and sets the successor's turn direction, while the
    // successor's own end state is left alone.
    spur.setzeNachfolger(MITTE, &b, 0.5);
    EXPECT_EQ(spur.endzustand, GRUEN);
    EXPECT_EQ(spur.wahrscheinlichkeit[1], 0.5);
    EXPECT_EQ(spur.gibNachfolger(MITTE), &b);
    EXPECT_EQ(b.abbiegerichtung, MITTE);
    EXPECT_EQ(b.endzustand, SACKGASSE);

    // Both probability bounds are accepted; the last link decides the successor's turn.
    Spur c(9, 50, 50);
    spur.setzeNachfolger(LINKS, &c, 0.0);
    spur.setzeNachfolger(RECHTS, &b, 1.0);
    // b was linked again under RECHTS, and that overwrote its earlier MITTE.
    EXPECT_EQ(b.abbiegerichtung, RECHTS);
    EXPECT_EQ(c.abbiegerichtung, LINKS);
}

TEST_F(SpurTest, NachfolgerVerknuepfenAbgelehntOhneAenderung)
{
    Spur b(8, 50, 50);
    const struct {
        int richtung;
        double p;
    } faelle[] = {{0, 0.5}, {4, 0.5}, {MITTE, 1.0000001}, {MITTE, -0.5},
                  {MITTE, std::numeric_limits<double>::quiet_NaN()}};
    for (const auto& fall : faelle) {
        // For any bad input setzeNachfolger reports the probability message, even when only the
        // direction is wrong.
        EXPECT_EQ(meldungVon([&] { spur.setzeNachfolger(fall.richtung, &b, fall.p); }),
                  Meldung::nachfolgerWahrscheinlichkeit)
            << fall.richtung << " " << fall.p;
    }
    // A refused link changes neither lane.
    EXPECT_EQ(spur.endzustand, SACKGASSE);
    EXPECT_EQ(b.abbiegerichtung, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(spur.nachfolger[i], nullptr);
        EXPECT_EQ(spur.wahrscheinlichkeit[i], 0.0);
    }
}

TEST_F(SpurTest, NachfolgerNurWoVerknuepft)
{
    // Only setzeNachfolger stores a lane object; an id does not, so every direction is refused
    // here.
    spur.setzeNachfolgerId(LINKS, 8, 0.7);  // an id alone is no successor
    for (int richtung : {0, LINKS, MITTE, RECHTS, 4})
        EXPECT_EQ(meldungVon([&] { spur.gibNachfolger(richtung); }), Meldung::spurExistiertNicht)
            << richtung;
}

TEST_F(SpurTest, Abbiegerichtung)
{
    for (int richtung : {LINKS, MITTE, RECHTS}) {
        spur.setzeAbbiegerichtung(richtung);
        EXPECT_EQ(spur.abbiegerichtung, richtung);
    }
    for (int richtung : {0, 4, -1})
        EXPECT_EQ(meldungVon([&] { spur.setzeAbbiegerichtung(richtung); }),
                  Meldung::abbiegerichtungUnmoeglich);
    // The refused values leave the last accepted direction in place.
    EXPECT_EQ(spur.abbiegerichtung, RECHTS);
}

TEST_F(SpurTest, HoechstensTausendFahrzeuge)
{
    // 1000 is the lane's capacity, the number in the full-lane message.
    for (int i = 1; i <= 999; ++i)
        einreihen(i);
    Fahrzeug* tausendstes = einreihen(1000);
    EXPECT_EQ(spur.anzahl(), 1000);
    EXPECT_EQ(spur.gibLetztesFahrzeug(), tausendstes);

    auto zuviel = fahrzeug(1001);
    // The refused vehicle changes neither the count nor the last vehicle.
    EXPECT_EQ(meldungVon([&] { spur.fuegeFahrzeugHinzu(zuviel.get()); }), spurVoll);
    EXPECT_EQ(spur.anzahl(), 1000);
    EXPECT_EQ(spur.gibLetztesFahrzeug(), tausendstes);

    // A full queue drains from the front, slot by slot.
    spur.entferneFahrzeug(fahrzeuge[0].get());
    // After the front leaves, index 0 is the second vehicle, the old last one moves to index 998
    // and index 999 reads null.
    EXPECT_EQ(spur.anzahl(), 999);
    EXPECT_EQ(spur.fahrzeuge()[0], fahrzeuge[1].get());
    EXPECT_EQ(spur.fahrzeuge()[998], tausendstes);
    EXPECT_EQ(spur.fahrzeuge()[999], nullptr);
    // The freed place takes the vehicle that was refused before, at the end of the driving order.
    spur.fuegeFahrzeugHinzu(zuviel.get());
    EXPECT_EQ(spur.fahrzeuge()[999], zuviel.get());
}

TEST_F(SpurTest, NurDasVordersteFahrzeugVerlaesstDieSpur)
{
    Fahrzeug* a = einreihen(1);
    Fahrzeug* b = einreihen(2);
    Fahrzeug* c = einreihen(3);
    auto fremd = fahrzeug(4);

    // Only the front vehicle may leave: a vehicle in the middle and one that is not queued here
    // are both refused, and nothing is counted.
    EXPECT_EQ(meldungVon([&] { spur.entferneFahrzeug(b); }), Meldung::fahrzeugNichtAufSpur);
    EXPECT_EQ(meldungVon([&] { spur.entferneFahrzeug(fremd.get()); }),
              Meldung::fahrzeugNichtAufSpur);
    EXPECT_EQ(spur.anzahl(), 3);
    EXPECT_EQ(spur.fahrzeuge()[0], a);
    EXPECT_EQ(spur.fahrzeuge()[1], b);
    EXPECT_EQ(spur.fahrzeuge()[2], c);
    EXPECT_EQ(spur.holeDurchfahrten(0), 0);

    spur.entferneFahrzeug(a);
    EXPECT_EQ(spur.anzahl(), 2);
    EXPECT_EQ(spur.fahrzeuge()[0], b);
    EXPECT_EQ(spur.fahrzeuge()[1], c);
    EXPECT_EQ(spur.fahrzeuge()[2], nullptr);
    EXPECT_EQ(spur.gibLetztesFahrzeug(), c);
    EXPECT_EQ(spur.gibVordermann(c), b);
    EXPECT_EQ(spur.gibVordermann(b), nullptr);
    // a has left the queue, so it has no vehicle ahead of it.
    EXPECT_EQ(spur.gibVordermann(a), nullptr);

    spur.entferneFahrzeug(b);
    spur.entferneFahrzeug(c);
    EXPECT_EQ(spur.anzahl(), 0);
    EXPECT_EQ(spur.fahrzeuge()[0], nullptr);
    // Removing again from an empty queue is refused too.
    EXPECT_EQ(meldungVon([&] { spur.entferneFahrzeug(c); }), Meldung::fahrzeugNichtAufSpur);
}

TEST_F(SpurTest, FahrzeugeWerdenAnIhrerIdErkannt)
{
    einreihen(1);
    einreihen(2);
    // Another object with the front vehicle's id counts as the front vehicle.
    auto doppelgaenger = fahrzeug(1);
    // A new vehicle that is not queued here is matched by its id 2, so the front vehicle becomes
    // its predecessor.
    EXPECT_EQ(spur.gibVordermann(fahrzeug(2).get()), spur.fahrzeuge()[0]);
    // A different object with id 1 takes the front vehicle off the lane.
    spur.entferneFahrzeug(doppelgaenger.get());
    EXPECT_EQ(spur.anzahl(), 1);
}

TEST_F(SpurTest, VordermannUndLetztes)
{
    auto fremd = fahrzeug(9);
    EXPECT_EQ(spur.gibVordermann(fremd.get()), nullptr);
    Fahrzeug* einziges = einreihen(1);
    EXPECT_EQ(spur.gibLetztesFahrzeug(), einziges);
    EXPECT_EQ(spur.gibVordermann(einziges), nullptr);
    EXPECT_EQ(spur.gibVordermann(fremd.get()), nullptr);
}

TEST_F(SpurTest, WarteschlangeBleibtBeimWachsenUndUmlaufenInReihenfolge)
{
    // Joins and departures in waves, so that the front moves round the slots
    // and the queue grows while it wraps; every step is checked against a
    // plain copy of the driving order.
    std::deque<Fahrzeug*> soll;
    // Each step checks the count, every index, every predecessor, the null slot after the last
    // vehicle and the last vehicle itself.
    auto pruefen = [&](int schritt) {
        ASSERT_EQ(spur.anzahl(), static_cast<int>(soll.size())) << schritt;
        for (std::size_t i = 0; i < soll.size(); ++i) {
            ASSERT_EQ(spur.fahrzeuge()[static_cast<int>(i)], soll[i]) << schritt << " " << i;
            ASSERT_EQ(spur.gibVordermann(soll[i]), i == 0 ? nullptr : soll[i - 1])
                << schritt << " " << i;
        }
        ASSERT_EQ(spur.fahrzeuge()[spur.anzahl()], nullptr) << schritt;
        ASSERT_EQ(spur.gibLetztesFahrzeug(), soll.empty() ? nullptr : soll.back()) << schritt;
    };
    int id = 0;
    int schritt = 0;
    // The running count is 1, 2, 10, 5, 405 and then exactly 1000 after the 595 joins; the next
    // wave drains it to 0 and the last leaves 2.
    for (const auto& welle : {std::pair<int, int>{3, 2}, {5, 4}, {9, 1}, {40, 45}, {700, 300},
                              {595, 0}, {0, 1000}, {3, 1}}) {
        for (int i = 0; i < welle.first; ++i) {
            soll.push_back(einreihen(++id));
            pruefen(++schritt);
        }
        for (int i = 0; i < welle.second; ++i) {
            spur.entferneFahrzeug(soll.front());
            soll.pop_front();
            pruefen(++schritt);
        }
    }
    // A full queue still refuses the next vehicle, whatever slot its front is in.
    for (int i = spur.anzahl(); i < Spur::kapazitaet; ++i)
        soll.push_back(einreihen(++id));
    // The refusal does not change the queue, which the final check confirms.
    EXPECT_EQ(meldungVon([&] { spur.fuegeFahrzeugHinzu(fahrzeug(++id).get()); }), spurVoll);
    pruefen(++schritt);
}

TEST_F(SpurTest, EingereihtesFahrzeugFindetSeinenVordermannUeberSeinenPlatz)
{
    // Every vehicle joins its start lane with id 0, before the list numbers it.
    // A queued vehicle is found by its slot, so equal ids do not confuse it;
    // a search by id would answer with the front vehicle for all of them.
    std::vector<Fahrzeug*> soll;
    auto pruefen = [&](int schritt) {
        for (std::size_t i = 0; i < soll.size(); ++i)
            ASSERT_EQ(spur.gibVordermann(soll[i]), i == 0 ? nullptr : soll[i - 1])
                << schritt << " " << i;
    };
    // Waves of six joins and four departures: the ring doubles while its
    // front goes round it.
    int schritt = 0;
    // Each wave adds a net two vehicles, so after 20 waves forty vehicles with id 0 are queued,
    // each still finding the one ahead of it.
    for (int welle = 0; welle < 20; ++welle) {
        for (int i = 0; i < 6; ++i) {
            soll.push_back(einreihen(0));
            pruefen(++schritt);
        }
        for (int i = 0; i < 4; ++i) {
            spur.entferneFahrzeug(soll.front());
            soll.erase(soll.begin());
            pruefen(++schritt);
        }
    }
    // An id changed after joining still leaves the vehicle in its place.
    Fahrzeug* a = einreihen(1);
    Fahrzeug* b = einreihen(2);
    Fahrzeug* c = einreihen(3);
    c->id = 2;
    // c now shares b's id, but its slot still makes b its predecessor.
    EXPECT_EQ(spur.gibVordermann(c), b);
    EXPECT_EQ(spur.gibVordermann(b), a);
}

TEST_F(SpurTest, VordermannFuerFahrzeugEinerAnderenSpur)
{
    // A vehicle queued elsewhere carries a slot number that means nothing here:
    // this lane answers by its id alone.
    Spur andere(8, 50, 50);
    Fahrzeug* a = einreihen(1);
    Fahrzeug* b = einreihen(2);
    auto vorne = fahrzeug(4);
    auto fremd = fahrzeug(3);
    andere.fuegeFahrzeugHinzu(vorne.get());
    andere.fuegeFahrzeugHinzu(fremd.get());
    // fremd sits at the second slot of the other lane; here it is matched only by id, and id 3 is
    // not queued here.
    EXPECT_EQ(spur.gibVordermann(fremd.get()), nullptr);
    fremd->id = 2;  // now it shares b's id
    // With b's id it is answered as b would be, while its own lane still answers by its slot.
    EXPECT_EQ(spur.gibVordermann(fremd.get()), a);
    EXPECT_EQ(andere.gibVordermann(fremd.get()), vorne.get());
    EXPECT_EQ(spur.gibVordermann(b), a);
}

TEST_F(SpurTest, DurchfahrtenHolenUndLoeschen)
{
    // Every departure adds one to the count for the vehicle's type.
    for (int id = 1; id <= 3; ++id)
        einreihen(id, PKW);
    einreihen(4, BUS);
    for (int i = 0; i < 4; ++i)
        spur.entferneFahrzeug(spur.fahrzeuge()[0]);
    EXPECT_EQ(spur.holeDurchfahrten(PKW), 3);
    // Reading a count clears it, so a second read gives 0.
    EXPECT_EQ(spur.holeDurchfahrten(PKW), 0);
    // Type 0 still returns the single count that was left; after that, types 0 to 4 all read zero.
    EXPECT_EQ(spur.holeDurchfahrten(0), 1);
    for (int typ = 0; typ <= 4; ++typ)
        EXPECT_EQ(spur.holeDurchfahrten(typ), 0);

    einreihen(5, BIKE);
    einreihen(6, LKW);
    spur.entferneFahrzeug(spur.fahrzeuge()[0]);
    spur.entferneFahrzeug(spur.fahrzeuge()[0]);
    // Types outside 0 to 4 are refused.
    EXPECT_EQ(meldungVon([&] { spur.holeDurchfahrten(5); }), Meldung::fahrzeugtypGrenzen);
    EXPECT_EQ(meldungVon([&] { spur.holeDurchfahrten(-1); }), Meldung::fahrzeugtypGrenzen);
    // A refused fetch clears nothing.
    EXPECT_EQ(spur.holeDurchfahrten(LKW), 1);
    EXPECT_EQ(spur.holeDurchfahrten(BIKE), 1);
}

TEST_F(SpurTest, Ausgabe)
{
    Spur b(8, 50, 50);
    spur.setzeNachfolger(LINKS, &b, 0.25);
    // A probability written directly also shows in the output, even though no successor exists for
    // that direction.
    spur.wahrscheinlichkeit[2] = 1.0 / 3.0;
    einreihen(1);
    std::ostringstream aus;
    aus << spur;
    // Linking has turned the lane green, which prints as 1 according to the legend.
    EXPECT_EQ(aus.str(),
              "----------Spur----------\n"
              "ID:                   7\n"
              "Endzustand:           1( 1 = gruen | 2 = gelb | 3 = rot | 0 = sackgasse )\n"
              "Laenge:               120.5 m\n"
              "max. Geschwindigkeit: 60 km/h\n"
              "p fuer links:         0.25\n"
              "p fuer gerade:        0\n"
              "p fuer rechts:        0.333333\n"
              "Anzahl Fahrzeuge:     1\n");
}

}  // namespace
