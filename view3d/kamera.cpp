/*
 * Keeps each rotation angle below a full turn, and moves eye and centre together by a share of the
 * scene extent that the caller passes in. The comparison and printing cover every field.
 */
#include "view3d/kamera.h"

#include <cmath>

namespace {

constexpr double vollUmdrehung = 360;                 // degrees
constexpr double zoomProEinheit = 0.01;               // share of the extent
constexpr double verschiebungProEinheit = 1.0 / 700;  // share of the extent

// std::fmod keeps the sign of grad, so 370 gives 10 and -370 gives -10. The result is then
// narrowed to float.
float unterEinerUmdrehung(double grad) { return static_cast<float>(std::fmod(grad, vollUmdrehung)); }

}  // namespace

void Kamera::setzeRotationX(double grad) { rotationX = unterEinerUmdrehung(grad); }
void Kamera::setzeRotationY(double grad) { rotationY = unterEinerUmdrehung(grad); }
void Kamera::setzeRotationZ(double grad) { rotationZ = unterEinerUmdrehung(grad); }

void Kamera::verschiebe(double x, double y, double ausdehnung)
{
    // With an extent of 1400 and x = 3, dx is 1400 · 3 / 700 = 6. Eye and centre shift by the same
    // amount, so the viewing direction stays as it was.
    const double dx = ausdehnung * x * verschiebungProEinheit;
    const double dy = ausdehnung * y * verschiebungProEinheit;
    auge.x -= dx;
    zentrum.x -= dx;
    auge.y += dy;
    zentrum.y += dy;
}

void Kamera::zoome(double aenderung, double ausdehnung)
{
    // With an extent of 2000 and aenderung = 1, d is 20, so both z values drop by 20. A negative
    // aenderung moves them the other way.
    const double d = ausdehnung * aenderung * zoomProEinheit;
    auge.z -= d;
    zentrum.z -= d;
}

bool operator==(const Kamera& a, const Kamera& b)
{
    return a.rotationX == b.rotationX && a.rotationY == b.rotationY && a.rotationZ == b.rotationZ &&
           a.auge == b.auge && a.zentrum == b.zentrum && a.oben == b.oben;
}

bool operator!=(const Kamera& a, const Kamera& b) { return !(a == b); }

std::ostream& operator<<(std::ostream& aus, const Kamera& k)
{
    return aus << "{rotation (" << k.rotationX << ", " << k.rotationY << ", " << k.rotationZ
               << "), auge " << k.auge << ", zentrum " << k.zentrum << ", oben " << k.oben << '}';
}
