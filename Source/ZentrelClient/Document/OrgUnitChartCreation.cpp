#include "ZentrelClient/Document/OrgUnitChartCreation.h"

#include "Corvalin/Boundary/ProjectEntries.h"
#include "Panovex/Dialogs/OrgUnitDialog.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Progress/ProgressDlg.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Model/OrgUnitChartBuilder.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>

namespace kvx {

XPtr<XChSubChart> COrgUnitChartCreation::TopSubChart(CZTView *view)
{
    XPtr<XChSubChart> top;
    XChart *chart = view ? view->GetXChart() : nullptr;
    if (!chart || !chart->GetChartSubChart(&top))
        top.Release();
    return top;
}

COrgUnitChartCreation::EResult COrgUnitChartCreation::Ask(CZTView *view)
{
    XPtr<XChSubChart> top = TopSubChart(view);
    if (!top)
        return EResult::NoChart;
    COrgUnitDialog dialog(view->window());
    // The list offers the top alone and every level of sub-charts below it.
    dialog.SetLevelCount(COrgUnitChartBuilder::DepthBelow(top.Get()) + 1);
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return EResult::Declined;
    return CreateOrgUnitChart(view, dialog.LevelIndex(), dialog.IncludeHeadcounts());
}

COrgUnitChartCreation::EResult COrgUnitChartCreation::CreateOrgUnitChart(CZTView *view,
                                                                         int depth,
                                                                         bool headcount)
{
    XPtr<XChSubChart> top = TopSubChart(view);
    if (!top || depth < 0)
        return EResult::NoChart;
    XProject *made = nullptr;
    if (XCreateProject(&made, m_pServices, true, nullptr) != 0 || !made)
        return EResult::NoProject;
    XPtr<XProject> project;
    project.Attach(made);
    // The source is read here, on this thread: the worker touches only the new project.
    COrgUnitChartBuilder builder(project.Get(), COrgUnitChartBuilder::Snapshot(top.Get(), depth),
                                 depth, headcount);
    if (!builder.PrepareFields())
        return EResult::NoProject;
    const int ended = DProgress::CProgressDLG::DoProgressBar(
        &COrgUnitChartBuilder::BuildOrgUnitChart, &builder);
    if (ended == DProgress::eProgressAborted || ended < 0)
        return EResult::Aborted;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [open = m_open, project] {
            if (!open)
                return;
            if (CZTView *shown = open(project.Get()))
                shown->ZoomFit();
        },
        Qt::QueuedConnection);
    return EResult::Queued;
}

} // namespace kvx
