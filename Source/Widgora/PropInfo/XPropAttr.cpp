#include "Widgora/PropInfo/XPropAttr.h"

namespace kvx {

bool CXPropAttr::getChildRows(int &firstRow, int &lastRow) const
{
    firstRow = -1;
    lastRow = -1;
    return false;
}

} // namespace kvx
