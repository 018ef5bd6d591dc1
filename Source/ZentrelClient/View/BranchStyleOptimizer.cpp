#include "ZentrelClient/View/BranchStyleOptimizer.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Progress/ProgressDlg.h"
#include "Tessarin/AutoText/HFModel.h"
#include "Tessarin/Views/DataInterfaceHolder.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTEditChart.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/BranchStyleTexts.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/View/OptimizeDlg.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QThread>

namespace kvx {
namespace {

/// Runs `work` on the user-interface thread and waits for it.
template <class F> void onInterfaceThread(F work)
{
    QObject *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread())
        work();
    else
        QMetaObject::invokeMethod(application, work, Qt::BlockingQueuedConnection);
}

/// The style the optimiser reads the mode from.
CChartStyle modeStyle(std::int16_t mode)
{
    CChartStyle style(CChartStyle::mLayoutOptimisation);
    style.m_layoutOptimisation = mode;
    return style;
}

} // namespace

CBranchStyleOptimizer::StoredOffscreenGuard::StoredOffscreenGuard(std::vector<CZTView *> views)
    : m_views(std::move(views))
{
    CZTView::SetStoredOffscreenMode(true, m_views);
}

CBranchStyleOptimizer::StoredOffscreenGuard::~StoredOffscreenGuard()
{
    CZTView::SetStoredOffscreenMode(false, m_views);
}

CBranchStyleOptimizer::CBranchStyleOptimizer(CZentrelView &view)
    : m_view(view)
{}

std::vector<CZTView *> CBranchStyleOptimizer::viewsOfTheChart() const
{
    std::vector<CZTView *> views;
    CZTModel *model = m_view.GetModel();
    if (!model)
        return views;
    for (CZTEditChart *chart : model->EditCharts()) {
        for (CZTView *view : chart->Views()) {
            if (view && view->isVisible() && view->GetXChart() == m_context.chart)
                views.push_back(view);
        }
    }
    return views;
}

CBranchStyleOptimizer::EResult CBranchStyleOptimizer::Run(std::uint16_t mode)
{
    m_context = SContext();
    m_showedProgress = false;
    CZTModel *model = m_view.GetModel();
    m_context.chart = m_view.GetXChart();
    m_context.viewSubChart = m_view.GetXSubChart();
    m_context.viewChart = m_view.GetEditChart();
    m_context.mode = std::int16_t(mode);
    if (!model || !m_context.chart || !m_context.viewChart || !m_context.viewSubChart ||
        m_view.Viewport().IsChartReadOnly())
        return EResult::Refused;

    CZTViewUpdator updator(&m_view);
    CZTTransaction step(model, clientString(nmClientText::kOptimizeBranchStyle));
    XPropAuto<CChartStyleProp> style(CChartStyle::mLayoutOptimisation);
    style.m_layoutOptimisation = m_context.mode;
    auto *value = static_cast<XObj *>(&style);
    auto *target = static_cast<XObj *>(m_context.chart);
    if (model->ExecuteCommand(CZTCommand(value, target, nullptr, 2)) != 0) {
        step.Cancel();
        return EResult::Refused;
    }
    if (mode & COptimizeDlg::kActiveSubChartFlag) {
        optimizeSubChart(m_context, m_context.viewSubChart);
    } else {
        const StoredOffscreenGuard offscreen(viewsOfTheChart());
        // Gathered here, on the user-interface thread that owns the model, and before the first
        // sub-chart is optimised: optimising one edits the model a walk reads.
        m_context.subCharts = hf_model::SubChartsOf(dynamic_cast<CChart *>(m_context.chart));
        m_showedProgress = true;
        const int ended = DProgress::CProgressDLG::DoProgressBar(&OptimizeSubchartsWorker,
                                                                 &m_context);
        // Only a run that finished is kept: an abort (1), a dialog that could not run (-1) and
        // a worker that stopped early all roll the step back, the stored mode included.
        if (ended != DProgress::eProgressFinished) {
            step.Cancel();
            return EResult::Cancelled;
        }
    }
    return step.End() == 0 ? EResult::Done : EResult::Refused;
}

void CBranchStyleOptimizer::optimizeSubChart(SContext &context, XChSubChart *subChart)
{
    CChartStyle style = modeStyle(context.mode);
    if (subChart == context.viewSubChart) {
        context.viewChart->LayoutSteps().OptimizeLayout(&style);
        context.viewChart->RemoveSubchartFromOptimizeLayout();
        ++context.optimized;
        return;
    }
    // The first temporary chart works out the page settings the later ones take.
    const bool firstTemporary = context.temporaryCharts == 0;
    CTessarin chart(subChart, nullptr, CDataInterfaceHolder::m_empty, nullptr);
    ++context.temporaryCharts;
    chart.Init(nullptr, nullptr, firstTemporary ? nullptr : &context.pageSettings);
    chart.LayoutSteps().OptimizeLayout(&style);
    chart.RemoveSubchartFromOptimizeLayout();
    if (firstTemporary) {
        if (const CPageSettings *settings = chart.GetPageSettings(false, nullptr))
            context.pageSettings = *settings;
    }
    ++context.optimized;
}

int CBranchStyleOptimizer::OptimizeSubchartsWorker(DProgress::IProgressDlg *dlg, void *record)
{
    auto *context = static_cast<SContext *>(record);
    if (!dlg || !context || !context->chart || !context->viewChart) {
        if (dlg)
            dlg->Abort();
        return -1;
    }
    dlg->SetCaption(branchStyleString(nmBranchStyleText::kOptimizingCaption));
    dlg->SetLimit(int(context->subCharts.size()));
    int result = 0;
    for (CSubChart *subChart : context->subCharts) {
        if (dlg->IsAbort()) {
            result = -1;
            break;
        }
        onInterfaceThread([context, subChart] { optimizeSubChart(*context, subChart); });
        dlg->StepIt();
    }
    dlg->Finish();
    dlg->Destroy();
    return result;
}

} // namespace kvx
