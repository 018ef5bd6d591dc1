#include "Panovex/Staging/StagingAreaPanel.h"

#include "Corvalin/Model/ModelServices.h"
#include "OfficeHelpers/Sheetrin/XlPaste.h"
#include "Panovex/Grid/GridPrintPreview.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Panels/WindowCommands.h"
#include "Panovex/Staging/IStagingAreaEdit.h"
#include "Panovex/Staging/ItemBase.h"
#include "Panovex/Staging/StagingAreaView.h"
#include "Panovex/Staging/StagingTexts.h"
#include "Panovex/Transfer/XCopyHelper.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/SysData/SysData.h"
#include "TessarinEdit/View/SelectionChange.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <utility>

namespace kvx {
namespace {

/// Staging-area items, whose changes the panel hears besides the tree's.
constexpr int kStagingItemClass = 4008;
/// A field definition of the person.
constexpr int kPersonFieldKind = 1;

using namespace nmStagingText;

constexpr std::uint32_t kToolbarCommands[] = {kPrintCommand,        kPrintPreviewCommand,
                                              kSendToExcelCommand,  kInsertPersonCommand,
                                              kDeletePersonCommand, kSettingsCommand};
constexpr std::uint32_t kMenuCommands[] = {kPrintCommand,        kPrintPreviewCommand,
                                           kSendToExcelCommand,  kInsertPersonCommand,
                                           kDeletePersonCommand, kSettingsCommand,
                                           kSelectAllCommand};

XProject *projectOf(XObj *object)
{
    auto *element = object ? dynamic_cast<XObject *>(object) : nullptr;
    return element ? element->GetProject() : nullptr;
}

QString plainText(std::uint32_t command)
{
    return commandText(command).remove(QLatin1Char('&'));
}

bool hasPersonField(XChart *chart)
{
    XChProject *project = model_services::ChartProjectOf(static_cast<XObj *>(chart));
    XPtr<XIterator> definitions;
    if (project)
        project->GetFieldDefs(&definitions);
    XPtr<XObj> element;
    while (definitions && definitions->Next(element))
        if (auto *definition = dynamic_cast<XChFieldDef *>(element.Get());
            definition && definition->GetKind() == kPersonFieldKind)
            return true;
    return false;
}

} // namespace

CStagingAreaPanel::CStagingAreaPanel(IPaletteManager *manager)
    : CZTPalette(manager)
{
    // The toolbar's and the menu's commands reach the panel through its own actions.
    CWindowCommands::Attach(this, [this](std::uint32_t command) {
        if (std::find(std::begin(kMenuCommands), std::end(kMenuCommands), command) ==
            std::end(kMenuCommands))
            return false;
        RunCommand(command);
        return true;
    });
}

CStagingAreaPanel::~CStagingAreaPanel()
{
    if (AttachedApp() && m_view)
        AttachedApp()->Services().Unregister<CStagingAreaView>(m_view);
    Detach();
    DetachFromManager();
}

QString CStagingAreaPanel::GetCaption() const
{
    return stagingString(kCaption);
}

bool CStagingAreaPanel::doCreate(XChartApp *app, QWidget *parent)
{
    if (!app)
        return false;
    setParent(parent);
    setObjectName(QStringLiteral("StagingArea"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar = new nmZTUI::ToolBar::CZTStaticToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("StagingAreaToolBar"));
    m_toolBar->setToolTip(stagingString(kToolBar));
    m_toolBar->SetOwner(this);
    QStyle *look = style();
    const std::pair<std::uint32_t, QStyle::StandardPixmap> buttons[] = {
        {kPrintCommand, QStyle::SP_FileDialogDetailedView},
        {kPrintPreviewCommand, QStyle::SP_FileDialogContentsView},
        {kSendToExcelCommand, QStyle::SP_DialogSaveButton},
        {kInsertPersonCommand, QStyle::SP_FileDialogNewFolder},
        {kDeletePersonCommand, QStyle::SP_TrashIcon},
        {kSettingsCommand, QStyle::SP_FileDialogListView}};
    for (const auto &[command, picture] : buttons)
        m_toolBar->AddButton(command, look->standardIcon(picture), plainText(command));
    layout->addWidget(m_toolBar);
    m_view = new CStagingAreaView(app, this);
    layout->addWidget(m_view, 1);
    setAcceptDrops(true);
    Attach(app, false);
    m_view->SetStagingEdit(app->Services().Find<IStagingAreaEdit>());
    app->Services().Register<CStagingAreaView>(m_view);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { ShowContextMenu(m_view->viewport()->mapToGlobal(at)); });
    connect(m_view, &CStagingAreaView::Rebuilt, this, [this] {
        UpdateViewShown();
        UpdateCommandStates();
    });
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { UpdateCommandStates(); });
    // A window or a chart tab made active: the panel follows the view that is active then.
    connect(qApp, &QApplication::focusChanged, this, [this] {
        QTimer::singleShot(0, this, [this] {
            auto *view = AttachedApp() ? static_cast<CZTView *>(AttachedApp()->getActiveZTView())
                                       : nullptr;
            if (isShown() && view && m_view && view->GetXChart() != m_view->GetXChart())
                postRebuild(true, view->GetXChart());
        });
    });
    UpdateViewShown();
    UpdateCommandStates();
    show();
    return true;
}

bool CStagingAreaPanel::IsEmpty() const
{
    return !m_view || m_view->IsEmpty();
}

void CStagingAreaPanel::UpdateViewShown()
{
    if (!m_view)
        return;
    m_view->setVisible(m_view->GetXChart() && !m_view->IsEmpty());
    update();
}

void CStagingAreaPanel::paintEvent(QPaintEvent *event)
{
    CPaletteBaseFrame::paintEvent(event);
    if (!m_view || m_view->isVisible())
        return;
    QPainter painter(this);
    QRect area = rect();
    if (m_toolBar)
        area.setTop(m_toolBar->geometry().bottom() + 1);
    painter.fillRect(area, Qt::white);
    if (!m_view->GetXChart())
        return;
    const QString text = stagingString(kEmpty);
    const QRect measured =
        painter.boundingRect(area, Qt::TextWordWrap | Qt::AlignHCenter, text);
    area.setTop(area.top() + std::max(0, (area.height() - measured.height()) / 2));
    painter.setPen(Qt::black);
    painter.drawText(area, Qt::TextWordWrap | Qt::AlignHCenter, text);
}

// ---- a box released on the empty panel ----

void CStagingAreaPanel::dragEnterEvent(QDragEnterEvent *event)
{
    if (!m_view || m_view->isVisible() || !m_view->ReadDragged(event->mimeData()) ||
        !m_view->IsEditable()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CStagingAreaPanel::dragMoveEvent(QDragMoveEvent *event)
{
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CStagingAreaPanel::dropEvent(QDropEvent *event)
{
    // Off the rows: the top level.
    if (!m_view || !m_view->DropAt(QPoint(-1, -1))) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

// ---- following the chart ----

void CStagingAreaPanel::OnAfterHideShow(bool shown)
{
    if (!shown || !m_view || !AttachedApp())
        return;
    auto *view = static_cast<CZTView *>(AttachedApp()->getActiveZTView());
    m_view->doUpdateChart(view ? view->GetXChart() : nullptr, false);
    UpdateViewShown();
    UpdateCommandStates();
}

void CStagingAreaPanel::OnSelectionChanged(ISelectionChange *change, CZTView *view)
{
    if (!isShown() || !view || !m_view)
        return;
    XChart *chart = change ? change->getXChart() : view->GetXChart();
    if (chart != m_view->GetXChart())
        postRebuild(true, chart);
}

void CStagingAreaPanel::OnItemsChanged(XUpdator *updator)
{
    if (!isShown() || !updator || !m_view || !m_view->GetXChart())
        return;
    XProject *project = updator->GetProject();
    if (!project || project != projectOf(static_cast<XObj *>(m_view->GetXChart())))
        return;
    // Boxes, persons, values and staging items: what the staging area shows may have changed
    // with anything of the project.
    if (updator->HasChanges() || !updator->GetReportedClasses().empty() ||
        updator->GetClassFlags(kStagingItemClass) != 0)
        postRebuild(false, nullptr);
}

void CStagingAreaPanel::OnDocumentOpened(XProject *project)
{
    (void)project;
    m_documentClosed = false;
}

void CStagingAreaPanel::OnDocumentClosed(XProject *project)
{
    m_rebuild.Forget(project);
    if (m_view && project && project == projectOf(static_cast<XObj *>(m_view->GetXChart())))
        m_view->doUpdateChart(nullptr, false);
    UpdateViewShown();
    UpdateCommandStates();
}

void CStagingAreaPanel::postRebuild(bool withChart, XChart *chart)
{
    m_rebuild.Post(this, withChart, chart, [this] { onRebuild(); });
}

void CStagingAreaPanel::onRebuild()
{
    XPtr<XChart> chart;
    const bool withChart = m_rebuild.Take(chart);
    if (!isShown() || !m_view)
        return;
    if (withChart)
        m_view->doUpdateChart(chart.Get(), false);
    else
        m_view->doUpdateTree();
    UpdateViewShown();
    UpdateCommandStates();
}

// ---- commands ----

bool CStagingAreaPanel::isEditable() const
{
    return m_view && m_view->IsEditable() && m_view->GetHierarchyHolderPtr();
}

bool CStagingAreaPanel::IsCommandEnabled(std::uint32_t command) const
{
    if (!m_view || !m_view->GetXChart())
        return false;
    const int rows = m_view->RowCount();
    std::vector<SAWrap::ItemBase *> selected;
    m_view->GetSelectedItems(selected);
    switch (command) {
    case kPrintCommand:
        return rows > 0 && !m_bPrintDisabled &&
               sm::TSysData::GetSigletonSysData().hasDefaultPrinter();
    case kPrintPreviewCommand:
        return rows > 0 && !m_bPrintDisabled;
    case kSendToExcelCommand:
        return rows > 0 && !m_bSendToExcelDisabled;
    case kInsertPersonCommand:
        return isEditable() && hasPersonField(m_view->GetXChart()) && selected.size() < 2;
    case kDeletePersonCommand:
        return isEditable() && rows > 0 && !selected.empty();
    case kSettingsCommand:
        return m_view->StagingEdit() && !CStagingAreaView::IsReaderHost(AttachedApp());
    case kSelectAllCommand:
        return rows > 0;
    default:
        return false;
    }
}

bool CStagingAreaPanel::OnAddPerson()
{
    IStagingAreaEdit *edit = m_view ? m_view->StagingEdit() : nullptr;
    if (!edit || !m_view->GetXChart() || !m_view->GetHierarchyHolderPtr())
        return true;
    std::vector<SAWrap::ItemBase *> selected;
    m_view->GetSelectedItems(selected);
    if (selected.size() >= 2)
        return true;
    m_view->ClearSkipRefresh();
    SAWrap::ItemBase *parent =
        !selected.empty() && selected.front()->CanConnectChild() ? selected.front() : nullptr;
    edit->AddEntry(*m_view->GetHierarchyHolderPtr(), parent);
    // The rows are read again at once: a step rolled back leaves no entry behind them.
    m_view->doUpdateTree();
    return true;
}

bool CStagingAreaPanel::OnDeletePerson()
{
    IStagingAreaEdit *edit = m_view ? m_view->StagingEdit() : nullptr;
    std::vector<SAWrap::ItemBase *> selected;
    if (!edit || !m_view->GetHierarchyHolderPtr() || !m_view->GetSelectedItems(selected))
        return true;
    m_view->ClearSkipRefresh();
    const std::shared_ptr<SAWrap::HierarchyHolder> holder = m_view->GetHierarchyHolderPtr();
    edit->DeleteEntries(*holder, selected);
    // The entries deleted are gone: the rows are read again before anything reads them.
    m_view->doUpdateTree();
    m_view->selectionModel()->clearSelection();
    m_view->setFocus();
    return true;
}

bool CStagingAreaPanel::RunCommand(std::uint32_t command)
{
    if (!IsCommandEnabled(command))
        return false;
    bool done = false;
    switch (command) {
    case kPrintCommand: {
        QPrinter printer;
        done = m_view->DoPrintDoc(true, printer) == 1;
        break;
    }
    case kPrintPreviewCommand: {
        QPrinter printer;
        done = CGridPrintPreview::Run(*m_view, printer);
        break;
    }
    case kSettingsCommand:
        done = modifySettings();
        break;
    case kSendToExcelCommand:
        QTimer::singleShot(0, this, [this] { sendToExcel(); });
        done = true;
        break;
    case kInsertPersonCommand:
        done = OnAddPerson();
        break;
    case kDeletePersonCommand:
        done = OnDeletePerson();
        break;
    case kSelectAllCommand:
        m_view->selectAll();
        done = true;
        break;
    default:
        break;
    }
    UpdateCommandStates();
    return done;
}

bool CStagingAreaPanel::modifySettings()
{
    IStagingAreaEdit *edit = m_view->StagingEdit();
    XPtr<XChIndex> index;
    XProject *project = projectOf(static_cast<XObj *>(m_view->GetXChart()));
    if (!edit || !project || !m_view->GetStagingIndex(&index))
        return false;
    if (!edit->ModifySettings(project, index.Get(), this))
        return false;
    // The columns changed: the rows are read again with them.
    m_view->doUpdateChart(m_view->GetXChart(), true);
    UpdateViewShown();
    return true;
}

bool CStagingAreaPanel::sendToExcel()
{
    const QString text = m_view ? m_view->LoadXlsExportString() : QString();
    if (text.isEmpty())
        return false;
    CXCopyHelper copy(text, false);
    CXCopyHelper::CorrectClipboardTextForExcel();
    QString corrected = QGuiApplication::clipboard()->text();
    if (corrected.isEmpty())
        corrected = text;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool sent =
        g_fnDoXlPaste(true, QString(), nullptr, true, CXCopyHelper::IsNT(), corrected, false);
    QGuiApplication::restoreOverrideCursor();
    if (!sent)
        zt::platform::prompter().Message(this, stagingString(kNoSpreadsheet), GetCaption(),
                                         zt::platform::MB_OK, zt::platform::MB_ICONERROR);
    return sent;
}

void CStagingAreaPanel::DisablePrint()
{
    m_bPrintDisabled = true;
    if (m_toolBar) {
        m_toolBar->RemoveCommandButton(kPrintCommand);
        m_toolBar->RemoveCommandButton(kPrintPreviewCommand);
    }
}

void CStagingAreaPanel::DisableSendToExcel()
{
    m_bSendToExcelDisabled = true;
    if (m_toolBar)
        m_toolBar->RemoveCommandButton(kSendToExcelCommand);
}

QMenu *CStagingAreaPanel::ShowContextMenu(const QPoint &screenPoint, bool exec)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("StagingAreaMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool host = !CStagingAreaView::IsReaderHost(AttachedApp());
    for (std::uint32_t command : kMenuCommands) {
        if (((command == kPrintCommand || command == kPrintPreviewCommand) && m_bPrintDisabled) ||
            (command == kSendToExcelCommand && m_bSendToExcelDisabled) ||
            (!host && (command == kInsertPersonCommand || command == kDeletePersonCommand ||
                       command == kSettingsCommand)))
            continue;
        QAction *action = menu->addAction(commandText(command));
        action->setEnabled(IsCommandEnabled(command));
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    }
    if (exec)
        menu->popup(screenPoint);
    return menu;
}

void CStagingAreaPanel::UpdateCommandStates()
{
    if (m_toolBar)
        for (int at = 0; at < m_toolBar->GetButtonsCount(); ++at)
            if (QToolButton *button = m_toolBar->GetButton(at))
                button->setEnabled(IsCommandEnabled(m_toolBar->GetButtonCommand(at)));
}


} // namespace kvx
