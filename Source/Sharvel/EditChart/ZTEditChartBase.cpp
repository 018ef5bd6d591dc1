#include "Sharvel/EditChart/ZTEditChartBase.h"

#include "Panovex/App/ChartAppImpl.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Views/DataInterfaceHolder.h"
#include "TessarinEdit/View/ZTView.h"

#include <algorithm>

namespace kvx {

CZTEditChartBase::CZTEditChartBase(XChSubChart *subChart, CTessarinAttr *attributes)
    : CTessarin(subChart, attributes, CDataInterfaceHolder::m_empty, nullptr)
{
    m_views.reserve(10);
    if (CChartAppImpl *app = CChartAppImpl::CurrentApp())
        Attach(app);
}

CZTEditChartBase::~CZTEditChartBase()
{
    Detach();
}

void CZTEditChartBase::Init(XChPosition *position)
{
    CTessarin::Init(position, nullptr, nullptr);
}

void CZTEditChartBase::OnItemsChanged(XUpdator *updator)
{
    XChart *chart = GetXChart();
    if (!updator || !chart)
        return;
    if (updator->GetProject() != GetXProject())
        return;
    if (updator->GetObjectFlags(GetXSubChart()) == kSubChartUntouched)
        return;
    if (updator->GetObjectFlags(chart) & kChartDeleted) {
        m_bInvalid = true;
        return;
    }
    try {
        CViewUpdateInfo info(this, updator);
        if (!info.IsNeedReconstruction())
            return;
        // The views in list order; a view may leave the list while it is told, so a copy.
        const std::vector<CZTView *> views = m_views;
        for (CZTView *view : views)
            view->PreReconstruct(info);
        Reconstruct(info);
        for (CZTView *view : views)
            view->PostReconstruct(info);
    } catch (...) {
        // The update ends; the views keep what they show.
    }
}

void CZTEditChartBase::OnSelectionChanged(ISelectionChange *change, CZTView *view)
{
    (void)change, (void)view;
}

void CZTEditChartBase::OnDocumentOpened(XProject *project)
{
    (void)project;
}

void CZTEditChartBase::OnDocumentClosed(XProject *project)
{
    (void)project;
}

void CZTEditChartBase::AddView(CZTView *view)
{
    if (view && !HasView(view))
        m_views.push_back(view);
}

bool CZTEditChartBase::RemoveView(CZTView *view)
{
    const auto found = std::find(m_views.begin(), m_views.end(), view);
    if (!view || found == m_views.end())
        return false;
    m_views.erase(found);
    ReleaseXSubChart();
    return true;
}

bool CZTEditChartBase::HasView(CZTView *view) const
{
    return view && std::find(m_views.begin(), m_views.end(), view) != m_views.end();
}

void CZTEditChartBase::ClearSelection()
{
    if (m_views.empty())
        return;
    if (CZTSelection *selection = m_views.front()->GetSelection())
        selection->Clear();
}

bool CZTEditChartBase::IsValid()
{
    return !m_bInvalid && CTessarin::IsValid();
}

} // namespace kvx
