// The boxes as the chart's layout run measures them: over generated organisations with
// persons and their fields, every box gets the size the plain sizing walks give it, in several
// branch styles, sizing and collapse settings; a run for what lies outside the boxes gives them
// the sizes measured last (not those the engine rounded or widened) and keeps the room above
// raised content; a branch expanded since the last measuring is measured by such a run; the
// records of a multi-record box are measured with it.

#include "BoxSizingSupport.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
#include "RecordBoxSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::ChartMeasureTest {

using namespace boxsizing;

constexpr double tolerance = 1e-9;
/// Half a unit of the outline engine (1/144 inch): what its rounding may take off a box.
constexpr double engineRounding = 0.5 / 144 + 1e-9;

/// Lays the chart out again as an update of `scope` asks.
void relayout(CTessarin &chart, int scope)
{
    CViewUpdateInfo update;
    update.m_layoutInfo.m_scopeMask = scope;
    chart.Reconstruct(update);
}

/// Where every box is, its size, its measured size and the room above its content.
std::vector<double> boxGeometry(CTessarin &chart)
{
    std::vector<double> values{chart.Geometry().GetSize().cx, chart.Geometry().GetSize().cy};
    for (CZTBox *box : boxesOf(chart)) {
        const CDPoint at = box->GetPosition();
        const CDSize size = box->GetAdjustedSize(), measured = box->Sizing().GetMeasuredSize();
        CZTBoxLayoutInfo *content = box->GetBoxLayoutInfo();
        values.insert(values.end(), {at.x, at.y, size.cx, size.cy, measured.cx, measured.cy,
                                     content ? content->GetExtraTop() : -1.0});
    }
    return values;
}

/// Gives every box with children the branch style through a chart of its own.
void setBranchStyles(CSizedOrganisation &sized, int style)
{
    CTessarin chart(sized.org.subChart.Get());
    chart.Init();
    for (CZTBox *box : boxesOf(chart)) {
        if (box->HasChilds()) {
            ASSERT_EQ(box->SetBranchStyle(style, 256), 0);
        }
    }
}

std::uint32_t allAutomatic(int)
{
    return poAutoWidth | poAutoHeight;
}

std::uint32_t fixedEveryThird(int k)
{
    return k % 3 == 0 ? std::uint32_t(poFixedSize) : mixedOptions(k);
}

TEST(ChartMeasure, TheRunGivesEveryBoxTheSizeThePlainWalksGive)
{
    struct SCase
    {
        int boxes;
        Shape shape;
        int style; ///< branch style of every manager; -1 for the generator's
        bool peerColumns;
        std::uint32_t (*options)(int);
        double widest; ///< the positions' maximum width
        /// The chart sizes its boxes uniformly (boxes taking neither size from their level
        /// grow to the uniform size too).
        bool uniform = false;
        /// The chart lets branches collapse (a box with children shows its symbol row).
        bool collapse = true;
    };
    const SCase cases[] = {
        {40, Shape::Organisation, -1, false, mixedOptions, 0},
        {40, Shape::Organisation, -1, true, allAutomatic, 0},
        {30, Shape::Organisation, 8, false, fixedEveryThird, 1.2},
        {30, Shape::Organisation, 12, true, mixedOptions, 0},
        {30, Shape::Organisation, 17, false, allAutomatic, 0},
        {30, Shape::Organisation, 21, false, mixedOptions, 1.5},
        {25, Shape::Flat, -1, true, mixedOptions, 0},
        {12, Shape::Chain, -1, false, allAutomatic, 0},
        {30, Shape::Organisation, -1, false, mixedOptions, 0, true},
        {30, Shape::Organisation, 12, false, mixedOptions, 0, false, false},
    };
    int raised = 0;
    for (const SCase &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.boxes << " boxes, style " << c.style << (c.uniform ? ", uniform" : "")
                     << (c.collapse ? "" : ", no collapsing"));
        CSizedOrganisation sized(c.boxes, c.shape, std::uint32_t(c.boxes + c.style));
        ASSERT_TRUE(sized.ready);
        if (c.peerColumns)
            sized.SetPeerColumns();
        ASSERT_TRUE(sized.Apply(c.options, CDSize(0.2, 0.1), c.widest));
        if (c.style >= 0)
            setBranchStyles(sized, c.style);
        if (c.uniform) {
            CDoingScope step(sized.org.project.Get());
            XPropAuto<CChartStyleProp> style(CChartStyle::mUniformSize);
            style.m_uniformBoxSize = 1;
            sized.org.generator->Charts().front()->SetProp(&style);
        }
        if (!c.collapse) {
            CDoingScope step(sized.org.project.Get());
            XPropAuto<CChartStyleProp> style(CChartStyle::mCollapseBranches);
            style.m_collapseBranches = 0;
            sized.org.generator->Charts().front()->SetProp(&style);
        }

        CTessarin driven(sized.org.subChart.Get());
        driven.Init();
        CTessarin plain(sized.org.subChart.Get());
        plain.Init();
        CLayoutInfo plainInfo;
        reference::measureChart(plain, plainInfo);

        const std::vector<CZTBox *> a = boxesOf(driven), b = boxesOf(plain);
        ASSERT_EQ(a.size(), b.size());
        ASSERT_EQ(int(a.size()), c.boxes);
        for (std::size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(a[i]->GetRecord(), b[i]->GetRecord());
            const CDSize measured = a[i]->Sizing().GetMeasuredSize(),
                         expected = b[i]->GetAdjustedSize();
            EXPECT_NEAR(measured.cx, expected.cx, tolerance);
            EXPECT_NEAR(measured.cy, expected.cy, tolerance);
            EXPECT_NEAR(a[i]->Sizing().GetFieldsSize().cx, b[i]->Sizing().GetFieldsSize().cx,
                        tolerance);
            EXPECT_NEAR(a[i]->Sizing().GetFieldsSize().cy, b[i]->Sizing().GetFieldsSize().cy,
                        tolerance);
            EXPECT_EQ(a[i]->IsTruncated(), b[i]->IsTruncated());
            CZTBoxLayoutInfo *mine = a[i]->GetBoxLayoutInfo();
            CZTBoxLayoutInfo *theirs = b[i]->GetBoxLayoutInfo();
            ASSERT_EQ(mine == nullptr, theirs == nullptr);
            if (mine) {
                EXPECT_NEAR(mine->GetExtraTop(), theirs->GetExtraTop(), tolerance);
                raised += mine->GetExtraTop() > 1e-6 ? 1 : 0;
            }
            // The engine places the box as measured, to its units, or wider.
            const CDSize placed = a[i]->GetAdjustedSize();
            EXPECT_GE(placed.cx, measured.cx - engineRounding);
            EXPECT_GE(placed.cy, measured.cy - engineRounding);
            if (a[i]->GetPositionKind() != zpkCoBox && !a[i]->Sizing().IsFixedForLayout()) {
                EXPECT_GT(measured.cx, 0.3) << "measured from its content";
            }
        }
    }
    EXPECT_GT(raised, 0) << "some boxes are raised to their level's tallest";
}

TEST(ChartMeasure, ARunOutsideTheBoxesKeepsTheirSizesAndTheRoomAboveRaisedContent)
{
    CSizedOrganisation sized(60, Shape::Organisation, 7);
    ASSERT_TRUE(sized.ready);
    for (auto &layout : sized.layouts) {
        XPropAuto<CL6BoxLayoutStyleProp> style(CL6BoxLayoutStyle::mVerticalAlign);
        style.m_verticalAlign = 8; // the content at the bottom
        layout->root->SetProp(&style);
    }
    ASSERT_TRUE(sized.Apply(mixedOptions));
    CTessarin chart(sized.org.subChart.Get());
    chart.Init();
    const std::vector<double> first = boxGeometry(chart);
    int raised = 0, rounded = 0;
    for (CZTBox *box : boxesOf(chart)) {
        CZTBoxLayoutInfo *content = box->GetBoxLayoutInfo();
        raised += content && content->GetExtraTop() > 1e-6 ? 1 : 0;
        rounded += box->GetAdjustedSize().cx != box->Sizing().GetMeasuredSize().cx ? 1 : 0;
    }
    EXPECT_GT(raised, 0);
    EXPECT_GT(rounded, 0) << "the engine placed boxes at sizes of its own";
    const int stored = chart.LayoutSteps().GetStoredRootPositionCount();
    EXPECT_LE(stored, 1);
    for (int run = 0; run < 3; ++run) {
        relayout(chart, CLayoutInfo::scExternalOnly);
        EXPECT_EQ(boxGeometry(chart), first) << "run " << run;
    }
    EXPECT_EQ(chart.LayoutSteps().GetStoredRootPositionCount(), stored);
    // A run for changed content measures the unchanged boxes to the same sizes.
    relayout(chart, CLayoutInfo::scIncremental);
    EXPECT_EQ(boxGeometry(chart), first);
}

TEST(ChartMeasure, ABranchExpandedSinceTheLastMeasuringIsMeasuredByARunOutsideTheBoxes)
{
    CSizedOrganisation sized(30, Shape::Organisation, 9);
    ASSERT_TRUE(sized.ready);
    ASSERT_TRUE(sized.Apply(mixedOptions));
    XChPosition *manager = nullptr;
    {
        CTessarin chart(sized.org.subChart.Get());
        chart.Init();
        for (CZTBox *box : boxesOf(chart))
            if (!manager && box->GetLevel() == 2 && box->HasChilds()) {
                manager = box->GetRecord();
                box->SetCollapsed(true);
            }
    }
    ASSERT_NE(manager, nullptr);
    CTessarin chart(sized.org.subChart.Get());
    chart.Init();
    std::vector<CZTBox *> below;
    CZTBox *collapsed = nullptr;
    for (CZTBox *box : boxesOf(chart)) {
        if (!box->IsVisible())
            below.push_back(box);
        if (box->GetRecord() == manager)
            collapsed = box;
    }
    ASSERT_FALSE(below.empty());
    for (CZTBox *box : below)
        ASSERT_LT(box->Sizing().GetMeasuredSize().cx, 0) << "not measured while collapsed";
    ASSERT_NE(collapsed, nullptr);
    collapsed->SetCollapsed(false);

    relayout(chart, CLayoutInfo::scExternalOnly);
    CTessarin fresh(sized.org.subChart.Get());
    fresh.Init();
    for (CZTBox *box : below) {
        EXPECT_TRUE(box->IsVisible());
        EXPECT_TRUE(box->IsLaidOut());
    }
    // Sizes, places and the room above the content as a chart made now gives them.
    const std::vector<double> got = boxGeometry(chart), expected = boxGeometry(fresh);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], tolerance) << "value " << i;
}

TEST(ChartMeasure, ACollapsedBranchOfAChartThatForbidsCollapsingIsMeasured)
{
    CSizedOrganisation sized(30, Shape::Organisation, 5);
    ASSERT_TRUE(sized.ready);
    ASSERT_TRUE(sized.Apply(mixedOptions));
    {
        CTessarin chart(sized.org.subChart.Get());
        chart.Init();
        for (CZTBox *box : boxesOf(chart))
            if (box->GetLevel() == 2 && box->HasChilds()) {
                box->SetCollapsed(true);
                break;
            }
    }
    {
        XPropAuto<CChartStyleProp> style(CChartStyle::mCollapseBranches);
        style.m_collapseBranches = 0;
        CDoingScope step(sized.org.project.Get());
        sized.org.generator->Charts().front()->SetProp(&style);
    }
    CTessarin chart(sized.org.subChart.Get());
    chart.Init();
    ASSERT_TRUE(chart.IsIgnoreCollapsed());
    int collapsed = 0;
    for (CZTBox *box : boxesOf(chart)) {
        collapsed += box->IsCollapsed() ? 1 : 0;
        EXPECT_TRUE(box->IsLaidOut());
        EXPECT_GT(box->Sizing().GetMeasuredSize().cx, 0.3);
    }
    EXPECT_EQ(collapsed, 1) << "the position stays collapsed; the chart shows its branch";
}

TEST(ChartMeasure, TheRecordsOfAMultiRecordBoxAreMeasuredWithIt)
{
    // Bare on purpose: the records get a layout of their own below, whose measure is checked.
    CGeneratedChart org(14, Shape::Flat);
    ASSERT_TRUE(org.built);
    std::vector<CPosition *> members;
    for (XChPosition *position : org.generator->Boxes())
        if (position->GetKind() == zpkBox && XChPosition::ChildrenOf(position).empty() &&
            members.size() < 3)
            members.push_back(dynamic_cast<CPosition *>(position));
    ASSERT_EQ(members.size(), 3u);
    // The members stand as the records of one box whose layout holds them in one column.
    CContentLayout layout(org.project.Get());
    layout.SetGrid(1, 1, 0, 0, 1);
    XPtr<CL6Root> nested = layout.PlaceSubBox(0, 0);
    ASSERT_TRUE(nested);
    CContentLayout inner(nested);
    inner.SetGrid(1, 1);
    ASSERT_NE(inner.Place(0, 0, QStringLiteral("A record of the group")), nullptr);
    recordboxes::MakeOneRecordBox(org.project.Get(), *org.generator, members, 5);
    for (CPosition *member : members) {
        XPropAuto<CL6PosStyleProp> shown(CL6PosStyle::mSecondBoxLayout);
        shown.m_secondBoxLayout = XPtr<kvxl6::ILSBoxLayout>(layout.root.Get());
        ASSERT_EQ(org.project->ExecuteCommand(XCommand(member, &shown)), 0);
    }
    CTessarin chart(org.subChart.Get());
    chart.Init();
    EXPECT_TRUE(chart.Flags().HasMRBBoxes()) << "the layout found the multi-record box";
    EXPECT_FALSE(chart.Flags().HasFreeFormBoxes());
    CZTGroupBox *node = chart.Finder().FindBox(members.front(), wfHidden | wfCollapsed);
    CZTBox *head = node ? node->AsBox() : nullptr;
    ASSERT_NE(head, nullptr);
    ASSERT_EQ(head->GetMRBChildList().GetCount(), 2);
    double records = 0;
    for (CZTBox *record : head->GetMRBChildList()) {
        EXPECT_TRUE(record->IsLaidOut());
        ASSERT_NE(record->GetBoxLayoutInfo(), nullptr);
        const CDSize size = record->Sizing().GetFieldsSize();
        EXPECT_GT(size.cx, 1.0) << "as wide as its label";
        EXPECT_GT(size.cy, 0.05);
        EXPECT_NEAR(size.cy, record->GetBoxLayoutInfo()->GetSize().cy, tolerance);
        records += size.cy;
    }
    EXPECT_GT(head->Sizing().GetFieldsSize().cy, records) << "the head box holds its records";
    // Measured again, the records keep their sizes.
    const std::vector<double> first = boxGeometry(chart);
    std::vector<CDSize> sizes;
    for (CZTBox *record : head->GetMRBChildList())
        sizes.push_back(record->Sizing().GetFieldsSize());
    relayout(chart, CLayoutInfo::scIncremental);
    std::size_t k = 0;
    for (CZTBox *record : head->GetMRBChildList()) {
        EXPECT_NEAR(record->Sizing().GetFieldsSize().cx, sizes[k].cx, tolerance);
        EXPECT_NEAR(record->Sizing().GetFieldsSize().cy, sizes[k++].cy, tolerance);
    }
    EXPECT_EQ(boxGeometry(chart), first);
}

} // namespace kvx::test::ChartMeasureTest
