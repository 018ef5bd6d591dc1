#include "Panovex/ValueEntry/GroupsHolder.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/ValueEntry/HolderButton.h"
#include "Panovex/ValueEntry/ToolbarSink.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "TessarinEdit/View/SelectionChange.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QListWidget>

#include <algorithm>
#include <functional>

namespace kvx::nmZTUI::ToolBar {

namespace {

/// The flag of a chart's changes of its links (among them the group it shows).
constexpr int kGroupsHolderChartFlags = 0x8000;

XDataUnknown *groupsHolderData(XObj *object)
{
    return object ? dynamic_cast<XDataUnknown *>(object) : nullptr;
}

QString groupsHolderName(XDataUnknown *group)
{
    XVariant name;
    if (!group || !group->GetValue(name))
        return {};
    return name.GetText();
}

/// Whether the group's style says it is included among the project's groups.
bool groupsHolderIncluded(XDataUnknown *group)
{
    XPropAuto<CExpGroupStyleProp> style(CExpGroupStyle::mGroupFlag);
    if (!group->GetProp(&style, false))
        return false;
    return (style.m_members & CExpGroupStyle::mGroupFlag) != 0 && style.m_groupFlag != 0;
}

/// Calls `visit` for each expression group of the chart's project, in the project's order.
void groupsHolderForEachGroup(XChart *chart, const std::function<void(XDataUnknown *)> &visit)
{
    XChProject *project =
        chart ? model_services::ChartProjectOf(static_cast<XObj *>(chart)) : nullptr;
    if (!project)
        return;
    XPtr<XIterator> groups;
    project->GetExpGroups(&groups);
    if (!groups)
        return;
    groups->Reset();
    XPtr<XObj> next;
    while (groups->Next(next))
        if (XDataUnknown *group = groupsHolderData(next.Get()))
            visit(group);
}

} // namespace

CGroupsHolder::CGroupsHolder(IHolderSite *site, unsigned commandId)
    : CToolbarDataHolder(site, commandId)
{
    if (CChartAppImpl *app = CChartAppImpl::CurrentApp())
        Attach(app, false);
}

CGroupsHolder::~CGroupsHolder() = default;

XDataUnknown *CGroupsHolder::CurrentGroup(XPtr<XObj> &keep) const
{
    if (!m_pChart)
        return nullptr;
    if (m_pChart->GetOwnGroupExpr(&keep) && keep)
        return groupsHolderData(keep.Get());
    // A chart without a group of its own shows the project's first one.
    XDataUnknown *first = nullptr;
    groupsHolderForEachGroup(m_pChart.Get(), [&](XDataUnknown *group) {
        if (!first) {
            first = group;
            keep = static_cast<XObj *>(group);
        }
    });
    return first;
}

QString CGroupsHolder::CurrentGroupName() const
{
    XPtr<XObj> keep;
    return groupsHolderName(CurrentGroup(keep));
}

void CGroupsHolder::ShowName(const QString &name)
{
    if (name == m_strGroupName)
        return;
    m_strGroupName = name;
    Redraw();
}

void CGroupsHolder::OnSelectionChanged(ISelectionChange *change, CZTView *view)
{
    (void)view;
    XChart *chart = change && change->getXSubchart() ? change->getXChart() : nullptr;
    if (!chart) {
        m_pChart.Release();
        ShowName(QString());
        return;
    }
    if (chart == m_pChart.Get())
        return;
    m_pChart = XPtr<XChart>(chart);
    ShowName(CurrentGroupName());
}

void CGroupsHolder::OnDocumentClosed(XProject *project)
{
    (void)project;
    OnSelectionChanged(nullptr, nullptr);
}

void CGroupsHolder::OnItemsChanged(XUpdator *updator)
{
    if (!updator || !m_pChart)
        return;
    XChProject *project = model_services::ChartProjectOf(static_cast<XObj *>(m_pChart.Get()));
    XProject *changed = updator->GetProject();
    if (!project || !changed || static_cast<XObj *>(project) != static_cast<XObj *>(changed))
        return;
    const bool relevant = (updator->GetClassFlags(ciChart) & kGroupsHolderChartFlags) != 0 ||
                          updator->GetClassFlags(ciRefGroup) != 0 ||
                          updator->GetClassFlags(ciCriteria) != 0;
    if (relevant)
        ShowName(CurrentGroupName());
}

void CGroupsHolder::FillToolbarListBox(QListWidget *list)
{
    if (!list || !m_pChart)
        return;
    XPtr<XObj> keep;
    XDataUnknown *current = CurrentGroup(keep);
    int currentRow = -1;
    groupsHolderForEachGroup(m_pChart.Get(), [&](XDataUnknown *group) {
        if (!groupsHolderIncluded(group))
            return;
        if (group == current)
            currentRow = list->count();
        auto *item = new QListWidgetItem(groupsHolderName(group), list);
        item->setData(kItemDataRole, group->GetId());
    });
    list->setCurrentRow(currentRow);
}

std::vector<QString> CGroupsHolder::ListedNames() const
{
    std::vector<QString> names;
    groupsHolderForEachGroup(m_pChart.Get(), [&](XDataUnknown *group) {
        if (groupsHolderIncluded(group))
            names.push_back(groupsHolderName(group));
    });
    return names;
}

bool CGroupsHolder::GetListSize(const CHolderButton *button, QSize &size)
{
    if (!m_pChart || !button)
        return false;
    const QFontMetrics metrics(button->barFont);
    int width = 0, height = 0;
    for (const QString &name : ListedNames()) {
        const QSize entry = metrics.size(Qt::TextSingleLine, name);
        width = std::max(width, entry.width() + 4);
        height += entry.height() + 2;
    }
    width = std::min(width, kMaxListWidth);
    if (!button->textField)
        return false;
    size =
        QSize(std::max(button->dropDownWidth, width), std::min(button->maxDropDownHeight, height));
    return true;
}

bool CGroupsHolder::OnListBoxSelEndOK(IToolbarSink *sink, QListWidget &list)
{
    int data = 0;
    if (SelectedItemData(list, data) && sink)
        sink->OnToolbarValue(unsigned(data), m_nCmdID);
    return true;
}

} // namespace kvx::nmZTUI::ToolBar
