#pragma once
// A project's undo steps counted, and a chart laid out after a step as the view lays it out,
// for the tests that edit a chart through the model's commands and compare what follows.

#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/ChartRecords.h"

#include <functional>

namespace kvx::test::chartsteps {

/// The steps the project can undo.
inline int undoSteps(CProject &project)
{
    XPtr<XIterator> steps;
    return project.GetUndoSteps(&steps) && steps ? static_cast<int>(steps->xiGetSize()) : 0;
}

/// As the view lays the chart out after a step: built anew when the tree changed.
inline void layOutAfterStep(CTessarin &chart, bool treeChanged)
{
    CViewUpdateInfo update;
    if (treeChanged)
        update.m_initKind = 0xFF;
    update.m_layoutInfo.m_scopeMask =
        treeChanged ? 0 : CLayoutInfo::scExternalOnly | CLayoutInfo::scIncremental;
    chart.Reconstruct(update);
}

/// `edit` in one undoable step of the project, the chart brought up to date from its record as
/// its owner does it; whether the chart built its tree again.
inline bool followStep(CProject &project, CTessarin &chart, const std::function<void()> &edit)
{
    const int instance = chart.GetChartInstance();
    project.OpenStep(0, 0, true);
    edit();
    XUpdator *record = project.FinishStep();
    if (!record)
        return false;
    CViewUpdateInfo update(&chart, record);
    if (update.IsNeedReconstruction())
        chart.Reconstruct(update);
    record->Reset();
    return chart.GetChartInstance() != instance;
}

/// `steps` steps undone (negative) or redone (positive) by the project's command, in a step of
/// their own as the program's Undo and Redo take them, the chart brought up to date from the
/// record of what they changed as its owner does it; false when they did not go through.
inline bool followUndoRedo(CProject &project, CTessarin &chart, int steps)
{
    project.OpenStep(0, 0, true);
    const int ran = project.ExecuteCommand(XCommand::ForInteger(ckUndoRedo, steps, nullptr));
    XUpdator *record = project.FinishStep();
    if (record) {
        CViewUpdateInfo update(&chart, record);
        if (update.IsNeedReconstruction())
            chart.Reconstruct(update);
        record->Reset();
    }
    return ran == 0;
}

} // namespace kvx::test::chartsteps
