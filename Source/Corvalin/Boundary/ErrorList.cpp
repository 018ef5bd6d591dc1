#include "Corvalin/Boundary/ErrorList.h"

namespace ZTX {

void CErrorList::Add(kvx::XObj *error)
{
    if (!error)
        return;
    m_held.emplace_back(error);
    append(error);
}

} // namespace ZTX
