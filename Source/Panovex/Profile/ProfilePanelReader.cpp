// The Profile panel in a host that reads charts without changing them: which hosts those are,
// and the one change such a host keeps, the profile chosen in the combo made the chart's own.

#include "Panovex/Profile/ProfilePanel.h"

#include "Corvalin/Model/XChProfile.h"
#include "Panovex/App/ChartFileCheck.h"
#include "Panovex/Panels/IPersonEdit.h"
#include "Panovex/Panels/IProfileEdit.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "TessarinEdit/View/ZTView.h"

namespace kvx {

bool CProfilePanel::IsReaderHost(XChartApp *app)
{
    // Kinds 2 and 3 read charts only (the application-services object answers 2 until its
    // program says otherwise), and such a host offers no person or profile editing.
    if (!app)
        return false;
    const int kind = GetHostKind(app);
    return (kind == 2 || kind == 3) && !app->Services().Find<IProfileEdit>() &&
           !app->Services().Find<IPersonEdit>();
}

bool CProfilePanel::assignToChart(XChProfile *profile)
{
    CZTView *view = activeView();
    XChart *chart = view ? view->GetXChart() : nullptr;
    auto *project = dynamic_cast<XChProject *>(m_project.Get());
    if (!chart || !project || !profile)
        return false;
    // The chart takes the profile as its new holder of that kind, one step of the project.
    CZTEditStep step(project, EZTEditAction::EditProfile, this);
    if (step.Execute(XCommand(ckMoveTo, static_cast<XObj *>(profile),
                              static_cast<XObj *>(chart))) != 0) {
        step.Cancel();
        return false;
    }
    return step.End() == 0;
}

} // namespace kvx
