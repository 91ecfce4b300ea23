#include "view3d/kamera.h"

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
