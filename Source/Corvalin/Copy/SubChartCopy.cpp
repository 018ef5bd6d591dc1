#include "Corvalin/Copy/SubChartCopy.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Copy/ChartCopySupport.h"
#include "Corvalin/Copy/CopyPersonValues.h"
#include "Corvalin/Copy/CopyRemap.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/Undo/UndoHistory.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

#include <memory>

namespace kvx {

namespace {

/// A failed step: the project rolls back what the copy made.
constexpr int subChartCopyFailure = -6;

XObj *subChartCopyObjOf(CDataUnknown *object)
{
    return static_cast<XObject *>(object);
}

CSubChart *subChartCopySubChartOf(XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    return data ? data->AsSubChart() : nullptr;
}

} // namespace

CSubChartCopy::CSubChartCopy(XObj *targetSubChart)
    : CFullCopy(targetSubChart)
{}

void CSubChartCopy::OnChild(XObj *child)
{
    CDataUnknown *data = child ? child->AsDataUnknown() : nullptr;
    if (!data || data->GetClassId() != ciPosition) {
        CFullCopy::OnChild(child);
        return;
    }
    CSubChart *target = subChartCopySubChartOf(subChartCopyObjOf(GetTarget()));
    CPosition *root = target ? target->Root() : nullptr;
    if (!root) {
        m_branchResult = CBranchCopy::EResult::NothingToCopy;
        return;
    }
    CBranchCopy branch(static_cast<XChPosition *>(root));
    branch.SetRemap(GetRemap());
    m_branchResult = branch.CopyBranch(dynamic_cast<XChPosition *>(child), false, true);
}

CBranchCopy::EResult CSubChartCopy::CopyFromSubChart(XObj *source)
{
    CSubChart *from = subChartCopySubChartOf(source);
    CSubChart *to = subChartCopySubChartOf(subChartCopyObjOf(GetTarget()));
    if (!from || !to || from == to)
        return CBranchCopy::EResult::NothingToCopy;
    XPtr<CSubChart> heldFrom(from);
    XPtr<CSubChart> heldTo(to);
    std::unique_ptr<CCopyRemap> ownRemap;
    if ((from->GetProject() != to->GetProject() || copyScenarioOf(from) != copyScenarioOf(to)) &&
        !GetRemap()) {
        ownRemap = std::make_unique<CCopyRemap>();
        SetRemap(ownRemap.get());
    }
    XChProject *project = ChProjectOf(to);
    const bool failedBefore = project && CUndoHistory::IsFailure(project->GetResult());
    if (project)
        project->OpenStep(0, 0, true);

    m_branchResult = CBranchCopy::EResult::NothingToCopy;
    CopyFrom(source);
    CDataUnknown *targetChart = ChartHolding(to);
    if (m_branchResult != CBranchCopy::EResult::Failed && targetChart != ChartHolding(from))
        copyBoundDrawings(*from, targetChart);
    bool failed = m_branchResult == CBranchCopy::EResult::Failed;
    if (project && !failedBefore && CUndoHistory::IsFailure(project->GetResult()))
        failed = true;
    if (!failed && ownRemap)
        ownRemap->Finish();
    if (ownRemap) {
        SetRemap(nullptr);
        ownRemap->PersonValues().reset(); // the passing values go before the step closes
    }
    if (project)
        project->CloseStep(failed ? subChartCopyFailure : 0, false);
    if (failed)
        return CBranchCopy::EResult::Failed;
    return m_branchResult;
}

void CSubChartCopy::copyBoundDrawings(CSubChart &from, CDataUnknown *targetChart)
{
    XPtr<XIterator> drawings;
    from.GetDrawings(&drawings);
    XPtr<XObj> drawing;
    while (targetChart && drawings && drawings->Next(drawing)) {
        CDataUnknown *data = drawing ? drawing->AsDataUnknown() : nullptr;
        if (!data)
            continue;
        XPtr<CDataUnknown> made;
        if (!FindChartChild(targetChart, ciDrawing, data->GetId(), &made))
            CreateChartDrawing(targetChart, ciDrawing, &made, data->GetId());
        if (!made)
            continue;
        CFullCopy copy(subChartCopyObjOf(made.Get()));
        copy.SetRemap(GetRemap());
        copy.CopyFrom(drawing.Get());
    }
}

} // namespace kvx
