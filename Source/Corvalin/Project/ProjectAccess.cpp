// Small accessors of the project: its own sub-chart, its built-in directories, its change
// tracking, the designated field ids, the box number counter, the project blob, the download
// client, the kinds of its own properties, and its answers as the choice of what a save
// writes.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectImpl_p.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XChTracking.h"
#include "Smorvale/Model/XIterator.h"

#include <iterator>

namespace kvx {

bool CProject::GetOwnSubChart(XPtr<XChSubChart> *out)
{
    CDataUnknown *own = m_impl->ownSubChart.Get();
    if (!own)
        return false; // the caller's reference stays as it is
    if (out)
        QueryFrom(own, out);
    return own->GetId() != -1;
}

bool CProject::GetTracking(XPtr<XChTracking> *out)
{
    CDataUnknown *tracking = m_impl->collections.Slot(CTopLevelCollections::slotTracking).Get();
    XPtr<XChTracking> found;
    QueryFrom(tracking, &found);
    const bool any = found != nullptr;
    if (out)
        *out = std::move(found);
    return any;
}

namespace {

bool builtInIndex(CProject &project, int id, XPtr<XChIndex> *out, bool includeEmpty)
{
    XPtr<XChIndex> index;
    if (!project.GetIndex(id, &index) || (!includeEmpty && index->GetItemCount() == 0)) {
        if (out)
            out->Release();
        return false;
    }
    if (out)
        *out = std::move(index);
    return true;
}

} // namespace

bool CProject::GetFirstIndex(XPtr<XChIndex> *out, bool includeEmpty)
{
    return builtInIndex(*this, -1, out, includeEmpty);
}

bool CProject::GetSecondIndex(XPtr<XChIndex> *out, bool includeEmpty)
{
    return builtInIndex(*this, -2, out, includeEmpty);
}

bool CProject::GetThirdIndex(XPtr<XChIndex> *out, bool includeEmpty)
{
    return builtInIndex(*this, -3, out, includeEmpty);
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

int XGetProjectPropIds(const int **ids, int /*kind*/)
{
    static constexpr int projectKinds[] = {23, 26, 14, 31, 30, 29, 39, 34, 28,
                                           56, 35, 36, 37, 38, 43, 42, 57, 58};
    if (ids)
        *ids = projectKinds;
    return static_cast<int>(std::size(projectKinds));
}

int CProject::GetPropIds(const int **ids)
{
    return XGetProjectPropIds(ids, 0);
}

bool CProject::enumChoices(int, XPtr<XIterator> *out)
{
    if (out)
        out->Release(); // no list: every object of the class
    return true;
}

bool CProject::enumExtraChoices(XPtr<XIterator> *out)
{
    if (out)
        out->Release();
    return false;
}

bool CProject::enumFlags(int *out)
{
    if (out)
        *out = 0;
    return false;
}

} // namespace kvx
