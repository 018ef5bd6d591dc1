// The application's further windows on an open chart, a sub-chart printed by its document, the
// sub-charts its main window's palette chose, and its answers as a host (its identity, what a
// running command line gives a project).

#include "ZentrelClient/App/ZentrelApp.h"

#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XObject.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/App/AppHostOperations.h"

#include "ZentrelClient/Document/ZTDocTemplate.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {

CChildFrame *CZentrelApp::OpenNewWindow(CZentrelDocBase *document)
{
    auto *chart = dynamic_cast<CZentrelDoc *>(document);
    CZTDocTemplate *docTemplate = GetDocTemplate();
    if (!chart || !docTemplate)
        return nullptr;
    CChildFrame *frame = docTemplate->CreateNewFrame(chart);
    if (!frame)
        return nullptr;
    docTemplate->InitialUpdateFrame(frame, chart, true);
    return frame;
}

bool CZentrelApp::printSubchart(XChSubChart *subChart)
{
    auto *view = dynamic_cast<CZentrelView *>(GetActiveZTView());
    CZTModel *model = view ? view->GetModel() : nullptr;
    auto *document = model ? dynamic_cast<CZentrelDoc *>(model->GetDocument()) : nullptr;
    auto *element = dynamic_cast<XObject *>(static_cast<XObj *>(subChart));
    if (!document || !element || element->GetProject() != document->GetProject())
        return false;
    return document->PrintSubChart(subChart);
}

CZentrelDocBase *CZentrelApp::OpenDocumentOnProject(XProject *project)
{
    return project ? OpenNewDocumentOnProject(project) : nullptr;
}

void CZentrelApp::GetFrameItemIds(std::vector<std::uint64_t> &ids)
{
    ids.clear();
    std::vector<std::int64_t> chosen;
    if (auto *frame = dynamic_cast<CMainFrame *>(GetMainWnd()))
        frame->GetSelectedSubchartIDs(chosen);
    ids.assign(chosen.begin(), chosen.end());
}

QWidget *CZentrelApp::ActiveChartWindow()
{
    return GetActiveZTView();
}

std::uint64_t CZentrelApp::GetHostId() const
{
    return CAppHostOperations::HostId(GetHostKind());
}

bool CZentrelApp::ApplyCommandLineToProject(XProject *project) const
{
    return CAppHostOperations::ApplyCommandLineToProject(m_pRunningCommandLine, project);
}

} // namespace kvx
