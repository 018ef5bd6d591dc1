#include "ZentrelClient/Document/DocumentNotices.h"

#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {

std::vector<CZentrelView *> CDocumentNotices::ChartViews() const
{
    std::vector<CZentrelView *> views;
    for (CChildFrame *frame : m_document.CollectChildFrames()) {
        CZTChildTabWnd *tabs = frame ? frame->TabWnd() : nullptr;
        for (int page = 0; tabs && page < tabs->GetPageCount(); ++page) {
            if (auto *view = dynamic_cast<CZentrelView *>(tabs->PageView(page)))
                views.push_back(view);
        }
    }
    return views;
}

// Each walk copies the lists first: a view or a frame may go while it is told.

void CDocumentNotices::OnItemsChanged(XUpdator *updator)
{
    m_document.GetModel().OnItemsChanged(updator);
    for (CZentrelView *view : ChartViews())
        view->OnItemsChanged(updator);
    const std::vector<CChildFrame *> frames = m_document.CollectChildFrames();
    for (CChildFrame *frame : frames)
        frame->OnItemsChanged(updator);
    XProject *project = m_document.GetProject();
    if (!updator || !project || updator->GetProject() != project)
        return;
    auto *object = dynamic_cast<XObj *>(project);
    if (object && (updator->GetObjectFlags(object) & kRulerChangeBit) != 0) {
        for (CChildFrame *frame : frames)
            frame->UpdateRulers(project);
    }
}

void CDocumentNotices::OnSelectionChanged(ISelectionChange *change, CZTView *view)
{
    for (CZentrelView *shown : ChartViews())
        shown->OnSelectionChanged(change, view);
    for (CChildFrame *frame : m_document.CollectChildFrames())
        frame->OnSelectionChanged(change, view);
    m_document.GetModel().OnSelectionChanged(change, view);
}

void CDocumentNotices::OnDocumentOpened(XProject *project)
{
    for (CZentrelView *view : ChartViews())
        view->OnDocumentOpened(project);
    for (CChildFrame *frame : m_document.CollectChildFrames())
        frame->OnDocumentOpened(project);
    m_document.GetModel().OnDocumentOpened(project);
}

void CDocumentNotices::OnDocumentClosed(XProject *project)
{
    for (CZentrelView *view : ChartViews())
        view->OnDocumentClosed(project);
    for (CChildFrame *frame : m_document.CollectChildFrames())
        frame->OnDocumentClosed(project);
    m_document.GetModel().OnDocumentClosed(project);
}

} // namespace kvx
