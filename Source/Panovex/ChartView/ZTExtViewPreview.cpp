// CZTExtView's print preview: its start over chart objects made for printing (the view's own
// kept aside, the selection kept as model objects), the preview's window and bar in the main
// window with the frame in preview mode and its title marked, the rebuild after a page setup
// change, and the end that gives everything back. A start that fails gives everything back
// the same way.

#include "Panovex/ChartView/ZTExtView.h"

#include "Panovex/Preview/PreviewPlace.h"
#include "Panovex/Preview/PrintPreviewFrame.h"
#include "Panovex/Preview/PrintPreviewState.h"
#include "Panovex/Preview/ZTPreviewDialogBar.h"
#include "Panovex/Preview/ZTPrintPreview.h"
#include "Panovex/Resources/PanovexResources.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XObject.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Pages/ZTPrintElem.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiSubWindow>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration extViewPreviewTexts(
    "Panovex", {{CZTExtView::kPreviewTitleMark, " - Preview"}, {CZTExtView::kIdleMessage, "Ready"}});

/// A wait cursor while chart objects are made.
class CExtViewPreviewWait
{
public:
    CExtViewPreviewWait() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CExtViewPreviewWait() { QApplication::restoreOverrideCursor(); }
    CExtViewPreviewWait(const CExtViewPreviewWait &) = delete;
    CExtViewPreviewWait &operator=(const CExtViewPreviewWait &) = delete;
};

/// The frame whose title names the view: its sub-window in a window area, else its window.
QWidget *extViewPreviewFrameOf(QWidget *view)
{
    for (QWidget *parent = view->parentWidget(); parent; parent = parent->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parent))
            return sub;
    return view->window();
}

} // namespace

bool CZTExtView::DoFilePrintPreview()
{
    if (m_bPreviewActive)
        return false; // one preview at a time: a second would take the first one's copy for the view's own
    XChart *chart = GetXChart();
    StoreSelectionBeforePreview();
    if (IsOneSubchartChart(chart) || !IsUniformScaleEnabled(chart)) {
        CreatePreview();
    } else {
        m_bUniformPreview = true;
        CreateUniformPreview();
    }
    if (DoFilePrintPreviewSimple())
        return true;
    // The start failed: the view's own chart objects and its selection come back, as at the
    // end of a preview.
    if (!m_savedList.IsEmpty() || !m_uniformList.IsEmpty()) {
        ClearCopyList();
        ClearUniformList();
        UpdateScrollSize(true);
        UpdateZoomBars();
    }
    m_bUniformPreview = false;
    RestoreSelectionAfterPreview();
    return false;
}

void CZTExtView::StoreSelectionBeforePreview()
{
    m_storedSelection.RemoveAll();
    CZTSelection *selection = GetSelection();
    if (!selection || selection->IsEmpty())
        return;
    for (CZTElement *element : selection->GetSelectionList())
        if (XObj *object = element ? element->GetXObj() : nullptr)
            m_storedSelection.AddHead(object);
    selection->Init();
}

void CZTExtView::RestoreSelectionAfterPreview()
{
    CTessarin *chart = GetTessarin();
    CZTSelection *selection = GetSelection();
    if (chart && selection && !m_storedSelection.IsEmpty()) {
        selection->Clear();
        for (XObj *object : m_storedSelection.Objects()) {
            // An object deleted meanwhile is not selected again, whatever element still shows it.
            auto *persistent = dynamic_cast<XObject *>(object);
            if (persistent && persistent->IsDeleted())
                continue;
            if (CZTElement *element = chart->Finder().Find(object, true))
                selection->AddElement(element);
        }
        viewport()->update();
    }
    m_storedSelection.RemoveAll();
}

void CZTExtView::CreatePreview()
{
    const CExtViewPreviewWait wait;
    CTessarin *shown = GetTessarin();
    XChSubChart *subChart = GetXSubChart();
    XChPosition *root = shown && shown->IsBranchMode() ? shown->GetRootBranchPosition() : nullptr;
    SaveRenderList();
    AddSubChartToPrint(subChart, root);
}

void CZTExtView::CreateUniformPreview()
{
    const CExtViewPreviewWait wait;
    XChart *chart = GetXChart();
    XChSubChart *subChart = GetXSubChart();
    SaveRenderList();
    AddSubChartToPrint(subChart, nullptr);
    if (m_uniformList.IsEmpty())
        AddChartToUniformList(chart);
    AdjustChartUniformSizes(chart);
}

bool CZTExtView::DoFilePrintPreviewSimple()
{
    auto *state = new CPrintPreviewState;
    if (DoPrintPreview(CZTPreviewDialogBar::kBarTemplate, this, &CZTPrintPreview::CreateObject,
                       state)) {
        // A preview that its view refused closed at once and is not open.
        m_bPreviewActive = !m_previewView.isNull();
        return true;
    }
    zt::platform::prompter().Message(myAfxGetMainWnd(), QStringLiteral("Command failed."),
                                     QCoreApplication::applicationName(), zt::platform::MB_OK,
                                     zt::platform::MB_ICONWARNING);
    delete state;
    return false;
}

bool CZTExtView::DoPrintPreview(std::uint32_t barTemplate, CZTView *printView,
                                PreviewClass previewClass, CPrintPreviewState *state)
{
    QWidget *main = myAfxGetMainWnd();
    auto *printed = dynamic_cast<IPreviewPrintView *>(printView);
    if (!main || !printed || !previewClass || !state)
        return false;
    CMFC6PreviewView *preview = previewClass(nullptr);
    if (!preview)
        return false;
    auto *frame = dynamic_cast<IPrintPreviewFrame *>(main);
    if (!state->lpfnCloseProc)
        state->lpfnCloseProc = &CMFC6PreviewView::PreviewCloseProc;
    if (frame)
        frame->SetPrintPreviewMode(true, state);
    QWidget *titled = extViewPreviewFrameOf(this);
    state->titleFrame = titled;
    state->savedTitle = titled->windowTitle();
    m_strSavedTitle = state->savedTitle;
    titled->setWindowTitle(m_strSavedTitle + panovexString(kPreviewTitleMark));

    auto *bar = new CZTPreviewDialogBar;
    if (!bar->Create(barTemplate, preview)) {
        // Neither the bar nor the view stays; the frame and its title are as before.
        delete bar;
        delete preview;
        if (frame)
            frame->SetPrintPreviewMode(false, nullptr);
        titled->setWindowTitle(m_strSavedTitle);
        return false;
    }
    auto *place = new CPreviewPlace(main, bar, preview);
    state->place = place;
    state->viewActiveOld = QApplication::focusWidget();
    preview->SetMainWindow(main);
    preview->SetPreviewState(std::unique_ptr<CPrintPreviewState>(state));
    m_previewView = preview;
    m_bPreviewActive = true;
    place->Cover();
    if (preview->SetPrintView(printed)) {
        preview->setFocus();
        bar->UpdateCommandStates();
    } else {
        preview->OnPreviewClose();
    }
    return true;
}

void CZTExtView::OnEndPrintPreview(CMFC6PreviewView *previewView)
{
    if (previewView)
        if (auto *printed = dynamic_cast<CZTExtView *>(previewView->GetPrintView())) {
            printed->m_pLastStartedPage = nullptr;
            printed->FreeZTPrintInfo();
        }
    if (!m_savedList.IsEmpty() || !m_uniformList.IsEmpty()) {
        ClearCopyList();
        ClearUniformList();
        UpdateScrollSize(true);
        UpdateZoomBars();
    }
    RestoreSelectionAfterPreview();
    m_bPreviewActive = false;
    m_bUniformPreview = false;
    m_previewView = nullptr;
    CPrintPreviewState *state = previewView ? previewView->GetPreviewState() : nullptr;
    QWidget *main = previewView ? previewView->MainWindow() : nullptr;
    auto *frame = dynamic_cast<IPrintPreviewFrame *>(main);
    if (frame)
        frame->SetPrintPreviewMode(false, nullptr);
    if (state && state->titleFrame)
        state->titleFrame->setWindowTitle(m_strSavedTitle);
    if (state && state->viewActiveOld)
        state->viewActiveOld->setFocus();
    if (state && state->place) {
        state->place->hide();
        state->place->deleteLater();
    } else if (previewView) {
        previewView->deleteLater();
    }
    if (frame)
        frame->SetPreviewMessage(panovexString(kIdleMessage));
    if (main)
        main->update();
}

void CZTExtView::DoUpdatePrintPreview()
{
    if (!m_bPreviewActive)
        return;
    XChart *chart = GetXChart();
    if (IsOneSubchartChart(chart)) {
        PostPageSetupLayout(chart, true);
    } else if (IsUniformScaleEnabled(chart)) {
        const CExtViewPreviewWait wait;
        if (m_bUniformPreview) {
            PostPageSetupLayout(chart, false);
            AdjustChartUniformSizes(chart);
        } else {
            m_bUniformPreview = true;
            ClearCopyList();
            CreateUniformPreview();
        }
    } else {
        m_bUniformPreview = false;
        ClearUniformList();
        const CExtViewPreviewWait wait;
        PostPageSetupLayout(chart, true);
    }
}

unsigned CZTExtView::DoFilePageSetup(bool)
{
    return 2;
}

bool CZTExtView::IsPageSetupAvailable() const
{
    return false;
}

bool CZTExtView::OnPreparePreview(QPrinter &printer, CPreviewInfo &info)
{
    FreeZTPrintInfo();
    m_pLastStartedPage = nullptr;
    const int pages = GetCountPages();
    if (pages <= 0)
        return false;
    info.m_nMinPage = 1;
    info.m_nMaxPage = unsigned(pages);
    OnStartPage(printer, 1);
    return true;
}

void CZTExtView::OnPreviewPage(QPrinter &printer, unsigned page)
{
    OnStartPage(printer, int(page));
}

void CZTExtView::DrawPreviewPage(QPainter &painter, unsigned page)
{
    CPrintInfo info;
    info.m_nCurPage = page;
    // The preview's picture measures in inches at its own resolution, like paper: the page is
    // placed as for the printer (no conversion from a printer's resolution to a screen's).
    info.m_bPreview = false;
    painter.save();
    OnPrepareDC(painter, &info);
    OnPrint(painter, &info);
    painter.restore();
}

} // namespace kvx
