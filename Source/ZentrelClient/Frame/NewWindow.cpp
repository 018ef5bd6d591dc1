#include "ZentrelClient/Frame/NewWindow.h"

#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/Commands/CommandTable.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/MainFrameHost.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtWidgets/QMdiArea>

namespace kvx {
namespace {

CChildFrame *frameOf(QWidget *view)
{
    for (QWidget *up = view; up; up = up->parentWidget())
        if (auto *frame = dynamic_cast<CChildFrame *>(up))
            return frame;
    return nullptr;
}

} // namespace

void CNewWindow::Register(nmZTUI::Commands::CCommandTable &commands, CMainFrame &frame,
                          IMainFrameHost *host)
{
    commands.Register(
        kCommand, [&frame, host](unsigned) { Open(frame, host); },
        [&frame, host](nmZTUI::Commands::CCmdUIState &state) {
            state.Enable(host && frame.ActiveChartView() &&
                         frameOf(frame.ActiveChartView()) != nullptr);
        });
}

CChildFrame *CNewWindow::Open(CMainFrame &frame, IMainFrameHost *host)
{
    CZentrelView *view = frame.ActiveChartView();
    CChildFrame *source = view ? frameOf(view) : nullptr;
    if (!host || !source || !source->GetDocument())
        return nullptr;
    XChart *chart = view->GetXChart();
    XChSubChart *subChart = view->GetXSubChart();
    CChildFrame *opened = host->OpenNewWindow(source->GetDocument());
    if (!opened)
        return nullptr;
    // The page of the view's chart, showing the view's sub-chart.
    CZTChildTabWnd *tabs = opened->TabWnd();
    for (int page = 0; chart && page < tabs->GetPageCount(); ++page) {
        if (tabs->PageChart(page) != chart)
            continue;
        tabs->ActivateTab(page);
        CZTView *shown = tabs->PageView(page);
        if (shown && subChart && shown->GetXSubChart() != subChart)
            shown->NavigateSubchart(subChart, nullptr);
        break;
    }
    if (QMdiArea *area = frame.MdiArea())
        area->setActiveSubWindow(opened);
    opened->ActivateCurrentTab();
    return opened;
}

} // namespace kvx
