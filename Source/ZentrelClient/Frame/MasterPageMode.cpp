#include "ZentrelClient/Frame/MasterPageMode.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/IDocumentState.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Model/XChChart.h"
#include "Panovex/App/ChartAppImpl.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <map>

namespace kvx {
namespace {

/// The select tool.
constexpr int kMasterPageSelectTool = 0;

/// The mode each project had before it showed its master page.
std::map<const CProjectServices *, int> &masterPageModesBefore()
{
    static std::map<const CProjectServices *, int> modes;
    return modes;
}

} // namespace

bool CMasterPageMode::Set(CZentrelView &view, bool on)
{
    XChSubChart *subChart = view.GetXSubChart();
    CDataUnknown *object = subChart ? subChart->AsDataUnknown() : nullptr;
    CProjectServices *project = object ? ProjectOf(object) : nullptr;
    if (!project || view.GetMasterPageMode() == on)
        return false;
    g_fnForceCloseActiveEditor();
    view.ClearSelection(true, false, true);
    view.OnToolSwitch(kMasterPageSelectTool, 0);
    IDocumentState &document = project->Document();
    if (on) {
        masterPageModesBefore()[project] = document.DocumentMode();
        document.StoreDocumentMode(kMasterPageMode);
    } else {
        const auto found = masterPageModesBefore().find(project);
        document.StoreDocumentMode(found != masterPageModesBefore().end() ? found->second : 0);
        if (found != masterPageModesBefore().end())
            masterPageModesBefore().erase(found);
    }
    // The chart is laid out again for the page it shows now (the master page's objects and
    // page, or the chart's).
    if (!view.RebuildForPageMode())
        view.viewport()->update();
    view.UpdateScrollSize(true);
    view.viewport()->update();
    return true;
}

} // namespace kvx
