#pragma once

#include "model/vektor.h"

#include <ostream>

// Where the view sees the scene from. A scene point p is drawn at
// LookAt(auge, zentrum, oben) · Rx · Ry · Rz · (p − box centre): turned about
// the box centre, z first, then seen from the eye.
struct Kamera {
    float rotationX = 0;  // degrees
    float rotationY = 0;
    float rotationZ = 0;
    Vektor auge;          // its z is raised by the extent when the camera is applied
    Vektor zentrum;       // the point looked at
    Vektor oben;
};

// Exact: a camera that stays keeps every bit.
bool operator==(const Kamera& a, const Kamera& b);
bool operator!=(const Kamera& a, const Kamera& b);
std::ostream& operator<<(std::ostream& aus, const Kamera& k);
