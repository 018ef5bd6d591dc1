#include "Corvalin/Project/DocumentState.h"

#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectImpl_p.h"
#include "Corvalin/Project/ProjectWalks.h"
#include "Smorvale/AccessFilter/AccessFilter.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChIndex.h"

namespace kvx {

int CDocumentState::DocumentMode() const
{
    return m_impl.documentMode;
}

void CDocumentState::StoreDocumentMode(int mode)
{
    m_impl.documentMode = mode;
}

CDataUnknown *CDocumentState::CurrentHierarchy() const
{
    return m_impl.collections.CurrentHierarchy();
}

const XVariant &CDocumentState::CurrentPlace() const
{
    return m_impl.collections.CurrentPlace();
}

void CDocumentState::SetCurrentHierarchy(CDataUnknown *hierarchy, const XVariant *place)
{
    m_impl.collections.SetCurrent(hierarchy, place);
}

CDataUnknown *CDocumentState::OwnSubChart() const
{
    return m_impl.ownSubChart.Get();
}

bool CDocumentState::GetOwnSubChart(XPtr<XChSubChart> *out)
{
    CDataUnknown *own = m_impl.ownSubChart.Get();
    if (!own)
        return false; // the caller's reference stays as it is
    if (out)
        QueryFrom(own, out);
    return own->GetId() != -1;
}

XIFHolder *CDocumentState::Holder()
{
    return m_impl.holder;
}

XBacking *CDocumentState::Backing() const
{
    return m_impl.holderServices.GetBacking();
}

bool CDocumentState::BuiltInIndex(int which, XPtr<XChIndex> *out, bool includeEmpty)
{
    XPtr<XChIndex> index;
    const bool known = which >= 1 && which <= 3;
    // Directories -1 to -3 are the built-in ones.
    if (!known || !m_project.GetIndex(-which, &index) ||
        (!includeEmpty && index->GetItemCount() == 0)) {
        if (out)
            out->Release();
        return false;
    }
    if (out)
        *out = std::move(index);
    return true;
}

void CDocumentState::ForEachPosition(void (*fn)(CPosition &position, void *data), void *data)
{
    m_impl.walks.ForEachOwnPosition(fn, data);
}

CRecordMap &CDocumentState::RecordMap()
{
    return m_impl.recordMap;
}

double *CDocumentState::DateSlot(int which)
{
    return m_impl.version.DateSlot(which);
}

XPtr<CDataUnknown> CDocumentState::MakeProjectAlike()
{
    XPtr<CProject> made = CProject::MakeProject(m_impl.holder);
    if (!made || !made->Attach())
        return {};
    return XPtr<CDataUnknown>(made.Get());
}

const XVariant &CDocumentState::GetProjectBlob() const
{
    return m_impl.projectBlob;
}

void CDocumentState::SetProjectBlob(const XVariant &value)
{
    if (value.GetKind() == xvBytes)
        m_project.ExchAttr(-111, value.GetBytes(), static_cast<int>(value.GetBytesLength()));
    else
        m_project.ExchAttr(-111, nullptr, -1);
}

sm::XAccessFilter *CDocumentState::GetAccessFilter()
{
    if (!m_impl.accessFilter) {
        sm::XAccessFilter *made = nullptr;
        if (XCreateAccessFilter(&made, &m_project) == 0)
            m_impl.accessFilter.Attach(made); // takes over the reference made for us
    }
    return m_impl.accessFilter.Get();
}

} // namespace kvx
