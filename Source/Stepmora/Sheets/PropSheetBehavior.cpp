#include "Stepmora/Sheets/PropSheetBehavior.h"

namespace kvx {

void CPropSheetBehavior::AddElementToHiddensList(long id)
{
    m_hidden.insert(id);
}

void CPropSheetBehavior::RemoveElementFromHiddensList(long id)
{
    m_hidden.erase(id);
}

bool CPropSheetBehavior::IsElementInHiddensList(long id) const
{
    return m_hidden.count(id) != 0;
}

} // namespace kvx
