#include "Tessarin/Boxes/ZTBoxSizeHold.h"

namespace kvx {

thread_local CZTBoxSizeHold::SHeld CZTBoxSizeHold::s_open;

CZTBoxSizeHold::CZTBoxSizeHold(const CZTBox &box)
    : m_outer(s_open)
{
    s_open = SHeld{};
    s_open.box = &box;
}

CZTBoxSizeHold::~CZTBoxSizeHold()
{
    s_open = m_outer;
}

bool CZTBoxSizeHold::Find(const CZTBox &box, bool rules, CDSize &least, double &widest)
{
    if (s_open.box != &box || !s_open.held || s_open.rules != rules)
        return false;
    least = s_open.least;
    widest = s_open.widest;
    return true;
}

void CZTBoxSizeHold::Keep(const CZTBox &box, bool rules, const CDSize &least, double widest)
{
    if (s_open.box != &box)
        return;
    s_open.held = true;
    s_open.rules = rules;
    s_open.least = least;
    s_open.widest = widest;
}

} // namespace kvx
