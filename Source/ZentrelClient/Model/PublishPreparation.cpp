#include "ZentrelClient/Model/PublishPreparation.h"

#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Panovex/ChartView/XObjList.h"
#include "Panovex/Services/ProjectCharts.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Model/IPublishWizard.h"
#include "ZentrelClient/Model/ZTCommand.h"

#include <QtGui/QCursor>
#include <QtWidgets/QApplication>

namespace kvx {
namespace {

/// The children of class `classId` of `holder`, none deleted.
std::vector<XPtr<XObj>> publishChildren(CDataUnknown *holder, int classId)
{
    std::vector<XPtr<XObj>> children;
    XPtr<XIterator> found;
    if (holder)
        holder->GetChildren(classId, &found);
    if (!found)
        return children;
    found->xiRestart();
    for (XPtr<XObj> each; found->Next(each);) {
        CDataUnknown *data = each ? each->AsDataUnknown() : nullptr;
        if (data && !data->IsDeleted())
            children.push_back(each);
    }
    return children;
}

} // namespace

bool CPublishPreparation::AcceptTracking(XProject *project)
{
    CDataUnknown *root = project ? project->AsDataUnknown() : nullptr;
    CTracking *tracking = root ? CTracking::Of(root) : nullptr;
    if (!tracking || !tracking->IsOn())
        return false;
    CDoingScope step(dynamic_cast<XChProject *>(project));
    return tracking->SetTrackedChart(-1) && !tracking->IsOn();
}

int CPublishPreparation::RemoveComments(XProject *project)
{
    nmZTUI::View::CXObjList comments;
    int count = 0;
    for (const XPtr<XObj> &chart : ChartsOf(project))
        for (const XPtr<XObj> &each : publishChildren(chart->AsDataUnknown(), ciDrawing))
            if (CDrawing *drawing = CDrawing::Of(each.Get());
                drawing && drawing->Type() == CDrawing::typeComment) {
                comments.AddTail(each.Get());
                ++count;
            }
    if (count == 0)
        return 0;
    CDoingScope step(dynamic_cast<XChProject *>(project));
    CZTCommand remove(static_cast<XIterator *>(&comments), nullptr, 1);
    remove.m_kind = ckDelete;
    project->ExecuteCommand(remove);
    return count;
}

std::vector<XPtr<XObj>> CPublishPreparation::ChartsOf(XProject *project)
{
    std::vector<XPtr<XObj>> charts;
    if (!project)
        return charts;
    for (const XPtr<XObj> &chart : projectChartsInOrder(*project)) {
        CDataUnknown *data = chart->AsDataUnknown();
        if (data && !data->IsDeleted())
            charts.push_back(chart);
    }
    return charts;
}

XPtr<XProject> CPublishPreparation::PrepareCopy(XProject *source, int target)
{
    XPtr<XProject> copy;
    if (!source)
        return copy;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    XProject *made = nullptr;
    const int copied = XCopyProject(&made, source);
    QApplication::restoreOverrideCursor();
    copy.Attach(made);
    if (copied != 0 || !copy)
        return {};
    AcceptTracking(copy.Get());
    if (target != nmPublish::kPrinter)
        RemoveComments(copy.Get());
    return copy;
}

CPublishPreparation::EResult CPublishPreparation::Publish(XProject *source, int target,
                                                          const QString &sourceFile,
                                                          XChSubChart *current,
                                                          IPublishWizard &wizard)
{
    if (!source)
        return EResult::NoProject;
    XPtr<XProject> copy = PrepareCopy(source, target);
    if (!copy)
        return EResult::CopyFailed;
    if (!wizard.IsTargetAvailable(target))
        return EResult::NotAvailable;
    const int result = wizard.Run(copy.Get(), target, sourceFile, current);
    return result == -1 || result == 2 ? EResult::Cancelled : EResult::Published;
}

} // namespace kvx
