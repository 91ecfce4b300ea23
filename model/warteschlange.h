#pragma once

#include "model/fahrzeug.h"

#include <memory>

// A lane's vehicles in driving order: they join at the back and only the front
// one leaves. The slots are a ring addressed by running slot numbers: leaving
// advances the front's number, so nothing moves, and a queued vehicle keeps its
// number (Fahrzeug::platz) until it leaves, which finds the vehicle ahead of it
// without a search. Numbers wrap around at 2^32, which the power-of-two ring
// size divides. Free slots are null. Any cap on the count is the lane's.
class Warteschlange {
public:
    static constexpr int vorrat = 4;  // slots an empty lane holds: a network has many quiet lanes

    Warteschlange();

    int anzahl() const { return static_cast<int>(belegt); }
    // The i-th vehicle from the front; null for a free slot and past the ring.
    Fahrzeug* operator[](int i) const;
    Fahrzeug* letztes() const { return belegt > 0 ? platz(anfang + belegt - 1) : nullptr; }
    // Only for the very object that joined under its slot number and has not
    // left: true, with the vehicle ahead of it in vordermann (null for the
    // front one). Any other object, even one with the same id, gives false.
    bool findeVordermann(const Fahrzeug* fahrzeug, Fahrzeug*& vordermann) const
    {
        // Unsigned, so that a number from another lane or from before the
        // vehicle came falls out too.
        const unsigned rang = fahrzeug->platz - anfang;
        if (rang >= belegt || platz(fahrzeug->platz) != fahrzeug)
            return false;
        vordermann = rang == 0 ? nullptr : platz(fahrzeug->platz - 1);
        return true;
    }

    // At the back, under the next slot number, which the vehicle keeps. When
    // every slot is taken the ring doubles first: the one allocation a tick may
    // make besides a new vehicle, amortised over the joins.
    void anstellen(Fahrzeug* fahrzeug);
    // The front vehicle leaves; does nothing when the queue is empty.
    void abfertigen();
    // Every slot free; the size stays.
    void leeren();

    // Slots held: the ring never shrinks, so this tells how far it has grown.
    int groesse() const { return static_cast<int>(maske + 1); }
    // Times the ring has doubled since it was made, each one heap request.
    int verdopplungen() const;

private:
    Fahrzeug*& platz(unsigned nummer) { return plaetze[nummer & maske]; }
    Fahrzeug* platz(unsigned nummer) const { return plaetze[nummer & maske]; }
    void verdoppeln();

    std::unique_ptr<Fahrzeug*[]> plaetze;
    unsigned maske;       // slots - 1, the slots being a power of two
    unsigned anfang = 0;  // number of the front vehicle's slot
    unsigned belegt = 0;  // vehicles queued
};
