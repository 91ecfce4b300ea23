#pragma once

// Reseeding of the C library's rand(). The model reseeds it from the clock
// before every draw, and within one second always with the same seed; in
// glibc srand() then computes the same state again and throws away 310
// numbers. saeen() gives rand() exactly the state srand() would, but copies
// it from the last seed's state when the seed has not changed.
class Zufall {
public:
    // Same effect on the following rand() calls as std::srand(saat).
    static void saeen(unsigned saat);
};
