// The record box's answers that go through its head box (declared with the box).

#include "Tessarin/ZTBox.h"

namespace kvx {

bool CZTMRBInnerBox::DeleteChild(CZTGroupBox *child)
{
    if (CZTBox::DeleteChild(child))
        return true;
    return m_head && m_head->DeleteChild(child);
}

} // namespace kvx
