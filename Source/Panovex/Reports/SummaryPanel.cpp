#include "Panovex/Reports/SummaryPanel.h"
#include "Panovex/Panels/PanelHelpKey.h"

#include "Corvalin/Model/ClassIds.h"
#include "OfficeHelpers/Sheetrin/XlPaste.h"
#include "Panovex/App/ChartFileCheck.h"
#include "Panovex/Grid/GridPrintPreview.h"
#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "Panovex/Help/HelpService.h"
#include "Panovex/Links/CommandLink.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Panels/WindowCommands.h"
#include "Panovex/Reports/ISummaryEdit.h"
#include "Panovex/Reports/PanelToolbarImages.h"
#include "Panovex/Reports/ReportPanelTexts.h"
#include "Panovex/Reports/SummaryGrid.h"
#include "Panovex/Transfer/XCopyHelper.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XChSummary.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

namespace kvx {
namespace {

namespace rt = nmReportPanelText;

struct SButton
{
    std::uint32_t command;
    std::uint32_t text;
    std::uint32_t menuText;
};
constexpr SButton kButtons[] = {
    {CSummaryPanel::cmdPrint, rt::kSummaryPrint, rt::kSummaryMenuPrint},
    {CSummaryPanel::cmdPrintPreview, rt::kSummaryPrintPreview, rt::kSummaryMenuPrintPreview},
    {CSummaryPanel::cmdCopy, rt::kSummaryCopy, rt::kSummaryMenuCopy},
    {CSummaryPanel::cmdSendToExcel, rt::kSummarySend, rt::kSummaryMenuSend},
    {CSummaryPanel::cmdEdit, rt::kSummaryEdit, rt::kSummaryMenuEdit},
};

} // namespace

CSummaryPanel::CSummaryPanel(IPaletteManager *manager)
    : CZTPalette(manager)
{
    setObjectName(QStringLiteral("summaryPanel"));
    // The toolbar's and the menu's commands reach the panel through its own actions.
    CWindowCommands::Attach(this, [this](std::uint32_t command) { return RunCommand(command); });
}

CSummaryPanel::~CSummaryPanel()
{
    Detach();
    delete m_grid;
    m_grid = nullptr;
    DetachFromManager();
}

QIcon CSummaryPanel::ToolbarIcon(std::uint32_t command)
{
    for (std::size_t at = 0; at < std::size(kButtons); ++at)
        if (kButtons[at].command == command)
            return panelToolbarImage(kToolbarId, int(at));
    return QIcon();
}

bool CSummaryPanel::IsViewerHost() const
{
    // The main program answers host kind 2 through its backing as well: a host reads only
    // when it also offers no summary editing.
    return (!m_pApp || GetHostKind(m_pApp) != 0) && !SummaryEdit();
}

bool CSummaryPanel::doCreate(XChartApp *app, QWidget *parent)
{
    m_pApp = app;
    if (parent)
        setParent(parent);
    m_toolBar = new nmZTUI::ToolBar::CZTStaticToolBar(this);
    m_toolBar->SetOwner(this);
    m_toolBar->setObjectName(QStringLiteral("SummaryToolBar"));
    for (const SButton &button : kButtons) {
        if (button.command == cmdEdit && IsViewerHost())
            continue;
        m_toolBar->AddButton(button.command, ToolbarIcon(button.command),
                             reportPanelTip(button.text));
    }
    m_link = new CCommandLink(this, [this] { RunCommand(cmdDefine); });
    m_link->setObjectName(QStringLiteral("SummaryDefineLink"));
    m_link->Init();
    m_link->setText(reportPanelString(IsViewerHost() ? rt::kNoSummaryDefined
                                                     : rt::kDefineSummaryLink));
    m_link->setEnabled(!IsViewerHost());
    m_grid = new CSummaryGrid(this);
    m_grid->setObjectName(QStringLiteral("SummaryGrid"));
    if (app)
        Attach(app, false);
    if (CZTView *view = activeView())
        OnSelectionChanged(nullptr, view);
    doLayout();
    UpdateCommandStates();
    show();
    return true;
}

QString CSummaryPanel::GetCaption() const
{
    return reportPanelString(rt::kSummaryCaption);
}

void CSummaryPanel::OnAfterHideShow(bool shown)
{
    if (shown)
        OnSelectionChanged(nullptr, activeView());
}

void CSummaryPanel::DisableSendToExcel()
{
    m_bSendToExcelDisabled = true;
    removeButton(cmdSendToExcel);
    UpdateCommandStates();
}

void CSummaryPanel::DisablePrint()
{
    if (!IsViewerHost())
        return;
    m_bPrintDisabled = true;
    removeButton(cmdPrint);
    removeButton(cmdPrintPreview);
    UpdateCommandStates();
}

void CSummaryPanel::removeButton(std::uint32_t command)
{
    if (m_toolBar)
        m_toolBar->RemoveCommandButton(command);
}

ISummaryEdit *CSummaryPanel::SummaryEdit() const
{
    return m_pApp ? m_pApp->Services().Find<ISummaryEdit>() : nullptr;
}

CZTView *CSummaryPanel::activeView() const
{
    return static_cast<CZTView *>(m_pApp ? m_pApp->getActiveZTView() : nullptr);
}

XChSummary *CSummaryPanel::GetSummary() const
{
    auto *project = dynamic_cast<XChProject *>(m_project);
    if (!project)
        return nullptr;
    XPtr<XIterator> summaries;
    project->GetSummaries(&summaries);
    if (!summaries)
        return nullptr;
    summaries->Reset();
    XPtr<XObj> next;
    while (summaries->Next(next))
        if (auto *summary = dynamic_cast<XChSummary *>(next.Get()))
            return summary;
    return nullptr;
}

XChPosition *CSummaryPanel::findFirstHitPos(XChPosition *position)
{
    if (!position)
        return nullptr;
    const int kind = position->GetKind();
    if (kind >= 2 && kind <= 4)
        return position;
    XPtr<XIterator> children;
    if (position->GetChildren(&children) && children) {
        children->Reset();
        XPtr<XObj> next;
        while (children->Next(next))
            if (XChPosition *hit = findFirstHitPos(dynamic_cast<XChPosition *>(next.Get())))
                return hit;
    }
    XPtr<XChPosition> assistant;
    if (position->GetAssistant(&assistant) && assistant)
        return findFirstHitPos(assistant.Get());
    return nullptr;
}

XChPosition *CSummaryPanel::getRootPos() const
{
    CZTView *view = activeView();
    XChSubChart *subChart = view ? view->GetXSubChart() : nullptr;
    XPtr<XChPosition> top;
    if (!subChart || !subChart->GetTopPosition(&top) || !top)
        return nullptr;
    // The outermost chart's start: up through the boxes above the shown sub-chart.
    for (;;) {
        XPtr<XChPosition> parent;
        if (!top->GetParent(&parent) || !parent)
            break;
        top = parent;
    }
    return findFirstHitPos(top.Get());
}

void CSummaryPanel::reload()
{
    if (!m_grid)
        return;
    if (XChSummary *summary = GetSummary()) {
        m_grid->LoadSummary(summary);
        m_grid->ShowValues(getRootPos());
    } else {
        m_grid->ClearSummary();
    }
    doLayout();
    UpdateCommandStates();
}

// ---- notices ----

void CSummaryPanel::OnItemsChanged(XUpdator *updator)
{
    if (!updator || !m_grid || !m_project || updator->GetProject() != m_project)
        return;
    reload();
}

void CSummaryPanel::OnSelectionChanged(ISelectionChange *, CZTView *view)
{
    CZTView *active = activeView();
    if (!active)
        active = view;
    XProject *project = active ? active->getXProject() : nullptr;
    if (!project) {
        m_project = nullptr;
        if (m_grid)
            m_grid->ClearSummary();
        doLayout();
        UpdateCommandStates();
        return;
    }
    if (project != m_project) {
        m_project = project;
        reload();
        return;
    }
    if (hasSummary() && m_grid) {
        m_grid->ShowValues(getRootPos());
        UpdateCommandStates();
    }
}

void CSummaryPanel::OnDocumentOpened(XProject *)
{
    OnSelectionChanged(nullptr, activeView());
}

void CSummaryPanel::OnDocumentClosed(XProject *project)
{
    if (!project || project != m_project)
        return;
    if (m_grid)
        m_grid->ClearSummary();
    m_project = nullptr;
    doLayout();
    UpdateCommandStates();
}

// ---- layout ----

bool CSummaryPanel::event(QEvent *event)
{
    if (TakePanelHelpKey(event))
        return true;
    return CPaletteBaseFrame::event(event);
}

void CSummaryPanel::resizeEvent(QResizeEvent *event)
{
    if (m_grid && width() > 0) {
        m_grid->SetColWidth(0, 0, width() / 2);
        m_grid->SetColWidth(1, 1, width() / 2);
    }
    CPaletteBaseFrame::resizeEvent(event);
    doLayout();
}

void CSummaryPanel::doLayout()
{
    if (!m_grid)
        return;
    QRect content = rect();
    if (m_toolBar) {
        const int bar = m_toolBar->sizeHint().height();
        m_toolBar->setGeometry(0, 0, width(), bar);
        content.setTop(bar);
    }
    if (hasSummary()) {
        m_grid->setGeometry(content);
        m_grid->show();
        if (m_link)
            m_link->hide();
        return;
    }
    m_grid->hide();
    if (m_link) {
        m_link->MoveToCenter(content);
        m_link->setVisible(m_project != nullptr);
    }
}

void CSummaryPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        RunCommand(cmdHelp);
        event->accept();
        return;
    }
    CPaletteBaseFrame::keyPressEvent(event);
}

// ---- commands ----

bool CSummaryPanel::IsCommandEnabled(std::uint32_t command) const
{
    const bool rows = m_grid && m_grid->GetRowCount() > 0;
    switch (command) {
    case cmdPrint:
    case cmdPrintPreview:
        return rows && !m_bPrintDisabled;
    case cmdCopy:
        return rows;
    case cmdSendToExcel:
        return rows && !m_bSendToExcelDisabled;
    case cmdEdit:
        return !IsViewerHost() && hasSummary();
    case cmdDefine:
        return !IsViewerHost() && m_project;
    case cmdHelp:
        return true;
    default:
        return false;
    }
}

void CSummaryPanel::UpdateCommandStates()
{
    if (!m_toolBar)
        return;
    m_toolBar->EnableButtons([this](std::uint32_t command) { return IsCommandEnabled(command); });
    if (m_link)
        m_link->setEnabled(IsCommandEnabled(cmdDefine));
}

bool CSummaryPanel::refuseMultipleSelections()
{
    bool selected = false;
    if (!m_grid->isNonContinuousSelection(selected))
        return false;
    zt::platform::prompter().Message(this, reportPanelString(rt::kMultipleSelections),
                                     GetCaption(), zt::platform::MB_OK,
                                     zt::platform::MB_ICONWARNING);
    return true;
}

bool CSummaryPanel::RunCommand(std::uint32_t command)
{
    if (!IsCommandEnabled(command))
        return false;
    bool done = false;
    switch (command) {
    case cmdPrint: {
        QPrinter printer;
        done = m_grid->DoPrintDoc(true, printer) > 0;
        break;
    }
    case cmdPrintPreview: {
        QPrinter printer;
        done = CGridPrintPreview::Run(*m_grid, printer);
        break;
    }
    case cmdCopy:
        if (refuseMultipleSelections())
            break;
        done = m_grid->Copy(false, 0, 0, !m_grid->hasSelection());
        break;
    case cmdSendToExcel:
        if (refuseMultipleSelections())
            break;
        done = SendToExcel();
        break;
    case cmdEdit:
    case cmdDefine:
        done = editSummary();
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

bool CSummaryPanel::SendToExcel()
{
    std::vector<std::uint32_t> rows, columns;
    const bool oneCell =
        m_grid->GetSelectedRows(rows) == 1 && m_grid->GetSelectedCols(columns) == 1;
    // One cell selected is no choice of cells: the whole summary goes.
    if (oneCell)
        m_grid->clearSelection();
    m_grid->Copy(false, 0, 0, !m_grid->hasSelection());
    bool written = false;
    const QString text = QGuiApplication::clipboard()->text();
    if (!text.isEmpty()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        written = g_fnDoXlPaste(true, QString(), nullptr, true, CXCopyHelper::IsNT(), text, false);
        QApplication::restoreOverrideCursor();
        if (!written)
            zt::platform::prompter().Message(this,
                                             reportPanelString(rt::kCannotOpenSpreadsheet),
                                             GetCaption(), zt::platform::MB_OK,
                                             zt::platform::MB_ICONERROR);
    }
    if (oneCell)
        m_grid->clearSelection();
    return written;
}

bool CSummaryPanel::editSummary()
{
    ISummaryEdit *edit = SummaryEdit();
    if (!edit || !m_project)
        return false;
    const bool existed = hasSummary();
    if (edit->EditSummary(m_project, GetSummary())) {
        reload();
        return true;
    }
    if (!existed && m_grid) {
        m_grid->ClearSummary();
        doLayout();
    }
    return false;
}

void CSummaryPanel::handleContextMenu(QWidget *, const QPoint &globalPoint)
{
    auto *menu = new CZTContextMenuPopup(this);
    menu->setObjectName(QStringLiteral("SummaryContextMenu"));
    const bool viewer = IsViewerHost();
    for (const SButton &item : kButtons) {
        if (viewer && ((m_bPrintDisabled &&
                        (item.command == cmdPrint || item.command == cmdPrintPreview)) ||
                       (m_bSendToExcelDisabled && item.command == cmdSendToExcel) ||
                       item.command == cmdEdit))
            continue;
        // A chosen item posts its command to the panel.
        QAction *action =
            menu->AppendCommand(this, item.command, reportPanelString(item.menuText));
        if (!action)
            continue;
        action->setEnabled(IsCommandEnabled(item.command));
        action->setIcon(ToolbarIcon(item.command));
    }
    menu->popup(globalPoint);
}

} // namespace kvx
