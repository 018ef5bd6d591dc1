#pragma once

// Box sizing on generated organisations whose positions show real content layouts (a title
// label over the person's surname and department): the organisation, the measuring a layout
// run does before the engine places the boxes, and a plain reference of the sizing walks
// that follows the rules one call per node, with recursion (small charts only).

#include "BoxContentLayouts.h"
#include "ChartTestSupport.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Layout/OutlineEngine.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace kvx::test::boxsizing {

using boxcontent::CContentLayout;
using Shape = COrgGenerator::EShape;

/// Every box of `chart` in chart order (hidden and collapsed ones too).
inline std::vector<CZTBox *> boxesOf(CTessarin &chart)
{
    std::vector<CZTBox *> boxes;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            if (CZTBox *box = node->AsBox())
                static_cast<std::vector<CZTBox *> *>(data)->push_back(box);
        },
        wfHidden | wfCollapsed, &boxes);
    return boxes;
}

/// A generated organisation with persons whose positions show one of three content layouts:
/// a title label of its own length over two columns holding the person's surname and
/// department.
struct CSizedOrganisation
{
    explicit CSizedOrganisation(int boxes, Shape shape = Shape::Organisation,
                                std::uint32_t seed = 11)
        : org(boxes, shape, true, seed)
    {
        if (!org.built)
            return;
        const QString titles[] = {QStringLiteral("Staff"), QStringLiteral("Planning office"),
                                  QStringLiteral("Office of the chief executive officer")};
        for (const QString &title : titles) {
            layouts.push_back(std::make_unique<CContentLayout>(org.project.Get()));
            CContentLayout &layout = *layouts.back();
            if (!layout.root)
                return;
            // The longest title comes with a third row: its boxes are the tallest.
            const int rows = layouts.size() == 3 ? 3 : 2;
            layout.SetGrid(rows, 2);
            layout.Span(0, 0, 2, 1);
            layout.Place(0, 0, title);
            placeField(layout, 1, 0, COrgFields::surnameField);
            placeField(layout, 1, 1, COrgFields::departmentField);
            if (rows == 3)
                layout.Place(2, 1, QStringLiteral("Reports"));
        }
        ready = true;
    }

    /// The field of definition `index` of the generator's fields at the end of a cell.
    void placeField(CContentLayout &layout, int row, int column, int index)
    {
        XPtr<kvxl6::ILSItem> item, placed;
        const int id = static_cast<int>(org.generator->Fields().Fields()[index]->GetId());
        CL6Cell *cell = layout.root->CellAt(row, column);
        if (cell && layout.root->GetItemByKey(id, &item) && item)
            cell->InsertItem(cell->IsFree() ? 0 : cell->GetItemCount(), item.Get(), &placed);
        if (!placed)
            return;
        // Fields keep to one line: their values set the width of the box.
        XPropAuto<CTextStyleProp> style(CTextStyle::mWordWrap);
        style.m_wordWrap = 0;
        placed->SetStyle(&style);
        layout.items.push_back(placed);
    }

    /// Every position shows one layout instead: a "Team" label over a sub-box showing the
    /// surname (the part the records of a box show), its width and height from its content.
    /// False when the layout cannot be made or shown.
    bool ApplyTeamOverSurname()
    {
        auto layout = std::make_unique<CContentLayout>(org.project.Get());
        if (!layout->root)
            return false;
        layout->SetGrid(2, 1);
        layout->Place(0, 0, QStringLiteral("Team"));
        CContentLayout inner(layout->PlaceSubBox(1, 0));
        if (!inner.root)
            return false;
        inner.SetGrid(1, 1);
        placeField(inner, 0, 0, COrgFields::surnameField);
        layouts.clear();
        layouts.push_back(std::move(layout));
        return Apply([](int) { return std::uint32_t(poAutoWidth | poAutoHeight); });
    }

    /// Column widths of the layout taken from the widest peer.
    void SetPeerColumns()
    {
        XPropAuto<CL6BoxLayoutStyleProp> style(CL6BoxLayoutStyle::mSizes);
        style.m_sizeCount = 1;
        for (auto &layout : layouts)
            layout->root->SetProp(&style);
    }

    /// Every position shows the layout; position k takes `options(k)` (auto width and height,
    /// fixed size) with a minimum size and a maximum width.
    bool Apply(const std::function<std::uint32_t(int)> &options, CDSize least = CDSize(0.2, 0.1),
               double widest = 0)
    {
        int k = 0;
        for (CPosition *position : org.generator->Boxes()) {
            XPropAuto<CL6PosStyleProp> shown(CL6PosStyle::mBoxLayout);
            shown.m_boxLayout =
                XPtr<kvxl6::ILSBoxLayout>(layouts[std::size_t(k) % layouts.size()]->root.Get());
            XPropAuto<CPosLayoutProp> sizing(CPosLayout::mAutoWidth | CPosLayout::mAutoHeight |
                                             CPosLayout::mFixedSize | CPosLayout::mBoxSize);
            sizing.m_options = options(k++);
            sizing.m_boxSize = least;
            sizing.m_maxWidth = widest;
            if (org.project->ExecuteCommand(XCommand(position, &shown)) != 0 ||
                org.project->ExecuteCommand(XCommand(position, &sizing)) != 0)
                return false;
        }
        return true;
    }

    CGeneratedChart org;
    std::vector<std::unique_ptr<CContentLayout>> layouts;
    bool ready = false;
};

/// What a layout run of the chart does before the engine places the boxes: the boxes
/// counted, the engine's styles handed to the nodes, then the four stages.
inline void measureChart(CTessarin &chart, CLayoutInfo &info,
                  const std::function<void()> &measured = {})
{
    CZTGroupBox *root = chart.GetRootGroupBox();
    chart.Outline().LevelTables().LargestBranchTable().clear();
    chart.Outline().LevelTables().LeafCountTable().clear();
    int levels = 0;
    root->CountChildsBox(levels, true, 0);
    info.InitAdjustedInfo(levels);
    nsLayout::PrepareOutline(chart.Outline(), &info);
    info.SetLayoutStage(ILayoutInfo::lsNone);
    root->CalcChildrenSizes(&info);
    if (measured)
        measured();
    info.SetLayoutStage(ILayoutInfo::lsPeerColumnSet);
    root->PeerColumnSize(&info);
    info.SetLayoutStage(ILayoutInfo::lsSecond);
    root->AutoAdjustSize(&info, false);
    root->AutoAdjustSize(&info, true);
}

/// The chart's tree made and laid out with every box measured from its content.
inline void layOutWithContent(CTessarin &chart)
{
    chart.Init();
    CLayoutInfo info;
    measureChart(chart, info);
    chart.Outline().LayOutOutline(&info);
}

// The plain reference: the walks written as the rules read, one call per node.
namespace reference {

inline void calcChildrenSizes(CZTGroupBox *node, CLayoutInfo &info)
{
    for (CZTGroupBox *child : node->GetChildList()) {
        if (CZTBox *box = child->AsBox())
            box->Layout(&info);
        if (!child->IsCollapsed())
            calcChildrenSizes(child, info);
    }
}

inline void peerColumnSize(CZTGroupBox *node, CLayoutInfo &info)
{
    for (CZTGroupBox *child : node->GetChildList()) {
        CZTBox *box = child->AsBox();
        CZTBoxLayoutInfo *content = box ? box->GetBoxLayoutInfo() : nullptr;
        if (content && content->GetIsPeerColWidth() && node->GetParent()) {
            std::vector<double> &widths = content->GetPeerColWidths();
            widths.clear();
            for (CZTGroupBox *peerNode : node->GetChildList()) {
                CZTBox *peer = peerNode->AsBox();
                CZTBoxLayoutInfo *own = peer ? peer->GetBoxLayoutInfo() : nullptr;
                for (int i = 0; own && i < own->GetColumnCount(); ++i) {
                    if (i < static_cast<int>(widths.size()))
                        widths[std::size_t(i)] = std::max(widths[std::size_t(i)], own->GetColumnWidth(i));
                    else
                        widths.push_back(own->GetColumnWidth(i));
                }
            }
            box->Layout(&info);
        }
        if (!child->IsCollapsed())
            peerColumnSize(child, info);
    }
}

inline double offsetFor(CZTBox &box, int alignment, double target, double height)
{
    double offset = alignment == 0 ? 0 : alignment == 8 ? std::max(0.0, target - height)
                                                         : std::max(0.0, (target - height) / 2);
    if (offset <= 1e-6)
        return offset;
    const CZTBoxStyle style(&box, false);
    const bool option = style.m_outerFigure != 0;
    if (style.m_shape == 4)
        offset /= 2;
    else if ((style.m_shape == 6 || style.m_shape == 9) && !option)
        offset /= 2;
    else if (style.m_shape == 8)
        offset = option ? offset / 2 : offset / (2 * std::sqrt(2.0));
    return offset;
}

inline void autoAdjustSize(CZTGroupBox *node, CLayoutInfo &info, bool heightPass)
{
    for (CZTGroupBox *child : node->GetChildList()) {
        if (CZTBox *box = child->AsBox()) {
            const int k = box->GetLevel() + box->Sizing().GetBoxDemote() - 1;
            const bool uniform = box->Sizing().IsUniformBoxSize();
            if (!heightPass && (box->IsAutoWidth() || uniform)) {
                const double target =
                    uniform ? info.GetUniformBoxSize().cx : info.GetLevelWidthAt(k);
                if (target - box->GetAdjustedSize().cx > 1e-6) {
                    box->SetAdjustedSize(CDSize(target, box->GetAdjustedSize().cy));
                    box->Sizing().CalcSizeAfterAdjustment(&info);
                }
                if (uniform)
                    info.RaiseUniformHeight(box->GetAdjustedSize().cy);
                else if (box->IsAutoHeight() && !box->IsMultiRecord())
                    info.RaiseLevelHeightAt(k, box->GetAdjustedSize().cy);
            }
            if (heightPass && (box->IsAutoHeight() || uniform)) {
                const double target =
                    uniform ? info.GetUniformBoxSize().cy : info.GetLevelHeightAt(k);
                double h = box->GetAdjustedSize().cy;
                CZTBoxLayoutInfo *content = box->GetBoxLayoutInfo();
                if (h + 1e-6 < target) {
                    if (content) {
                        const bool levelShows =
                            info.GetControlStringLevelCount() > 0
                                ? info.IsLevelControlString(k)
                                : box->GetLevel() + box->Sizing().GetBoxDemote() <
                                      box->GetTessarin()->GetLevelCount();
                        if (!box->SymbolGeometry().IsControlString(true) && levelShows)
                            h += box->GetControlStringSize(true);
                        content->SetExtraTop(
                            offsetFor(*box, content->GetVertAlignment(), target, h));
                    }
                    box->SetAdjustedSize(CDSize(box->GetAdjustedSize().cx, target));
                } else if (content) {
                    content->SetExtraTop(0);
                }
            }
        }
        if (!child->IsCollapsed())
            autoAdjustSize(child, info, heightPass);
    }
}

inline void measureChart(CTessarin &chart, CLayoutInfo &info)
{
    CZTGroupBox *root = chart.GetRootGroupBox();
    chart.Outline().LevelTables().LargestBranchTable().clear();
    chart.Outline().LevelTables().LeafCountTable().clear();
    int levels = 0;
    root->CountChildsBox(levels, true, 0);
    info.InitAdjustedInfo(levels);
    nsLayout::PrepareOutline(chart.Outline(), &info);
    info.SetLayoutStage(ILayoutInfo::lsNone);
    calcChildrenSizes(root, info);
    info.SetLayoutStage(ILayoutInfo::lsPeerColumnSet);
    peerColumnSize(root, info);
    info.SetLayoutStage(ILayoutInfo::lsSecond);
    autoAdjustSize(root, info, false);
    autoAdjustSize(root, info, true);
}

/// The per-level tables as the rules count them, recursively.
inline int countChildsBox(CZTGroupBox *node, std::vector<int> &largest, std::vector<int> &leaves,
                   int &maxLevel, int level)
{
    if (level >= 1) {
        if (static_cast<int>(largest.size()) < level) {
            largest.resize(std::size_t(level), 0);
            leaves.resize(std::max(leaves.size(), std::size_t(level)), 0);
        }
        largest[std::size_t(level - 1)] = std::max(largest[std::size_t(level - 1)], node->CountChildren());
        if (level > 1 && !node->HasChilds())
            ++leaves[std::size_t(level - 2)];
    }
    int count = 0;
    for (CZTGroupBox *child : node->GetChildList()) {
        int next = level;
        if (child->AsBox()) {
            ++count;
            next = level + 1;
            maxLevel = std::max(maxLevel, next);
        }
        if (!child->IsCollapsed())
            count += countChildsBox(child, largest, leaves, maxLevel, next);
    }
    return count;
}

} // namespace reference

/// Options of position k: every second box takes its width automatically, four of five
/// their height, so that both passes meet boxes of either kind on each level.
inline std::uint32_t mixedOptions(int k)
{
    std::uint32_t options = 0;
    if (k % 2 == 0)
        options |= poAutoWidth;
    if (k % 5 != 4)
        options |= poAutoHeight;
    return options;
}

} // namespace kvx::test::boxsizing
