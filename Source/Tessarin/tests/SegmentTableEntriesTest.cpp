// The chart's table of segments keeps each segment's ends and the line width the segment's
// model connector gave it in the layout run; the model connector itself is the segment's, read
// through it. After every step of a table of edits made through commands (a box resized by a
// value edit, a manager's lines given a width of their own, a branch moved under another
// manager, a box made free-form, each undone and redone) every entry's ends are its segment's,
// a width noted is the width the segment's line has, and the spatial index built from the
// table holds, rank by rank and to the last bit, the segments' ends and rectangles of an index
// built over a chart made afresh.

#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "FieldEditSupport.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ChartSegmentTable.h"
#include "Tessarin/HitTest/ChartSpatialIndex.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace kvx::test::SegmentTableEntriesTest {

using namespace boxsizing;
using namespace fieldedits;

/// What the chart's table holds against its segments: how many entries, how many with a width
/// noted, how many whose ends are not their segment's, and how many whose width is not the
/// one their segment's line has (or noted for a segment without a model connector).
struct STableAgainstSegments
{
    std::size_t entries = 0;
    std::size_t noted = 0;
    std::size_t otherEnds = 0;
    std::size_t otherWidths = 0;
};

STableAgainstSegments tableAgainstSegments(CTessarin &chart)
{
    STableAgainstSegments out;
    for (const CChartSegmentTable::CEntry &entry : chart.SegmentTable().Entries()) {
        ++out.entries;
        const CZTConnectorSegment *segment = entry.segment;
        if (!segment)
            continue;
        const CDPoint start = segment->GetStart(), end = segment->GetEnd();
        if (start.x != entry.start.x || start.y != entry.start.y || end.x != entry.end.x ||
            end.y != entry.end.y)
            ++out.otherEnds;
        if (std::isnan(entry.modelWidth))
            continue;
        ++out.noted;
        if (!segment->ConnectorRef() ||
            segment->GetLineWidthGiven(entry.modelWidth) != segment->GetLineWidth())
            ++out.otherWidths;
    }
    return out;
}

/// The index's segments, rank by rank: each one's ends and the rectangle the index holds; how
/// many took the width the layout run noted into `notedTaken`.
std::vector<double> indexedSegments(CTessarin &chart, std::size_t &notedTaken)
{
    CChartSpatialIndex index;
    index.Build(chart, nullptr);
    index.MakeSegments();
    notedTaken = index.NotedWidthsTaken();
    std::vector<double> values;
    for (std::uint32_t rank = 0; rank < index.Count(CChartSpatialIndex::ikSegments); ++rank) {
        const CZTConnectorSegment *segment = index.SegmentAt(rank);
        const CDRect &rect = index.RectAt(CChartSpatialIndex::ikSegments, rank);
        const CDPoint start = segment ? segment->GetStart() : CDPoint(-1, -1);
        const CDPoint end = segment ? segment->GetEnd() : CDPoint(-1, -1);
        values.insert(values.end(), {start.x, start.y, end.x, end.y, rect.left, rect.top,
                                     rect.right, rect.bottom});
    }
    return values;
}

struct SEdit
{
    const char *what;
    std::function<void()> apply;
};

TEST(SegmentTableEntries, AfterEveryEditTheEntriesAreTheirSegmentsAndTheIndexAFreshChartsOne)
{
    CSizedOrganisation sized(160);
    ASSERT_TRUE(sized.ready);
    ASSERT_TRUE(sized.Apply(mixedOptions));
    CProject &project = *sized.org.project;
    CTessarin chart(sized.org.subChart.Get());
    chart.Init();
    const SLeafAndManager found = leafAndManagerOf(sized, chart, 2);
    CPosition *leaf = found.leaf;
    CPosition *manager = found.manager;
    ASSERT_TRUE(leaf && manager);
    // Another manager to move the leaf's branch under: the last one with reports, not the
    // leaf's own.
    CPosition *other = nullptr;
    for (CPosition *position : sized.org.generator->Boxes())
        if (position != manager && position != leaf && !XChPosition::ChildrenOf(position).empty())
            other = position;
    ASSERT_NE(other, nullptr);
    CFieldDef *surname = sized.org.generator->Fields().Fields()[COrgFields::surnameField];
    CEditTrail trail;

    const std::vector<SEdit> edits = {
        {"a box resized", [&] { writeText(project, leaf, surname, "Featherstonehaugh-Smythe"); }},
        {"a manager's lines given a width",
         [&] {
             XPropAuto<CLineStyleProp> line(CLineStyle::mPattern | CLineStyle::mWidth |
                                            CLineStyle::mColor);
             line.m_pattern = lsSolid;
             line.m_width = 0.125;
             line.m_color = 0x303030;
             ASSERT_EQ(project.ExecuteCommand(XCommand(manager, &line)), 0);
         }},
        {"a branch moved under another manager",
         [&] {
             CHierarchyEdit edit(*sized.org.generator->Hierarchy());
             ASSERT_EQ(edit.MoveBoxUnder(leaf, other, false), CHierarchyEdit::EMove::Moved);
         }},
        {"a box made free-form",
         [&] {
             XPropAuto<CPosLayoutProp> layout(CPosLayout::mFreeForm);
             layout.m_options = poFreeForm;
             ASSERT_EQ(project.ExecuteCommand(XCommand(manager, &layout)), 0);
         }},
    };
    // Each edit, then its undo and its redo; the redone edits stay for the next.
    for (const SEdit &edit : edits) {
        for (int round = 0; round < 3; ++round) {
            const std::string what = std::string(edit.what) + " " + roundName(round);
            const int before = undoSteps(project);
            ASSERT_NO_FATAL_FAILURE(stepAndUpdate(project, chart, true, [&] {
                if (round == 0)
                    edit.apply();
                else if (round == 1)
                    trail.Undo(project);
                else
                    trail.Redo(project);
            })) << what;
            if (round == 0)
                trail.Edited(undoSteps(project) - before);
            const STableAgainstSegments table = tableAgainstSegments(chart);
            EXPECT_GT(table.entries, 100u) << what;
            EXPECT_GT(table.noted, table.entries / 2) << what << ": the run noted few widths";
            EXPECT_EQ(table.otherEnds, 0u) << what;
            EXPECT_EQ(table.otherWidths, 0u) << what;
            CTessarin fresh(sized.org.subChart.Get());
            fresh.Init();
            std::size_t notedTaken = 0, freshNotedTaken = 0;
            EXPECT_EQ(indexedSegments(chart, notedTaken), indexedSegments(fresh, freshNotedTaken))
                << what;
            // The stepped chart's index took the widths its last run noted.
            EXPECT_GT(notedTaken, table.entries / 2) << what;
        }
    }
}

} // namespace kvx::test::SegmentTableEntriesTest
