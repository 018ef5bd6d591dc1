// A connector keeps the union of its segments' rectangles from the first walk of a layout run
// that asks for it to the next (moved with the segments by the run's moves): after every step
// and every change of a segment the answer is the union of the segments as they are, with and
// without the free-form ones and for a move not made yet, to the last bit, and a chart laid
// out by steps is, box by box and segment by segment, a chart made afresh. Steps: a box
// resized (the same count of segments), a subordinate added (more), the step undone (fewer)
// and redone, a branch collapsed, a box made free-form; then changes of one segment outside a
// run: moved alone, made free-form alone, made again alone, copied over from a segment of no
// chart and then moved, one more made in a connector not emptied, and a connector made again
// with as many segments as before and no ends set.

#include "BoxSizingSupport.h"
#include "ChartGeometrySupport.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "FieldEditSupport.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ZTConnector.h"
#include "Tessarin/Elements/ZTGroupBox.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kvx::test::ConnectorRectKeptTest {

using namespace boxsizing;
using namespace fieldedits;
using chartgeometry::geometry;

std::vector<double> coordinatesOf(const CDRect &rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

/// The union of the connector's segments' rectangles, found here segment by segment (`all`:
/// with the free-form ones), each moved by `move` first when given.
CDRect unionOf(const CZTConnector &connector, bool all, const CDPoint *move)
{
    CDRect bound;
    bool first = true;
    for (int i = 0; i < connector.SegmentCount(); ++i) {
        CZTConnectorSegment *segment = connector.SegmentAt(i);
        if (!all && segment->FreeForm())
            continue;
        CDRect rect = segment->GetDrawRect();
        if (move)
            rect.OffsetRect(*move);
        if (first)
            bound = rect;
        else
            bound.UnionRect(rect);
        first = false;
    }
    return bound;
}

/// What the connectors answered against their segments: how many connectors with segments
/// answered their first ask from their kept union, and how many answers (with and without
/// the free-form segments, with and without a move) were other than the segments' union.
struct SAnswers
{
    int connectors = 0;
    int kept = 0;
    int wrong = 0;
};

SAnswers answersOf(CTessarin &chart)
{
    SAnswers answers;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto &out = *static_cast<SAnswers *>(data);
            const CZTConnector &connector = node->GetConnector();
            if (connector.SegmentCount() == 0)
                return;
            ++out.connectors;
            // A move whose sums round.
            const CDPoint move(0.1, 1.0 / 3.0);
            bool first = true;
            for (const bool all : {true, false}) {
                for (const CDPoint *by : {static_cast<const CDPoint *>(nullptr), &move}) {
                    const CDRect asked = connector.GetSegmentsRect(all, by);
                    // Whether the first ask found the union kept (it keeps it for the next).
                    if (first && connector.SegmentsRectWasKept())
                        ++out.kept;
                    first = false;
                    if (coordinatesOf(asked) != coordinatesOf(unionOf(connector, all, by)))
                        ++out.wrong;
                }
            }
        },
        wfHidden | wfCollapsed | wfRecordBoxes, &answers);
    return answers;
}

/// A connector of two segments or more that answers from its kept union, and one of its
/// segments without which the union of the others is another.
struct SPicked
{
    CZTConnector *connector = nullptr;
    int index = -1;
};

SPicked segmentAtTheEdge(CTessarin &chart)
{
    SPicked picked;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto &out = *static_cast<SPicked *>(data);
            CZTConnector &connector = node->GetConnector();
            if (out.connector || connector.SegmentCount() < 2)
                return;
            // One that answers from its kept union (not one a change left unable to keep it).
            connector.GetSegmentsRect(true);
            if (!connector.SegmentsRectWasKept())
                return;
            const CDRect whole = unionOf(connector, true, nullptr);
            for (int i = 0; i < connector.SegmentCount(); ++i) {
                CDRect others;
                bool first = true;
                for (int j = 0; j < connector.SegmentCount(); ++j) {
                    if (j == i)
                        continue;
                    const CDRect rect = connector.SegmentAt(j)->GetDrawRect();
                    if (first)
                        others = rect;
                    else
                        others.UnionRect(rect);
                    first = false;
                }
                if (coordinatesOf(others) != coordinatesOf(whole)) {
                    out.connector = &connector;
                    out.index = i;
                    return;
                }
            }
        },
        wfHidden, &picked);
    return picked;
}

/// A step of the table: made by a command in a step the chart follows, or a change of one
/// segment outside a run.
struct SRow
{
    const char *what;
    bool byCommand;
    /// Whether connectors still answer from the union their run kept afterwards (a step's
    /// run keeps them, but where free-form boxes are placed after the extents are taken; a
    /// change of a segment ends every connector's, as the chart's table counts it; a
    /// connector made again ends only its own).
    bool keptAfter;
    std::function<void()> apply;
};

TEST(ConnectorRectKept, AfterEveryStepAndChangeTheRectangleIsTheSegmentsUnionAndTheChartAFreshOne)
{
    CSizedOrganisation sized(160);
    ASSERT_TRUE(sized.ready);
    ASSERT_TRUE(sized.Apply(mixedOptions));
    CProject &project = *sized.org.project;
    CTessarin chart(sized.org.subChart.Get());
    chart.Init();
    {
        const SAnswers laidOut = answersOf(chart);
        ASSERT_GT(laidOut.connectors, 20);
        EXPECT_EQ(laidOut.wrong, 0);
        EXPECT_EQ(laidOut.kept, laidOut.connectors) << "the first layout keeps every union";
    }
    // A change outside a run comes after the walk above, which kept every union again.

    // A leaf and a manager of the organisation, well below its top.
    const SLeafAndManager found = leafAndManagerOf(sized, chart);
    CPosition *leaf = found.leaf;
    CPosition *manager = found.manager;
    ASSERT_TRUE(leaf && manager);
    CFieldDef *surname = sized.org.generator->Fields().Fields()[COrgFields::surnameField];
    int made = 0;
    CZTConnector *remade = nullptr;
    CZTConnectorSegment *copied = nullptr;
    int keptBefore = 0;

    const std::vector<SRow> rows = {
        {"a box resized", true, true,
         [&] {
             XVariant value;
             value.SetText(QStringLiteral("Featherstonehaugh-Cholmondeley"));
             CFieldVal *held = box_field_value::ValueOf(leaf, surname);
             ASSERT_NE(held, nullptr);
             ASSERT_EQ(project.ExecuteCommand(XCommand::ForVariant(held, value)), 0);
         }},
        {"a subordinate added", true, true,
         [&] {
             CHierarchyEdit edit(*sized.org.generator->Hierarchy());
             XPtr<CPosition> added;
             edit.AddSubordinate(&added, leaf, -1);
             ASSERT_TRUE(added);
         }},
        {"the addition undone", true, true, [&] { undoOrRedo(project, 1, made); }},
        {"the addition redone", true, true, [&] { undoOrRedo(project, 2, made); }},
        {"a branch collapsed", true, true,
         [&] {
             XPropAuto<CPosLayoutProp> layout(CPosLayout::mCollapsed);
             layout.m_options = poCollapsed;
             ASSERT_EQ(project.ExecuteCommand(XCommand(manager, &layout)), 0);
         }},
        {"a box made free-form", true, false,
         [&] {
             XPropAuto<CPosLayoutProp> layout(CPosLayout::mFreeForm);
             layout.m_options = poFreeForm;
             ASSERT_EQ(project.ExecuteCommand(XCommand(leaf, &layout)), 0);
         }},
        {"a segment moved alone", false, false,
         [&] {
             const SPicked picked = segmentAtTheEdge(chart);
             ASSERT_TRUE(picked.connector);
             picked.connector->SegmentAt(picked.index)->Offset(CDPoint(-7.25, 3.5));
         }},
        {"a segment made free-form alone", false, false,
         [&] {
             const SPicked picked = segmentAtTheEdge(chart);
             ASSERT_TRUE(picked.connector);
             picked.connector->SegmentAt(picked.index)
                 ->SetFlags(CZTConnectorSegment::sfFreeForm, true);
         }},
        {"a segment made again alone", false, false,
         [&] {
             const SPicked picked = segmentAtTheEdge(chart);
             ASSERT_TRUE(picked.connector);
             CZTConnectorSegment *segment = picked.connector->SegmentAt(picked.index);
             segment->Remake(segment->GetConnector(), &chart);
         }},
        {"a segment copied over", false, false,
         [&] {
             const SPicked picked = segmentAtTheEdge(chart);
             ASSERT_TRUE(picked.connector);
             CZTConnectorSegment far({-40.0, -30.0}, {-39.0, -30.0});
             copied = picked.connector->SegmentAt(picked.index);
             *copied = far;
         }},
        {"the copied segment moved alone", false, false,
         [&] {
             ASSERT_TRUE(copied);
             copied->Offset(CDPoint(60.5, 45.25));
         }},
        {"a segment more, its connector not emptied", false, true,
         [&] {
             const SPicked picked = segmentAtTheEdge(chart);
             ASSERT_TRUE(picked.connector);
             remade = picked.connector;
             remade->NewSegment(remade->SegmentAt(0)->GetConnector());
         }},
        {"a connector made again without ends", false, true,
         [&] {
             const SPicked picked = segmentAtTheEdge(chart);
             ASSERT_TRUE(picked.connector);
             remade = picked.connector;
             std::vector<XChConnector *> models;
             for (int i = 0; i < remade->SegmentCount(); ++i)
                 models.push_back(remade->SegmentAt(i)->GetConnector());
             remade->Clear();
             for (XChConnector *model : models)
                 remade->NewSegment(model);
         }},
    };
    for (const SRow &row : rows) {
        if (row.byCommand) {
            const int before = undoSteps(project);
            EXPECT_TRUE(stepAndUpdate(project, chart, true, row.apply)) << row.what;
            if (std::string(row.what).rfind("the addition", 0) != 0)
                made = undoSteps(project) - before;
        } else {
            const SAnswers before = answersOf(chart);
            ASSERT_EQ(before.wrong, 0) << row.what << ": before";
            keptBefore = before.kept;
            row.apply();
        }
        const SAnswers answers = answersOf(chart);
        EXPECT_EQ(answers.wrong, 0) << row.what;
        if (remade) {
            // Only the connector given a segment ends its own union.
            EXPECT_EQ(answers.kept, keptBefore - 1) << row.what;
            remade = nullptr;
        } else {
            EXPECT_EQ(answers.kept == answers.connectors, row.keptAfter)
                << row.what << ": " << answers.kept << " of " << answers.connectors << " kept";
        }
        if (!row.byCommand)
            continue;
        CTessarin fresh(sized.org.subChart.Get());
        fresh.Init();
        EXPECT_EQ(geometry(chart), geometry(fresh)) << row.what;
        EXPECT_EQ(segmentRects(chart), segmentRects(fresh)) << row.what;
        EXPECT_EQ(coordinatesOf(chart.GetBoxSizes(true, true, nullptr)),
                  coordinatesOf(fresh.GetBoxSizes(true, true, nullptr)))
            << row.what;
    }
}

} // namespace kvx::test::ConnectorRectKeptTest
