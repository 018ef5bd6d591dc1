#include "Panovex/Tree/TreeFrame.h"

#include "OfficeHelpers/Sheetrin/XlPaste.h"
#include "Panovex/App/ChartFileCheck.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Grid/GridPrintPreview.h"
#include "Panovex/Help/HelpService.h"
#include "Panovex/Panels/ITreePanelEdit.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Panels/WindowCommands.h"
#include "Panovex/Transfer/XCopyHelper.h"
#include "Panovex/Tree/TreeTexts.h"
#include "Platform/Prompter/Prompter.h"
#include "Panovex/Tree/TreeView.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/SysData/SysData.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/SelectionChange.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <utility>

namespace kvx {
namespace {

XProject *projectOf(XObj *object)
{
    auto *element = object ? dynamic_cast<XObject *>(object) : nullptr;
    return element ? element->GetProject() : nullptr;
}

XChPosition *positionOf(CZTElement *element)
{
    auto *box = element ? dynamic_cast<CZTGroupBox *>(element) : nullptr;
    return box ? box->GetXPosition() : nullptr;
}

/// A command's text without its mnemonic, as a button's tip shows it.
QString plainText(std::uint32_t command)
{
    return nmTreeText::commandText(command).remove(QLatin1Char('&'));
}

/// The commands of the toolbar and the outline's menu, in their order.
constexpr std::uint32_t kTreeCommands[] = {
    nmTreeText::kPrintCommand,          nmTreeText::kPrintPreviewCommand,
    nmTreeText::kSendToExcelCommand,    nmTreeText::kAddPositionCommand,
    nmTreeText::kDeletePositionCommand, nmTreeText::kMoveUpCommand,
    nmTreeText::kMoveDownCommand,       nmTreeText::kSettingsCommand};

/// The commands that change the chart or its settings, absent where the host only shows.
bool editingCommand(std::uint32_t command)
{
    return command >= nmTreeText::kAddPositionCommand && command <= nmTreeText::kSettingsCommand;
}

bool printCommand(std::uint32_t command)
{
    return command == nmTreeText::kPrintCommand || command == nmTreeText::kPrintPreviewCommand;
}

} // namespace

CTreeFrame::CTreeFrame(IPaletteManager *manager)
    : CZTPalette(manager)
{
    // The toolbar's and the menu's commands reach the panel through its own actions.
    CWindowCommands::Attach(this, [this](std::uint32_t command) {
        if (std::find(std::begin(kTreeCommands), std::end(kTreeCommands), command) ==
            std::end(kTreeCommands))
            return false;
        RunCommand(command);
        return true;
    });
}

CTreeFrame::~CTreeFrame()
{
    if (AttachedApp())
        AttachedApp()->Services().Unregister<CTreeFrame>(this);
    Detach();
    DetachFromManager();
}

QString CTreeFrame::GetCaption() const
{
    return nmTreeText::treeString(nmTreeText::kCaption);
}

bool CTreeFrame::createOrgTree(XChartApp *app, QWidget *parent)
{
    if (!app)
        return false;
    setParent(parent);
    setObjectName(QStringLiteral("TreePanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar = new nmZTUI::ToolBar::CZTStaticToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("TreeToolBar"));
    m_toolBar->setToolTip(nmTreeText::treeString(nmTreeText::kToolBar));
    m_toolBar->SetOwner(this);
    QStyle *look = style();
    const std::pair<std::uint32_t, QStyle::StandardPixmap> buttons[] = {
        {nmTreeText::kPrintCommand, QStyle::SP_FileDialogDetailedView},
        {nmTreeText::kPrintPreviewCommand, QStyle::SP_FileDialogContentsView},
        {nmTreeText::kSendToExcelCommand, QStyle::SP_DialogSaveButton},
        {nmTreeText::kAddPositionCommand, QStyle::SP_FileDialogNewFolder},
        {nmTreeText::kDeletePositionCommand, QStyle::SP_TrashIcon},
        {nmTreeText::kMoveUpCommand, QStyle::SP_ArrowUp},
        {nmTreeText::kMoveDownCommand, QStyle::SP_ArrowDown},
        {nmTreeText::kSettingsCommand, QStyle::SP_FileDialogInfoView}};
    for (const auto &[command, picture] : buttons)
        m_toolBar->AddButton(command, look->standardIcon(picture), plainText(command));
    m_levelBox = new CZTComboBox(this);
    m_levelBox->setObjectName(QStringLiteral("TreeLevelBox"));
    m_levelBox->setToolTip(nmTreeText::treeString(nmTreeText::kLevelBoxTip));
    m_levelBox->setMinimumWidth(100);
    connect(m_levelBox, &QComboBox::activated, this, [this](int index) { OnLevelChosen(index); });
    auto *bar = new QWidget(this);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->addWidget(m_toolBar);
    barLayout->addWidget(m_levelBox);
    barLayout->addStretch(1);
    layout->addWidget(bar);
    m_tree = new CTreeView(app, this, this);
    layout->addWidget(m_tree, 1);
    Attach(app, false);
    app->Services().Register<CTreeFrame>(this);
    // A window or a chart tab made active gives its view the keys: the outline follows the
    // view that is active then.
    // (After the activation that moved the focus has ended.)
    connect(qApp, &QApplication::focusChanged, this,
            [this] { QTimer::singleShot(0, this, [this] { followActiveView(); }); });
    // A host that only shows charts (a reader, host kind other than 0) edits through no
    // tree-edit face, whether it offers one or not: the outline then edits nothing, no
    // editing buttons, none in the menu, no cell edits and no drops.
    auto *edit = GetHostKind(app) == 0 ? app->Services().Find<ITreePanelEdit>() : nullptr;
    m_tree->SetTreeEdit(edit);
    if (!edit) {
        for (std::uint32_t command : kTreeCommands)
            if (editingCommand(command))
                removeButton(command);
    }
    UpdateCommandStates();
    show();
    return true;
}

bool CTreeFrame::SetCurrentLevel(int level)
{
    if (!m_levelBox)
        return false;
    if (m_levelBox->count() < level) {
        ResetMaxLevel(0);
        return false;
    }
    m_fillingLevels = true;
    m_levelBox->setCurrentIndex(level < m_levelBox->count() ? level : -1);
    m_fillingLevels = false;
    return true;
}

bool CTreeFrame::ResetMaxLevel(int maxLevel)
{
    if (!m_levelBox)
        return false;
    m_fillingLevels = true;
    m_levelBox->clear();
    for (int level = 1; level <= maxLevel + 1; ++level)
        m_levelBox->addItem(nmTreeText::treeString(nmTreeText::kLevel).arg(level));
    m_fillingLevels = false;
    return true;
}

void CTreeFrame::OnLevelChosen(int index)
{
    if (m_fillingLevels || !m_tree || index < 0)
        return;
    m_tree->CollapseToLevel(index);
    m_tree->viewport()->update();
}

// ---- following the chart ----

void CTreeFrame::OnAfterHideShow(bool shown)
{
    if (!shown || !m_tree || !AttachedApp())
        return;
    auto *view = static_cast<CZTView *>(AttachedApp()->getActiveZTView());
    m_noChart = !view;
    m_tree->doUpdateChart(view ? view->GetXChart() : nullptr, false);
    m_lastFollowed = nullptr;
    if (view)
        followSelection(view);
    UpdateCommandStates();
}

void CTreeFrame::followActiveView()
{
    if (!isShown() || !m_tree || m_tree->IsSynchronizing() || !AttachedApp())
        return;
    auto *view = static_cast<CZTView *>(AttachedApp()->getActiveZTView());
    if (!view)
        return;
    if (view->GetXChart() != m_tree->GetXChart()) {
        m_lastFollowed = nullptr;
        m_noChart = false;
        postRebuild(true, view->GetXChart());
    } else if (view->GetXSubChart() != m_tree->BuiltSubChart()) {
        postRebuild(false, nullptr);
    }
}

void CTreeFrame::followSelection(CZTView *view)
{
    CZTSelection *selection = view ? view->GetSelection() : nullptr;
    CZTElement *active = selection ? selection->GetActiveElement() : nullptr;
    if (active && active != m_lastFollowed)
        m_tree->doSelectPositions(positionOf(active));
    else if (!active)
        m_tree->selectionModel()->clearSelection();
    m_lastFollowed = active;
    UpdateCommandStates();
}

void CTreeFrame::OnUpdateSelection()
{
    m_selectionLocked = false;
    if (AttachedApp())
        OnSelectionChanged(nullptr, static_cast<CZTView *>(AttachedApp()->getActiveZTView()));
}

void CTreeFrame::OnSelectionChanged(ISelectionChange *change, CZTView *view)
{
    if (!isShown() || !view || !m_tree || m_tree->IsSynchronizing() || m_selectionLocked)
        return;
    XChart *chart = change ? change->getXChart() : view->GetXChart();
    if (chart != m_tree->GetXChart()) {
        m_lastFollowed = nullptr;
        m_noChart = chart == nullptr;
        postRebuild(true, chart);
        return;
    }
    // Another sub-chart of the same chart shown: its boxes are listed.
    if (view->GetXSubChart() != m_tree->BuiltSubChart()) {
        postRebuild(false, nullptr);
        return;
    }
    followSelection(view);
}

void CTreeFrame::OnItemsChanged(XUpdator *updator)
{
    if (!isShown() || !updator || !m_tree || !m_tree->GetXChart())
        return;
    XProject *project = updator->GetProject();
    if (!project || project != projectOf(static_cast<XObj *>(m_tree->GetXChart())))
        return;
    // Boxes, persons, values, field definitions, directories, the chart: what the outline
    // shows may have changed with anything of the project.
    const bool needed = updator->HasChanges() || !updator->GetReportedClasses().empty() ||
                        OnNeedUpdate(updator);
    if (needed)
        postRebuild(false, nullptr);
}

void CTreeFrame::OnDocumentOpened(XProject *project)
{
    (void)project;
    m_noChart = false;
}

void CTreeFrame::OnDocumentClosed(XProject *project)
{
    m_noChart = true;
    // A rebuild posted for a chart of the closed document shows nothing of it.
    m_rebuild.Forget(project);
    if (!m_tree)
        return;
    m_tree->ClearPendingPosition();
    m_tree->ForgetDragged();
    if (project && project == projectOf(static_cast<XObj *>(m_tree->GetXChart())))
        m_tree->doUpdateChart(nullptr, false);
    m_lastFollowed = nullptr;
    UpdateCommandStates();
}

void CTreeFrame::postRebuild(bool withChart, XChart *chart)
{
    m_rebuild.Post(this, withChart, chart, [this] { onRebuild(); });
}

void CTreeFrame::onRebuild()
{
    XPtr<XChart> chart;
    const bool withChart = m_rebuild.Take(chart);
    if (!isShown() || !m_tree)
        return;
    if (withChart)
        m_tree->doUpdateChart(chart.Get(), false);
    else if (!m_noChart)
        m_tree->doUpdateTree();
    if (m_tree->RowCount() == 0 && m_levelBox)
        m_levelBox->setCurrentIndex(-1);
    m_lastFollowed = nullptr;
    UpdateCommandStates();
}

// ---- commands ----

bool CTreeFrame::isEditable() const
{
    return m_tree && m_tree->isEditableXChart() && m_tree->TreeEdit();
}

bool CTreeFrame::IsCommandEnabled(std::uint32_t command) const
{
    if (!m_tree || !m_tree->GetXChart())
        return false;
    const int rows = m_tree->RowCount();
    std::vector<XChPosition *> selected;
    switch (command) {
    case nmTreeText::kPrintCommand:
    case nmTreeText::kPrintPreviewCommand:
        return rows > 0 && !m_bPrintDisabled &&
               sm::TSysData::GetSigletonSysData().hasDefaultPrinter();
    case nmTreeText::kSendToExcelCommand:
        return rows > 0 && !m_bSendToExcelDisabled;
    case nmTreeText::kAddPositionCommand:
        return isEditable() && rows > 0 && m_tree->getSelectedPosition(selected) &&
               selected.size() == 1;
    case nmTreeText::kDeletePositionCommand:
        // The last rows cannot all go.
        return isEditable() && rows > 1 && m_tree->getSelectedPosition(selected) &&
               m_tree->GetSelectedItemCount() < rows;
    case nmTreeText::kMoveUpCommand:
        return isEditable() && rows > 0 && m_tree->updateMoveUp();
    case nmTreeText::kMoveDownCommand:
        return isEditable() && rows > 0 && m_tree->updateMoveDown();
    case nmTreeText::kSettingsCommand:
        return m_tree->TreeEdit() != nullptr && m_tree->isEditableXChart();
    default:
        return false;
    }
}

bool CTreeFrame::RunCommand(std::uint32_t command)
{
    if (!IsCommandEnabled(command))
        return false;
    ITreePanelEdit *edit = m_tree->TreeEdit();
    std::vector<XChPosition *> positions;
    bool done = false;
    switch (command) {
    case nmTreeText::kPrintCommand: {
        QPrinter printer;
        return m_tree->DoPrintDoc(true, printer) == 1;
    }
    case nmTreeText::kPrintPreviewCommand: {
        QPrinter printer;
        return CGridPrintPreview::Run(*m_tree, printer);
    }
    case nmTreeText::kSettingsCommand:
        // The rows are built again from the settings kept.
        done = edit->ModifyTreeSettings(projectOf(static_cast<XObj *>(m_tree->GetXChart())),
                                        window());
        if (done)
            m_tree->doUpdateTree();
        break;
    case nmTreeText::kSendToExcelCommand:
        // After the command's own event, as a posted message would run.
        QTimer::singleShot(0, this, [this] { OnSendToExcel(); });
        return true;
    case nmTreeText::kAddPositionCommand:
        if (OnAddPerson())
            return true;
        if (m_tree->getSelectedPosition(positions) && positions.size() == 1) {
            const HTREEITEM row = m_tree->RowOfPosition(positions[0]);
            if (m_tree->ItemHasChildren(row))
                m_tree->ItemExpand(row, CZTTreeGridWnd::expandExpand);
            // The next rebuild selects the new position, in the outline and in the chart.
            if (XChPosition *made = edit->AddPosition(positions[0])) {
                m_tree->SetPendingPosition(made);
                done = true;
            }
        }
        break;
    case nmTreeText::kDeletePositionCommand:
        if (OnDeletePerson())
            return true;
        done = m_tree->getSelectedPosition(positions) && edit->DeletePositions(positions);
        break;
    case nmTreeText::kMoveUpCommand:
        done = m_tree->addUpSiblingItem(positions) && edit->MovePositionUp(positions);
        break;
    case nmTreeText::kMoveDownCommand:
        done = m_tree->addDownSiblingItem(positions) && edit->MovePositionDown(positions);
        break;
    default:
        break;
    }
    UpdateCommandStates();
    return done;
}

bool CTreeFrame::OnSendToExcel()
{
    if (!m_tree || m_tree->RowCount() == 0)
        return false;
    // Built once until the outline changes.
    if (!m_tree->IsExportCurrent()) {
        m_tree->LoadXlsExportString();
        m_tree->SetExportCurrent();
    }
    const QString text = m_tree->ExportText();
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
        zt::platform::prompter().Message(this, nmTreeText::treeString(nmTreeText::kNoSpreadsheet),
                                         GetCaption(), zt::platform::MB_OK,
                                         zt::platform::MB_ICONERROR);
    return sent;
}

void CTreeFrame::DisablePrint()
{
    m_bPrintDisabled = true;
    removeButton(nmTreeText::kPrintCommand);
    removeButton(nmTreeText::kPrintPreviewCommand);
}

void CTreeFrame::DisableSendToExcel()
{
    m_bSendToExcelDisabled = true;
    removeButton(nmTreeText::kSendToExcelCommand);
}

void CTreeFrame::removeButton(std::uint32_t command)
{
    if (m_toolBar)
        m_toolBar->RemoveCommandButton(command);
}

QMenu *CTreeFrame::ShowContextMenu(const QPoint &screenPoint, bool exec)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("TreeMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (std::uint32_t command : kTreeCommands) {
        if ((printCommand(command) && m_bPrintDisabled) ||
            (command == nmTreeText::kSendToExcelCommand && m_bSendToExcelDisabled) ||
            (editingCommand(command) && !m_tree->TreeEdit()))
            continue;
        QAction *action = menu->addAction(nmTreeText::commandText(command));
        action->setEnabled(IsCommandEnabled(command));
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    }
    if (exec)
        menu->popup(screenPoint);
    return menu;
}

void CTreeFrame::UpdateCommandStates()
{
    if (m_toolBar)
        m_toolBar->EnableButtons([this](std::uint32_t command) { return IsCommandEnabled(command); });
    if (m_levelBox)
        m_levelBox->setEnabled(m_tree && m_tree->GetXChart() && m_tree->RowCount() > 0);
}


void CTreeFrame::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        DoCallHelp(GetHelpID(), dwTopic);
        event->accept();
        return;
    }
    CPaletteBaseFrame::keyPressEvent(event);
}

} // namespace kvx
