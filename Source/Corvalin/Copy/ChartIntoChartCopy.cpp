#include "Corvalin/Copy/ChartIntoChartCopy.h"

#include "Corvalin/Copy/ChartCopySupport.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ProjectMode.h"
#include "Corvalin/Model/ProjectServices.h"

#include <optional>
#include <vector>

namespace kvx {

namespace {

XObj *chartCopyObjOf(CDataUnknown *object)
{
    return static_cast<XObject *>(object);
}

CDataUnknown *chartCopyChartOf(XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    return data && data->GetClassId() == ciChart ? data : nullptr;
}

void chartCopyFull(CDataUnknown *target, CDataUnknown *source)
{
    if (!target || !source)
        return;
    CFullCopy copy(chartCopyObjOf(target));
    copy.CopyFrom(chartCopyObjOf(source));
}

/// The hierarchy's children of a class, each found or made in `target` under its id and
/// filled by a full copy.
void chartCopyEach(CHierarchy &source, CHierarchy &target, int classId)
{
    for (const XPtr<CDataUnknown> &child : ChildObjectsOf(&source, classId)) {
        XPtr<CDataUnknown> made;
        if (!FindChildObject(&target, classId, child->GetId(), &made))
            CreateChildObject(&target, classId, &made, child->GetId());
        chartCopyFull(made.Get(), child.Get());
    }
}

} // namespace

CChartIntoChartCopy::CChartIntoChartCopy(XObj *targetChart)
    : CFullCopy(targetChart)
{}

CChartIntoChartCopy::EResult CChartIntoChartCopy::CopyFromChart(XObj *sourceChart)
{
    CDataUnknown *source = chartCopyChartOf(sourceChart);
    CDataUnknown *target = chartCopyChartOf(chartCopyObjOf(GetTarget()));
    if (!source || !target || source == target)
        return EResult::NothingToCopy;
    CHierarchy *sourceHierarchy = FindHierarchy(source->GetHolder());
    CHierarchy *targetHierarchy = FindHierarchy(target->GetHolder());
    if (!sourceHierarchy || !targetHierarchy ||
        sourceHierarchy->GetHolder() != targetHierarchy->GetHolder())
        return EResult::NothingToCopy; // charts of different scenarios
    if (sourceHierarchy != targetHierarchy) {
        chartCopyFull(targetHierarchy->RuleSet(), sourceHierarchy->RuleSet());
        {
            // The copied records show their sources' persons: none gets one of its own.
            std::optional<CProjectModeGuard> copying;
            if (CProjectServices *project = ProjectOf(target))
                copying.emplace(project->Steps().Mode(), EProjectMode::CopyingRecords);
            chartCopyEach(*sourceHierarchy, *targetHierarchy, ciRecord);
        }
        chartCopyEach(*sourceHierarchy, *targetHierarchy, ciAuxFmt);
    }
    CopyFrom(sourceChart);
    return EResult::Copied;
}

} // namespace kvx
