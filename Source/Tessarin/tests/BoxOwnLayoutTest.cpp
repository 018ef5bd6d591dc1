// Boxes whose positions were given their own content layouts and branch styles through the
// engine's commands: the margins a box keeps come from its position's own layout (the
// multi-record one for the head of a multi-record box, to the bit, through the steps that gave
// the layouts, their undoing and their redoing) and frame its content, and an unplaced
// connector label sits on the side the branch style of the box's parent hangs it from.

#include "BoxSizingSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "RecordBoxSupport.h"
#include "Tessarin/Boxes/ZTBoxDotReport.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/FreeObjects/ZTLineLabel.h"
#include "Tessarin/Shapes/ZTShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace kvx::test::BoxOwnLayoutTest {

using namespace boxsizing;

constexpr double tolerance = 1e-9;

/// Gives `layout` the margins (left, top, right, bottom), as the layout editor does.
void setMargins(CContentLayout &layout, const CDRect &margins)
{
    XPropAuto<CL6BoxLayoutStyleProp> style(
        CL6BoxLayoutStyle::mLeftMargin | CL6BoxLayoutStyle::mTopMargin |
        CL6BoxLayoutStyle::mRightMargin | CL6BoxLayoutStyle::mBottomMargin);
    style.m_margins = {margins.left, margins.top, margins.right, margins.bottom};
    layout.root->SetProp(&style);
}

void expectRectNear(const CDRect &actual, const CDRect &expected)
{
    EXPECT_NEAR(actual.left, expected.left, tolerance);
    EXPECT_NEAR(actual.top, expected.top, tolerance);
    EXPECT_NEAR(actual.right, expected.right, tolerance);
    EXPECT_NEAR(actual.bottom, expected.bottom, tolerance);
}

TEST(BoxOwnLayout, TheMarginsOfThePositionsOwnLayoutFrameTheContent)
{
    CSizedOrganisation sized(12);
    ASSERT_TRUE(sized.ready);
    // Each of the three layouts its own margins; the last none (a point each counts).
    const CDRect own[3] = {{0.1, 0.05, 0.2, 0.15}, {0.02, 0.03, 0.04, 0.05}, {}};
    for (int k = 0; k < 3; ++k)
        setMargins(*sized.layouts[std::size_t(k)], own[k]);
    ASSERT_TRUE(sized.Apply([](int) { return std::uint32_t(poAutoWidth | poAutoHeight); }));
    CTessarin chart(sized.org.subChart.Get());
    chart.Init();
    CLayoutInfo info;
    measureChart(chart, info);

    int framed = 0;
    for (CZTBox *box : boxesOf(chart)) {
        // Apply gave position k the layout k % 3, in the generator's order.
        const auto &positions = sized.org.generator->Boxes();
        const auto at = std::find(positions.begin(), positions.end(), box->GetRecord());
        ASSERT_NE(at, positions.end());
        const CDRect &expected = own[(at - positions.begin()) % 3];
        const CDRect margins = box->GetMargins();
        expectRectNear(margins, expected);
        framed += margins.left > 0.05 ? 1 : 0;
        // The content sits inside the outline by those margins (at least a point each, the
        // symbol row taken out of the bottom one).
        const CDRect outline =
            CZTShape::GetInnerRect(box->Rects().GetGeometryStyle(), box->GetBorderRect(false));
        const double point = 1.0 / 72;
        const double strip = box->GetControlStringSize(false);
        const CDRect inner = box->GetInnerRect(nullptr);
        EXPECT_NEAR(inner.left, outline.left + std::max(margins.left, point), tolerance);
        EXPECT_NEAR(inner.top, outline.top + std::max(margins.top, point), tolerance);
        EXPECT_NEAR(inner.right, outline.right - std::max(margins.right, point), tolerance);
        EXPECT_NEAR(inner.bottom, outline.bottom - std::max(margins.bottom - strip, point),
                    tolerance);
        expectRectNear(box->GetOuterRect(inner), box->GetBorderRect(false));
    }
    EXPECT_GT(framed, 0);
}

TEST(BoxOwnLayout, AHeadOfRecordsTakesTheMarginsOfItsMultiRecordLayout)
{
    CSizedOrganisation sized(40, Shape::Organisation, 2);
    ASSERT_TRUE(sized.ready);
    ASSERT_TRUE(sized.Apply([](int) { return std::uint32_t(poAutoWidth | poAutoHeight); }));
    std::vector<CPosition *> members = recordboxes::ThreeLeavesOfOneBox(*sized.org.generator);
    ASSERT_EQ(members.size(), 3u);

    // The records' layout: a sub-box over the leader's normal layout, with margins of its own.
    CContentLayout records(sized.org.project.Get());
    ASSERT_TRUE(records.root);
    records.SetGrid(1, 1);
    ASSERT_TRUE(records.PlaceSubBox(0, 0));
    const CDRect margins(0.12, 0.08, 0.06, 0.04);
    setMargins(records, margins);
    const CDRect normal(0.3, 0.3, 0.3, 0.3);
    setMargins(*sized.layouts[0], normal);
    recordboxes::MakeOneRecordBox(sized.org.project.Get(), *sized.org.generator, members);
    XPropAuto<CL6PosStyleProp> shown(CL6PosStyle::mSecondBoxLayout);
    shown.m_secondBoxLayout = XPtr<kvxl6::ILSBoxLayout>(records.root.Get());
    ASSERT_EQ(sized.org.project->ExecuteCommand(XCommand(members.front(), &shown)), 0);

    CTessarin chart(sized.org.subChart.Get());
    chart.Init();
    CLayoutInfo info;
    measureChart(chart, info);
    CZTBox *head = chart.Finder().FindBox(members.front(), wfHidden | wfCollapsed)->AsBox();
    ASSERT_NE(head, nullptr);
    ASSERT_TRUE(head->IsMultiRecord());
    expectRectNear(head->GetMargins(), margins);
    EXPECT_NEAR(head->GetMargin(0), margins.left, tolerance);
    EXPECT_NEAR(head->GetMargin(3), margins.bottom, tolerance);
}

/// The margins of the layout the position of `box` shows (none: zero), as the box reads them.
CDRect layoutMargins(CZTBox &box)
{
    XPropAuto<CL6PosStyleProp> shown(CL6PosStyle::mBoxLayout);
    XPropAuto<CL6BoxLayoutStyleProp> style(
        CL6BoxLayoutStyle::mLeftMargin | CL6BoxLayoutStyle::mTopMargin |
        CL6BoxLayoutStyle::mRightMargin | CL6BoxLayoutStyle::mBottomMargin);
    XChPosition *position = box.GetRecord();
    CDataUnknown *object = position ? position->AsDataUnknown() : nullptr;
    if (!object || !object->GetProp(&shown, false) || !shown.m_boxLayout ||
        !shown.m_boxLayout->GetStyle(&style))
        return {};
    return {style.m_margins.left, style.m_margins.top, style.m_margins.right,
            style.m_margins.bottom};
}

bool sameBits(const CDRect &a, const CDRect &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

int undoSteps(CProject &project)
{
    XPtr<XIterator> steps;
    return project.GetUndoSteps(&steps) ? int(steps->Count()) : 0;
}

/// A chart made and measured anew: every box keeps the margins of its position's layout to
/// the bit, asked once more and as its default margins too. Answers how many boxes keep
/// `ours`' margins.
int expectLayoutsMargins(CSizedOrganisation &sized, const CDRect (&ours)[3])
{
    CTessarin chart(sized.org.subChart.Get());
    chart.Init();
    CLayoutInfo info;
    measureChart(chart, info);
    int kept = 0;
    int at = 0;
    for (CZTBox *box : boxesOf(chart)) {
        const CDRect margins = box->GetMargins();
        EXPECT_TRUE(sameBits(margins, layoutMargins(*box))) << "box " << at;
        EXPECT_TRUE(sameBits(box->GetDefMargins(), margins)) << "box " << at;
        EXPECT_TRUE(sameBits(box->GetMargins(), margins)) << "box " << at;
        for (const CDRect &own : ours)
            kept += sameBits(margins, own) && !sameBits(own, CDRect()) ? 1 : 0;
        ++at;
    }
    return kept;
}

TEST(BoxOwnLayout, TheMarginsABoxKeepsAreItsLayoutsToTheBitThroughUndoAndRedo)
{
    struct SCase
    {
        const char *what;
        CDRect margins[3];
    };
    const SCase cases[] = {
        {"three margins",
         {{0.1, 0.05, 0.2, 0.15}, {0.02, 0.03, 0.04, 0.05}, {0.5, 0.25, 0.125, 0.0625}}},
        {"margins a bit apart",
         {{0.1, 0.05, 0.2, 0.15}, {0.1, 0.05, 0.2, 0.15 + 1e-12}, {0.1 + 1e-12, 0.05, 0.2, 0.15}}},
        {"zeros of either sign",
         {{-0.0, 0.0, 0.0, 0.0}, {0.0, 0.0, 0.0, -0.0}, {0.25, 0.0, 0.0, 0.0}}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        CSizedOrganisation sized(12, Shape::Organisation, 5);
        ASSERT_TRUE(sized.ready);
        for (int k = 0; k < 3; ++k)
            setMargins(*sized.layouts[std::size_t(k)], c.margins[k]);
        const int before = expectLayoutsMargins(sized, c.margins);

        // The user's steps: every position shows one of the three layouts.
        const int stepsBefore = undoSteps(*sized.org.project);
        ASSERT_TRUE(sized.Apply([](int) { return std::uint32_t(poAutoWidth | poAutoHeight); }));
        const int steps = undoSteps(*sized.org.project) - stepsBefore;
        ASSERT_GT(steps, 0);
        const int shown = expectLayoutsMargins(sized, c.margins);
        EXPECT_GT(shown, before);

        ASSERT_EQ(sized.org.project->UndoRedo(-steps), 0);
        EXPECT_LT(expectLayoutsMargins(sized, c.margins), shown);
        ASSERT_EQ(sized.org.project->UndoRedo(steps), 0);
        EXPECT_EQ(expectLayoutsMargins(sized, c.margins), shown);
    }
}

class ConnectorLabelSides : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(org.built); }

    CGeneratedChart org{30, Shape::Organisation, false, 7, COrgGenerator::EDesign::Default};
};

TEST_F(ConnectorLabelSides, AnUnplacedLabelHangsFromTheSideOfItsParentsBranchStyle)
{
    auto *page = dynamic_cast<CChart *>(org.generator->Charts().front());
    ASSERT_NE(page, nullptr);
    constexpr double gap = 7.0 / 72;
    const struct
    {
        int style;
        int orientation;
        int side; ///< 0 above, 1 left, 2 right, 3 below
    } rows[] = {
        {bsTreeCenter, coDown, 0},
        {bsTreeCenter, coRight, 1},
        {bsOneColumn, coDown, 1},
        {bsOneColumn, coRight, 0},
        {bsOneColumnLeft, coDown, 2},
        {bsOneColumnLeft, coRight, 3},
        {bsOneColumnCenter, coDown, 1},
        {bsOneColumnCenterLeft, coDown, 2},
        {bsList, coDown, 1},
        {bsListLeft, coLeft, 3},
        {bsBoxRight, coDown, 1},
        {bsBoxLeft, coDown, 2},
        {bsOneColumnAlt, coDown, 1},
        {bsOneColumnLeftAlt, coRight, 3},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.style);
        SCOPED_TRACE(row.orientation);
        {
            XPropAuto<CChartStyleProp> style(CChartStyle::mOrientation);
            style.m_orientation = row.orientation;
            CDoingScope step(org.project.Get());
            page->SetProp(&style);
        }
        // The parent of a box below a box takes the row's branch style, as a user sets it.
        XChPosition *child = nullptr;
        {
            CTessarin before(org.subChart.Get());
            before.Init();
            for (CZTBox *box : boxesOf(before))
                if (box->GetParent() && box->GetParent()->AsBox() && !child)
                    child = box->GetRecord();
            ASSERT_NE(child, nullptr);
            ASSERT_EQ(before.Finder()
                          .FindBox(child->GetID(), wfHidden)
                          ->GetParent()
                          ->SetBranchStyle(row.style, 256),
                      0);
        }
        CTessarin chart(org.subChart.Get());
        chart.Init();
        CZTBox *box = chart.Finder().FindBox(child->GetID(), wfHidden)->AsBox();
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->GetParent()->GetLayoutStyle() & 0x1f, row.style);

        XPtr<CDrawing> drawing;
        CChart::NewDrawing request;
        request.out = &drawing;
        request.binding = box->GetRecord();
        {
            CDoingScope step(org.project.Get());
            ASSERT_GE(page->AddDrawing(request), 0);
        }
        auto *label = new CZTLineLabel(drawing.Get(), &chart);
        chart.LineLabels().AddLineLabel(label);
        chart.LineLabels().SetConnectorLabelsFlag();
        // Unplaced: 0.4 wide and 0.2 high around the origin.
        const CDRect unplaced(-0.2, -0.1, 0.2, 0.1);
        label->SetRect(unplaced);
        CDRect rect;
        ASSERT_TRUE(box->DotReport().GetConnectorLabelRect(rect));
        const CDRect r = box->GetRect(false);
        const double midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
        const CDPoint centres[] = {{midX, r.top - 0.1 - gap},
                                   {r.left - 0.2 - gap, midY},
                                   {r.right + 0.2 + gap, midY},
                                   {midX, r.bottom + 0.1 + gap}};
        CDRect expected = unplaced;
        expected.OffsetRect(centres[row.side]);
        expectRectNear(rect, expected);
    }
}

} // namespace kvx::test::BoxOwnLayoutTest
