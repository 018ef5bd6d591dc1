// What measured boxes leave in a layout request: the widest automatic-width box per level (no
// level narrower than a deeper one), the tallest automatic-height box per level (multi-record
// boxes aside), the uniform box size with its maximum width, and the levels whose boxes show a
// symbol row; the boxes' options and the chart's uniform sizing set through the model.

#include "ChartTestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace kvx::test::LayoutInfoBoxSizesTest {

/// A chain of `depth` boxes whose positions take the options `options(level)` (level 1 the
/// top), set as one undoable edit, and its chart laid out.
class BoxSizesChain : public ::testing::Test
{
protected:
    template <class Options> void build(int depth, Options options)
    {
        org = std::make_unique<CGeneratedChart>(depth, COrgGenerator::EShape::Chain);
        ASSERT_TRUE(org->built);
        {
            CDoingScope step(org->project.Get());
            int level = 0;
            for (CPosition *position : org->generator->Boxes()) {
                const std::uint32_t wanted = options(++level);
                if (wanted == 0)
                    continue;
                XPropAuto<CPosLayoutProp> layout(CPosLayout::mAutoWidth | CPosLayout::mAutoHeight |
                                                 CPosLayout::mMultiRecord);
                layout.m_options = wanted;
                position->SetProp(&layout);
            }
        }
        chart = std::make_unique<CTessarin>(org->subChart.Get());
        chart->Init();
        boxes.clear();
        chart->ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (CZTBox *box = node->AsBox())
                    static_cast<std::vector<CZTBox *> *>(data)->push_back(box);
            },
            wfHidden | wfCollapsed, &boxes);
        ASSERT_EQ(static_cast<int>(boxes.size()), depth);
        for (std::size_t at = 0; at < boxes.size(); ++at)
            ASSERT_EQ(boxes[at]->GetLevel(), int(at) + 1) << "a chain, top first";
    }
    /// Notes `box` measured at `size`.
    void note(CLayoutInfo &info, CZTBox *box, const CDSize &size)
    {
        box->SetAdjustedSize(size);
        box->Sizing().NoteSizeIn(info);
    }
    void TearDown() override
    {
        chart.reset();
        org.reset();
    }

    std::unique_ptr<CGeneratedChart> org;
    std::unique_ptr<CTessarin> chart;
    std::vector<CZTBox *> boxes;
};

TEST_F(BoxSizesChain, NoLevelIsNarrowerThanADeeperOneAndHeightsStayOnTheirLevel)
{
    // Levels 1 to 3 take width and height automatically, level 4 is multi-record, level 5 of a
    // fixed size.
    build(5, [](int level) -> std::uint32_t {
        if (level <= 3)
            return poAutoWidth | poAutoHeight;
        return level == 4 ? poAutoWidth | poAutoHeight | poMultiRecord : 0;
    });
    ASSERT_TRUE(boxes[0]->IsAutoWidth() && boxes[0]->IsAutoHeight());
    ASSERT_TRUE(boxes[3]->IsMultiRecord());
    ASSERT_FALSE(boxes[4]->IsAutoWidth() || boxes[4]->IsAutoHeight());

    CLayoutInfo info;
    info.InitAdjustedInfo(chart->GetLevelCount());
    note(info, boxes[0], CDSize(1.0, 0.5));
    note(info, boxes[1], CDSize(2.0, 0.9));
    note(info, boxes[2], CDSize(1.5, 0.7));
    EXPECT_EQ(info.GetLevelWidth(1), 2.0);
    EXPECT_EQ(info.GetLevelWidth(2), 2.0);
    EXPECT_EQ(info.GetLevelWidth(3), 1.5);
    EXPECT_EQ(info.GetLevelHeight(1), 0.5);
    EXPECT_EQ(info.GetLevelHeight(2), 0.9);
    EXPECT_EQ(info.GetLevelHeight(3), 0.7);

    // A deeper box widens every level above it; a multi-record box gives its level no height;
    // a box of a fixed size gives nothing.
    note(info, boxes[3], CDSize(3.0, 2.0));
    note(info, boxes[4], CDSize(9.0, 9.0));
    for (int level = 1; level <= 4; ++level)
        EXPECT_EQ(info.GetLevelWidth(level), 3.0) << level;
    EXPECT_EQ(info.GetLevelWidth(5), -1.0);
    EXPECT_EQ(info.GetLevelHeight(4), -1.0);
    EXPECT_EQ(info.GetLevelHeight(5), -1.0);
    EXPECT_EQ(info.GetUniformBoxSize(), CDSize(-1, -1)) << "no uniform sizing";

    // A narrower box later leaves the widest as it was.
    note(info, boxes[1], CDSize(0.5, 0.2));
    EXPECT_EQ(info.GetLevelWidth(2), 3.0);
    EXPECT_EQ(info.GetLevelHeight(2), 0.9);
}

TEST_F(BoxSizesChain, UniformSizingCutsBoxesToTheMaximumWidthAndKeepsTheLargestSize)
{
    build(4, [](int) { return std::uint32_t(poAutoWidth | poAutoHeight); });
    {
        CDoingScope step(org->project.Get());
        XPropAuto<CChartStyleProp> style(CChartStyle::mUniformSize);
        style.m_uniformBoxSize = 1;
        style.m_uniformMaxWidthOn = 1;
        style.m_uniformMaxWidth = 1.5;
        org->generator->Charts().front()->SetProp(&style);
    }
    chart->Init();
    boxes.clear();
    chart->ForEachBox(
        [](CZTGroupBox *node, void *data) {
            if (CZTBox *box = node->AsBox())
                static_cast<std::vector<CZTBox *> *>(data)->push_back(box);
        },
        wfHidden | wfCollapsed, &boxes);
    ASSERT_EQ(boxes.size(), 4u);
    ASSERT_TRUE(boxes[0]->Sizing().IsUniformBoxSize());
    ASSERT_TRUE(boxes[0]->Sizing().IsUniformBoxMaxWidth());

    CLayoutInfo info;
    info.InitAdjustedInfo(chart->GetLevelCount());
    struct Case
    {
        CDSize measured;
        CDSize kept;
        CDSize uniform;
    };
    const Case cases[] = {
        {CDSize(1.5000005, 0.4), CDSize(1.5000005, 0.4), CDSize(1.5000005, 0.4)},
        {CDSize(1.6, 0.8), CDSize(1.5, 0.8), CDSize(1.5000005, 0.8)},
        {CDSize(1.0, 0.6), CDSize(1.0, 0.6), CDSize(1.5000005, 0.8)},
        {CDSize(7.0, 0.3), CDSize(1.5, 0.3), CDSize(1.5000005, 0.8)},
    };
    for (std::size_t at = 0; at < std::size(cases); ++at) {
        SCOPED_TRACE(at);
        note(info, boxes[at], cases[at].measured);
        EXPECT_EQ(boxes[at]->GetAdjustedSize(), cases[at].kept);
        EXPECT_EQ(info.GetUniformBoxSize(), cases[at].uniform);
    }
    for (int level = 1; level <= 4; ++level) {
        EXPECT_EQ(info.GetLevelWidth(level), -1.0) << "uniform sizing notes no level";
        EXPECT_EQ(info.GetLevelHeight(level), -1.0) << level;
    }
}

TEST_F(BoxSizesChain, TheLevelsOfBoxesShowingASymbolRowAreNotedAndEveryWriteStaysInside)
{
    build(6, [](int) { return std::uint32_t(poAutoWidth); });
    ASSERT_TRUE(chart->Settings().IsCollapseBranches()) << "the chart's default";
    // Room for every level, for the top two, and for none: the symbol rows of deeper levels
    // are noted all the same, and no write leaves its table.
    for (const int room : {chart->GetLevelCount(), 1, -1}) {
        SCOPED_TRACE(room);
        CLayoutInfo info;
        info.InitAdjustedInfo(room);
        for (CZTBox *box : boxes)
            note(info, box, CDSize(1.25, 0.5));
        for (CZTBox *box : boxes) {
            const bool symbolRow = box->SymbolGeometry().IsControlString(true);
            EXPECT_EQ(symbolRow, box != boxes.back()) << "a box with a branch to collapse";
            EXPECT_EQ(info.IsLevelControlString(box->Sizing().GetLevelIndex()), symbolRow)
                << box->GetLevel();
        }
        EXPECT_FALSE(info.IsLevelControlString(-1));
        EXPECT_FALSE(info.IsLevelControlString(1000));
        EXPECT_EQ(info.GetLevelWidth(1), room >= 0 ? 1.25 : -1.0);
    }
}

} // namespace kvx::test::LayoutInfoBoxSizesTest
