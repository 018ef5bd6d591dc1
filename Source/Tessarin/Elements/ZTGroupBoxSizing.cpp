// The box sizing walks over a branch: counting boxes and levels, measuring every box, giving
// peer boxes the widths of their widest peers column by column, and widening or raising the
// boxes that size themselves automatically to their level. Each walk keeps its pending nodes
// on a list of its own, in the order a walk down the children one by one takes, so that a
// chain as deep as the model allows is walked on any thread's stack.

#include "Tessarin/Elements/ChartLevelTables.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Services/ChartStopRequest.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <algorithm>
#include <vector>

namespace kvx {

namespace {
/// Pushes the children of `node` so that the first is taken first.
void pushChildrenInOrder(std::vector<CZTGroupBox *> &pending, CZTGroupBox *node)
{
    CZTGroupBoxList &children = node->GetChildList();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        pending.push_back(*child);
}

/// Whether the measuring walks go on below `node`: not below a collapsed box, unless its chart
/// shows collapsed branches all the same (the engine places those boxes then). `epoch`: the
/// styles epoch the walk read at its start (the node's kept flags answer for it).
bool sizingWalkEnters(CZTGroupBox *node, std::uint32_t epoch)
{
    if (!node->IsCollapsedIn(epoch))
        return true;
    const IElementHost *chart = node->GetChart();
    return chart && chart->IsIgnoreCollapsed();
}

/// Entry `index` of `table`, the table grown with zeros to reach it.
int &levelEntry(std::vector<int> &table, int index)
{
    if (static_cast<int>(table.size()) <= index)
        table.resize(static_cast<std::size_t>(index) + 1, 0);
    return table[static_cast<std::size_t>(index)];
}

} // namespace

int CZTGroupBox::CountChildsBox(int &maxLevel, bool skipCollapsed, int level)
{
    struct SPending
    {
        CZTGroupBox *node;
        int level;
    };
    std::vector<SPending> pending{{this, level}};
    std::vector<SPending> children;
    const std::uint32_t epoch = WalkStylesEpoch();
    int count = 0;
    while (!pending.empty()) {
        const SPending item = pending.back();
        pending.pop_back();
        CZTGroupBox *node = item.node;
        if (IElementHost *chart = node->GetChart(); chart && item.level >= 1) {
            std::vector<int> &largest = chart->RunState().LevelTables().LargestBranchTable();
            std::vector<int> &leaves = chart->RunState().LevelTables().LeafCountTable();
            // Both tables reach the level, however short they were.
            if (static_cast<int>(largest.size()) < item.level) {
                largest.resize(static_cast<std::size_t>(item.level), 0);
                if (static_cast<int>(leaves.size()) < item.level)
                    leaves.resize(static_cast<std::size_t>(item.level), 0);
            }
            int &widest = levelEntry(largest, item.level - 1);
            widest = std::max(widest, node->CountChildren());
            if (item.level > 1 && !node->HasChilds())
                ++levelEntry(leaves, item.level - 2);
        }
        children.clear();
        for (CZTGroupBox *child : node->m_children) {
            int childLevel = item.level;
            if (child->AsBox()) {
                ++count;
                childLevel = item.level + 1;
                maxLevel = std::max(maxLevel, childLevel);
            }
            if (!skipCollapsed || !child->IsCollapsedIn(epoch))
                children.push_back({child, childLevel});
        }
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return count;
}

void CZTGroupBox::CalcChildrenSizes(CLayoutInfo *info, std::vector<CZTGroupBox *> *visited,
                                    MeasuredNote noted, void *context)
{
    std::vector<CZTGroupBox *> pending;
    pushChildrenInOrder(pending, this);
    const std::uint32_t epoch = WalkStylesEpoch();
    if (visited)
        visited->clear();
    // A layout run asked to stop measures no more boxes (the run ends at its next step).
    const std::atomic<bool> *const stop = CChartStopRequest::ThreadRequest();
    while (!pending.empty() && !CChartStopRequest::IsMade(stop)) {
        CZTGroupBox *node = pending.back();
        pending.pop_back();
        node->Layout(info);
        if (visited)
            visited->push_back(node);
        if (noted)
            noted(context, node);
        if (sizingWalkEnters(node, epoch))
            pushChildrenInOrder(pending, node);
    }
    if (visited && !pending.empty())
        visited->clear();
}

void CZTGroupBox::PeerColumnSize(CLayoutInfo *info)
{
    // The widest width of each column among the boxes of a group is gathered once, when the
    // walk reaches the group, before any of its boxes is laid out again.
    struct SPending
    {
        CZTGroupBox *node;
        int group; ///< index of the parent's widths in `groupWidths`; -1 for none
    };
    std::vector<std::vector<double>> groupWidths;
    std::vector<SPending> pending;
    std::vector<SPending> children;
    const std::uint32_t epoch = WalkStylesEpoch();
    auto pushChildren = [&](CZTGroupBox *node) {
        int group = -1;
        if (node->m_parent) {
            bool peers = false;
            for (CZTGroupBox *child : node->m_children) {
                if (child->TakesPeerColumns()) {
                    peers = true;
                    break;
                }
            }
            if (peers) {
                std::vector<double> widest;
                for (CZTGroupBox *child : node->m_children)
                    child->RaisePeerColumns(widest);
                group = static_cast<int>(groupWidths.size());
                groupWidths.push_back(std::move(widest));
            }
        }
        children.clear();
        for (CZTGroupBox *child : node->m_children)
            children.push_back({child, group});
        pending.insert(pending.end(), children.rbegin(), children.rend());
    };
    pushChildren(this);
    while (!pending.empty()) {
        const SPending item = pending.back();
        pending.pop_back();
        if (item.group >= 0)
            item.node->TakePeerColumns(groupWidths[static_cast<std::size_t>(item.group)], info);
        if (sizingWalkEnters(item.node, epoch))
            pushChildren(item.node);
    }
}

void CZTGroupBox::AutoAdjustSize(CLayoutInfo *info, bool heightPass)
{
    if (!info)
        return;
    std::vector<CZTGroupBox *> pending;
    pushChildrenInOrder(pending, this);
    const std::uint32_t epoch = WalkStylesEpoch();
    while (!pending.empty()) {
        CZTGroupBox *node = pending.back();
        pending.pop_back();
        node->FitToLevel(*info, heightPass);
        if (sizingWalkEnters(node, epoch))
            pushChildrenInOrder(pending, node);
    }
}

} // namespace kvx
