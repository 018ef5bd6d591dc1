// The project's part in copies that fill objects wholesale: before a copy fills a chart, the
// change tracking or a box-layout root, the object leaves its completed state; afterwards it
// is brought into it again.

#include "Corvalin/Completion/Completion.h"
#include "Corvalin/Designs/SetBoxDesigns.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectImpl_p.h"
#include "Corvalin/Project/UpdateInfo.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChLayoutRoot.h"
#include "Smorvale/Model/XChTracking.h"

namespace kvx {

namespace {

constexpr std::uint32_t chartCompleted = 0x8000;
constexpr std::uint32_t chartApplyingDesigns = 0x4;

XObj *objectCopyAsObj(CDataUnknown *object)
{
    return static_cast<XObject *>(object);
}

// A box's value that a reader or a copy has filled goes into the box's table at once when no
// undo record can need the object (nothing is recorded in the step): the one completing it
// lets it go next, and the step's changes name the box instead of the value.
void foldCompletedValue(CProject &project, CProjectSteps &steps, CDataUnknown &value)
{
    CDataUnknown *holder = value.GetHolder();
    auto *box = holder ? holder->AsBox() : nullptr;
    CPerson *person = box || !holder ? nullptr : holder->AsPerson();
    if ((!box && !person) || steps.IsRecording())
        return;
    CUpdateInfo &info = steps.Update();
    XObj *asReported = static_cast<XDataUnknown *>(&value);
    const bool reported = info.GetObjectFlags(asReported) != 0;
    constexpr int completingHolder = 1;
    const int otherHolders = completingHolder + (reported ? 1 : 0);
    const bool folded =
        box ? box->FoldValue(value, otherHolders) : person->FoldValue(value, otherHolders);
    if (!folded || !reported)
        return;
    info.SetObjectFlags(&value, 0);
    constexpr int boxValuesChanged = 0x2000;
    constexpr int personValuesChanged = 4;
    project.RecordObjectChange(holder, box ? boxValuesChanged : personValuesChanged);
}

} // namespace

CRecordMap &CProject::RecordMap()
{
    return m_impl->recordMap;
}

void CProject::BeginObjectCopy(CDataUnknown *object)
{
    if (!object)
        return;
    switch (object->GetClassId()) {
    case ciChart:
        if (auto *chart = dynamic_cast<XChart *>(objectCopyAsObj(object))) {
            chart->SetChartFlags(chart->GetChartFlags() & ~chartCompleted);
            chart->ResetDrawingBindings();
        }
        break;
    case ciTracking:
        if (XPtr<XChTracking> tracking; m_impl->steps.GetTracking(&tracking) && tracking)
            tracking->SetReplay(true);
        break;
    case ciBoxLayout6:
        if (auto *layout = dynamic_cast<XChLayoutRoot *>(objectCopyAsObj(object)))
            layout->PrepareForCopy(true);
        break;
    default:
        break;
    }
}

void CProject::EndObjectCopy(CDataUnknown *object)
{
    if (!object)
        return;
    switch (object->GetClassId()) {
    case ciChart:
        if (auto *chart = dynamic_cast<XChart *>(objectCopyAsObj(object))) {
            const std::uint32_t flags = chart->GetChartFlags();
            if (!(flags & chartCompleted)) {
                // The designs are applied with the chart's bit 2 held set.
                chart->SetChartFlags(flags | chartApplyingDesigns);
                XPtr<XChSubChart> subChart;
                if (chart->GetChartSubChart(&subChart) && subChart)
                    kvxutils::SetBoxDesigns(subChart.Get(), chart, nullptr, false);
                const std::uint32_t now = chart->GetChartFlags();
                chart->SetChartFlags(
                    ((now & ~chartApplyingDesigns) | (flags & chartApplyingDesigns)) |
                    chartCompleted);
            }
            chart->RebindDrawingBindings();
        }
        break;
    case ciTracking:
        if (XPtr<XChTracking> tracking; m_impl->steps.GetTracking(&tracking) && tracking)
            tracking->SetReplay(false);
        break;
    case ciBoxLayout6:
        if (auto *layout = dynamic_cast<XChLayoutRoot *>(objectCopyAsObj(object)))
            layout->PrepareForCopy(false);
        break;
    case ciFieldVal:
        foldCompletedValue(*this, m_impl->steps, *object);
        break;
    default:
        CObjectCompletion(Services()).Complete(*object);
        break;
    }
}

} // namespace kvx
