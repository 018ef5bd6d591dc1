#include "ZentrelClient/Document/SubChartPrint.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Smorvale/Model/XObject.h"
#include "Tessarin/Pages/PrintSettings.h"
#include "TessarinEdit/View/NotifySelectionProhibitor.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <memory>

namespace kvx {
namespace {

/// The model starts its next view on a sub-chart while the print lasts, on none afterwards.
class CNextViewSubChart
{
public:
    CNextViewSubChart(CZTModel &model, XChSubChart *subChart)
        : m_model(model)
    {
        m_model.SetNextViewSubChart(subChart);
    }
    ~CNextViewSubChart() { m_model.SetNextViewSubChart(nullptr); }
    CNextViewSubChart(const CNextViewSubChart &) = delete;
    CNextViewSubChart &operator=(const CNextViewSubChart &) = delete;

private:
    CZTModel &m_model;
};

/// A window of the document that nobody sees; it leaves the document's windows when it goes.
class CHiddenFrame
{
public:
    explicit CHiddenFrame(CZentrelDoc &document)
        : m_document(document)
        , m_frame(std::make_unique<CChildFrame>(&document))
    {
        m_frame->SetChartModel(&document.GetModel());
        m_frame->SetDocumentCommands(&document.Commands());
        document.AddFrame(m_frame.get());
        // Building the tabs selects in the views: nobody hears of it.
        CNotifySelectionProhibitor quiet;
        m_frame->setWindowTitle(document.GetTitle());
        document.RebuildFrameTabs(m_frame.get());
    }
    ~CHiddenFrame()
    {
        m_document.RemoveFrame(m_frame.get());
        if (CZTView *current = m_document.GetCurrentView();
            current && m_frame->isAncestorOf(current))
            m_document.SetCurrentView(nullptr);
    }
    CHiddenFrame(const CHiddenFrame &) = delete;
    CHiddenFrame &operator=(const CHiddenFrame &) = delete;

    /// The chart view of the page of `chart`, showing `subChart`; none when the window has
    /// no such page or the page holds no chart view.
    CZentrelView *ShowSubChart(XChart *chart, XChSubChart *subChart)
    {
        CZTChildTabWnd *tabs = m_frame->TabWnd();
        for (int page = 0; tabs && page < tabs->GetPageCount(); ++page) {
            if (tabs->PageChart(page) != chart)
                continue;
            tabs->ActivateTab(page);
            auto *view = dynamic_cast<CZentrelView *>(tabs->PageView(page));
            if (view && view->GetXSubChart() != subChart)
                view = dynamic_cast<CZentrelView *>(view->NavigateSubchart(subChart, nullptr));
            return view && view->GetXSubChart() == subChart ? view : nullptr;
        }
        return nullptr;
    }

private:
    CZentrelDoc &m_document;
    std::unique_ptr<CChildFrame> m_frame;
};

/// The print choices the user left in the print dialog say the sub-chart, all its pages, while
/// this print lasts (an earlier "Entire chart", selection or page list would print something
/// else), and are theirs again afterwards.
class CSubChartPrintChoice
{
public:
    explicit CSubChartPrintChoice(CPrintSettings &settings)
        : m_settings(settings)
        , m_kept(settings)
    {
        settings.m_printWhat = CPrintSettings::pwSubChart;
        settings.m_allPages = true;
        settings.m_pageList.clear();
        settings.m_printAllLinkedDocs = false;
    }
    ~CSubChartPrintChoice() { m_settings = m_kept; }
    CSubChartPrintChoice(const CSubChartPrintChoice &) = delete;
    CSubChartPrintChoice &operator=(const CSubChartPrintChoice &) = delete;

private:
    CPrintSettings &m_settings;
    CPrintSettings m_kept;
};

} // namespace

bool CSubChartPrint::Print(CZentrelDoc &document, XChSubChart *subChart, QWidget *mainWindow)
{
    CZTModel &model = document.GetModel();
    CNextViewSubChart next(model, subChart);
    auto *element = dynamic_cast<XObject *>(static_cast<XObj *>(subChart));
    CSubChart *own = CSubChart::Of(static_cast<XObj *>(subChart));
    CChart *chart = own ? own->OwnerChart() : nullptr;
    if (!element || !chart || !model.GetProject() || element->GetProject() != model.GetProject() ||
        !dynamic_cast<CMainFrameBase *>(mainWindow))
        return false;
    CHiddenFrame frame(document);
    CZentrelView *view = frame.ShowSubChart(chart, subChart);
    if (!view)
        return false;
    CSubChartPrintChoice choice(*view->GetPrintSettings(CZTExtView::psPrint));
    return view->ViewCommands().OnCommand(nmCommand::kFilePrintDirect);
}

} // namespace kvx
