#include "Corvalin/Tracking/ItemInspector.h"

namespace kvx {

CTrackItem *CTracking::CItemInspector::Inspect(CTrackItem *item)
{
    (void)m_tracking;
    return item;
}

} // namespace kvx
