/*
 * Writes x, y and z in whatever number format the stream has set.
 */
#include "model/vektor.h"

std::ostream& operator<<(std::ostream& aus, const Vektor& v)
{
    return aus << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
