#include "TessarinEdit/View/NotifySelectionProhibitor.h"

namespace kvx {

int CNotifySelectionProhibitor::m_bProhibitorCount = 0;

CNotifySelectionProhibitor::CNotifySelectionProhibitor()
{
    ++m_bProhibitorCount;
}

CNotifySelectionProhibitor::~CNotifySelectionProhibitor()
{
    --m_bProhibitorCount;
}

} // namespace kvx
