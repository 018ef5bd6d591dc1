// The chart document taking the result of a merge into its open chart: the project the merge
// made replaces the one the document shows, under its open views, as a reload replaces it.

#include "ZentrelClient/Document/ZentrelDoc.h"

#include "Panovex/App/ChartAppImpl.h"
#include "ZentrelClient/Document/DocumentHost.h"
#include "ZentrelClient/Frame/ChildFrame.h"

namespace kvx {

bool CZentrelDoc::TakeMergedProject(XProject *project)
{
    XPtr<XProject> old(m_model.GetProject());
    if (!project || !old || project == old.Get())
        return false;
    CChartAppImpl *services = m_pApp ? m_pApp->HostServices() : nullptr;
    // The views let go of what they show of the old chart and find theirs again after.
    UpdateAllViews(kAboutToReloadHint);
    if (services)
        services->NotifyDocumentClosed(old.Get());
    CDataSearchHolder search;
    getSearchExpression(&search);
    // The model takes a reference of its own and leaves the one it held of the old chart.
    project->AddRef();
    m_model.SetProject(project);
    old->Release();
    UpdateSortSettingsProject();
    storeSearchExpression(&search, true, true);
    if (services)
        services->NotifyDocumentOpened(project);
    for (CChildFrame *frame : m_frames)
        RebuildFrameTabs(frame);
    UpdateAllViews(kReloadedHint);
    SetModifiedFlag(true);
    return true;
}

} // namespace kvx
