// Measuring one box and the passes over a small chart: truncation to the minimum and the
// maximum width, growing to the level's widest, content moved down by its vertical alignment
// and shape, collapsed branches, widths measured before taken again, per-level tables short
// by several levels. Names cut to a fixed box and lines of a huge font: BoxCutNamesTest.cpp.

#include "BoxSizingSupport.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/Boxes/ZTBoxFieldsLayout.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"

#include <gtest/gtest.h>

namespace kvx::test::BoxSizingEdgesTest {

using namespace boxsizing;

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
        nsLayout::PrepareOutline(chart->Outline(), &first);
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
        EXPECT_TRUE(box->Sizing().IsFixedForLayout());
        EXPECT_TRUE(box->IsTruncated());
        EXPECT_DOUBLE_EQ(box->Sizing().GetFieldsSize().cx, c.expected);
        EXPECT_GT(box->GetBoxLayoutInfo()->GetSize().cx, c.expected) << "the content is wider";
    }
    // A fixed box whose content fits is not truncated.
    build(6, [](int) { return std::uint32_t(poFixedSize); }, CDSize(4.0, 0.1));
    CZTBox *box = pick(false);
    box->Layout(&info);
    EXPECT_FALSE(box->IsTruncated());
    EXPECT_GE(box->Sizing().GetFieldsSize().cx, 4.0 - 1e-9);
}

TEST_F(BoxSizingChart, TheMaximumWidthCutsTheFieldsOfBoxesOfAFixedWidth)
{
    build(6, [](int) { return 0u; }, CDSize(0.2, 0.1), 0.3);
    CZTBox *box = pick(false);
    box->Layout(&info);
    EXPECT_TRUE(box->IsTruncated());
    EXPECT_DOUBLE_EQ(box->Sizing().GetFieldsSize().cx, 0.3);
    // An automatic width is never cut.
    build(6, [](int) { return std::uint32_t(poAutoWidth); }, CDSize(0.2, 0.1), 0.3);
    box = pick(false);
    box->Layout(&info);
    EXPECT_FALSE(box->IsTruncated());
    EXPECT_GT(box->Sizing().GetFieldsSize().cx, 0.3);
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
        box->Sizing().NoteSizeIn(level);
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
        level.SetLevelControlString(box->Sizing().GetLevelIndex());
        box->Layout(&level);
        level.RaiseLevelHeightAt(box->Sizing().GetLevelIndex(), box->GetAdjustedSize().cy + room);
        const double before = box->GetAdjustedSize().cy;
        // Shown symbol rows of the level aside, the box itself has none.
        EXPECT_FALSE(box->SymbolGeometry().IsControlString(true));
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
    // A chart made now meets the branch collapsed from its first layout on.
    XChPosition *collapsed = manager->GetRecord();
    boxes_.clear();
    chart = std::make_unique<CTessarin>(sized->org.subChart.Get());
    chart->Init();
    boxes_ = boxesOf(*chart);
    manager = nullptr;
    for (CZTBox *box : boxes_)
        if (box->GetRecord() == collapsed)
            manager = box;
    ASSERT_NE(manager, nullptr);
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

TEST_F(BoxSizingChart, TheChartsLayoutCountsItsLevelsWithoutWalkingIntoCollapsedBoxes)
{
    build(40, [](int) { return std::uint32_t(poAutoWidth | poAutoHeight); });
    // The box with the most children of its level, alone in having that many, collapsed: a
    // count that walked into it would take its children into its level's largest branch.
    CZTBox *widest = nullptr;
    for (int level = 2; level < 6 && !widest; ++level) {
        int most = 0;
        int holders = 0;
        for (CZTBox *box : boxes_) {
            if (box->GetLevel() != level || box->GetPositionKind() == zpkCoBox)
                continue;
            if (box->CountChildren() > most) {
                most = box->CountChildren();
                holders = 1;
                widest = box;
            } else if (box->CountChildren() == most) {
                ++holders;
            }
        }
        if (holders != 1 || most == 0)
            widest = nullptr;
    }
    ASSERT_NE(widest, nullptr);
    widest->SetCollapsed(true);
    XChPosition *collapsed = widest->GetRecord();
    boxes_.clear();
    chart = std::make_unique<CTessarin>(sized->org.subChart.Get());
    chart->Init();
    boxes_ = boxesOf(*chart);
    widest = nullptr;
    for (CZTBox *box : boxes_)
        if (box->GetRecord() == collapsed)
            widest = box;
    ASSERT_NE(widest, nullptr);
    ASSERT_TRUE(widest->IsCollapsed());

    // The chart's first layout ran as it was made.
    std::vector<int> largest, leaves;
    int levels = 0;
    reference::countChildsBox(chart->GetRootGroupBox(), largest, leaves, levels, 0);
    CChartLevelTables &tables = chart->Outline().LevelTables();
    EXPECT_EQ(tables.GetVisibleLevels(), levels);
    EXPECT_EQ(tables.LargestBranchTable(), largest);
    EXPECT_EQ(tables.LeafCountTable(), leaves);
    EXPECT_LT(tables.GetMaxContoures(widest->GetLevel()), widest->CountChildren())
        << "the collapsed box's children are not its level's";
}

TEST_F(BoxSizingChart, AWidthMeasuredBeforeTakesItsLayoutAgain)
{
    build(6, [](int) { return 0u; });
    CZTBox *box = pick(false);
    // A request for box widths may take measured layouts again.
    info.m_scopeMask = CLayoutInfo::scUniformSizes;
    info.m_clearBoxElements = false;
    CDSize narrow(1.5, 0), wide(3.0, 0), again(1.5, 0);
    // The chart's layout measured the box already: it starts again without layouts.
    box->ForceFieldsLayout();
    box->FieldsLayout(&info, narrow, nullptr, nullptr);
    CZTBoxLayoutInfo *first = box->GetMainLayoutInfo();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(box->GetBoxLayoutInfo(), first);
    box->FieldsLayout(&info, wide, nullptr, nullptr);
    CZTBoxLayoutInfo *second = box->GetMainLayoutInfo();
    EXPECT_NE(second, first);
    EXPECT_EQ(box->GetAlternateLayoutInfo(), first) << "the narrow one stays as the alternate";
    EXPECT_EQ(box->GetBoxLayoutInfo(), second);
    const CDSize wideFields = box->Sizing().GetFieldsSize();
    box->FieldsLayout(&info, again, nullptr, nullptr);
    EXPECT_EQ(box->GetBoxLayoutInfo(), first) << "taken again, not measured";
    EXPECT_EQ(box->GetMainLayoutInfo(), second);
    EXPECT_NEAR(box->Sizing().GetFieldsSize().cx, std::max(first->GetSize().cx, 0.0), 1e-12);
    CDSize wideAgain(3.0, 0);
    box->FieldsLayout(&info, wideAgain, nullptr, nullptr);
    EXPECT_EQ(box->GetBoxLayoutInfo(), second);
    EXPECT_EQ(box->Sizing().GetFieldsSize().cx, wideFields.cx);
    // The chart's release of model layouts reaches both layouts the box keeps, which stay.
    ASSERT_NE(first->GetXBoxLayout(), nullptr);
    ASSERT_NE(second->GetXBoxLayout(), nullptr);
    box->FieldsLayouts().ReleaseBoxLayoutInfo();
    EXPECT_EQ(first->GetXBoxLayout(), nullptr);
    EXPECT_EQ(second->GetXBoxLayout(), nullptr);
    EXPECT_EQ(box->GetMainLayoutInfo(), second);
    EXPECT_EQ(box->GetAlternateLayoutInfo(), first);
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
    chart->Outline().LevelTables().LargestBranchTable().clear();
    chart->Outline().LevelTables().LeafCountTable().clear();
    int levels = 0;
    // Counted from level 5 with empty tables: five entries short.
    const int counted = deep->CountChildsBox(levels, true, 5);
    std::vector<int> largest, leaves;
    int refLevels = 0;
    EXPECT_EQ(counted, reference::countChildsBox(deep, largest, leaves, refLevels, 5));
    EXPECT_EQ(chart->Outline().LevelTables().LargestBranchTable(), largest);
    EXPECT_EQ(chart->Outline().LevelTables().LeafCountTable(), leaves);
    ASSERT_GE(chart->Outline().LevelTables().LargestBranchTable().size(), 5u);
    EXPECT_EQ(chart->Outline().LevelTables().LargestBranchTable()[4], 1)
        << "the chain box has one child";
    EXPECT_EQ(chart->Outline().LevelTables().LargestBranchTable().size(),
              chart->Outline().LevelTables().LeafCountTable().size());
    EXPECT_EQ(levels, refLevels);
    EXPECT_EQ(levels, 5 + counted);

    // The walks read and write levels beyond the request's tables: missing entries are 0,
    // writes grow the tables.
    CLayoutInfo shortInfo;
    shortInfo.InitAdjustedInfo(0);
    chart->GetRootGroupBox()->CalcChildrenSizes(&shortInfo);
    const int deepIndex = deep->Sizing().GetLevelIndex();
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

} // namespace kvx::test::BoxSizingEdgesTest
