#pragma once

#include <memory>

class Fahrzeug;

// The slots of a lane's queue: a ring addressed by running slot numbers. The
// front vehicle leaves by advancing anfang, so nothing moves, and a queued
// vehicle keeps its number until it leaves, which lets the lane find it without
// a search. The lane keeps the count and the front/back rule; free slots are
// null. Numbers wrap around at 2^32, which the power-of-two ring size divides.
class Warteschlange {
public:
    static constexpr int vorrat = 4;  // slots an empty lane holds: a network has many quiet lanes

    Warteschlange();

    // The i-th vehicle from the front; null for a free slot and past the ring.
    Fahrzeug* operator[](int i) const;
    Fahrzeug*& platz(unsigned nummer) { return plaetze[nummer & maske]; }
    Fahrzeug* platz(unsigned nummer) const { return plaetze[nummer & maske]; }
    int groesse() const { return static_cast<int>(maske + 1); }
    // Twice the slots, every vehicle under its old number: the one allocation
    // a tick may make besides a new vehicle, amortised over the joins.
    void verdoppeln();
    // All slots free; the size stays.
    void leeren();
    // How often the slots have doubled since construction (each time one heap
    // request): the ring never shrinks, so its size tells.
    int verdopplungen() const;

    // The slots in storage order (not driving order).
    Fahrzeug* const* begin() const { return plaetze.get(); }
    Fahrzeug* const* end() const { return plaetze.get() + groesse(); }

private:
    std::unique_ptr<Fahrzeug*[]> plaetze;
    unsigned maske;  // slots - 1, the slots being a power of two

public:
    // After the slots, so that the queue takes 16 bytes of its lane.
    unsigned anfang = 0;  // number of the front vehicle's slot
};
