#include "ZentrelClient/App/TrackChangesCommands.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Panovex/Panels/ITrackChangesEdit.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/ZTModel.h"

namespace kvx {

CTracking *CTrackChangesCommands::EditableTracking()
{
    CZTModel *model = m_models.ActiveModel();
    XProject *project = model ? model->GetProject() : nullptr;
    if (!project || !CChartEditStep::Editable(*model))
        return nullptr;
    return CTracking::Of(project->AsDataUnknown());
}

bool CTrackChangesCommands::IsCommandEnabled(int command)
{
    CTracking *tracking = EditableTracking();
    if (!tracking)
        return false;
    switch (command) {
    case eTracking:
        return true;
    case eAcceptAll:
    case eRejectAll:
        return !tracking->IsEmpty();
    default:
        return false;
    }
}

void CTrackChangesCommands::CarryOut(int command, int)
{
    if (!IsCommandEnabled(command))
        return;
    switch (command) {
    case eTracking:
        m_edit.EnableTracking(!IsTrackingOn());
        break;
    case eAcceptAll:
        m_edit.AcceptAll(false);
        break;
    case eRejectAll:
        m_edit.RejectAll(false);
        break;
    default:
        break;
    }
}

bool CTrackChangesCommands::IsTrackingOn()
{
    CZTModel *model = m_models.ActiveModel();
    XProject *project = model ? model->GetProject() : nullptr;
    CTracking *tracking = project ? CTracking::Of(project->AsDataUnknown()) : nullptr;
    return tracking && tracking->IsOn();
}

} // namespace kvx
