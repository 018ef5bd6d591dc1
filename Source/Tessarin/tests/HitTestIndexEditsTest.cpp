// The chart's spatial index after the edits a user makes: boxes resized, moved under another
// manager, placed by hand, deleted and collapsed, each as one undoable step laid out again
// as the view lays out after a step, then undone; and boxes edited in place, which grow and
// move without a layout run. The index is asked before each edit, so that what it answers
// afterwards comes from the edited chart: every point of a grid over the chart, the corners
// of the boxes, the ends of the segments and a set of rectangles are answered by the index
// as by the plain scans.

#include "BoxSizesSupport.h"
#include "BoxSizingSupport.h"
#include "ChartLayoutSupport.h"
#include "ChartTestSupport.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "HitTestAnswerSupport.h"
#include "RecordBoxSupport.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxContent/ZTSubBox.h"
#include "Tessarin/BoxContent/ZTSubBoxLayoutInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/LayoutRun/PublishLayoutOptimize.h"
#include "Tessarin/Views/LayoutInfo.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace kvx::test::HitTestIndexEditsTest {

using Shape = COrgGenerator::EShape;

using BoxSizesSupport::giveBoxSizes;
using ChartLayoutSupport::nodesOf;
using hittestanswers::pointAnswer;

std::vector<CZTBox *> boxesOf(CTessarin &chart)
{
    std::vector<CZTBox *> boxes;
    for (CZTGroupBox *node : nodesOf(chart))
        if (CZTBox *box = node->AsBox())
            boxes.push_back(box);
    return boxes;
}

std::vector<CZTElement *> rectAnswer(CTessarin &chart, const CDRect &rect, CViewInfo *view,
                                     int flags)
{
    CHitTestGroupInfo group;
    CHitTestFilter filter(flags, 2);
    chart.HitTest(rect, group, view, &filter);
    return {group.m_elements.begin(), group.m_elements.end()};
}

/// The index asked once, so that it is built from the chart as it stands now.
void askIndex(CTessarin &chart)
{
    chart.SetHitTestIndexEnabled(true);
    CHitTestInfo info;
    chart.HitTest(CDPoint(0.5, 0.5), info, nullptr, nullptr);
}

/// Every point of a grid over the chart, the corners and middles of its boxes and the ends
/// of its segments, for several filters, levels and passes, and bands across the chart: the
/// index answers as the plain scans. Returns how many points hit something.
int expectIndexAsScans(CTessarin &chart, const std::string &what)
{
    const std::vector<CZTBox *> boxes = boxesOf(chart);
    if (boxes.empty()) {
        ADD_FAILURE() << what << ": no boxes";
        return 0;
    }
    CDRect bounds = boxes.front()->GetRect(false);
    for (CZTBox *box : boxes)
        bounds.UnionRect(box->GetRect(false));
    bounds.InflateRect(0.5, 0.5);
    std::vector<CDPoint> points;
    const int across = 24, down = 10;
    for (int i = 0; i <= across; ++i)
        for (int j = 0; j <= down; ++j)
            points.emplace_back(bounds.left + bounds.Width() * i / across,
                                bounds.top + bounds.Height() * j / down);
    for (CZTBox *box : boxes) {
        const CDRect r = box->GetRect(false);
        points.emplace_back(r.left + 0.01, r.top + 0.01);
        points.emplace_back(r.right - 0.01, r.bottom - 0.01);
        points.emplace_back((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    for (CZTGroupBox *node : nodesOf(chart))
        for (int i = 0; i < node->SegmentCount(); ++i)
            if (CZTConnectorSegment *segment = node->SegmentAt(i))
                for (const CDPoint &end : {segment->GetStart(), segment->GetEnd()})
                    points.emplace_back(end.x + 0.001, end.y + 0.001);

    CZTSelection selection;
    for (std::size_t k = 0; k < boxes.size(); k += 5)
        selection.AddElement(boxes[k]);
    CViewInfo view(1.0, &selection);
    int hits = 0;
    for (CViewInfo *pass : {&view, static_cast<CViewInfo *>(nullptr)}) {
        for (const int flags : {hitTestDefaultFlags, int(zteBox), int(zteConnectorSegment)}) {
            for (const int level : {0, 2}) {
                for (const CDPoint &point : points) {
                    chart.SetHitTestIndexEnabled(false);
                    const std::string plain = pointAnswer(chart, point, pass, flags, level);
                    chart.SetHitTestIndexEnabled(true);
                    const std::string indexed = pointAnswer(chart, point, pass, flags, level);
                    if (indexed != plain) {
                        ADD_FAILURE()
                            << what << ": at (" << point.x << ", " << point.y << ") flags " << flags
                            << " level " << level << (pass ? "" : " without view") << ": index "
                            << indexed << ", scans " << plain;
                        return hits;
                    }
                    hits += plain[0] == '1' ? 1 : 0;
                }
            }
        }
    }
    for (int band = 0; band < 8; ++band) {
        const double top = bounds.top + bounds.Height() * band / 8;
        const CDRect rect(bounds.left, top, bounds.right, top + bounds.Height() / 5);
        for (const int flags : {hitTestDefaultFlags, int(zteConnectorSegment)}) {
            chart.SetHitTestIndexEnabled(false);
            const std::vector<CZTElement *> plain = rectAnswer(chart, rect, &view, flags);
            chart.SetHitTestIndexEnabled(true);
            EXPECT_EQ(rectAnswer(chart, rect, &view, flags), plain)
                << what << ": band " << band << " flags " << flags;
        }
    }
    return hits;
}

/// Every box of the chart as the chart answers it (its rectangle), to tell that an edit
/// moved something.
std::vector<double> boxPlaces(CTessarin &chart)
{
    std::vector<double> values;
    for (CZTBox *box : boxesOf(chart)) {
        const CDRect r = box->GetRect(false);
        values.insert(values.end(), {r.left, r.top, r.right, r.bottom});
    }
    return values;
}

/// The chart laid out again as the view does after a step: built anew (`scope` 0, the
/// tree changed), or laid out in `scope`.
void relayout(CTessarin &chart, int scope)
{
    CViewUpdateInfo update;
    if (scope == 0)
        update.m_initKind = 0xFF;
    update.m_layoutInfo.m_scopeMask = scope;
    chart.Reconstruct(update);
}

int undoSteps(CGeneratedChart &org)
{
    XPtr<XIterator> steps;
    return org.project->GetUndoSteps(&steps) && steps ? static_cast<int>(steps->xiGetSize()) : 0;
}

/// The n-th position with subordinates (past the top one), and the n-th without.
CPosition *aManager(CGeneratedChart &org, int n)
{
    const std::vector<CPosition *> &all = org.generator->Boxes();
    for (std::size_t i = 1; i < all.size(); ++i)
        if (!all[i]->Children().empty() && n-- == 0)
            return all[i];
    return nullptr;
}

CPosition *aLeaf(CGeneratedChart &org, int n)
{
    const std::vector<CPosition *> &all = org.generator->Boxes();
    for (std::size_t i = all.size(); i-- > 1;)
        if (all[i]->Children().empty() && n-- == 0)
            return all[i];
    return nullptr;
}

void setPosLayout(CGeneratedChart &org, CPosition *position, const CPosLayout &values)
{
    XPropAuto<CPosLayoutProp> layout(values.m_members);
    static_cast<CPosLayout &>(layout) = values;
    ASSERT_EQ(org.project->ExecuteCommand(XCommand(position, &layout)), 0);
}

/// An edit a user makes as one undoable step, and the scope of the layout run after it (0:
/// the tree is built anew).
struct SUserEdit
{
    const char *what;
    std::function<void(CGeneratedChart &)> apply;
    int scope = CLayoutInfo::scExternalOnly;
};

TEST(HitTestIndexEdits, TheIndexFollowsEveryEditAndItsUndo)
{
    const std::vector<SUserEdit> edits = {
        {"resize",
         [](CGeneratedChart &org) {
             CDoingScope step(org.project.Get());
             const std::vector<CPosition *> &all = org.generator->Boxes();
             for (std::size_t i = 1; i < all.size(); i += 3) {
                 XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
                 layout.m_boxSize = CDSize(2.9, 1.4);
                 all[i]->AsDataUnknown()->SetProp(&layout);
             }
         },
         CLayoutInfo::scExternalOnly | CLayoutInfo::scIncremental},
        {"move under another manager",
         [](CGeneratedChart &org) {
             CPosition *leaf = aLeaf(org, 0);
             CPosition *manager = aManager(org, 1);
             ASSERT_TRUE(leaf && manager);
             CDoingScope step(org.project.Get());
             CHierarchyEdit edit(*org.generator->Hierarchy());
             ASSERT_EQ(edit.MoveBoxUnder(leaf, manager, false), CHierarchyEdit::EMove::Moved);
         },
         0},
        {"place by hand",
         [](CGeneratedChart &org) {
             CPosLayout layout(CPosLayout::mFreeForm | CPosLayout::mOffset);
             layout.m_options = poFreeForm;
             layout.m_offset = CDPoint(3.5, 9.25);
             setPosLayout(org, aLeaf(org, 2), layout);
         }},
        {"delete",
         [](CGeneratedChart &org) {
             CPosition *manager = aManager(org, 2);
             ASSERT_NE(manager, nullptr);
             CDoingScope step(org.project.Get());
             CHierarchyEdit(*org.generator->Hierarchy()).DeleteBoxInCharts(manager);
         },
         0},
        {"collapse",
         [](CGeneratedChart &org) {
             CPosLayout layout(CPosLayout::mCollapsed);
             layout.m_options = poCollapsed;
             setPosLayout(org, aManager(org, 0), layout);
         }},
    };
    CGeneratedChart org(70, Shape::Organisation, false, 43, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    giveBoxSizes(org, 43);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    relayout(chart, CLayoutInfo::scExternalOnly);
    EXPECT_GT(expectIndexAsScans(chart, "as built"), 0);
    for (const SUserEdit &edit : edits) {
        const std::vector<double> before = boxPlaces(chart);
        const int stepsBefore = undoSteps(org);
        askIndex(chart);
        edit.apply(org);
        if (::testing::Test::HasFatalFailure())
            return;
        relayout(chart, edit.scope);
        EXPECT_NE(boxPlaces(chart), before) << edit.what << ": nothing moved";
        EXPECT_GT(expectIndexAsScans(chart, edit.what), 0) << edit.what;

        const int made = undoSteps(org) - stepsBefore;
        ASSERT_GE(made, 1) << edit.what;
        askIndex(chart);
        ASSERT_EQ(org.project->UndoRedo(-made), 0) << edit.what;
        relayout(chart, edit.scope);
        EXPECT_EQ(boxPlaces(chart), before) << edit.what << " undone";
        EXPECT_GT(expectIndexAsScans(chart, std::string(edit.what) + " undone"), 0);
        askIndex(chart);
        ASSERT_EQ(org.project->UndoRedo(made), 0) << edit.what;
        relayout(chart, edit.scope);
        EXPECT_GT(expectIndexAsScans(chart, std::string(edit.what) + " redone"), 0);
        askIndex(chart);
        ASSERT_EQ(org.project->UndoRedo(-made), 0) << edit.what;
        relayout(chart, edit.scope);
    }
}

// The index reads the segments' ends from the chart's table of segments, which each layout
// run fills as it makes them and every later move of a segment writes: the engine alone, a
// whole layout (the tree moved after the engine, record boxes laid out), partial layouts that
// make only some connectors again, the page-ratio optimisation (its own run, styles changed
// between layouts) and the publishing optimisation (four trials, each laid out, then the
// chosen one). After each, asked before it, the index answers as the scans.
TEST(HitTestIndexEdits, TheSegmentsAreAnsweredWhereEveryLayoutLeavesThem)
{
    CGeneratedChart org(60, Shape::Organisation, false, 47, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    giveBoxSizes(org, 47, 2.4);
    const CDRect publish(0, 0, 11, 8.5);
    CTessarin chart(org.subChart.Get(), nullptr, {}, &publish);
    chart.Init();
    struct SLayoutKind
    {
        const char *what;
        std::function<void()> run;
    };
    const std::vector<SLayoutKind> kinds = {
        {"the engine alone", [&] { chart.Outline().LayOutOutline(nullptr); }},
        {"a whole layout", [&] { relayout(chart, 0); }},
        {"the engine again", [&] { chart.Outline().LayOutOutline(nullptr); }},
        {"external only", [&] { relayout(chart, CLayoutInfo::scExternalOnly); }},
        {"incremental",
         [&] { relayout(chart, CLayoutInfo::scExternalOnly | CLayoutInfo::scIncremental); }},
        {"page ratio",
         [&] {
             CChartStyle style(CChartStyle::mLayoutOptimisation);
             style.m_layoutOptimisation = 4;
             chart.LayoutSteps().OptimizeLayout(&style);
             relayout(chart, CLayoutInfo::scExternalOnly);
         }},
        {"publishing", [&] { CPublishLayoutOptimize(chart).Run(); }},
        {"a whole layout after", [&] { relayout(chart, 0); }},
    };
    for (const SLayoutKind &kind : kinds) {
        askIndex(chart);
        kind.run();
        EXPECT_GT(expectIndexAsScans(chart, kind.what), 0) << kind.what;
    }
}

/// The first field among the elements of a content layout, those of its sub-boxes (the
/// record boxes' layout of a head box) after its own; none.
CZTField *firstFieldIn(CZTBoxLayoutInfo *info, int depth)
{
    if (!info)
        return nullptr;
    for (CZTBoxElement *element : info->GetElementList())
        if (element && element->GetType() == zteField)
            return static_cast<CZTField *>(element);
    if (depth > 0)
        return nullptr;
    for (CZTBoxElement *element : info->GetElementList())
        if (element && element->GetType() == zteSubBox)
            if (CZTField *field =
                    firstFieldIn(static_cast<CZTSubBox *>(element)->GetSubBoxLayoutInfo(), 1))
                return field;
    return nullptr;
}

/// The first field among the elements of the box's content; none.
CZTField *firstFieldOf(CZTBox *box)
{
    return box ? firstFieldIn(box->GetBoxLayoutInfo(), 1) : nullptr;
}

// A box edited in place grows to show every field name and moves to stay centred, and an
// editor wider than the box widens it further, without a layout run: the index answers from
// the box as it stands while it is edited, and again when the edit ends.
TEST(HitTestIndexEdits, ABoxEditedInPlaceIsAnsweredWhereItStands)
{
    boxsizing::CSizedOrganisation sized(14);
    ASSERT_TRUE(sized.ready);
    // A field not every person has a value of: while editing its name is shown instead.
    for (auto &layout : sized.layouts)
        sized.placeField(*layout, 1, 0, 15);
    ASSERT_TRUE(sized.Apply([](int) { return std::uint32_t(poAutoHeight); }));
    CTessarin chart(sized.org.subChart.Get());
    boxsizing::layOutWithContent(chart);
    EXPECT_GT(expectIndexAsScans(chart, "as laid out"), 0);
    int grown = 0;
    for (CZTBox *box : boxesOf(chart)) {
        CZTField *field = firstFieldOf(box);
        if (!field)
            continue;
        const CDRect before = box->GetRect(false);
        askIndex(chart);
        box->SetInitialLayout(nullptr, true, nullptr);
        if (box->GetRect(false).Width() <= before.Width() + 1e-9)
            continue;
        ++grown;
        EXPECT_GT(expectIndexAsScans(chart, "editing"), 0);
        CDRect editRect;
        ASSERT_TRUE(field->GetEditRect(editRect));
        const CDRect editor(editRect.left, editRect.top - 0.1,
                            editRect.left + box->GetRect(false).Width() + 0.4,
                            editRect.bottom - 0.1);
        askIndex(chart);
        box->SetEditLayout(nullptr, field, editor, false, nullptr);
        EXPECT_GT(expectIndexAsScans(chart, "under an editor"), 0);
        askIndex(chart);
        box->SetEditLayout(nullptr, nullptr, CDRect(), false, nullptr);
        box->SetInitialLayout(nullptr, false, nullptr);
        EXPECT_GT(expectIndexAsScans(chart, "edit ended"), 0);
        if (grown == 3)
            break;
    }
    EXPECT_GT(grown, 0) << "field names shown while editing widen some boxes";
}

// The index takes the boxes edited in place again one by one when it is next asked: more
// than it takes that way at once have it built anew, and a box edited and then deleted before
// the index is asked again is never read (the tree changed: the index is built anew).
TEST(HitTestIndexEdits, ManyBoxesEditedInPlaceAndOneDeletedAfter)
{
    boxsizing::CSizedOrganisation sized(48);
    ASSERT_TRUE(sized.ready);
    for (auto &layout : sized.layouts)
        sized.placeField(*layout, 1, 0, 15);
    ASSERT_TRUE(sized.Apply([](int) { return std::uint32_t(poAutoHeight); }));
    CTessarin chart(sized.org.subChart.Get());
    boxsizing::layOutWithContent(chart);
    std::vector<CZTBox *> editable;
    for (CZTBox *box : boxesOf(chart))
        if (firstFieldOf(box))
            editable.push_back(box);
    ASSERT_GT(editable.size(), 40u) << "more boxes than the index takes again at once";

    askIndex(chart);
    for (CZTBox *box : editable)
        box->SetInitialLayout(nullptr, true, nullptr);
    EXPECT_GT(expectIndexAsScans(chart, "all being edited"), 0);
    askIndex(chart);
    for (std::size_t i = 0; i < editable.size(); i += 8)
        editable[i]->SetInitialLayout(nullptr, false, nullptr);
    EXPECT_GT(expectIndexAsScans(chart, "some edits ended"), 0);

    CZTBox *doomed = editable[3];
    auto *position = dynamic_cast<CPosition *>(doomed->GetRecord());
    ASSERT_NE(position, nullptr);
    askIndex(chart);
    doomed->SetEditLayout(nullptr, firstFieldOf(doomed), CDRect(0, 0, 4, 1), false, nullptr);
    {
        CDoingScope step(sized.org.project.Get());
        CHierarchyEdit(*sized.org.generator->Hierarchy()).DeleteBoxInCharts(position);
    }
    relayout(chart, 0);
    EXPECT_GT(expectIndexAsScans(chart, "edited, then deleted"), 0);
}

// Record boxes stand where their head box puts them: a head box edited in place under an
// editor wider than itself grows and moves, its record boxes with it (the index takes them
// again with it), and the index answers the head box and its records where they stand.
TEST(HitTestIndexEdits, AHeadBoxEditedInPlaceTakesItsRecordBoxesAlong)
{
    // Three leaves of one manager as the records of one box, on a layout whose second row is
    // a sub-box showing the surname (the records' part).
    boxsizing::CSizedOrganisation sized(40);
    ASSERT_TRUE(sized.ready);
    ASSERT_TRUE(sized.ApplyTeamOverSurname());
    const std::vector<CPosition *> members = recordboxes::ThreeLeavesOfOneBox(*sized.org.generator);
    ASSERT_EQ(members.size(), 3u);
    recordboxes::MakeOneRecordBox(sized.org.project.Get(), *sized.org.generator, members);
    CTessarin chart(sized.org.subChart.Get());
    boxsizing::layOutWithContent(chart);
    CZTGroupBox *node = chart.Finder().FindBox(members.front(), wfHidden | wfCollapsed);
    CZTBox *head = node ? node->AsBox() : nullptr;
    ASSERT_NE(head, nullptr);
    ASSERT_EQ(head->GetMRBChildList().GetCount(), 2);
    CZTBox *record = head->GetMRBChildList().GetHead();
    CZTField *field = firstFieldIn(head->GetBoxLayoutInfo(), 0);
    ASSERT_NE(field, nullptr);
    EXPECT_GT(expectIndexAsScans(chart, "as laid out"), 0);
    const CDRect recordBefore = record->GetRect(false);
    ASSERT_GT(recordBefore.Width(), 0.1);
    CDRect editRect;
    ASSERT_TRUE(field->GetEditRect(editRect));
    const CDRect editor(editRect.left, editRect.top - 0.3,
                        editRect.left + head->GetRect(false).Width() + 1.5, editRect.bottom - 0.3);
    askIndex(chart);
    head->SetEditLayout(nullptr, field, editor, false, nullptr);
    EXPECT_GT(std::abs(record->GetRect(false).left - recordBefore.left) +
                  std::abs(record->GetRect(false).top - recordBefore.top),
              0.2)
        << "the record box moved with its head box";
    EXPECT_GT(expectIndexAsScans(chart, "head box under an editor"), 0);
    askIndex(chart);
    head->SetEditLayout(nullptr, nullptr, CDRect(), false, nullptr);
    EXPECT_GT(expectIndexAsScans(chart, "edit ended"), 0);
}

// A chart whose every box goes in one step (its top box deleted with its branch) keeps no
// segment of the tree that went: the chart's table of segments forgets the entries of that
// tree, the index built over the empty chart finds no box and no line, and the undo brings
// the tree back with an index that answers as the scans.
TEST(HitTestIndexEdits, AChartEmptiedKeepsNoSegmentOfTheTreeThatWent)
{
    CGeneratedChart org(70, Shape::Organisation, false, 43, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    giveBoxSizes(org, 43);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    relayout(chart, CLayoutInfo::scExternalOnly);
    EXPECT_GT(expectIndexAsScans(chart, "as built"), 0);
    ASSERT_GT(chart.SegmentTable().Entries().size(), 16u);
    const std::vector<double> before = boxPlaces(chart);
    askIndex(chart);
    CPosition *top = org.generator->Boxes().front();
    ASSERT_NE(top, nullptr);
    const int stepsBefore = undoSteps(org);
    {
        CDoingScope step(org.project.Get());
        CHierarchyEdit(*org.generator->Hierarchy()).DeleteBoxInCharts(top);
    }
    relayout(chart, 0);
    ASSERT_TRUE(boxesOf(chart).empty()) << "the chart shows no box";
    EXPECT_TRUE(chart.SegmentTable().Entries().empty()) << "no entry of the tree that went";
    chart.SetHitTestIndexEnabled(true);
    for (const CDPoint &point : {CDPoint(0.5, 0.5), CDPoint(3, 2), CDPoint(-1, 40)}) {
        for (const int flags : {int(zteBox), int(zteConnectorSegment)}) {
            CHitTestInfo info;
            CHitTestFilter filter(flags, 0);
            chart.HitTest(point, info, nullptr, &filter);
            EXPECT_EQ(info.GetHitElement(), nullptr) << point.x << ", " << point.y;
        }
    }
    const int made = undoSteps(org) - stepsBefore;
    ASSERT_GE(made, 1);
    ASSERT_EQ(org.project->UndoRedo(-made), 0);
    relayout(chart, 0);
    EXPECT_EQ(boxPlaces(chart), before) << "undone";
    EXPECT_GT(expectIndexAsScans(chart, "undone"), 0);
}

} // namespace kvx::test::HitTestIndexEditsTest
