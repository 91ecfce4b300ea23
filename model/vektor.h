#pragma once

#include <ostream>

// A point, a drawing coordinate or a colour (red, green, blue from 0 to 255).
struct Vektor {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    Vektor() = default;
    Vektor(double x, double y, double z) : x(x), y(y), z(z) {}
};

inline bool operator==(const Vektor& a, const Vektor& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// "(x, y, z)" in the default number format.
std::ostream& operator<<(std::ostream& aus, const Vektor& v);
