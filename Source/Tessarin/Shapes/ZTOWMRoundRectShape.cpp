#include "Tessarin/Shapes/ZTOWMRoundRectShape.h"

#include "Tessarin/Chart/Tessarin.h"

namespace kvx {

const COWMRoundRectShape &COWMRoundRectShape::Instance()
{
    static const COWMRoundRectShape *const object = new COWMRoundRectShape;
    return *object;
}

double COWMRoundRectShape::GetRadius() const
{
    return CTessarin::GetOWMRadius();
}

} // namespace kvx
