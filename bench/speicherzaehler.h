#pragma once

#include <cstddef>

// Counts what the program takes from the heap through operator new, so that a
// benchmark can tell allocations per tick and bytes per vehicle. The counts are
// cumulative; take differences.
class Speicherzaehler {
public:
    static std::size_t anforderungen();  // calls of operator new
    static std::size_t bytes();          // usable bytes of those blocks, malloc rounding included
    static std::size_t freigaben();      // calls of operator delete with a block
    static std::size_t freigegebeneBytes();
};
