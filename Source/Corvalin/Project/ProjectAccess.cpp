// Small accessors of the project: its own sub-chart, its change tracking, the designated
// field ids, the box number counter, the project blob and the download client.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChTracking.h"

namespace kvx {

bool CProject::GetOwnSubChart(XPtr<XChSubChart> *out)
{
    CDataUnknown *own = m_ownSubChart.Get();
    if (!own)
        return false; // the caller's reference stays as it is
    if (out)
        QueryFrom(own, out);
    return own->GetId() != -1;
}

bool CProject::GetTracking(XPtr<XChTracking> *out)
{
    CDataUnknown *tracking = m_slots[slotTracking].Get();
    XPtr<XChTracking> found;
    QueryFrom(tracking, &found);
    const bool any = found != nullptr;
    if (out)
        *out = std::move(found);
    return any;
}

int CProject::GetDesignatedFieldId(int which) const
{
    if (which != 1 && which != 2)
        return -1;
    CDataUnknown *fieldDef = GetDesignatedField(which);
    return fieldDef ? fieldDef->GetId() : -1;
}

int CProject::GetNextPositionNumber() const
{
    return GetBoxNumber(0);
}

void CProject::SetProjectBlob(const XVariant &value)
{
    if (value.GetKind() == xvBytes)
        ExchAttr(-111, value.GetBytes(), static_cast<int>(value.GetBytesLength()));
    else
        ExchAttr(-111, nullptr, -1);
}

void CProject::SetDownloadNotify(zt::IDwnldNotify *client)
{
    Downloads().SetClientSink(client);
}

} // namespace kvx
