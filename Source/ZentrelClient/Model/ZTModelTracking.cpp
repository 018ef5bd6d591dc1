// The chart model's answers about the chart's tracked changes before a save that cannot keep
// them (a save that turns computed fields into their values), and the step that accepts every
// change and turns the tracking off.

#include "ZentrelClient/Model/ZTModel.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChTracking.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/ChartStepNames.h"

namespace kvx {
namespace {

CDataUnknown *modelTrackingRoot(XProject *project)
{
    return project ? project->AsDataUnknown() : nullptr;
}

XPtr<XChTracking> modelTracking(XProject *project)
{
    CDataUnknown *root = modelTrackingRoot(project);
    XPtr<XObj> found;
    if (!root || !root->FindChild(ciTracking, 0, &found) || !found)
        return {};
    return XPtr<XChTracking>(found.Get());
}

} // namespace

bool CZTModel::HasComputedFields()
{
    CDataUnknown *root = modelTrackingRoot(GetProject());
    if (!root)
        return false;
    XPtr<XIterator> fields;
    root->GetChildren(ciFieldDef, &fields);
    if (!fields)
        return false;
    fields->xiRestart();
    for (XPtr<XObj> field; fields->Next(field);) {
        // Owner 3: a formula or mapped field, whose values the chart computes.
        if (CFieldDef *definition = CFieldDef::Of(field.Get());
            definition && !definition->IsDeleted() && definition->Owner() == 3)
            return true;
    }
    return false;
}

bool CZTModel::HasTrackedChanges()
{
    const XPtr<XChTracking> tracking = modelTracking(GetProject());
    return tracking && tracking->IsOn() && !tracking->IsEmpty();
}

bool CZTModel::IsTrackingChanges()
{
    const XPtr<XChTracking> tracking = modelTracking(GetProject());
    return tracking && tracking->IsOn();
}

bool CZTModel::AcceptAllChangesAndStopTracking()
{
    const XPtr<XChTracking> tracking = modelTracking(GetProject());
    if (!tracking || !CChartEditStep::Editable(*this))
        return false;
    CChartEditStep step(*this, nmChartStep::kAcceptAllChanges);
    if (!tracking->SetTrackedChart(-1)) {
        step.Cancel();
        return false;
    }
    return step.Conclude() && !tracking->IsOn();
}

bool CZTModel::TracksChangesOf(XChart *chart)
{
    const XPtr<XChTracking> tracking = modelTracking(GetProject());
    CDataUnknown *own = chart ? static_cast<XObj *>(chart)->AsDataUnknown() : nullptr;
    auto *kept = tracking ? CTracking::Of(modelTrackingRoot(GetProject())) : nullptr;
    return kept && own && tracking->IsOn() && kept->TrackedChart() == own->GetId();
}

} // namespace kvx
