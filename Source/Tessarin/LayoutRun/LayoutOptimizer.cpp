#include "Tessarin/LayoutRun/LayoutOptimizer.h"

#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Contours/ChartOutline.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/LayoutRun/ExtChartStyle.h"
#include "Tessarin/LayoutRun/PageRatioOptimizer.h"
#include "Tessarin/LayoutRun/StOptimizeLayoutCompare.h"
#include "Tessarin/Model/ChartModel_p.h"

#include <algorithm>
#include <vector>

namespace kvx {

namespace {
constexpr int noStyle = 256;
constexpr int coManagerStyle = 20;
constexpr int assistantFamily = 21;
constexpr int treeStyle = 0;
constexpr int staggerStyle = 3;
constexpr int twoColumnStyle = 6;
constexpr int fourColumnStyle = 8;
constexpr int fourColumnTreeStyle = 9;
constexpr int oneColumnStyle = 10;
/// Family 22's column tree with 6 and with 8 columns: 0x116 | (columns << 15).
constexpr int sixColumnTree = 0x116 | (6 << 15);
constexpr int eightColumnTree = 0x116 | (8 << 15);
/// The widest branch of a level counts at most this much.
constexpr int widestCounted = 12;

/// The count rule: the tree up to 6 members, then ever more columns.
int countRule(int members)
{
    if (members <= 6)
        return treeStyle;
    if (members <= 24)
        return fourColumnTreeStyle;
    return members <= 60 ? sixColumnTree : eightColumnTree;
}

/// The position's own branch style, read from the model.
int modelBranchStyle(XChPosition *position)
{
    CDataUnknown *object = position->AsDataUnknown();
    XPropAuto<CBranchLayoutProp> layout(CBranchLayout::mBranchStyle);
    if (!object || !object->GetProp(&layout, false))
        return treeStyle;
    return layout.m_branchStyle;
}
} // namespace

CLayoutOptimizer::CLayoutOptimizer(IElementHost &chart, CChartPrintElem &page, std::int32_t setting)
    : m_chart(chart)
    , m_page(page)
    , m_setting(setting)
    , m_visibleLevels(2)
{}

bool CLayoutOptimizer::Run()
{
    if ((m_setting & 0xF) == osPageRatio)
        return CPageRatioOptimizer(m_chart, m_page).Run();
    std::vector<CZTGroupBox *> nodes;
    m_chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
        },
        wfHidden, &nodes);
    XObj *subChart = m_chart.GetXSubChart();
    XProject *project = subChart ? XGetProject(subChart) : nullptr;
    // Every change is a command of its own; together they are one undo step.
    CDoingScope step(dynamic_cast<XChProject *>(project));
    struct SRun
    {
        IElementHost &chart;
        ~SRun() { chart.Outline().CloseLayoutRun(); }
    } run{m_chart};
    // Each branch's answers are read before its own change and never again: the run keeps
    // them; the tables are those of the tree as it stands.
    m_chart.Outline().OpenLayoutRun();
    m_chart.Outline().LevelTables().Update();
    m_visibleLevels = m_chart.Outline().LevelTables().GetVisibleLevels();
    for (CZTGroupBox *node : nodes)
        treat(node);
    return true;
}

int CLayoutOptimizer::ChooseStyle(CZTGroupBox *node, int members, int current) const
{
    const int level = node->GetLevel();
    if (level < 1)
        return treeStyle;
    if (CZTBox *box = node->AsBox(); box && box->IsMultiRecord())
        return treeStyle;
    int widest = 0, leaves = 0;
    if (level - 1 < m_chart.Outline().LevelTables().GetLength()) {
        widest = std::min(m_chart.Outline().GetMaxContoures(level), widestCounted);
        leaves = m_chart.Outline().GetContourWithoutChilds(level);
    }
    int deep = oneColumnStyle;
    if (members > 12)
        deep = fourColumnStyle;
    else if (widest >= 4 && members > 4 && members > widest / 2)
        deep = twoColumnStyle;
    const bool top = level == 1;
    switch (m_setting & 0xF) {
    case osAuto:
        if (m_visibleLevels <= 2)
            return top ? countRule(members) : oneColumnStyle;
        if (top)
            return members > 6 && leaves != 0 ? staggerStyle : treeStyle;
        return deep;
    case osWide:
        return level <= 2 ? treeStyle : deep;
    case osStagger:
        return top ? staggerStyle : deep;
    case osCompact:
        if (!top)
            return deep;
        if (members <= 24)
            return fourColumnTreeStyle;
        return members <= 60 ? sixColumnTree : eightColumnTree;
    default:
        return current;
    }
}

void CLayoutOptimizer::treat(CZTGroupBox *node)
{
    XChPosition *position = node->GetRecord();
    if (!position || modelBranchStyle(position) == coManagerStyle)
        return;
    int current = 0;
    nsLayout::IContour &contour = *node;
    contour.EmployeeStyle(current);
    if (current == noStyle || (current & 0x1F) == assistantFamily ||
        (current & 0x1F) == coManagerStyle)
        return;
    const int second = node->AssistantStyle();
    int members = 0, assistantChildren = 0;
    contour.EmployeeCount(members, assistantChildren);
    const int chosen = ChooseStyle(node, members, current);
    if (m_saved)
        m_saved->Save(position->GetID(), current, second);
    // Written even when unchanged: the branch and assistant styles go together.
    node->SetBranchStyle(chosen, second);
    if ((m_setting & overrideSorting) && node->CountChildren() > 1 && chosen >= 0 &&
        chosen <= 5 && members > 1)
        reorder(node);
}

void CLayoutOptimizer::reorder(CZTGroupBox *node)
{
    std::vector<CZTGroupBox *> children;
    children.reserve(std::size_t(node->CountChildren()));
    for (CZTGroupBox *child : node->GetChildList())
        children.push_back(child);
    XPtr<StOptimizeLayoutCompare> comparer;
    comparer.Assign(new StOptimizeLayoutCompare(children));
    XChPosition *position = node->GetRecord();
    // A position standing for another sorts the subordinates of the one it stands for.
    XPtr<XChPosition> linked;
    XObj *target = position;
    if (position->GetLinkedPosition(&linked) && linked)
        target = linked.Get();
    if (XProject *project = XGetProject(target))
        project->ExecuteCommand(XCommand::ForSort(target, comparer.Get()));
}

} // namespace kvx
