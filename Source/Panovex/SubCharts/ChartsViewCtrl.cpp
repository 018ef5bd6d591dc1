// The Sub-charts palette: its parts and layout, the tree filled from the chart, the hub's
// notices, the refill rule, navigation, renaming and the tree's text.

#include "Panovex/SubCharts/ChartsViewCtrl.h"
#include "Panovex/Panels/PanelHelpKey.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/App/Navigation.h"
#include "Panovex/Panels/ISubchartsEdit.h"
#include "Panovex/Panels/PanelObjects.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Panels/WindowCommands.h"
#include "Panovex/Resources/PanovexResources.h"
#include "ImageHelper/ResLoader.h"
#include "Panovex/SubCharts/SECTreeCtrlEnter.h"
#include "Panovex/SubCharts/SubChartTexts.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/AutoText/AutoText.h"
#include "TessarinEdit/View/SelectionChange.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <map>
#include <unordered_set>
#include <utility>

namespace kvx {
namespace {

namespace st = nmSubChartText;

constexpr int kLabelHeight = 18;

std::int64_t subChartKey(XChSubChart *subChart)
{
    auto *object = dynamic_cast<XObject *>(static_cast<XObj *>(subChart));
    return object ? object->GetKey64() : XObject::noKey;
}

/// The chart `subChart` belongs to; null without one.
XChart *chartOfSubChart(XChSubChart *subChart)
{
    CSubChart *own = CSubChart::Of(static_cast<XObj *>(subChart));
    XPtr<XChart> chart;
    if (own)
        own->GetChart(&chart);
    return chart.Get(); // the project keeps it
}

XProject *projectOf(XObj *object)
{
    auto *element = dynamic_cast<XObject *>(object);
    return element ? element->GetProject() : nullptr;
}

/// The chart's sub-charts with the parent of each (null for none), the chart's own first.
std::vector<std::pair<XChSubChart *, XChSubChart *>> subChartsOf(XChart *chart, XChSubChart **top)
{
    std::vector<std::pair<XChSubChart *, XChSubChart *>> all;
    *top = nullptr;
    CChart *own = CChart::Of(chart);
    XPtr<XChSubChart> main;
    if (!own || !chart->GetChartSubChart(&main) || !main)
        return all;
    *top = main.Get();
    XPtr<XIterator> list;
    own->GetSubCharts(&list);
    if (list)
        list->xiRestart();
    for (XPtr<XObj> each; list && list->Next(each);) {
        XPtr<XChSubChart> subChart(each.Get());
        CSubChart *engine = CSubChart::Of(each.Get());
        if (!subChart || !engine || engine->IsDeleted())
            continue;
        XPtr<CSubChart> parent;
        XPtr<XChPosition> link;
        engine->GetParentSubChart(&parent, &link);
        XChSubChart *up = parent ? static_cast<XChSubChart *>(parent.Get()) : nullptr;
        all.emplace_back(subChart.Get(), up == subChart.Get() ? nullptr : up);
    }
    return all;
}

} // namespace

CChartsViewCtrl::CChartsViewCtrl(IPaletteManager *manager, bool toolbar, bool checkBoxes)
    : CZTPalette(manager)
    , m_checkBoxes(checkBoxes)
    , m_toolbarFlag(toolbar)
    // Without an installed printer this system prints to PDF files: printing is always
    // offered.
    , m_defaultPrinter(true)
{
    setObjectName(QStringLiteral("SubChartsPanel"));
    // The toolbar's and the menu's commands reach the palette through its own actions.
    CWindowCommands::Attach(this, [this](std::uint32_t command) {
        RunCommand(command);
        return true;
    });
}

CChartsViewCtrl::~CChartsViewCtrl()
{
    Detach();
}

QIcon CChartsViewCtrl::GetIcon() const
{
    return loadPanovexIcon(zt::ResName(kIconId));
}

QString CChartsViewCtrl::GetCaption() const
{
    return subChartString(st::kCaption);
}

bool CChartsViewCtrl::Create(XChartApp *app, const QRect &area, QWidget *parent)
{
    if (parent)
        setParent(parent);
    setWindowTitle(subChartString(st::kWindowTitle));
    DoOnCreate(app, area);
    return true;
}

bool CChartsViewCtrl::DoOnCreate(XChartApp *app, const QRect &area)
{
    // A host that edits sub-charts (it offers ISubchartsEdit, as the main program does) is the
    // full application; any other is the host kind it tells.
    if (app)
        m_hostKind = app->Services().Find<ISubchartsEdit>()
                         ? 0
                         : (app->getBacking() ? app->getBacking()->GetHostKind() : 2);
    if (m_toolbarFlag) {
        m_toolbar = new nmZTUI::ToolBar::CZTStaticToolBar(this);
        m_toolbar->setObjectName(QStringLiteral("SubChartsToolBar"));
        m_toolbar->SetOwner(this);
        const std::pair<std::uint32_t, QStyle::StandardPixmap> buttons[] = {
            {kCheckAll, QStyle::SP_DialogApplyButton},
            {kUncheckAll, QStyle::SP_DialogResetButton},
            {kCreateSubCharts, QStyle::SP_FileDialogNewFolder},
            {kSendToSpreadsheet, QStyle::SP_DialogSaveButton},
            {kExportData, QStyle::SP_FileDialogContentsView},
            {kReconnect, QStyle::SP_ArrowUp},
            {kPrintSubCharts, QStyle::SP_FileDialogDetailedView},
            {kTreeInfo, QStyle::SP_FileDialogInfoView},
            {kOrgUnitChart, QStyle::SP_FileDialogListView},
        };
        for (const auto &[command, picture] : buttons)
            m_toolbar->AddButton(command, style()->standardIcon(picture), subChartString(command));
        // "Tree Info" opens the menu of the tree's text: copied, saved or printed.
        for (int at = 0; at < m_toolbar->GetButtonsCount(); ++at)
            if (m_toolbar->GetButtonCommand(at) == kTreeInfo)
                if (QToolButton *button = m_toolbar->GetButton(at)) {
                    auto *menu = new QMenu(button);
                    menu->setObjectName(QStringLiteral("SubChartsTreeMenu"));
                    const std::pair<std::uint32_t, std::uint32_t> items[] = {
                        {kCopyTree, st::kCopyTreeMenu},
                        {kExportTree, st::kExportTreeMenu},
                        {kPrintTree, st::kPrintTreeMenu},
                    };
                    for (const auto &[command, text] : items)
                        menu->addAction(subChartString(text))->setData(command);
                    QObject::connect(menu, &QMenu::triggered, this, [this](QAction *action) {
                        RunCommand(action->data().toUInt());
                    });
                    button->setMenu(menu);
                    button->setPopupMode(QToolButton::InstantPopup);
                }
        if (m_hostKind != 0)
            for (std::uint32_t command :
                 {kNewChart, kCreateSubCharts, kCreateSubChartsForced, kReconnect, kOrgUnitChart})
                removeButton(command);
    }
    m_tree = new SECTreeCtrlEnter(this);
    m_tree->SetCheckBoxes(m_checkBoxes);
    m_tree->SetLabelEditing(m_hostKind == 0);
    m_tree->SetOnNavigate([this](QTreeWidgetItem *item) { Navigate(item); });
    m_tree->SetOnEndLabelEdit([this](QTreeWidgetItem *item, const QString &text) {
        XChSubChart *subChart = GetSubchart(item);
        ChangeLabel(item, text);
        // Whatever the host answered, the node shows the name the chart has now.
        return subChart ? NodeText(subChart) : text;
    });
    m_tree->SetOnContextMenu([this](const QPoint &at) { ShowContextMenu(at); });
    m_tree->SetOnChecksChanged([this] { updateToolBar(); });
    m_tree->SetOnDrag(
        [this](const QMimeData *data, const QPoint &at, Qt::KeyboardModifiers keys) {
            return OnDragOver(data, at, keys);
        },
        [this](const QMimeData *data, const QPoint &at, Qt::KeyboardModifiers keys) {
            return OnDrop(data, at, keys);
        });
    QObject::connect(m_tree, &QTreeWidget::itemSelectionChanged, this, [this] { updateToolBar(); });
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("SubChartsLabel"));
    m_label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_label->setFont(m_tree->font());
    setGeometry(area);
    if (app)
        Attach(app, false);
    DoResize();
    // Made after the view was shown: it follows that view at once.
    followActiveView();
    updateToolBar();
    return true;
}

void CChartsViewCtrl::removeButton(std::uint32_t command)
{
    if (m_toolbar)
        m_toolbar->RemoveCommandButton(command);
}

void CChartsViewCtrl::DoResize()
{
    if (!m_tree)
        return;
    int top = 0;
    if (m_toolbar) {
        const int height = m_toolbar->sizeHint().height();
        m_toolbar->setGeometry(0, 0, width(), height);
        top = height;
    }
    m_label->setGeometry(0, top, width(), kLabelHeight);
    top += kLabelHeight;
    m_tree->setGeometry(0, top, width(), std::max(0, height() - top));
}

void CChartsViewCtrl::resizeEvent(QResizeEvent *event)
{
    CPaletteBaseFrame::resizeEvent(event);
    DoResize();
}

bool CChartsViewCtrl::event(QEvent *event)
{
    if (TakePanelHelpKey(event))
        return true;
    return CPaletteBaseFrame::event(event);
}

void CChartsViewCtrl::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        RunCommand(kHelp);
        event->accept();
        return;
    }
    CPaletteBaseFrame::keyPressEvent(event);
}

void CChartsViewCtrl::EnablePalette(bool enable)
{
    if (m_toolbar)
        m_toolbar->setEnabled(enable);
}

// ---- what the palette shows ----

XProject *CChartsViewCtrl::GetProject() const
{
    return m_hierarchy ? m_project : nullptr;
}

XChart *CChartsViewCtrl::GetTreeChart() const
{
    // The chart the tree was filled from, kept as it was filled: no node is asked.
    return m_hierarchy && m_tree && m_tree->topLevelItemCount() > 0 ? m_treeChart : nullptr;
}

XChSubChart *CChartsViewCtrl::GetSubchart(QTreeWidgetItem *item) const
{
    return SECTreeCtrlEnter::SubChartOf(item);
}

XChSubChart *CChartsViewCtrl::GetSelectedSubchart() const
{
    return GetProject() && m_tree ? GetSubchart(m_tree->currentItem()) : nullptr;
}

INavigation *CChartsViewCtrl::getINavigation() const
{
    XChartApp *app = AttachedApp();
    return app ? app->getINavigation() : nullptr;
}

ISubchartsEdit *CChartsViewCtrl::getISubchartsEdit() const
{
    XChartApp *app = AttachedApp();
    return app ? app->Services().Find<ISubchartsEdit>() : nullptr;
}

void CChartsViewCtrl::setHierarchy(XChHierarchy *hierarchy, XChSubChart *subChart)
{
    XChart *chart = subChart ? chartOfSubChart(subChart) : nullptr;
    if (hierarchy == m_hierarchy && chart == m_chart)
        return;
    m_hierarchy = hierarchy;
    m_project = hierarchy ? projectOf(static_cast<XObj *>(hierarchy)) : nullptr;
    if (!m_project && hierarchy)
        m_project = projectOf(static_cast<XObj *>(subChart));
    m_chart = chart;
    populateCharts();
}

void CChartsViewCtrl::releaseHierarchy(XChHierarchy *hierarchy)
{
    if (hierarchy && hierarchy == m_hierarchy)
        setHierarchy(nullptr, nullptr);
}

void CChartsViewCtrl::SetSelection(XChSubChart *subChart)
{
    if (!GetProject() || !subChart)
        return;
    m_chart = chartOfSubChart(subChart);
    m_lastSelected = subChart;
    SelectTreeItem(subChart);
}

QTreeWidgetItem *CChartsViewCtrl::findNode(XChSubChart *subChart) const
{
    if (!m_tree || !subChart)
        return nullptr;
    for (QTreeWidgetItem *item : m_tree->PreOrder())
        if (SECTreeCtrlEnter::SubChartOf(item) == subChart)
            return item;
    return nullptr;
}

bool CChartsViewCtrl::SelectTreeItem(XChSubChart *subChart)
{
    QTreeWidgetItem *item = findNode(subChart);
    if (item)
        SelectTreeItem(item);
    return item != nullptr;
}

void CChartsViewCtrl::SelectTreeItem(QTreeWidgetItem *item)
{
    if (!m_tree || !item)
        return;
    m_tree->SetDropHighlight(item);
    m_tree->scrollToItem(item);
}

// ---- refills ----

void CChartsViewCtrl::populateCharts()
{
    if (!m_tree || m_busy)
        return;
    if (m_hierarchy) {
        if (!m_forced) {
            if (HiddenState() != 0) {
                m_refillPending = true;
                return;
            }
        } else if (!m_refillPending) {
            return;
        }
    }
    UpdateForSelectedChart();
    UpdateLevelCount();
    m_refillPending = false;
}

void CChartsViewCtrl::UpdateForSelectedChart()
{
    UpdateTree();
    m_label->setText(QLatin1Char(' ') + (m_chart ? PanelObjectName(m_chart) : QString()));
}

void CChartsViewCtrl::StoreChecked()
{
    m_storedChecks.clear();
    m_storedChecksChart = nullptr;
    XChart *treeChart = GetTreeChart();
    if (!GetProject() || !treeChart)
        return;
    m_storedChecksChart = treeChart;
    GetCheckedItemIDs(m_storedChecks);
}

void CChartsViewCtrl::UpdateTree()
{
    ++m_refills;
    StoreChecked();
    m_tree->setUpdatesEnabled(false);
    m_tree->DeleteAllNodes();
    m_treeChart = nullptr;
    m_dropSubChart = nullptr;
    if (GetProject() && m_chart)
        UpdateTree(m_chart);
    m_tree->setUpdatesEnabled(true);
    updateToolBar();
}

void CChartsViewCtrl::UpdateTree(XChart *chart)
{
    XChSubChart *top = nullptr;
    const auto all = subChartsOf(chart, &top);
    if (!top)
        return;
    m_treeChart = chart;
    std::map<XChSubChart *, std::vector<XChSubChart *>> children;
    for (const auto &[subChart, parent] : all)
        if (parent)
            children[parent].push_back(subChart);
    const bool sameChart = chart == m_storedChecksChart;
    const std::unordered_set<std::int64_t> stored(m_storedChecks.begin(), m_storedChecks.end());
    std::unordered_set<XChSubChart *> placed;
    // Depth first on a stack of its own; a sub-chart is placed once, however it is linked.
    std::vector<std::pair<XChSubChart *, QTreeWidgetItem *>> pending = {{top, nullptr}};
    while (!pending.empty()) {
        auto [subChart, parent] = pending.back();
        pending.pop_back();
        if (!placed.insert(subChart).second)
            continue;
        const int state = sameChart && stored.count(subChartKey(subChart))
                              ? SECTreeCtrlEnter::kChecked
                              : SECTreeCtrlEnter::kUnchecked;
        QTreeWidgetItem *node = m_tree->InsertNode(subChart, NodeText(subChart), state, parent);
        const auto below = children.find(subChart);
        if (below != children.end())
            for (auto it = below->second.rbegin(); it != below->second.rend(); ++it)
                pending.emplace_back(*it, node);
    }
    m_tree->expandAll();
    if (m_tree->currentItem()) {
        const bool navigate = m_tree->NavigateOnSelect();
        m_tree->SetNavigateOnSelect(false);
        m_tree->clearSelection();
        m_tree->SetNavigateOnSelect(navigate);
    }
    if (m_lastSelected)
        SelectTreeItem(m_lastSelected);
    m_tree->MarkRecount();
}

void CChartsViewCtrl::UpdateLevelCount()
{
    XChart *chart = GetTreeChart();
    XPtr<XChSubChart> main;
    CSubChart *own = chart && chart->GetChartSubChart(&main) ? CSubChart::Of(main.Get()) : nullptr;
    m_levelCount = own ? own->GetMaxLevel() : -1;
}

QString CChartsViewCtrl::NodeText(XChSubChart *subChart)
{
    QString text = PanelObjectName(static_cast<XObj *>(subChart));
    ExposeAutoText(text, subChart);
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.isEmpty() ? subChartString(st::kUnnamed) : text;
}

// ---- ticks, navigation, renaming ----

int CChartsViewCtrl::GetCheckedItemIDs(std::vector<std::int64_t> &ids)
{
    ids.clear();
    if (!m_tree)
        return 0;
    for (QTreeWidgetItem *item : m_tree->PreOrder())
        if (m_tree->IsChecked(item))
            if (XChSubChart *subChart = GetSubchart(item))
                ids.push_back(subChartKey(subChart));
    return int(ids.size());
}

int CChartsViewCtrl::GetSelectedSubchartIDs(std::vector<std::int64_t> &ids)
{
    ids.clear();
    if (!m_tree || m_tree->topLevelItemCount() == 0)
        return 0;
    if (m_tree->HasChecked())
        return GetCheckedItemIDs(ids);
    QTreeWidgetItem *caret = m_tree->currentItem();
    if (caret && caret->isSelected())
        if (XChSubChart *subChart = GetSubchart(caret)) {
            ids.push_back(subChartKey(subChart));
            return 1;
        }
    return 0;
}

std::vector<XChSubChart *> CChartsViewCtrl::CheckedSubCharts()
{
    std::vector<XChSubChart *> chosen;
    std::vector<std::int64_t> ids;
    if (!GetProject() || !m_chart || GetCheckedItemIDs(ids) == 0)
        return chosen;
    // Each id looked up among the chart's sub-charts as they are now: one naming none is
    // left out.
    XChSubChart *top = nullptr;
    std::map<std::int64_t, XChSubChart *> byKey;
    for (const auto &entry : subChartsOf(m_chart, &top))
        byKey.emplace(subChartKey(entry.first), entry.first);
    for (std::int64_t id : ids)
        if (auto found = byKey.find(id); found != byKey.end())
            chosen.push_back(found->second);
    return chosen;
}

bool CChartsViewCtrl::moreThenOneSubCharts() const
{
    return m_tree && m_tree->NodeCount() > 1;
}

void CChartsViewCtrl::Navigate(QTreeWidgetItem *item)
{
    INavigation *navigation = getINavigation();
    XChSubChart *subChart = GetSubchart(item);
    if (!GetProject() || !navigation || !subChart || subChart == navigation->getActiveSubchart())
        return;
    m_busy = true;
    navigation->navigateSubchart(subChart, nullptr);
    m_busy = false;
}

void CChartsViewCtrl::Navigate()
{
    Navigate(m_tree ? m_tree->currentItem() : nullptr);
}

bool CChartsViewCtrl::ChangeLabel(QTreeWidgetItem *item, const QString &text)
{
    ISubchartsEdit *edit = getISubchartsEdit();
    XChSubChart *subChart = GetSubchart(item);
    if (text.isEmpty() || !item || !GetProject() || !edit || !subChart)
        return false;
    m_busy = true;
    const bool renamed = edit->RenameSubchart(subChart, text);
    m_busy = false;
    return renamed;
}

void CChartsViewCtrl::getTextForClipboard(QString &text, QTreeWidgetItem *item, int depth) const
{
    std::vector<std::pair<QTreeWidgetItem *, int>> pending;
    if (item)
        pending.emplace_back(item, depth);
    while (!pending.empty()) {
        auto [node, level] = pending.back();
        pending.pop_back();
        if (!node->text(0).isEmpty())
            text += QString(level, QLatin1Char('\t')) + node->text(0) + QStringLiteral("\r\n");
        for (int at = node->childCount() - 1; at >= 0; --at)
            pending.emplace_back(node->child(at), level + 1);
    }
}

QString CChartsViewCtrl::TreeText() const
{
    QString text;
    if (m_tree && m_tree->topLevelItemCount() > 0)
        getTextForClipboard(text, m_tree->topLevelItem(0), 0);
    return text;
}

} // namespace kvx
