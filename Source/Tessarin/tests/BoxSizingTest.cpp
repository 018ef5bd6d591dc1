// Box sizing on generated organisations whose positions show a real content layout (labels
// and the person's fields in two columns): the counting walk and its per-level tables, the
// measuring of one box (truncation, maximum width, level widths, reuse of a measured width),
// peer columns, the width and height passes with the content moved by its vertical alignment,
// collapsed branches, and the adjusted size of every box against a plain reference that
// follows the rules step by step with recursion, over every branch style.

#include "BoxContentLayouts.h"
#include "ChartTestSupport.h"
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
#include "Tessarin/ZTBoxElement.h"
#include "Smorvale/Model/XVariant.h"
#include "Smorvale/Model/XChField.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Layout/OutlineEngine.h"
#include "Tessarin/LayoutInfo.h"
#include "Tessarin/Tessarin.h"
#include "Tessarin/ZTBox.h"
#include "Tessarin/ZTBoxStyle.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace kvx::test::BoxSizingTest {

using boxcontent::CContentLayout;
using Shape = COrgGenerator::EShape;

constexpr double tolerance = 1e-9;

/// Every box of `chart` in chart order (hidden and collapsed ones too).
std::vector<CZTBox *> boxesOf(CTessarin &chart)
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
void measureChart(CTessarin &chart, CLayoutInfo &info,
                  const std::function<void()> &measured = {})
{
    CZTGroupBox *root = chart.GetRootGroupBox();
    chart.LargestBranchTable().clear();
    chart.LeafCountTable().clear();
    int levels = 0;
    root->CountChildsBox(levels, true, 0);
    info.InitAdjustedInfo(levels);
    nsLayout::PrepareOutline(chart, &info);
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

// The plain reference: the walks written as the rules read, one call per node.
namespace reference {

void calcChildrenSizes(CZTGroupBox *node, CLayoutInfo &info)
{
    for (CZTGroupBox *child : node->GetChildList()) {
        if (CZTBox *box = child->AsBox())
            box->Layout(&info);
        if (!child->IsCollapsed())
            calcChildrenSizes(child, info);
    }
}

void peerColumnSize(CZTGroupBox *node, CLayoutInfo &info)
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

double offsetFor(CZTBox &box, int alignment, double target, double height)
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

void autoAdjustSize(CZTGroupBox *node, CLayoutInfo &info, bool heightPass)
{
    for (CZTGroupBox *child : node->GetChildList()) {
        if (CZTBox *box = child->AsBox()) {
            const int k = box->GetLevel() + box->GetBoxDemote() - 1;
            const bool uniform = box->IsUniformBoxSize();
            if (!heightPass && (box->IsAutoWidth() || uniform)) {
                const double target =
                    uniform ? info.GetUniformBoxSize().cx : info.GetLevelWidthAt(k);
                if (target - box->GetAdjustedSize().cx > 1e-6) {
                    box->SetAdjustedSize(CDSize(target, box->GetAdjustedSize().cy));
                    box->CalcSizeAfterAdjustment(&info);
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
                                : box->GetLevel() + box->GetBoxDemote() <
                                      box->GetTessarin()->GetLevelCount();
                        if (!box->IsControlString(true) && levelShows)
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

void measureChart(CTessarin &chart, CLayoutInfo &info)
{
    CZTGroupBox *root = chart.GetRootGroupBox();
    chart.LargestBranchTable().clear();
    chart.LeafCountTable().clear();
    int levels = 0;
    root->CountChildsBox(levels, true, 0);
    info.InitAdjustedInfo(levels);
    nsLayout::PrepareOutline(chart, &info);
    info.SetLayoutStage(ILayoutInfo::lsNone);
    calcChildrenSizes(root, info);
    info.SetLayoutStage(ILayoutInfo::lsPeerColumnSet);
    peerColumnSize(root, info);
    info.SetLayoutStage(ILayoutInfo::lsSecond);
    autoAdjustSize(root, info, false);
    autoAdjustSize(root, info, true);
}

/// The per-level tables as the rules count them, recursively.
int countChildsBox(CZTGroupBox *node, std::vector<int> &largest, std::vector<int> &leaves,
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
std::uint32_t mixedOptions(int k)
{
    std::uint32_t options = 0;
    if (k % 2 == 0)
        options |= poAutoWidth;
    if (k % 5 != 4)
        options |= poAutoHeight;
    return options;
}

TEST(BoxSizing, EveryBoxAgreesWithThePlainReferenceForEveryBranchStyle)
{
    int raised = 0;
    int widened = 0;
    for (int style = 0; style <= 24; ++style) {
        SCOPED_TRACE(style);
        CSizedOrganisation sized(10, Shape::Organisation, 3 + static_cast<std::uint32_t>(style));
        ASSERT_TRUE(sized.ready);
        if (style % 2)
            sized.SetPeerColumns();
        ASSERT_TRUE(sized.Apply(mixedOptions));
        {
            CTessarin chart(sized.org.subChart.Get());
            chart.Init();
            for (CZTBox *box : boxesOf(chart)) {
                if (box->HasChilds()) {
                    ASSERT_EQ(box->SetBranchStyle(style, 256), 0);
                }
            }
        }
        CTessarin walked(sized.org.subChart.Get());
        CTessarin plain(sized.org.subChart.Get());
        walked.Init();
        plain.Init();
        CLayoutInfo walkedInfo, plainInfo;
        std::vector<CDSize> first;
        measureChart(walked, walkedInfo, [&] {
            for (CZTBox *box : boxesOf(walked))
                first.push_back(box->GetAdjustedSize());
        });
        reference::measureChart(plain, plainInfo);
        const std::vector<CZTBox *> a = boxesOf(walked);
        const std::vector<CZTBox *> b = boxesOf(plain);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(a[i]->GetAdjustedSize().cx, b[i]->GetAdjustedSize().cx, tolerance);
            EXPECT_NEAR(a[i]->GetAdjustedSize().cy, b[i]->GetAdjustedSize().cy, tolerance);
            CZTBoxLayoutInfo *mine = a[i]->GetBoxLayoutInfo();
            CZTBoxLayoutInfo *theirs = b[i]->GetBoxLayoutInfo();
            ASSERT_EQ(mine == nullptr, theirs == nullptr);
            // Co-boxes show no content of their own.
            if (a[i]->GetPositionKind() == zpkCoBox)
                continue;
            ASSERT_NE(mine, nullptr);
            EXPECT_GT(a[i]->GetAdjustedSize().cx, 0.1) << "measured from its content";
            EXPECT_NEAR(mine->GetExtraTop(), theirs->GetExtraTop(), tolerance);
            raised += mine->GetExtraTop() > 1e-6 ? 1 : 0;
            widened += a[i]->GetAdjustedSize().cx > first[i].cx + 1e-6 ? 1 : 0;
        }
        EXPECT_EQ(walked.LargestBranchTable(), plain.LargestBranchTable());
        EXPECT_EQ(walked.LeafCountTable(), plain.LeafCountTable());
    }
    EXPECT_GT(raised, 0) << "some boxes are raised to their level's tallest";
    EXPECT_GT(widened, 0) << "some boxes are widened to their level's widest";
}

} // namespace kvx::test::BoxSizingTest
