#include "Panovex/Reports/ReportPanel.h"
#include "Panovex/Panels/PanelHelpKey.h"

#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/ClassIds.h"
#include "Panovex/App/ChartFileCheck.h"
#include "Panovex/ChartView/XARObjList.h"
#include "Panovex/Links/CommandLink.h"
#include "Panovex/Panels/PanelColors.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Panels/WindowCommands.h"
#include "Panovex/Reports/DisplayModeBtn.h"
#include "Panovex/Reports/PanelToolbarImages.h"
#include "Panovex/Reports/RepComboDlg.h"
#include "Panovex/Reports/ReportCtrl.h"
#include "Panovex/Reports/ReportPanelTexts.h"
#include "Panovex/Reports/ReportTexts.h"
#include "Panovex/Resources/PanovexResources.h"
#include "ImageHelper/ResLoader.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/Views/ZTEditActions.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>

namespace kvx {
namespace {

namespace rt = nmReportPanelText;

constexpr int kMargin = 4;
constexpr std::uint32_t kGridLines = 0xCFCAC0;
/// The posted shown-grid request.
const QEvent::Type kShowGridEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

QColor bgr(std::uint32_t colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

struct SButton
{
    std::uint32_t command;
    std::uint32_t text;
};
constexpr SButton kButtons[] = {
    {CReportPanel::cmdPrint, rt::kPrint},
    {CReportPanel::cmdPrintPreview, rt::kPrintPreview},
    {CReportPanel::cmdPageSetup, rt::kPageSetup},
    {CReportPanel::cmdCopy, rt::kCopy},
    {CReportPanel::cmdSendToExcel, rt::kSendToExcel},
    {CReportPanel::cmdManageReports, rt::kManageReports},
    {CReportPanel::cmdEditReport, rt::kEditCurrentReport},
    {CReportPanel::cmdIdentifyFields, rt::kIdentifyFields},
};

CReport *engineReport(XObj *object)
{
    return object ? dynamic_cast<CReport *>(object->AsDataUnknown()) : nullptr;
}

/// The positions of the boxes selected in `view`.
XPtr<CXARObjList> selectedBoxes(CZTView *view)
{
    XPtr<CXARObjList> list(new CXARObjList);
    if (CZTSelection *selection = view ? view->GetSelection() : nullptr)
        for (CZTElement *element : selection->GetSelectionList())
            if (auto *position =
                    element ? dynamic_cast<XChPosition *>(element->GetXObj()) : nullptr)
                list->Add(position);
    return list;
}

} // namespace

CReportPanel::CReportPanel(IPaletteManager *manager, IReportManager *reports)
    : CZTPanelBaseWnd(false, ZT::Panel::color::background)
    , CZTPalette(manager)
    , m_manager(reports)
{
    setObjectName(QStringLiteral("reportPanel"));
    // The toolbar's and the menu's commands reach the panel through its own actions.
    CWindowCommands::Attach(this, [this](std::uint32_t command) { return RunCommand(command); });
}

CReportPanel::~CReportPanel()
{
    Detach();
    DetachFromManager();
}

bool CReportPanel::IsViewerHost() const
{
    // The main program answers host kind 2 through its backing as well: a host reads only
    // when it also gives the panel no report manager.
    return !m_manager && (!m_pApp || GetHostKind(m_pApp) != 0);
}

bool CReportPanel::doCreate(XChartApp *app, QWidget *parent)
{
    m_pApp = app;
    if (parent)
        setParent(parent);
    m_toolBar = new nmZTUI::ToolBar::CZTStaticToolBar(this);
    m_toolBar->SetOwner(this);
    m_toolBar->setObjectName(QStringLiteral("ReportsToolBar"));
    m_toolBar->setAutoFillBackground(true);
    QPalette colours = m_toolBar->palette();
    colours.setColor(QPalette::Window, bgr(ZT::Panel::color::toolbarBkgnd));
    m_toolBar->setPalette(colours);
    for (const SButton &button : kButtons) {
        const bool defining = button.command == cmdManageReports ||
                              button.command == cmdEditReport ||
                              button.command == cmdIdentifyFields;
        if (defining && IsViewerHost())
            continue;
        m_toolBar->AddButton(button.command, ToolbarIcon(button.command),
                             reportPanelTip(button.text));
    }
    m_strip = new CRepComboDlg(this);
    m_strip->show();
    m_grid = new Report::CReportCtrl(nullptr, this);
    m_grid->setObjectName(QStringLiteral("ReportGrid"));
    m_grid->SetGridLinesColor(kGridLines);
    m_grid->SetContextMenuHandler(
        [this](QWidget *window, const QPoint &at) { handleContextMenu(window, at); });
    m_link = new CCommandLink(this, [this] { RunCommand(cmdCreateReport); });
    m_link->setObjectName(QStringLiteral("ReportCreateLink"));
    m_link->Init();
    if (IsViewerHost()) {
        m_link->setText(reportPanelString(rt::kNoReportsDefined));
        m_link->setEnabled(false);
    } else {
        m_link->setText(reportPanelString(rt::kCreateReportLink));
    }
    m_link->hide();
    updateDisplayModeText();
    ShowGrid(false);
    if (app)
        Attach(app, false);
    if (CZTView *view = activeView())
        followView(view);
    UpdateCommandStates();
    show();
    return true;
}

QIcon CReportPanel::ToolbarIcon(std::uint32_t command)
{
    for (std::size_t at = 0; at < std::size(kButtons); ++at)
        if (kButtons[at].command == command)
            return panelToolbarImage(kToolbarId, int(at));
    return QIcon();
}

QIcon CReportPanel::GetIcon() const
{
    return loadPanovexIcon(zt::ResName(12653));
}

QString CReportPanel::GetCaption() const
{
    return reportPanelString(rt::kCaption);
}

QComboBox *CReportPanel::GetCombo() const
{
    return m_strip ? m_strip->GetCombo() : nullptr;
}

bool CReportPanel::ContainsReports() const
{
    QComboBox *combo = GetCombo();
    return combo && combo->count() > 0;
}

QWidget *CReportPanel::GetReportCtrl() const
{
    return m_grid;
}

bool CReportPanel::isLimitToSubchart() const
{
    return m_grid && m_grid->GetLimitToSubChart();
}

void CReportPanel::OnAfterHideShow(bool shown)
{
    if (!shown || !m_grid)
        return;
    // Shown: the active view's chart at once, whether or not its selection changed while the
    // panel was hidden; then a fill that waited for the panel.
    if (CZTView *view = activeView())
        followView(view);
    m_grid->RefillIfPending(true);
}

void CReportPanel::OnDocumentOpened(XProject *)
{
    if (CZTView *view = activeView())
        followView(view);
}

void CReportPanel::showEvent(QShowEvent *event)
{
    CZTPanelBaseWnd::showEvent(event);
    if (m_grid)
        m_grid->RefillIfPending(true);
}

void CReportPanel::DisableSendToExcel()
{
    m_bSendToExcelDisabled = true;
    removeButton(cmdSendToExcel);
    UpdateCommandStates();
}

void CReportPanel::DisablePrint()
{
    // The main program prints; only a reading host takes printing away.
    if (!IsViewerHost())
        return;
    m_bPrintDisabled = true;
    removeButton(cmdPrint);
    removeButton(cmdPrintPreview);
    removeButton(cmdPageSetup);
    UpdateCommandStates();
}

void CReportPanel::removeButton(std::uint32_t command)
{
    if (m_toolBar)
        m_toolBar->RemoveCommandButton(command);
}

// ---- showing the grid ----

void CReportPanel::ShowGrid(bool show)
{
    if (m_grid)
        m_grid->SetFillWhileHidden(show);
    PostShowGrid(show, !show);
    layOut();
}

void CReportPanel::PostShowGrid(bool grid, bool link)
{
    m_postedGrid = grid;
    m_postedLink = link;
    if (m_showPosted)
        return;
    m_showPosted = true;
    QCoreApplication::postEvent(this, new QEvent(kShowGridEvent));
}

void CReportPanel::onShowGrid()
{
    m_showPosted = false;
    ++m_showGridRuns;
    if (m_grid)
        m_grid->setVisible(m_postedGrid);
    m_linkShown = m_postedLink;
    layOut();
    if (m_postedGrid && m_grid)
        m_grid->RefillIfPending(true);
}

bool CReportPanel::event(QEvent *event)
{
    if (event->type() == kShowGridEvent) {
        onShowGrid();
        return true;
    }
    if (TakePanelHelpKey(event))
        return true;
    return CZTPanelBaseWnd::event(event);
}

void CReportPanel::resizeEvent(QResizeEvent *event)
{
    CZTPanelBaseWnd::resizeEvent(event);
    layOut();
}

void CReportPanel::layOut()
{
    if (!m_grid || !m_toolBar)
        return;
    const int w = width();
    int top = 3;
    if (m_strip) {
        m_strip->setGeometry(3, 3, std::max(0, w - 9), m_strip->height());
        top = m_strip->geometry().bottom() + 1 + kMargin;
    }
    const int bar = m_toolBar->sizeHint().height();
    m_toolBar->setGeometry(kMargin, top, std::max(0, w - 2 * kMargin), bar);
    top += bar + kMargin;
    const QRect gridRect(kMargin, top, std::max(0, w - 2 * kMargin),
                         std::max(0, height() - kMargin - top));
    m_grid->setGeometry(gridRect);
    if (m_link) {
        m_link->MoveToCenter(gridRect);
        m_link->setVisible(m_project && m_linkShown);
    }
}

void CReportPanel::clearBackground(QPainter &painter)
{
    painter.fillRect(rect(), bgr(ZT::Panel::color::background));
    painter.setPen(bgr(ZT::Panel::color::insideStroke));
    if (m_toolBar)
        painter.drawRect(m_toolBar->geometry().adjusted(-1, -1, 0, 0));
    if (m_grid && m_grid->isVisible())
        painter.drawRect(m_grid->geometry().adjusted(-1, -1, 0, 0));
    painter.setPen(bgr(ZT::Panel::color::outsideStroke));
    painter.drawRect(rect().adjusted(0, -1, -1, 0));
}

// ---- the report list ----

XChReport *CReportPanel::currentReportOf(XChart *chart) const
{
    auto *own = chart ? dynamic_cast<CChart *>(static_cast<XObj *>(chart)->AsDataUnknown())
                      : nullptr;
    XPtr<XObj> current;
    if (!own)
        return nullptr;
    own->GetReport(&current);
    return dynamic_cast<XChReport *>(current.Get());
}

void CReportPanel::RefillCombo(XChReport *keep)
{
    QComboBox *combo = GetCombo();
    if (!combo)
        return;
    // The entry selected is kept when the new list still holds it (it is compared, not read:
    // a step may have taken it away).
    const void *selected =
        combo->currentIndex() < 0 ? nullptr : combo->currentData().value<void *>();
    combo->clear();
    ShowGrid(false);
    m_grid->SetReport(nullptr);
    int keptAt = -1;
    int selectedAt = -1;
    auto *project = dynamic_cast<XChProject *>(m_project);
    XPtr<XIterator> reports;
    if (project)
        project->GetReports(&reports);
    if (reports) {
        reports->Reset();
        XPtr<XObj> next;
        while (reports->Next(next)) {
            CReport *engine = engineReport(next.Get());
            auto *report = dynamic_cast<XChReport *>(next.Get());
            if (!engine || !report || engine->IsHidden())
                continue;
            const QString name =
                engine->IsPredefined()
                    ? Report::ReportTexts::Text(Report::ReportTexts::kPredefinedReportName)
                          .arg(engine->NameText())
                    : engine->NameText();
            if (report == keep)
                keptAt = combo->count();
            if (report == selected)
                selectedAt = combo->count();
            combo->addItem(name, QVariant::fromValue<void *>(report));
        }
    }
    if (keptAt < 0)
        keptAt = selectedAt;
    if (keptAt >= 0) {
        combo->setCurrentIndex(keptAt);
        ShowGrid(true);
        DoSelChangeCombo();
    } else if (combo->count() == 0) {
        ShowGrid(false);
        m_grid->SetReport(nullptr);
        m_grid->Clear(true);
    } else {
        ShowGrid(true);
        combo->setCurrentIndex(0);
        DoSelChangeCombo();
    }
    combo->setEnabled(combo->count() > 0);
    if (m_strip && m_strip->GetDisplayModeBtn())
        m_strip->GetDisplayModeBtn()->setEnabled(combo->count() > 0);
    UpdateCommandStates();
}

void CReportPanel::DoSelChangeCombo()
{
    QComboBox *combo = GetCombo();
    if (!combo || !m_grid)
        return;
    auto *selected = combo->currentIndex() < 0
                         ? nullptr
                         : static_cast<XChReport *>(combo->currentData().value<void *>());
    bool changed = false;
    if (selected != m_grid->GetReport()) {
        m_grid->SetReport(selected);
        changed = true;
    }
    if (!m_grid->IsFillBlocked(false) && selected && m_chart) {
        if (currentReportOf(m_chart.Get()) != selected) {
            XCommand command(ckMoveTo, static_cast<XObj *>(selected),
                             static_cast<XObj *>(m_chart.Get()));
            DoCommand(command, CZTEditActions::Name(EZTEditAction::SelectReport));
        }
    }
    if (changed) {
        if (selected && m_chart) {
            ShowGrid(true);
            m_grid->Fill(m_chart.Get(), m_objects.Get());
        } else {
            m_grid->Clear(true);
            ShowGrid(false);
        }
    }
    UpdateCommandStates();
}

void CReportPanel::DoCommand(const XCommand &command, const QString &undoName)
{
    if (!m_project)
        return;
    if (m_manager) {
        m_manager->DoCommand(command, m_project, undoName);
        return;
    }
    CZTEditStep step(m_project, EZTEditAction::SelectReport, this);
    step.Execute(command);
    step.End();
}

void CReportPanel::selectInCombo(XChReport *report)
{
    QComboBox *combo = GetCombo();
    if (!combo || !report)
        return;
    const int at = combo->findData(QVariant::fromValue<void *>(report));
    if (at < 0)
        return;
    combo->setCurrentIndex(at);
    DoSelChangeCombo();
}

// ---- notices ----

CZTView *CReportPanel::activeView() const
{
    return static_cast<CZTView *>(m_pApp ? m_pApp->getActiveZTView() : nullptr);
}

void CReportPanel::OnSelectionChanged(ISelectionChange *, CZTView *view)
{
    CZTView *active = activeView();
    followView(active ? active : view);
}

void CReportPanel::followView(CZTView *view)
{
    XProject *project = view ? view->getXProject() : nullptr;
    XChart *chart = view ? view->GetXChart() : nullptr;
    if (!m_grid || !project || !chart) {
        forgetView();
        return;
    }
    ShowChart(project, chart, view->GetXSubChart(), selectedBoxes(view).Get());
}

void CReportPanel::ShowChart(XProject *project, XChart *chart, XChSubChart *subChart,
                             CXARObjList *selected)
{
    if (!m_grid || !project || !chart) {
        forgetView();
        return;
    }
    XPtr<CXARObjList> objects(new CXARObjList);
    if (selected)
        for (const XPtr<XObj> &object : selected->Objects())
            objects->Add(object.Get());
    const int mode = m_grid->GetDisplayMode();
    const bool limited = m_grid->GetLimitToSubChart();
    if (objects->GetCount() == 0 && mode == 0 && limited && subChart) {
        XPtr<XChPosition> top;
        if (subChart->GetTopPosition(&top) && top)
            objects->Add(top.Get());
    }
    const bool projectChanged = project != m_project;
    const bool chartChanged = !projectChanged && chart != m_chart.Get();
    bool refill = projectChanged || chartChanged;
    if (!refill) {
        if (mode == 0)
            refill = (limited && subChart != m_subChart.Get()) ||
                     !Report::CReportCtrl::SameObjects(objects.Get(), m_objects.Get());
        else if (mode == 1)
            refill = true;
    }
    XChReport *current = projectChanged || chartChanged ? currentReportOf(chart) : nullptr;
    m_project = project;
    m_chart = XPtr<XChart>(chart);
    m_objects = objects;
    m_subChart = XPtr<XChSubChart>(subChart);
    if (projectChanged) {
        RefillCombo(current);
        m_grid->update();
    } else if (refill) {
        if (chartChanged)
            selectInCombo(current);
        if (m_grid->GetReport()) {
            m_grid->Fill(m_chart.Get(), m_objects.Get());
        } else {
            ShowGrid(false);
            m_grid->Clear(true);
        }
    }
    layOut();
    UpdateCommandStates();
}

void CReportPanel::forgetView()
{
    m_project = nullptr;
    m_chart.Release();
    m_subChart.Release();
    m_objects.Release();
    if (QComboBox *combo = GetCombo()) {
        combo->clear();
        combo->setEnabled(false);
    }
    if (m_strip && m_strip->GetDisplayModeBtn())
        m_strip->GetDisplayModeBtn()->setEnabled(false);
    if (m_grid) {
        m_grid->SetFillWhileHidden(false);
        PostShowGrid(false, false);
        m_grid->Clear(true);
        m_grid->update();
    }
    layOut();
    UpdateCommandStates();
}

void CReportPanel::OnDocumentClosed(XProject *project)
{
    if (project && project == m_project)
        forgetView();
}

} // namespace kvx
