// The box sizing walks over a branch: counting boxes and levels, measuring every box, giving
// peer boxes the widths of their widest peers column by column, and widening or raising the
// boxes that size themselves automatically to their level. Each walk keeps its pending nodes
// on a list of its own, in the order a walk down the children one by one takes, so that a
// chain as deep as the model allows is walked on any thread's stack.

#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxStyle.h"
#include "Tessarin/Elements/ChartLevelTables.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <algorithm>
#include <vector>

namespace kvx {

namespace {
constexpr double sizingWalkEpsilon = 1e-6;
/// 2√2: the text area of a circle in a triangle sits that much lower than the triangle's.
constexpr double circleInTriangleDivisor = 2.8284271247461903;

/// Pushes the children of `node` so that the first is taken first.
void pushChildrenInOrder(std::vector<CZTGroupBox *> &pending, CZTGroupBox *node)
{
    CZTGroupBoxList &children = node->GetChildList();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        pending.push_back(*child);
}

/// Whether the measuring walks go on below `node`: not below a collapsed box, unless its chart
/// shows collapsed branches all the same (the engine places those boxes then).
bool sizingWalkEnters(CZTGroupBox *node)
{
    if (!node->IsCollapsed())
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

/// The offset by which the content of a box raised by `room` moves down: by the layout's
/// vertical alignment, scaled for outlines whose text area is not centred in the frame.
double raisedContentOffset(CZTBox &box, int alignment, double room)
{
    double offset = 0;
    if (alignment == 0)
        offset = 0;
    else if (alignment == 8)
        offset = std::max(0.0, room);
    else
        offset = std::max(0.0, room / 2);
    if (offset <= sizingWalkEpsilon)
        return offset;
    const CZTBoxStyle style(&box, false);
    const bool option = style.m_outerFigure != 0;
    switch (style.m_shape) {
    case bsTriangle: return offset / 2;
    case bsTriangleInRect:
    case bsInvTriangleInRect: return option ? offset : offset / 2;
    case bsCircleInTriangle: return option ? offset / 2 : offset / circleInTriangleDivisor;
    default: return offset;
    }
}

/// The width pass for one box.
void widenToLevel(CZTBox &box, CLayoutInfo &info)
{
    const bool uniform = box.IsUniformBoxSize();
    if (!box.IsAutoWidth() && !uniform)
        return;
    const int index = box.GetLevelIndex();
    const double target = uniform ? info.GetUniformBoxSize().cx : info.GetLevelWidthAt(index);
    CDSize size = box.GetAdjustedSize();
    if (target > size.cx + sizingWalkEpsilon) {
        box.SetAdjustedSize(CDSize(target, size.cy));
        box.CalcSizeAfterAdjustment(&info);
        size = box.GetAdjustedSize();
    }
    if (uniform)
        info.RaiseUniformHeight(size.cy);
    else if (box.IsAutoHeight() && !box.IsMultiRecord())
        info.RaiseLevelHeightAt(index, size.cy);
}

/// Whether the level of `box` shows a symbol row: by the request's per-level flags, or
/// without any by whether boxes lie below the level.
bool levelShowsControlString(CZTBox &box, CLayoutInfo &info)
{
    const int index = box.GetLevelIndex();
    if (info.GetControlStringLevelCount() > 0)
        return info.IsLevelControlString(index);
    const IElementHost *chart = box.GetChart();
    return chart && index + 1 < chart->GetLevelCount();
}

/// The height pass for one box.
void raiseToLevel(CZTBox &box, CLayoutInfo &info)
{
    const bool uniform = box.IsUniformBoxSize();
    if (!box.IsAutoHeight() && !uniform)
        return;
    const double target =
        uniform ? info.GetUniformBoxSize().cy : info.GetLevelHeightAt(box.GetLevelIndex());
    const CDSize size = box.GetAdjustedSize();
    double height = size.cy;
    CZTBoxLayoutInfo *content = box.GetBoxLayoutInfo();
    if (height + sizingWalkEpsilon < target) {
        if (content) {
            if (!box.IsControlString(true) && levelShowsControlString(box, info))
                height += box.GetControlStringSize(true);
            content->SetExtraTop(
                raisedContentOffset(box, content->GetVertAlignment(), target - height));
        }
        box.SetAdjustedSize(CDSize(size.cx, target));
    } else if (content) {
        content->SetExtraTop(0);
    }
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
    int count = 0;
    while (!pending.empty()) {
        const SPending item = pending.back();
        pending.pop_back();
        CZTGroupBox *node = item.node;
        if (IElementHost *chart = node->GetChart(); chart && item.level >= 1) {
            std::vector<int> &largest = chart->LevelTables().LargestBranchTable();
            std::vector<int> &leaves = chart->LevelTables().LeafCountTable();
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
            if (!skipCollapsed || !child->IsCollapsed())
                children.push_back({child, childLevel});
        }
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return count;
}

void CZTGroupBox::CalcChildrenSizes(CLayoutInfo *info)
{
    std::vector<CZTGroupBox *> pending;
    pushChildrenInOrder(pending, this);
    while (!pending.empty()) {
        CZTGroupBox *node = pending.back();
        pending.pop_back();
        if (CZTBox *box = node->AsBox())
            box->Layout(info);
        if (sizingWalkEnters(node))
            pushChildrenInOrder(pending, node);
    }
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
    auto pushChildren = [&](CZTGroupBox *node) {
        int group = -1;
        if (node->m_parent) {
            bool peers = false;
            for (CZTGroupBox *child : node->m_children) {
                CZTBox *box = child->AsBox();
                CZTBoxLayoutInfo *content = box ? box->GetBoxLayoutInfo() : nullptr;
                if (content && content->GetIsPeerColWidth()) {
                    peers = true;
                    break;
                }
            }
            if (peers) {
                std::vector<double> widest;
                for (CZTGroupBox *child : node->m_children) {
                    CZTBox *box = child->AsBox();
                    CZTBoxLayoutInfo *content = box ? box->GetBoxLayoutInfo() : nullptr;
                    if (!content)
                        continue;
                    const int columns = content->GetColumnCount();
                    if (static_cast<int>(widest.size()) < columns)
                        widest.resize(static_cast<std::size_t>(columns), 0.0);
                    for (int column = 0; column < columns; ++column) {
                        double &entry = widest[static_cast<std::size_t>(column)];
                        entry = std::max(entry, content->GetColumnWidth(column));
                    }
                }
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
        CZTBox *box = item.node->AsBox();
        CZTBoxLayoutInfo *content = box ? box->GetBoxLayoutInfo() : nullptr;
        if (item.group >= 0 && content && content->GetIsPeerColWidth()) {
            content->GetPeerColWidths() = groupWidths[static_cast<std::size_t>(item.group)];
            box->Layout(info);
        }
        if (sizingWalkEnters(item.node))
            pushChildren(item.node);
    }
}

void CZTGroupBox::AutoAdjustSize(CLayoutInfo *info, bool heightPass)
{
    if (!info)
        return;
    std::vector<CZTGroupBox *> pending;
    pushChildrenInOrder(pending, this);
    while (!pending.empty()) {
        CZTGroupBox *node = pending.back();
        pending.pop_back();
        if (CZTBox *box = node->AsBox()) {
            if (heightPass)
                raiseToLevel(*box, *info);
            else
                widenToLevel(*box, *info);
        }
        if (sizingWalkEnters(node))
            pushChildrenInOrder(pending, node);
    }
}

} // namespace kvx
