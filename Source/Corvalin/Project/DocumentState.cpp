#include "Corvalin/Project/DocumentState.h"

#include "Corvalin/Project/HolderServices.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "Corvalin/Project/ProjectWalks.h"
#include "Smorvale/Model/XChIndex.h"

namespace kvx {

int CDocumentState::DocumentMode() const
{
    return m_project.GetDocumentMode();
}

void CDocumentState::StoreDocumentMode(int mode)
{
    m_project.StoreDocumentMode(mode);
}

CDataUnknown *CDocumentState::CurrentHierarchy() const
{
    return m_project.GetCurrentHierarchy();
}

const XVariant &CDocumentState::CurrentPlace() const
{
    return m_project.GetCurrentPlace();
}

void CDocumentState::SetCurrentHierarchy(CDataUnknown *hierarchy, const XVariant *place)
{
    m_project.SetCurrentHierarchy(hierarchy, place);
}

CDataUnknown *CDocumentState::OwnSubChart() const
{
    return m_project.GetOwnSubChartObject();
}

XIFHolder *CDocumentState::Holder()
{
    return m_project.GetHolder();
}

XBacking *CDocumentState::Backing() const
{
    return m_project.HolderServices().GetBacking();
}

bool CDocumentState::BuiltInIndex(int which, XPtr<XChIndex> *out, bool includeEmpty)
{
    switch (which) {
    case 1:
        return m_project.GetFirstIndex(out, includeEmpty);
    case 2:
        return m_project.GetSecondIndex(out, includeEmpty);
    case 3:
        return m_project.GetThirdIndex(out, includeEmpty);
    default:
        if (out)
            out->Release();
        return false;
    }
}

void CDocumentState::ForEachPosition(void (*fn)(XChPosition *position, void *data), void *data)
{
    m_project.Walks().ForEachPosition(fn, data);
}

CRecordMap &CDocumentState::RecordMap()
{
    return m_project.RecordMap();
}

double *CDocumentState::DateSlot(int which)
{
    return m_project.VersionInfo().DateSlot(which);
}

XPtr<CDataUnknown> CDocumentState::MakeProjectAlike()
{
    XPtr<CProject> made = CProject::MakeProject(m_project.GetHolder());
    if (!made || !made->Attach())
        return {};
    return XPtr<CDataUnknown>(made.Get());
}

} // namespace kvx
