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

/// A small chart of sized boxes, built and counted for measuring.
class BoxSizingChart : public ::testing::Test
{
protected:
    void build(int boxes, const std::function<std::uint32_t(int)> &options,
               CDSize least = CDSize(0.2, 0.1), double widest = 0,
               Shape shape = Shape::Organisation)
    {
        // A chart goes before the model it draws.
        boxes_.clear();
        chart.reset();
        sized.reset();
        sized = std::make_unique<CSizedOrganisation>(boxes, shape);
        ASSERT_TRUE(sized->ready);
        prepare();
        ASSERT_TRUE(sized->Apply(options, least, widest));
        chart = std::make_unique<CTessarin>(sized->org.subChart.Get());
        chart->Init();
        // The engine's first pass hands each node its sizing flags and styles.
        CLayoutInfo first;
        nsLayout::PrepareOutline(*chart, &first);
        boxes_ = boxesOf(*chart);
    }
    virtual void prepare() {}

    /// The first box (in chart order) that is not a co-box and has children as asked.
    CZTBox *pick(bool withChildren, int level = 0)
    {
        for (CZTBox *box : boxes_)
            if (box->GetPositionKind() != zpkCoBox && box->HasChilds() == withChildren &&
                (level == 0 || box->GetLevel() == level))
                return box;
        return nullptr;
    }

    void TearDown() override
    {
        boxes_.clear();
        chart.reset();
    }

    std::unique_ptr<CSizedOrganisation> sized;
    std::unique_ptr<CTessarin> chart;
    std::vector<CZTBox *> boxes_;
    CLayoutInfo info;
};

TEST_F(BoxSizingChart, FixedSizeBoxesAreTruncatedToTheirMinimumWidthAtLeastATenth)
{
    struct SCase
    {
        double least;
        double expected;
    };
    for (const SCase c : {SCase{0.3, 0.3}, SCase{0.05, 0.1}}) {
        SCOPED_TRACE(c.least);
        build(6, [](int) { return std::uint32_t(poFixedSize); }, CDSize(c.least, 0.1));
        CZTBox *box = pick(false);
        ASSERT_NE(box, nullptr);
        box->Layout(&info);
        EXPECT_TRUE(box->IsFixedForLayout());
        EXPECT_TRUE(box->IsTruncated());
        EXPECT_DOUBLE_EQ(box->GetFieldsSize().cx, c.expected);
        EXPECT_GT(box->GetBoxLayoutInfo()->GetSize().cx, c.expected) << "the content is wider";
    }
    // A fixed box whose content fits is not truncated.
    build(6, [](int) { return std::uint32_t(poFixedSize); }, CDSize(4.0, 0.1));
    CZTBox *box = pick(false);
    box->Layout(&info);
    EXPECT_FALSE(box->IsTruncated());
    EXPECT_GE(box->GetFieldsSize().cx, 4.0 - 1e-9);
}

TEST_F(BoxSizingChart, TheMaximumWidthCutsTheFieldsOfBoxesOfAFixedWidth)
{
    build(6, [](int) { return 0u; }, CDSize(0.2, 0.1), 0.3);
    CZTBox *box = pick(false);
    box->Layout(&info);
    EXPECT_TRUE(box->IsTruncated());
    EXPECT_DOUBLE_EQ(box->GetFieldsSize().cx, 0.3);
    // An automatic width is never cut.
    build(6, [](int) { return std::uint32_t(poAutoWidth); }, CDSize(0.2, 0.1), 0.3);
    box = pick(false);
    box->Layout(&info);
    EXPECT_FALSE(box->IsTruncated());
    EXPECT_GT(box->GetFieldsSize().cx, 0.3);
    // A maximum below the width asked is left alone.
    build(6, [](int) { return 0u; }, CDSize(0.5, 0.1), 0.3);
    box = pick(false);
    box->Layout(&info);
    EXPECT_FALSE(box->IsTruncated());
}

TEST_F(BoxSizingChart, AnAutoWidthBoxGrowsToItsLevelsWidestAndLaysItsFieldsOutAgain)
{
    build(10, [](int) { return std::uint32_t(poAutoWidth); });
    info.InitAdjustedInfo(chart->GetLevelCount());
    info.SetLayoutStage(ILayoutInfo::lsNone);
    CZTBox *box = pick(false);
    ASSERT_NE(box, nullptr);
    box->Layout(&info);
    const CDSize measured = box->GetAdjustedSize();
    CZTBoxLayoutInfo *content = box->GetBoxLayoutInfo();
    ASSERT_NE(content, nullptr);
    const double first = content->GetRequestedSize().cx;

    struct SCase
    {
        double target;
        bool grows;
    };
    for (const SCase c : {SCase{measured.cx - 0.2, false}, SCase{measured.cx + 1.0, true}}) {
        SCOPED_TRACE(c.target);
        CLayoutInfo level;
        level.InitAdjustedInfo(chart->GetLevelCount());
        level.SetLayoutStage(ILayoutInfo::lsSecond);
        // The widest box of the level is noted through a box of that width.
        box->SetAdjustedSize(CDSize(c.target, measured.cy));
        level.SetBoxSize(box);
        box->SetAdjustedSize(measured);
        box->GetParent()->AutoAdjustSize(&level, false);
        if (c.grows) {
            EXPECT_DOUBLE_EQ(box->GetAdjustedSize().cx, c.target);
            EXPECT_GT(box->GetBoxLayoutInfo()->GetRequestedSize().cx, first + 0.5)
                << "the fields are laid out for the new width";
        } else {
            EXPECT_EQ(box->GetAdjustedSize(), measured);
        }
    }
}

/// The content of sized boxes with the layouts' vertical alignment and a shape.
class BoxSizingRaised : public BoxSizingChart
{
protected:
    void prepare() override
    {
        for (auto &layout : sized->layouts) {
            XPropAuto<CL6BoxLayoutStyleProp> style(CL6BoxLayoutStyle::mVerticalAlign);
            style.m_verticalAlign = alignment;
            layout->root->SetProp(&style);
        }
    }
    /// The extra top of `box` raised by `room` over its height.
    double raisedBy(CZTBox *box, double room)
    {
        CLayoutInfo level;
        level.InitAdjustedInfo(chart->GetLevelCount());
        level.SetLevelControlString(box->GetLevelIndex());
        box->Layout(&level);
        level.RaiseLevelHeightAt(box->GetLevelIndex(), box->GetAdjustedSize().cy + room);
        const double before = box->GetAdjustedSize().cy;
        // Shown symbol rows of the level aside, the box itself has none.
        EXPECT_FALSE(box->IsControlString(true));
        box->GetParent()->AutoAdjustSize(&level, true);
        EXPECT_NEAR(box->GetAdjustedSize().cy, before + room, 1e-9);
        return box->GetBoxLayoutInfo()->GetExtraTop();
    }
    void setShape(CZTBox *box, std::int32_t shape)
    {
        XPropAuto<CBoxStyleProp> style(CBoxStyle::AllMembers);
        style.m_shape = shape;
        style.m_outerFigure = 0;
        CDoingScope step(sized->org.project.Get());
        box->GetRecord()->AsDataUnknown()->SetProp(&style);
        ASSERT_EQ(CZTBoxStyle(box, false).m_shape, shape);
    }
    int alignment = 24;
};

TEST_F(BoxSizingRaised, ContentMovesDownByItsVerticalAlignment)
{
    struct SCase
    {
        int alignment;
        std::int32_t shape;
        double offset; ///< for a box raised by 0.5 inch, the symbol row's room left out
    };
    for (const SCase c : {SCase{8, bsRectangle, 0.5}, SCase{24, bsRectangle, 0.25},
                          SCase{0, bsRectangle, 0.0}, SCase{8, bsTriangle, 0.25},
                          SCase{24, bsTriangle, 0.125}, SCase{8, bsCircleInTriangle,
                                                              0.5 / 2.8284271247461903}}) {
        SCOPED_TRACE(testing::Message() << c.alignment << " " << c.shape);
        alignment = c.alignment;
        build(6, [](int) { return std::uint32_t(poAutoHeight); });
        CZTBox *box = pick(false);
        ASSERT_NE(box, nullptr);
        setShape(box, c.shape);
        const double symbol = box->GetControlStringSize(true);
        // The level shows a symbol row that this box has not: that room is not moved over.
        const double room = 0.5 + symbol;
        EXPECT_NEAR(raisedBy(box, room), c.offset, 1e-9);
    }
}

TEST_F(BoxSizingRaised, ABoxAtItsLevelsHeightKeepsItsContentAtTheTop)
{
    build(6, [](int) { return std::uint32_t(poAutoHeight); });
    CZTBox *box = pick(false);
    CLayoutInfo level;
    level.InitAdjustedInfo(chart->GetLevelCount());
    box->Layout(&level);
    box->GetBoxLayoutInfo()->SetExtraTop(0.3);
    box->GetParent()->AutoAdjustSize(&level, true);
    EXPECT_EQ(box->GetBoxLayoutInfo()->GetExtraTop(), 0.0);
}

TEST_F(BoxSizingChart, CollapsedBoxesAreLaidOutButTheirBranchesAreNotWalked)
{
    build(12, [](int) { return std::uint32_t(poAutoWidth | poAutoHeight); });
    CZTBox *manager = pick(true, 2);
    ASSERT_NE(manager, nullptr);
    manager->SetCollapsed(true);
    ASSERT_TRUE(manager->IsCollapsed());
    std::vector<CZTBox *> below;
    for (CZTBox *box : boxes_)
        if (box != manager && !box->IsVisible())
            below.push_back(box);
    ASSERT_FALSE(below.empty());
    measureChart(*chart, info);
    EXPECT_TRUE(manager->IsLaidOut());
    for (CZTBox *box : below) {
        EXPECT_FALSE(box->IsLaidOut());
        EXPECT_EQ(box->GetBoxLayoutInfo(), nullptr);
    }
    int count = 0;
    int levels = 0;
    const int counted = chart->GetRootGroupBox()->CountChildsBox(levels, true, 0);
    for (CZTBox *box : boxes_)
        count += box->IsVisible() ? 1 : 0;
    EXPECT_EQ(counted, count) << "the collapsed box counts, its branch not";
    int all = 0;
    EXPECT_EQ(chart->GetRootGroupBox()->CountChildsBox(all, false, 0),
              static_cast<int>(boxes_.size()));
}

TEST_F(BoxSizingChart, AWidthMeasuredBeforeTakesItsLayoutAgain)
{
    build(6, [](int) { return 0u; });
    CZTBox *box = pick(false);
    // A request for box widths may take measured layouts again.
    info.m_scopeMask = CLayoutInfo::scUniformSizes;
    info.m_clearBoxElements = false;
    CDSize narrow(1.5, 0), wide(3.0, 0), again(1.5, 0);
    box->FieldsLayout(&info, narrow, nullptr, nullptr);
    CZTBoxLayoutInfo *first = box->GetMainLayoutInfo();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(box->GetBoxLayoutInfo(), first);
    box->FieldsLayout(&info, wide, nullptr, nullptr);
    CZTBoxLayoutInfo *second = box->GetMainLayoutInfo();
    EXPECT_NE(second, first);
    EXPECT_EQ(box->GetAlternateLayoutInfo(), first) << "the narrow one stays as the alternate";
    EXPECT_EQ(box->GetBoxLayoutInfo(), second);
    const CDSize wideFields = box->GetFieldsSize();
    box->FieldsLayout(&info, again, nullptr, nullptr);
    EXPECT_EQ(box->GetBoxLayoutInfo(), first) << "taken again, not measured";
    EXPECT_EQ(box->GetMainLayoutInfo(), second);
    EXPECT_NEAR(box->GetFieldsSize().cx, std::max(first->GetSize().cx, 0.0), 1e-12);
    CDSize wideAgain(3.0, 0);
    box->FieldsLayout(&info, wideAgain, nullptr, nullptr);
    EXPECT_EQ(box->GetBoxLayoutInfo(), second);
    EXPECT_EQ(box->GetFieldsSize().cx, wideFields.cx);
    // A request that clears the elements measures anew.
    info.m_clearBoxElements = true;
    box->ForceFieldsLayout();
    CDSize fresh(1.5, 0);
    box->FieldsLayout(&info, fresh, nullptr, nullptr);
    EXPECT_EQ(box->GetAlternateLayoutInfo(), nullptr);
    EXPECT_NE(box->GetMainLayoutInfo(), nullptr);
}

TEST_F(BoxSizingChart, PerLevelTablesMoreThanOneShortGrowToTheLevelWritten)
{
    build(8, [](int) { return 0u; }, CDSize(0.2, 0.1), 0, Shape::Chain);
    CZTBox *deep = nullptr;
    for (CZTBox *box : boxes_)
        if (box->GetLevel() == 5)
            deep = box;
    ASSERT_NE(deep, nullptr);
    chart->LargestBranchTable().clear();
    chart->LeafCountTable().clear();
    int levels = 0;
    // Counted from level 5 with empty tables: five entries short.
    const int counted = deep->CountChildsBox(levels, true, 5);
    std::vector<int> largest, leaves;
    int refLevels = 0;
    EXPECT_EQ(counted, reference::countChildsBox(deep, largest, leaves, refLevels, 5));
    EXPECT_EQ(chart->LargestBranchTable(), largest);
    EXPECT_EQ(chart->LeafCountTable(), leaves);
    ASSERT_GE(chart->LargestBranchTable().size(), 5u);
    EXPECT_EQ(chart->LargestBranchTable()[4], 1) << "the chain box has one child";
    EXPECT_EQ(chart->LargestBranchTable().size(), chart->LeafCountTable().size());
    EXPECT_EQ(levels, refLevels);
    EXPECT_EQ(levels, 5 + counted);

    // The walks read and write levels beyond the request's tables: missing entries are 0,
    // writes grow the tables.
    CLayoutInfo shortInfo;
    shortInfo.InitAdjustedInfo(0);
    chart->GetRootGroupBox()->CalcChildrenSizes(&shortInfo);
    const int deepIndex = deep->GetLevelIndex();
    EXPECT_EQ(shortInfo.GetLevelHeightAt(deepIndex), 0.0);
    EXPECT_FALSE(shortInfo.IsLevelControlString(deepIndex + 100));
    shortInfo.SetLevelControlString(deepIndex + 3);
    EXPECT_TRUE(shortInfo.IsLevelControlString(deepIndex + 3));
    shortInfo.RaiseLevelHeightAt(deepIndex, 0.25);
    EXPECT_EQ(shortInfo.GetLevelHeightAt(deepIndex), 0.25);
    EXPECT_EQ(shortInfo.GetLevelHeightAt(deepIndex - 1), 0.0);
    const CDSize before = deep->GetAdjustedSize();
    chart->GetRootGroupBox()->AutoAdjustSize(&shortInfo, false);
    chart->GetRootGroupBox()->AutoAdjustSize(&shortInfo, true);
    EXPECT_EQ(deep->GetAdjustedSize(), before) << "neither auto width nor auto height";
}

TEST(BoxSizingPeers, AFlatBranchOfPeersTakesTheWidestOfEachColumnAsThePlainWalkDoes)
{
    CSizedOrganisation sized(40, Shape::Flat, 5);
    ASSERT_TRUE(sized.ready);
    sized.SetPeerColumns();
    ASSERT_TRUE(sized.Apply([](int) { return std::uint32_t(poAutoHeight); }));
    CTessarin walked(sized.org.subChart.Get());
    CTessarin plain(sized.org.subChart.Get());
    walked.Init();
    plain.Init();
    CLayoutInfo walkedInfo, plainInfo;
    measureChart(walked, walkedInfo);
    reference::measureChart(plain, plainInfo);
    const std::vector<CZTBox *> a = boxesOf(walked);
    const std::vector<CZTBox *> b = boxesOf(plain);
    ASSERT_EQ(a.size(), b.size());
    // The widest of each column among the peers below the top box.
    std::vector<double> widest;
    int peers = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        CZTBoxLayoutInfo *mine = a[i]->GetBoxLayoutInfo();
        CZTBoxLayoutInfo *theirs = b[i]->GetBoxLayoutInfo();
        ASSERT_EQ(mine == nullptr, theirs == nullptr);
        if (!mine)
            continue;
        EXPECT_NEAR(a[i]->GetAdjustedSize().cx, b[i]->GetAdjustedSize().cx, tolerance);
        EXPECT_NEAR(a[i]->GetAdjustedSize().cy, b[i]->GetAdjustedSize().cy, tolerance);
        ASSERT_EQ(mine->GetColumnCount(), theirs->GetColumnCount());
        EXPECT_EQ(mine->GetPeerColWidths(), theirs->GetPeerColWidths());
        for (int column = 0; column < mine->GetColumnCount(); ++column)
            EXPECT_NEAR(mine->GetColumnWidth(column), theirs->GetColumnWidth(column), tolerance);
        if (a[i]->GetLevel() != 2)
            continue;
        ++peers;
        EXPECT_TRUE(mine->GetIsPeerColWidth());
        if (widest.empty())
            widest = mine->GetPeerColWidths();
        EXPECT_EQ(mine->GetPeerColWidths(), widest) << "one set of widths for the group";
    }
    EXPECT_GT(peers, 30);
    ASSERT_EQ(widest.size(), 2u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i]->GetLevel() != 2 || !a[i]->GetBoxLayoutInfo())
            continue;
        for (int column = 0; column < 2; ++column)
            EXPECT_NEAR(a[i]->GetBoxLayoutInfo()->GetColumnWidth(column),
                        widest[std::size_t(column)], tolerance)
                << "every column as wide as the widest of that column among the peers";
    }
}

/// Runs `work` on a new thread with a stack of `bytes`; answers whether the thread ran.
bool runOnStack(std::size_t bytes, const std::function<void()> &work)
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return false;
    pthread_attr_setstacksize(&attributes, bytes);
    pthread_t thread;
    auto body = [](void *data) -> void * {
        (*static_cast<const std::function<void()> *>(data))();
        return nullptr;
    };
    const bool started =
        pthread_create(&thread, &attributes, body, const_cast<std::function<void()> *>(&work)) == 0;
    pthread_attr_destroy(&attributes);
    if (started)
        pthread_join(thread, nullptr);
    return started;
}

/// The model of the chain is made and taken apart on a thread with a large stack (the
/// project's teardown recurses); the walks run on a 256 KB stack.
void deepChainSizing()
{
    constexpr int depth = 100000;
    CGeneratedChart org(depth, Shape::Chain);
    ASSERT_TRUE(org.built);
    int counted = -1;
    int levels = 0;
    bool measured = false;
    double deepestWidth = -1;
    const bool ran = runOnStack(256 * 1024, [&] {
        CTessarin chart(org.subChart.Get());
        chart.Init();
        CZTGroupBox *root = chart.GetRootGroupBox();
        CLayoutInfo info;
        counted = root->CountChildsBox(levels, true, 0);
        info.InitAdjustedInfo(levels);
        root->CalcChildrenSizes(&info);
        info.SetLayoutStage(ILayoutInfo::lsPeerColumnSet);
        root->PeerColumnSize(&info);
        info.SetLayoutStage(ILayoutInfo::lsSecond);
        root->AutoAdjustSize(&info, false);
        root->AutoAdjustSize(&info, true);
        CZTGroupBox *deepest = root;
        while (deepest->HasChilds())
            deepest = deepest->GetChildList().GetHead();
        if (CZTBox *box = deepest->AsBox()) {
            measured = box->IsLaidOut();
            deepestWidth = box->GetAdjustedSize().cx;
        }
    });
    ASSERT_TRUE(ran);
    EXPECT_EQ(counted, depth);
    EXPECT_EQ(levels, depth);
    EXPECT_TRUE(measured);
    EXPECT_GT(deepestWidth, 0.0);
}

TEST(BoxSizingChain, AChainOfAHundredThousandBoxesIsSizedOnASmallStack)
{
    EXPECT_TRUE(runOnStack(std::size_t(1) << 30, deepChainSizing));
}

} // namespace kvx::test::BoxSizingTest
