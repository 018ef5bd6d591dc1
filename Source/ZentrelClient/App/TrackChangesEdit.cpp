#include "ZentrelClient/App/TrackChangesEdit.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Panovex/ChartView/XObjList.h"
#include "Panovex/Files/TrackChangesBackuper.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChTracking.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Texts/PanelCallbackTexts.h"

namespace kvx {
namespace {

/// Every tracked change, for a reject of all of them.
class CEveryItem final : public CTracking::IItemFilter
{
public:
    bool Accepts(CTrackItem *) override { return true; }
};

CTracking *trackingOf(CZTModel *model)
{
    XProject *project = model ? model->GetProject() : nullptr;
    return project ? CTracking::Of(project->AsDataUnknown()) : nullptr;
}

} // namespace

bool CTrackChangesEdit::Choose(const std::vector<XObj *> &items, bool reject)
{
    CZTModel *model = m_models.ActiveModel();
    if (items.empty() || !model || !CChartEditStep::Editable(*model))
        return false;
    nmZTUI::View::CXObjList list;
    for (XObj *item : items) {
        if (!CChartEditStep::Owns(*model, item))
            return false;
        list.AddTail(item);
    }
    // The tracking command's choice: 0 keeps the changes, 1 takes them back.
    const int choice = reject ? 1 : 0;
    CChartEditStep step(*model, reject ? nmPanelCallbackText::kRejectStep
                                       : nmPanelCallbackText::kAcceptStep);
    const XCommand track =
        XCommand::ForInteger(ckTrack, choice, static_cast<XObj *>(static_cast<XIterator *>(&list)));
    step.Run(CZTCommand(&track, nullptr, 6));
    return step.Conclude(6);
}

bool CTrackChangesEdit::ChooseAll(bool reject, bool stopTracking)
{
    CZTModel *model = m_models.ActiveModel();
    CTracking *tracking = trackingOf(model);
    if (!model || !tracking || !CChartEditStep::Editable(*model))
        return false;
    CChartEditStep step(*model, reject ? nmPanelCallbackText::kRejectAllStep
                                       : nmPanelCallbackText::kAcceptAllStep);
    if (reject) {
        CEveryItem every;
        tracking->RejectAll(&every);
    } else {
        tracking->AcceptAll();
    }
    if (stopTracking && tracking->IsOn() && !tracking->SetTrackedChart(-1)) {
        step.Cancel();
        return false;
    }
    return step.Conclude();
}

bool CTrackChangesEdit::EnableTracking(bool on)
{
    CZTModel *model = m_models.ActiveModel();
    CTracking *tracking = trackingOf(model);
    if (!model || !tracking || !CChartEditStep::Editable(*model))
        return false;
    XChart *shown = m_shownChart ? m_shownChart() : nullptr;
    CDataUnknown *chart = shown && CChartEditStep::Owns(*model, static_cast<XObj *>(shown))
                              ? static_cast<XObj *>(shown)->AsDataUnknown()
                              : nullptr;
    // On: the chart shown (0 when the view shows none); off: -1.
    const int target = on ? (chart ? int(chart->GetId()) : 0) : -1;
    CChartEditStep step(*model, on ? nmPanelCallbackText::kEnableTrackingStep
                                   : nmPanelCallbackText::kDisableTrackingStep);
    if (!tracking->SetTrackedChart(target)) {
        step.Cancel();
        return false;
    }
    return step.Conclude();
}

bool CTrackChangesEdit::BackupProject()
{
    CZTModel *model = m_models.ActiveModel();
    auto *project = model ? dynamic_cast<XChProject *>(model->GetProject()) : nullptr;
    return project && CTrackChangesBackuper(project).Backup();
}

} // namespace kvx
