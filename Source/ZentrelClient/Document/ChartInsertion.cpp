#include "ZentrelClient/Document/ChartInsertion.h"

#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Document/NewChartDialog.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {
namespace {

/// The position of the one box selected in `view`; null for none or several.
XChPosition *chartInsertionAnchor(CZentrelView &view)
{
    CZTSelection *selection = view.GetSelection();
    CXObjList boxes;
    if (!selection || !selection->GetBoxList(boxes, false) || boxes.GetCount() != 1)
        return nullptr;
    return dynamic_cast<XChPosition *>(boxes.GetHead());
}

} // namespace

CZentrelView *CChartInsertion::ActiveView() const
{
    auto *view = dynamic_cast<CZentrelView *>(m_document.GetCurrentView());
    if (!view || view->GetModel() != &m_document.GetModel() || !view->GetXSubChart())
        return nullptr;
    return view;
}

CChildFrame *CChartInsertion::FrameOf(const CZentrelView *view) const
{
    for (CChildFrame *frame : m_document.CollectChildFrames())
        if (frame && frame->GetActiveView() == view)
            return frame;
    return nullptr;
}

bool CChartInsertion::CanInsert() const
{
    CZentrelView *view = ActiveView();
    return view && !view->GetMasterPageMode();
}

XChart *CChartInsertion::Insert()
{
    CZentrelView *view = ActiveView();
    if (!view)
        return nullptr;
    CChildFrame *frame = FrameOf(view);
    CNewChartDlg dialog(&m_document.GetModel(), view->GetXSubChart(),
                        chartInsertionAnchor(*view), 0, frame ? frame->window() : nullptr);
    if (frame && frame->TakeInsertFromTabStrip()) {
        dialog.ChooseDefaultName();
        if (!dialog.CreateChart())
            return nullptr;
    } else if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted) {
        return nullptr;
    }
    XChart *made = dialog.GetCreatedChart();
    if (CZTChildTabWnd *tabs = frame ? frame->TabWnd() : nullptr; tabs && made) {
        frame->SyncChartTabs(&m_document);
        for (int page = 0; page < tabs->GetPageCount(); ++page)
            if (tabs->PageChart(page) == made)
                tabs->ActivateTab(page);
    }
    return made;
}

} // namespace kvx
