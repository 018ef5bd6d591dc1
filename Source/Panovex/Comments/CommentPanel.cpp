#include "Panovex/Comments/CommentPanel.h"
#include "Panovex/Panels/PanelHelpKey.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ClassIds.h"
#include "Panovex/App/ChartFileCheck.h"
#include "Panovex/ChartView/XObjList.h"
#include "Panovex/Comments/CommentControlNew.h"
#include "Panovex/Comments/CommentTexts.h"
#include "OfficeHelpers/Sheetrin/XlPaste.h"
#include "Panovex/Grid/GridCopy.h"
#include "Panovex/Grid/GridPrintPreview.h"
#include "Panovex/Help/HelpService.h"
#include "Panovex/PanelOutput/GridPageSetupDlg.h"
#include "Panovex/Transfer/XCopyHelper.h"
#include "Platform/Prompter/Prompter.h"
#include "Panovex/Panels/ICommentsEdit.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Panels/WindowCommands.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/SysData/SysData.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>

namespace kvx {
namespace {

/// The help topic of the panel's page setup.
constexpr int kPageSetupHelp = 352;

/// The host kind of the chart reader.
constexpr int kReaderHostKind = 3;

/// The posted show-or-hide of the grid.
const QEvent::Type kShowCommentCtrl = static_cast<QEvent::Type>(QEvent::registerEventType());

struct SButton
{
    std::uint32_t command;
    std::uint32_t text;
};
constexpr SButton kButtons[] = {
    {CCommentPanel::cmdPrint, nmCommentText::kPrint},
    {CCommentPanel::cmdPrintPreview, nmCommentText::kPrintPreview},
    {CCommentPanel::cmdPageSetup, nmCommentText::kPageSetup},
    {CCommentPanel::cmdCopy, nmCommentText::kCopyList},
    {CCommentPanel::cmdSendToSpreadsheet, nmCommentText::kSendToSpreadsheet},
    {CCommentPanel::cmdInsert, nmCommentText::kInsertComment},
    {CCommentPanel::cmdDelete, nmCommentText::kDeleteComment},
    {CCommentPanel::cmdPrevious, nmCommentText::kPreviousComment},
    {CCommentPanel::cmdNext, nmCommentText::kNextComment},
};

} // namespace

CCommentPanel::CCommentPanel(IPaletteManager *manager)
    : CZTPalette(manager)
{
    // The toolbar's and the menu's commands reach the panel through its own actions.
    CWindowCommands::Attach(this, [this](std::uint32_t command) { return RunCommand(command); });
}

CCommentPanel::~CCommentPanel()
{
    Detach();
    if (m_pGrid)
        m_pGrid->EndCommentEditing();
    // The grid asks the panel for the application as it goes: it goes first.
    delete m_pGrid;
    m_pGrid = nullptr;
    DetachFromManager();
}

bool CCommentPanel::doCreate(XChartApp *app, QWidget *parent)
{
    m_pApp = app;
    setParent(parent);
    setObjectName(QStringLiteral("CommentsPanel"));
    m_pToolBar = new nmZTUI::ToolBar::CZTStaticToolBar(this);
    m_pToolBar->SetOwner(this);
    m_pToolBar->setObjectName(QStringLiteral("CommentsToolBar"));
    for (const SButton &button : kButtons) {
        const bool editing = button.command == cmdInsert || button.command == cmdDelete;
        if (editing && IsReaderHost())
            continue;
        m_pToolBar->AddButton(button.command, QIcon(), commentCommandTip(button.text));
    }
    m_pGrid = new CCommentControlNew(this, this);
    layOut();
    if (app)
        Attach(app, false);
    if (CZTView *view = ActiveView())
        OnSelectionChanged(nullptr, view);
    else
        m_pGrid->hide();
    UpdateCommandStates();
    show();
    return true;
}

bool CCommentPanel::IsReaderHost() const
{
    return m_pApp && GetHostKind(m_pApp) == kReaderHostKind;
}

QString CCommentPanel::GetCaption() const
{
    return commentString(nmCommentText::kCaption);
}

void CCommentPanel::OnAfterHideShow(bool shown)
{
    if (!shown && m_pGrid)
        m_pGrid->EndCommentEditing();
    // Shown: the chart of the active view is listed at once, whether or not its selection
    // changed since the panel was made (a chart opened while the panel was hidden).
    if (shown)
        OnSelectionChanged(nullptr, nullptr);
}

void CCommentPanel::DisablePrint()
{
    // The main program prints; only the chart reader takes printing away.
    if (!IsReaderHost())
        return;
    m_bPrintDisabled = true;
    removeButton(cmdPrint);
    removeButton(cmdPrintPreview);
    UpdateCommandStates();
}

bool CCommentPanel::isPrintEnabled() const
{
    return !m_bPrintDisabled && sm::TSysData::GetSigletonSysData().hasDefaultPrinter();
}

void CCommentPanel::DisableSendToExcel()
{
    m_bSendToExcelDisabled = true;
    removeButton(cmdSendToSpreadsheet);
    UpdateCommandStates();
}

void CCommentPanel::removeButton(std::uint32_t command)
{
    if (m_pToolBar)
        m_pToolBar->RemoveCommandButton(command);
}

void CCommentPanel::keyPressEvent(QKeyEvent *event)
{
    // F1 anywhere in the panel (the list and its cells pass it on): the panel's help topic.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        RunCommand(cmdHelp);
        event->accept();
        return;
    }
    CPaletteBaseFrame::keyPressEvent(event);
}

void CCommentPanel::OnDocumentOpened(XProject *)
{
    OnSelectionChanged(nullptr, nullptr);
}

ICommentsEdit *CCommentPanel::CommentsEdit() const
{
    return m_pApp ? m_pApp->Services().Find<ICommentsEdit>() : nullptr;
}

CZTView *CCommentPanel::ActiveView() const
{
    if (auto *view = static_cast<CZTView *>(m_pApp ? m_pApp->getActiveZTView() : nullptr))
        return view;
    return m_lastView.data();
}

XChart *CCommentPanel::getActiveXChart() const
{
    CZTView *view = ActiveView();
    return view ? view->GetXChart() : nullptr;
}

bool CCommentPanel::IsEditableActiveXChart() const
{
    XChart *chart = getActiveXChart();
    CZTView *view = ActiveView();
    return chart && view && chart->IsEditable();
}

// ---- notices ----

void CCommentPanel::OnSelectionChanged(ISelectionChange *, CZTView *view)
{
    if (view)
        m_lastView = view;
    CZTView *active = ActiveView();
    XProject *project = active ? active->getXProject() : nullptr;
    XChart *chart = active ? active->GetXChart() : nullptr;
    if (m_pGrid && (project != m_pGrid->Project() || chart != m_pGrid->Chart())) {
        m_pGrid->EndCommentEditing();
        m_pGrid->SetChart(project, chart);
        m_pGrid->RefreshComments();
        postShowHide();
    }
    UpdateCommandStates();
}

void CCommentPanel::OnDocumentClosed(XProject *project)
{
    if (!m_pGrid || !project || project != m_pGrid->Project())
        return;
    m_pGrid->EndCommentEditing();
    m_pGrid->SetChart(nullptr, nullptr);
    m_pGrid->RefreshComments();
    postShowHide();
    UpdateCommandStates();
}

void CCommentPanel::OnItemsChanged(XUpdator *updator)
{
    if (m_bModifying || !updator || !m_pGrid || !m_pGrid->Project() ||
        updator->GetProject() != m_pGrid->Project())
        return;
    if (updator->GetClassFlags(ciDrawing) != 0 || updator->GetClassFlags(ciPosition) != 0 ||
        (updator->GetClassFlags(ciProject) & ufEverything) != 0) {
        if (m_pGrid->ActiveEditor()) {
            m_bRefreshHeld = true; // the open cell stays; the list follows when it closes
            return;
        }
        m_pGrid->RefreshComments();
    } else if (updator->GetClassFlags(ciSubChart) != 0) {
        m_pGrid->UpdateCommentSubCharts();
    } else if (updator->GetClassFlags(ciPerson) != 0) {
        m_pGrid->RefreshComments();
    }
    UpdateCommandStates();
}

void CCommentPanel::postShowHide()
{
    if (m_bShowHidePosted)
        return;
    m_bShowHidePosted = true;
    QCoreApplication::postEvent(this, new QEvent(kShowCommentCtrl));
}

void CCommentPanel::onShowCommentCtrl()
{
    m_bShowHidePosted = false;
    ++m_showHideRuns;
    const bool shown = m_pGrid && m_pGrid->Project();
    if (m_pGrid && m_pGrid->isVisibleTo(this) != shown)
        m_pGrid->setVisible(shown);
}

bool CCommentPanel::event(QEvent *event)
{
    if (event->type() == kShowCommentCtrl) {
        onShowCommentCtrl();
        return true;
    }
    if (TakePanelHelpKey(event))
        return true;
    return CPaletteBaseFrame::event(event);
}

void CCommentPanel::resizeEvent(QResizeEvent *event)
{
    CPaletteBaseFrame::resizeEvent(event);
    layOut();
}

void CCommentPanel::layOut()
{
    if (!m_pGrid || !m_pToolBar || rect().isEmpty())
        return;
    const int bar = m_pToolBar->sizeHint().height();
    m_pToolBar->setGeometry(0, 0, width(), bar);
    m_pGrid->setGeometry(0, bar, width(), std::max(0, height() - bar));
}

// ---- commands ----

bool CCommentPanel::IsCommandEnabled(std::uint32_t command) const
{
    if (!m_pGrid)
        return false;
    const long rows = m_pGrid->GetRowCount();
    const long current = m_pGrid->CurrentRow();
    switch (command) {
    case cmdPrint:
    case cmdPrintPreview:
    case cmdPageSetup:
        return rows > 0 && isPrintEnabled();
    case cmdSendToSpreadsheet:
        return rows > 0 && !m_bSendToExcelDisabled;
    case cmdInsert:
        return CommentsEdit() && !IsReaderHost() && CommentsEdit()->CanAddComment(ActiveView()) &&
               IsEditableActiveXChart();
    case cmdDelete:
        return CommentsEdit() && !IsReaderHost() &&
               !m_pGrid->SelectedComments().empty() && IsEditableActiveXChart();
    case cmdPrevious:
        return current > 0;
    case cmdNext:
        return current >= 0 && current < rows - 1;
    case cmdCopy:
        return m_pGrid->hasSelection();
    case cmdHelp:
        return true;
    default:
        return false;
    }
}

void CCommentPanel::UpdateCommandStates()
{
    if (m_pToolBar)
        m_pToolBar->EnableButtons([this](std::uint32_t command) { return IsCommandEnabled(command); });
}

bool CCommentPanel::RunCommand(std::uint32_t command)
{
    if (!IsCommandEnabled(command))
        return false;
    bool done = false;
    switch (command) {
    case cmdInsert:
        done = insertComment();
        break;
    case cmdDelete:
        done = deleteComments();
        break;
    case cmdPrevious:
        done = stepComment(-1);
        break;
    case cmdNext:
        done = stepComment(+1);
        break;
    case cmdCopy:
        m_pGrid->EndCommentEditing();
        done = m_pGrid->Copy(false, 0, 0, !m_pGrid->hasSelection());
        break;
    case cmdPrint:
        done = printComments();
        break;
    case cmdPrintPreview:
        m_pGrid->EndCommentEditing();
        {
            QPrinter printer;
            done = CGridPrintPreview::Run(*m_pGrid, printer);
        }
        break;
    case cmdPageSetup:
        m_pGrid->EndCommentEditing();
        done = RunGridPageSetup(m_pApp ? m_pApp->getIPrintDataHolder() : nullptr, kPageSetupHelp,
                                window());
        break;
    case cmdSendToSpreadsheet:
        done = sendToSpreadsheet();
        break;
    case cmdHelp:
        DoCallHelp(kHelpTopic, dwTopic);
        done = true;
        break;
    default:
        break;
    }
    UpdateCommandStates();
    return done;
}

bool CCommentPanel::insertComment()
{
    ICommentsEdit *edit = CommentsEdit();
    XPtr<XObj> made;
    if (!edit || !edit->AddComment(ActiveView(), &made) || !made)
        return false;
    if (m_pGrid->ActiveEditor() || (m_pApp && m_pApp->GetActiveZTEditor()))
        if (m_pApp)
            m_pApp->ActivateNewZTEditor(nullptr);
    if (m_pApp && m_pApp->GetActiveZTEditor())
        return true;
    if (m_pGrid->RowOfDrawing(made.Get()) < 0)
        m_pGrid->RefreshComments();
    m_pGrid->OpenCommentEditor(made.Get());
    return true;
}

bool CCommentPanel::deleteComments()
{
    ICommentsEdit *edit = CommentsEdit();
    if (!edit)
        return false;
    // Each comment once, however many selection areas hold its row.
    const std::vector<XObj *> selected = m_pGrid->SelectedComments();
    m_pGrid->EndCommentEditing();
    nmZTUI::View::CXObjList list;
    for (XObj *drawing : selected)
        list.AddTail(drawing);
    if (list.IsEmpty())
        return false;
    const bool deleted = edit->DeleteComments(list);
    m_pGrid->RefreshComments();
    return deleted;
}

bool CCommentPanel::stepComment(int step)
{
    const long row = m_pGrid->CurrentRow() + step;
    if (row < 0 || row >= m_pGrid->GetRowCount())
        return false;
    m_pGrid->EndCommentEditing();
    m_pGrid->clearSelection();
    m_pGrid->SetCurrentCell(row, CCommentControlNew::colComment, 0);
    m_pGrid->SelectRow(row, true);
    return true;
}

bool CCommentPanel::printComments()
{
    m_pGrid->EndCommentEditing();
    QPrinter printer;
    return m_pGrid->DoPrintDoc(true, printer) > 0;
}

bool CCommentPanel::sendToSpreadsheet()
{
    m_pGrid->EndCommentEditing();
    // The whole list with its header line, quoted as the spreadsheet reads a cell that starts
    // with a quote; the user's clipboard is left as it is.
    QString text = CGridCopy::Text(m_pGrid->Model(), {}, true, 0, 0, true);
    text.replace(QLatin1String("\t\""), QLatin1String("\t\"\"\"\""));
    text.replace(QLatin1String("\r\n\""), QLatin1String("\r\n\"\"\"\""));
    if (text.isEmpty())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written =
        g_fnDoXlPaste(true, QString(), nullptr, true, CXCopyHelper::IsNT(), text, false);
    QApplication::restoreOverrideCursor();
    if (!written)
        zt::platform::prompter().Message(this,
                                         commentString(nmCommentText::kCannotOpenSpreadsheet),
                                         GetCaption(), zt::platform::MB_OK,
                                         zt::platform::MB_ICONERROR);
    return written;
}

bool CCommentPanel::ModifyComment(XObj *drawing, const QString &rtf, XProperty *style)
{
    ICommentsEdit *edit = CommentsEdit();
    if (!edit || !drawing)
        return false;
    m_bModifying = true;
    const bool stored = edit->ModifyComment(drawing, rtf, style);
    m_bModifying = false;
    return stored;
}

bool CCommentPanel::RunFontProperties(CStdPropList &list)
{
    ICommentsEdit *edit = CommentsEdit();
    return edit && edit->RunFontSheet(list, window());
}

void CCommentPanel::OnCommentEditingEnded()
{
    if (!m_bRefreshHeld)
        return;
    m_bRefreshHeld = false;
    QPointer<CCommentPanel> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self && self->m_pGrid && !self->m_pGrid->ActiveEditor()) {
                self->m_pGrid->RefreshComments();
                self->UpdateCommandStates();
            }
        },
        Qt::QueuedConnection);
}

void CCommentPanel::OnCommentRowSelected(long row)
{
    const std::vector<CCommentControlNew::SComment> &comments = m_pGrid->Comments();
    CZTView *view = ActiveView();
    if (view && row >= 0 && row < static_cast<long>(comments.size()))
        if (auto *position = dynamic_cast<XChPosition *>(comments[std::size_t(row)].position.Get()))
            view->DoSelectPosition(position, false, true);
    m_pGrid->setFocus(Qt::OtherFocusReason);
    UpdateCommandStates();
}

} // namespace kvx
