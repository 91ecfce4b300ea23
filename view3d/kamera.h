#pragma once

#include "model/vektor.h"

#include <ostream>

// Where the view sees the scene from. A scene point p is drawn at
// LookAt(auge, zentrum, oben) · Rx · Ry · Rz · (p − box centre): turned about
// the box centre, z first, then seen from the eye.
//
// The moves take the extent of the scene (the largest side of the box) as
// their scale; the view passes it in, since the box is the view's.
struct Kamera {
    float rotationX = 0;  // degrees, below a full turn either way
    float rotationY = 0;
    float rotationZ = 0;
    Vektor auge;          // its z is raised by the extent when the camera is applied
    Vektor zentrum;       // the point looked at
    Vektor oben;

    // The angle is kept below a full turn, with the sign of grad.
    void setzeRotationX(double grad);
    void setzeRotationY(double grad);
    void setzeRotationZ(double grad);
    // Eye and centre by ausdehnung/700 per unit: against x, along y.
    void verschiebe(double x, double y, double ausdehnung);
    // Eye and centre towards the scene by 1 % of ausdehnung per unit; no
    // limit, so the camera can pass through the plane of the scene.
    void zoome(double aenderung, double ausdehnung);
};

// Field by field with the floats' own ==, which is not bit by bit: -0 equals
// +0, and a NaN field makes a camera unequal even to itself.
bool operator==(const Kamera& a, const Kamera& b);
bool operator!=(const Kamera& a, const Kamera& b);
std::ostream& operator<<(std::ostream& aus, const Kamera& k);
