// What every element answers the same way.

#include "Tessarin/Elements/ZTElement.h"

#include "Tessarin/Elements/ZTSelection.h"

namespace kvx {

bool CZTElement::IsSelect(const CZTSelection *selection)
{
    return selection ? selection->IsSelect(this) : m_selected;
}

} // namespace kvx
