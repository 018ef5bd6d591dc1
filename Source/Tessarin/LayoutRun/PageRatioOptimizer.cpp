#include "Tessarin/LayoutRun/PageRatioOptimizer.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Contours/ChartOutline.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Pages/ChartPrintElem.h"
#include "Tessarin/Pages/PageSettings.h"

#include <algorithm>

namespace kvx {

namespace {
constexpr double ratioEps = 1e-6;
constexpr double ratioLow = 0.66;
constexpr double ratioHigh = 1.5;
constexpr int ratioCoManager = 20;
constexpr int ratioAssistantStyle = 85;
constexpr int ratioNoStyle = 256;

/// The branch style of the element's position in the model; 0 without one.
int ratioBranchStyle(CZTGroupBox *element)
{
    XChPosition *position = element ? element->GetRecord() : nullptr;
    CDataUnknown *object = position ? position->AsDataUnknown() : nullptr;
    XPropAuto<CBranchLayoutProp> layout(CBranchLayout::mBranchStyle);
    if (!object || !object->GetProp(&layout, false))
        return 0;
    return layout.m_branchStyle;
}

/// The branch style a column count stands for.
int ratioStyleOf(int columns)
{
    switch (columns) {
    case 1:
        return 10; // one column
    case 2:
        return 6; // two columns
    case 4:
        return 8; // four columns
    default:
        return 0; // side by side
    }
}
} // namespace

CPageRatioOptimizer::CPageRatioOptimizer(IElementHost &chart, CChartPrintElem &page)
    : m_chart(chart)
    , m_page(page)
{}

bool CPageRatioOptimizer::Fits()
{
    const CPageSettings *settings = m_page.GetPageSettings(false, nullptr);
    if (!settings)
        return false;
    const CDRect boxes = m_chart.GetBoxSizes(true, false, nullptr);
    const double chartRatio = boxes.Height() > ratioEps ? boxes.Width() / boxes.Height() : 1.0;
    double width = settings->m_paperSize.cx, height = settings->m_paperSize.cy;
    if (settings->m_fitToPages) {
        width *= settings->m_pagesAcross;
        height *= settings->m_pagesDown;
    }
    const double pageRatio = height > ratioEps ? width / height : 1.0;
    const double r = pageRatio > ratioEps ? chartRatio / pageRatio : 1.0;
    return r >= ratioLow && r <= ratioHigh;
}

bool CPageRatioOptimizer::Run()
{
    if (Fits())
        return false;
    m_sizes.clear();
    XObj *subChart = m_chart.GetXSubChart();
    XProject *project = subChart ? XGetProject(subChart) : nullptr;
    CDoingScope step(dynamic_cast<XChProject *>(project));
    m_chart.Outline().LevelTables().Update();
    for (int level = m_chart.Outline().LevelTables().GetVisibleLevels() - 1; level >= 1; --level) {
        std::vector<GroupInfo> items = levelItems(level);
        int width = 0, height = 0, best = -1;
        evaluate(items, level, width, height, best);
        if (level > 1) {
            // A tall level widens: its tallest branch takes ever more columns.
            while (height > width + 2 && best >= 0) {
                GroupInfo &item = items[std::size_t(best)];
                if (item.columns == 4)
                    break;
                item.columns = item.columns == 0 ? 1 : item.columns * 2;
                evaluate(items, level, width, height, best);
            }
        } else {
            // A wide top level narrows while that helps.
            while (width > (height * 9 / 5) + 2 && best >= 0) {
                GroupInfo &item = items[std::size_t(best)];
                if (item.columns == 1)
                    break;
                item.columns = item.columns == 0 ? 4 : item.columns / 2;
                int newWidth = 0, newHeight = 0, newBest = -1;
                evaluate(items, level, newWidth, newHeight, newBest);
                if (newWidth >= width)
                    break;
                width = newWidth;
                height = newHeight;
                best = newBest;
            }
        }
        apply(items);
    }
    return true;
}

std::vector<CPageRatioOptimizer::GroupInfo> CPageRatioOptimizer::levelItems(int level)
{
    struct SCollect
    {
        int level;
        std::vector<GroupInfo> items;
    } collect{level, {}};
    m_chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto &at = *static_cast<SCollect *>(data);
            CZTBox *box = node->AsBox();
            if (!box || box->GetLevel() != at.level || box->IsCollapsed())
                return;
            bool ordinary = false;
            for (CZTGroupBox *child : node->GetChildList()) {
                if (!child->IsGroup())
                    continue;
                const int style = ratioBranchStyle(child);
                const bool assistant = style >= 21 && style <= 245;
                ordinary = ordinary || !assistant;
                at.items.push_back(GroupInfo{child, 1, assistant});
            }
            if (!ordinary)
                at.items.push_back(GroupInfo{node, at.level == 1 ? 0 : 1, false});
        },
        wfHidden, &collect);
    return std::move(collect.items);
}

CPageRatioOptimizer::SCells CPageRatioOptimizer::OptimiserSize(CZTGroupBox *element) const
{
    const auto at = m_sizes.find(element);
    return at == m_sizes.end() ? SCells{} : at->second;
}

CPageRatioOptimizer::SCells CPageRatioOptimizer::Measure(const GroupInfo &item) const
{
    CZTGroupBox *element = item.element;
    if (CZTBox *box = element->AsBox(); box && box->IsCollapsed())
        return {};
    if (item.assistant) {
        const int count = element->CountChildren();
        return {count > 1 ? 2 : 1, (count + 1) / 2};
    }
    SCells columnSlots[4];
    int index = 0;
    for (CZTGroupBox *child : element->GetChildList()) {
        const int slot = item.columns == 2 ? index % 2 : item.columns == 4 ? index % 4 : 0;
        const SCells size = OptimiserSize(child);
        const int cell = std::max(size.width, 1);
        const int row = size.height + 1;
        SCells &at = columnSlots[slot];
        if (item.columns == 0) {
            at.width += cell;
            at.height = std::max(at.height, row);
        } else {
            at.width = std::max(at.width, cell);
            at.height += row;
        }
        ++index;
    }
    SCells out;
    for (const SCells &slot : columnSlots) {
        out.width += slot.width;
        out.height = std::max(out.height, slot.height);
    }
    return out;
}

void CPageRatioOptimizer::evaluate(const std::vector<GroupInfo> &items, int level, int &width,
                                   int &height, int &best) const
{
    width = 0;
    height = 0;
    best = -1;
    int bestMetric = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCells size = Measure(items[i]);
        if (items[i].assistant) {
            height += size.height;
            width = std::max(width, size.width);
            continue;
        }
        size.width = std::max(size.width, 1);
        size.height += 1;
        const int metric = level == 1 ? size.width : size.height;
        if (metric > bestMetric) {
            bestMetric = metric;
            best = int(i);
        }
        width += size.width;
        height = std::max(height, size.height);
    }
}

void CPageRatioOptimizer::apply(const std::vector<GroupInfo> &items)
{
    for (const GroupInfo &item : items) {
        m_sizes[item.element] = Measure(item);
        if (ratioBranchStyle(item.element) == ratioCoManager)
            continue;
        if (item.element->IsGroup() && item.element->CountChildren() <= 1)
            continue;
        const int style = item.assistant ? ratioAssistantStyle : ratioStyleOf(item.columns);
        item.element->SetBranchStyle(style, ratioNoStyle);
    }
}

} // namespace kvx
