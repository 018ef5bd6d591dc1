// The chart-wide passes over its lines: aux lines taking their ends and routes, their extent
// and moving them, and the connectors' chart, extent and segment list. The layout run walks
// no pass over the segments to give them their chart: each knows it from its making.

#include "ChartTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/ChartLinePasses.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Resources/TessarinResources.h"
#include "Tessarin/Resources/ZTStatusMessage.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::LinePassesTest {

/// What the application's status line was given, in order.
std::vector<QString> statusTexts;
XProject *statusProject = nullptr;
void noteStatus(XProject *project, const QString &text)
{
    statusProject = project;
    statusTexts.push_back(text);
}

/// Puts the status hook in place for one test and the one before back afterwards.
struct SStatusHook
{
    SStatusHook()
        : before(CZTStatusMessage::SetHostHook(&noteStatus))
    {
        statusTexts.clear();
        statusProject = nullptr;
    }
    ~SStatusHook() { CZTStatusMessage::SetHostHook(before); }
    CZTStatusMessage::Hook before;
};

class LinePasses : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        chart.Init();
        chart.ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (node->AsBox())
                    static_cast<std::vector<CZTBox *> *>(data)->push_back(node->AsBox());
            },
            0, &boxes);
        ASSERT_GE(boxes.size(), 3u);
        a = boxes[1];
        b = boxes.back();
        a->SetPosition(1, 1);
        a->SetAdjustedSize(CDSize(2, 1));
        b->SetPosition(1, 4);
        b->SetAdjustedSize(CDSize(2, 1));
    }
    /// The chart's element of a new aux line from `from`'s bottom to `to`'s top, as the line
    /// tool makes the model line (one undoable step), not yet routed.
    CZTAuxLine *addLine(CZTBox *from, CZTBox *to)
    {
        auto *owner = dynamic_cast<CChart *>(org.generator->Charts().front());
        XPtr<XObj> made;
        CDoingScope step(org.project.Get());
        if (!owner || !owner->NewAuxLine(&made) || !made)
            return nullptr;
        auto *line = dynamic_cast<CAuxLine *>(made->AsDataUnknown());
        if (CDataUnknown *ends = line ? line->EndsFormat() : nullptr) {
            XPropAuto<CAuxLineStyleProp> style(
                CAuxLineStyle::mFirstEnd | CAuxLineStyle::mFirstPosition |
                CAuxLineStyle::mSecondEnd | CAuxLineStyle::mSecondPosition);
            style.m_firstEnd = 0x14;
            style.m_secondEnd = 0x12;
            style.m_firstPosition = XPtr<XObj>(static_cast<XDataUnknown *>(recordOf(from)));
            style.m_secondPosition = XPtr<XObj>(static_cast<XDataUnknown *>(recordOf(to)));
            ends->SetProp(&style);
        }
        auto *element = new CZTAuxLine(made.Get(), &chart, nullptr, nullptr, 0, 0);
        chart.Items().GetAuxLineList().AddTail(element);
        return element;
    }
    static CRecord *recordOf(CZTBox *box)
    {
        auto *position = dynamic_cast<CPosition *>(box->GetRecord());
        return position ? position->Record() : nullptr;
    }
    void hide(CZTBox *box)
    {
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mHidden);
        layout.m_options = poHidden;
        ASSERT_EQ(org.project->ExecuteCommand(XCommand(box->GetRecord(), &layout)), 0);
    }

    CGeneratedChart org{30, COrgGenerator::EShape::Organisation, false, 5};
    CTessarin chart{org.subChart.Get()};
    std::vector<CZTBox *> boxes;
    CZTBox *a = nullptr;
    CZTBox *b = nullptr;
};

TEST_F(LinePasses, WithoutAuxLinesNothingIsRoutedAndTheRectangleIsEmpty)
{
    ASSERT_TRUE(chart.Items().GetAuxLineList().IsEmpty());
    chart.LayoutSteps().LinePasses().AuxLinesLayout();
    EXPECT_TRUE(chart.LayoutSteps().LinePasses().GetAuxlinesRect(true).IsNull());
    EXPECT_TRUE(chart.LayoutSteps().LinePasses().GetAuxlinesRect(false).IsNull());
    chart.LayoutSteps().LinePasses().OffsetAuxLines(CDPoint(1, 1));
    EXPECT_TRUE(chart.LayoutSteps().LinePasses().GetAuxlinesRect(true).IsNull());
}

TEST_F(LinePasses, AuxLinesAreRoutedAndAnInvisibleOneMovesButDoesNotCount)
{
    CZTAuxLine *shown = addLine(a, b);
    ASSERT_NE(shown, nullptr);
    CZTBox *c = boxes[2];
    c->SetPosition(5, 1);
    c->SetAdjustedSize(CDSize(1, 1));
    CZTAuxLine *hidden = addLine(a, c);
    ASSERT_NE(hidden, nullptr);
    chart.LayoutSteps().LinePasses().AuxLinesLayout();
    ASSERT_FALSE(shown->GetPoints().empty()) << "routed";
    ASSERT_FALSE(hidden->GetPoints().empty());
    const CDRect both = chart.LayoutSteps().LinePasses().GetAuxlinesRect(true);
    CDRect expected = shown->GetDrawRect();
    expected.UnionRect(hidden->GetDrawRect());
    EXPECT_EQ(both, expected);

    hide(c);
    ASSERT_FALSE(hidden->IsVisible()) << "one end hidden";
    const std::vector<CDPoint> before = hidden->GetPoints();
    EXPECT_EQ(chart.LayoutSteps().LinePasses().GetAuxlinesRect(true), shown->GetDrawRect())
        << "only the visible line";
    const CDRect shownBefore = shown->GetDrawRect();
    chart.LayoutSteps().LinePasses().OffsetAuxLines(CDPoint(0.5, -0.25));
    EXPECT_NEAR(shown->GetDrawRect().left, shownBefore.left + 0.5, 1e-9);
    EXPECT_NEAR(shown->GetDrawRect().top, shownBefore.top - 0.25, 1e-9);
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(hidden->GetPoints().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(hidden->GetPoints()[i].x, before[i].x + 0.5, 1e-9) << "moved all the same";
        EXPECT_NEAR(hidden->GetPoints()[i].y, before[i].y - 0.25, 1e-9);
    }
    EXPECT_EQ(chart.LayoutSteps().LinePasses().GetAuxlinesRect(true), shown->GetDrawRect());
}

TEST_F(LinePasses, ConnectorSegmentsOfTheWholeTreeAreCollectedAndJoinTheirChart)
{
    CLayoutInfo info;
    chart.Outline().LayOutOutline(&info);
    int expected = 0;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) { *static_cast<int *>(data) += node->SegmentCount(); }, 7,
        &expected);
    ASSERT_GT(expected, 0);
    CZTElementList list;
    EXPECT_TRUE(chart.LayoutSteps().LinePasses().GetConnectLineSegmentList(list));
    EXPECT_EQ(list.GetCount(), expected);
    chart.LayoutSteps().LinePasses().ConnectorsLayout();
    for (CZTElement *segment : list)
        EXPECT_EQ(segment->GetTessarin(), &chart);

    // The union of every node's connector.
    CDRect rect;
    bool any = false;
    std::vector<CZTGroupBox *> nodes;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
        },
        1, &nodes);
    for (CZTGroupBox *node : nodes) {
        const CDRect own = node->GetConnector().GetSegmentsRect(true);
        if (!any || rect.IsNull())
            rect = own;
        else
            rect.UnionRect(own);
        any = true;
    }
    EXPECT_EQ(chart.LayoutSteps().LinePasses().GetConnectorsRect(true), rect);
    EXPECT_EQ(chart.LayoutSteps().LinePasses().GetConnectorsRect(false), rect)
        << "no free-form branches";
    CZTElementList empty;
    CTessarin bare(nullptr);
    EXPECT_FALSE(bare.LayoutSteps().LinePasses().GetConnectLineSegmentList(empty));
    EXPECT_TRUE(bare.LayoutSteps().LinePasses().GetConnectorsRect(true).IsNull());
}

TEST_F(LinePasses, CollapsedBranchesStillGiveTheirSegments)
{
    CLayoutInfo info;
    chart.Outline().LayOutOutline(&info);
    CZTElementList open;
    chart.LayoutSteps().LinePasses().GetConnectLineSegmentList(open);
    // Collapse every box with children, as the user's command does.
    for (CZTBox *box : boxes) {
        if (!box->HasChilds())
            continue;
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mCollapsed);
        layout.m_options = poCollapsed;
        ASSERT_EQ(org.project->ExecuteCommand(XCommand(box->GetRecord(), &layout)), 0);
    }
    int shown = 0;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) { *static_cast<int *>(data) += node->SegmentCount(); },
        wfHidden, &shown);
    ASSERT_LT(shown, open.GetCount()) << "the branches are collapsed";
    CZTElementList collapsed;
    chart.LayoutSteps().LinePasses().GetConnectLineSegmentList(collapsed);
    EXPECT_EQ(collapsed.GetCount(), open.GetCount()) << "below collapsed boxes too";
}

TEST_F(LinePasses, RoutingShowsItsStatusOnlyWhenThereAreLines)
{
    SStatusHook hook;
    chart.LayoutSteps().LinePasses().AuxLinesLayout();
    EXPECT_TRUE(statusTexts.empty()) << "no aux lines: no status text";
    ASSERT_NE(addLine(a, b), nullptr);
    chart.LayoutSteps().LinePasses().AuxLinesLayout();
    ASSERT_EQ(statusTexts.size(), 2u);
    EXPECT_EQ(statusTexts[0], QStringLiteral("Auxline building..."));
    EXPECT_TRUE(statusTexts[1].isEmpty()) << "cleared when done";
    EXPECT_EQ(statusProject, chart.GetXProject());
    // A guard without a project, or not asked to show, shows nothing.
    statusTexts.clear();
    {
        CZTStatusMessage none(nullptr, IDS_TS_AUXLINE_BUILDING, true);
        CZTStatusMessage hidden(chart.GetXProject(), IDS_TS_AUXLINE_BUILDING, false);
    }
    EXPECT_TRUE(statusTexts.empty());
}

/// Every connector segment of the whole tree (hidden and collapsed branches, record boxes).
std::vector<CZTConnectorSegment *> everySegmentOf(CTessarin &chart)
{
    std::vector<CZTConnectorSegment *> segments;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto &out = *static_cast<std::vector<CZTConnectorSegment *> *>(data);
            const CZTConnector &connector = node->GetConnector();
            for (int index = 0; index < connector.SegmentCount(); ++index)
                out.push_back(connector.SegmentAt(index));
        },
        wfHidden | wfCollapsed | wfRecordBoxes, &segments);
    return segments;
}

TEST(LinePassesRun, EverySegmentKnowsItsChartAfterEachRunWithoutAPassGivingIt)
{
    CGeneratedChart org(120, COrgGenerator::EShape::Organisation, false,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    const auto &positions = org.generator->Boxes();
    ASSERT_GT(positions.size(), 40u);
    CTessarin chart(org.subChart.Get());
    chart.Flags().EnableWaitCursor(false);
    chart.Init();
    const auto relayout = [&chart] {
        CViewUpdateInfo update;
        update.m_layoutInfo.m_scopeMask = CLayoutInfo::scIncremental;
        chart.Reconstruct(update);
    };
    const auto collapse = [&org](XChPosition *position, bool collapsed) {
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mCollapsed);
        layout.m_options = collapsed ? std::uint32_t(poCollapsed) : 0u;
        return org.project->ExecuteCommand(XCommand(position, &layout)) == 0;
    };
    // The first layout, branches collapsed after it (their segments kept from the run before
    // while they are not laid out), and expanded again.
    const struct
    {
        const char *step;
        std::vector<std::size_t> collapsed;
        std::vector<std::size_t> expanded;
    } steps[] = {
        {"the first layout", {}, {}},
        {"three branches collapsed", {1, 4, 9}, {}},
        {"one expanded again", {}, {4}},
        {"all expanded again", {}, {1, 9}},
    };
    for (const auto &step : steps) {
        for (std::size_t at : step.collapsed)
            ASSERT_TRUE(collapse(positions[at], true)) << step.step;
        for (std::size_t at : step.expanded)
            ASSERT_TRUE(collapse(positions[at], false)) << step.step;
        if (!step.collapsed.empty() || !step.expanded.empty())
            relayout();
        const std::vector<CZTConnectorSegment *> segments = everySegmentOf(chart);
        ASSERT_GT(segments.size(), positions.size()) << step.step;
        int strangers = 0;
        for (CZTConnectorSegment *segment : segments)
            strangers += segment == nullptr || segment->GetTessarin() != &chart;
        EXPECT_EQ(strangers, 0) << step.step;
    }
}

} // namespace kvx::test::LinePassesTest
