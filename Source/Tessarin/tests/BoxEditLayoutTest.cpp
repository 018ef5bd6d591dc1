// Boxes edited in place on organisations whose positions show real content layouts (given
// them through the engine's commands): starting and ending an edit keeps the box where it is
// and gives the layout back, an editor's rectangle widens the box and keeps the field under
// the editor, a recording view sees the painted areas repainted, record boxes are edited
// through their head box, and two boxes are edited at once.

#include "BoxSizingSupport.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "RecordBoxSupport.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxEditLayout.h"
#include "Tessarin/Views/ZTEditView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace kvx::test::BoxEditLayoutTest {

using namespace boxsizing;

constexpr double tolerance = 1e-9;
/// A field of the generated persons that only some of them have a value of ("Cost centre").
constexpr int sparseField = 15;

/// A view that converts at 96 pixels an inch and records what it is asked to repaint.
class CRecordingEditView final : public IZTEditView
{
public:
    struct CRepaint
    {
        zt::platform::Rect rect;
        bool erase;
        int depth; ///< the batches open when it was asked
    };

    zt::platform::Rect ABStoDP(const CDRect &rect) override
    {
        return {pixels(rect.left), pixels(rect.top), pixels(rect.right), pixels(rect.bottom)};
    }
    void InvalidateRect(const zt::platform::Rect &rect, bool erase) override
    {
        repaints.push_back({rect, erase, depth});
    }
    void BeginUpdateBatch() override
    {
        ++depth;
        ++batches;
    }
    void EndUpdateBatch() override { --depth; }

    /// `rect` in pixels grown by two on every side.
    zt::platform::Rect Grown(const CDRect &rect)
    {
        zt::platform::Rect device = ABStoDP(rect);
        return {device.left - 2, device.top - 2, device.right + 2, device.bottom + 2};
    }

    std::vector<CRepaint> repaints;
    int depth = 0;
    int batches = 0;

private:
    static std::int32_t pixels(double inches) { return std::int32_t(std::lround(inches * 96)); }
};

/// The first field among the elements of the box's content; none.
CZTField *firstField(CZTBox *box)
{
    CZTBoxLayoutInfo *info = box ? box->GetBoxLayoutInfo() : nullptr;
    if (!info)
        return nullptr;
    for (CZTBoxElement *element : info->GetElementList())
        if (element && element->GetType() == zteField)
            return static_cast<CZTField *>(element);
    return nullptr;
}

/// The chart built and its boxes measured as a layout run measures them.
void initMeasured(CTessarin &chart)
{
    chart.Init();
    CLayoutInfo info;
    measureChart(chart, info);
}

void expectNear(const CDRect &actual, const CDRect &expected, const char *what)
{
    EXPECT_NEAR(actual.left, expected.left, tolerance) << what;
    EXPECT_NEAR(actual.top, expected.top, tolerance) << what;
    EXPECT_NEAR(actual.right, expected.right, tolerance) << what;
    EXPECT_NEAR(actual.bottom, expected.bottom, tolerance) << what;
}

class BoxEditLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sized.ready);
        // A field not every person has a value of: while editing its name is shown instead.
        for (auto &layout : sized.layouts)
            sized.placeField(*layout, 1, 0, sparseField);
        // Each box as wide as its own content.
        ASSERT_TRUE(sized.Apply([](int) { return std::uint32_t(poAutoHeight); }));
        initMeasured(chart);
        for (CZTBox *box : boxesOf(chart))
            if (firstField(box))
                boxes.push_back(box);
        ASSERT_GE(boxes.size(), 6u);
    }

    CSizedOrganisation sized{14};
    CTessarin chart{sized.org.subChart.Get()};
    std::vector<CZTBox *> boxes;
    CRecordingEditView view;
};

TEST_F(BoxEditLayout, StartingAndEndingAnEditKeepsTheBoxWhereItIs)
{
    int grown = 0;
    for (CZTBox *box : boxes) {
        const CDPoint position = box->GetPosition();
        const CDSize size = box->GetAdjustedSize();
        const CDSize text = box->GetInnerRect(nullptr).Size();

        box->SetInitialLayout(&view, true, nullptr);
        EXPECT_EQ(box->EditLayout().GetEditPosition(), position);
        EXPECT_EQ(box->EditLayout().GetEditTextSize(), text);
        const CDSize editing = box->GetAdjustedSize();
        grown += editing.cx > size.cx + tolerance ? 1 : 0;
        // The box stays centred where it was.
        EXPECT_NEAR(box->GetPosition().x + editing.cx / 2, position.x + size.cx / 2, tolerance);
        EXPECT_EQ(box->GetPosition().y, position.y);

        box->SetInitialLayout(&view, false, nullptr);
        EXPECT_EQ(box->GetPosition(), position) << "put back exactly";
        const CDSize ended = box->GetAdjustedSize();
        EXPECT_NEAR(ended.cx, size.cx, tolerance);
        EXPECT_NEAR(ended.cy, size.cy, tolerance);

        // A second edit of the box starts and ends the same way.
        box->SetInitialLayout(&view, true, nullptr);
        EXPECT_NEAR(box->GetAdjustedSize().cx, editing.cx, tolerance);
        box->SetInitialLayout(&view, false, nullptr);
        EXPECT_EQ(box->GetPosition(), position);
        EXPECT_NEAR(box->GetAdjustedSize().cx, ended.cx, tolerance);
        EXPECT_NEAR(box->GetAdjustedSize().cy, ended.cy, tolerance);
    }
    EXPECT_GT(grown, 0) << "field names shown while editing widen some boxes";
}

TEST_F(BoxEditLayout, AnEditorRectangleWidensTheBoxAndKeepsTheFieldUnderIt)
{
    CZTBox *box = boxes.front();
    CZTField *field = firstField(box);
    const CDPoint position = box->GetPosition();
    const CDSize size = box->GetAdjustedSize();
    box->SetInitialLayout(&view, true, nullptr);
    const CDPoint started = box->GetPosition();
    const double startedWidth = box->GetAdjustedSize().cx;

    // An editor 0.4 inch wider than the whole box, 0.1 inch above the field.
    CDRect before;
    ASSERT_TRUE(field->GetEditRect(before));
    const CDRect editor(before.left, before.top - 0.1, before.left + startedWidth + 0.4,
                        before.bottom - 0.1);
    box->SetEditLayout(&view, field, editor, false, nullptr);
    const double width = box->GetAdjustedSize().cx;
    EXPECT_GT(width, startedWidth + 0.4 - tolerance);
    EXPECT_NEAR(box->GetPosition().x, started.x - (width - startedWidth) / 2, tolerance);
    EXPECT_NEAR(box->GetPosition().y, started.y - 0.1, tolerance) << "the box moves up with it";
    CDRect after;
    ASSERT_TRUE(field->GetEditRect(after));
    EXPECT_NEAR(after.top, editor.top, tolerance) << "the field stays under its editor";
    EXPECT_GE(after.Width(), editor.Width() - tolerance);

    // The end of the edit without a field puts the box back with its layout.
    box->SetEditLayout(&view, nullptr, CDRect(), false, nullptr);
    EXPECT_EQ(box->GetPosition(), position);
    box->SetInitialLayout(&view, false, nullptr);
    EXPECT_EQ(box->GetPosition(), position);
    EXPECT_NEAR(box->GetAdjustedSize().cx, size.cx, tolerance);
    EXPECT_NEAR(box->GetAdjustedSize().cy, size.cy, tolerance);
}

TEST_F(BoxEditLayout, TheViewRepaintsTheNewAndTheOldPaintedAreaInOneBatch)
{
    CZTBox *box = boxes[1];
    CZTField *field = firstField(box);
    CDRect rect;
    ASSERT_TRUE(field->GetEditRect(rect));
    rect.right += 1.0;
    using Step = std::function<void()>;
    const Step steps[] = {
        [&] { box->SetInitialLayout(&view, true, nullptr); },
        [&] { box->SetEditLayout(&view, field, rect, false, nullptr); },
        [&] { box->SetEditLayout(&view, nullptr, CDRect(), false, nullptr); },
        [&] { box->SetInitialLayout(&view, false, nullptr); },
    };
    int step = 0;
    for (const Step &run : steps) {
        SCOPED_TRACE(step++);
        view.repaints.clear();
        view.batches = 0;
        const CDRect old = box->GetDrawRect();
        run();
        ASSERT_EQ(view.repaints.size(), 2u);
        EXPECT_EQ(view.repaints[0].rect, view.Grown(box->GetDrawRect())) << "the new area first";
        EXPECT_EQ(view.repaints[1].rect, view.Grown(old));
        for (const auto &repaint : view.repaints) {
            EXPECT_TRUE(repaint.erase);
            EXPECT_EQ(repaint.depth, 1) << "inside the batch";
        }
        EXPECT_EQ(view.batches, 1);
        EXPECT_EQ(view.depth, 0) << "the batch is closed";
    }

    // Without a view the box is laid out all the same.
    const CDPoint position = box->GetPosition();
    box->SetInitialLayout(nullptr, true, nullptr);
    box->SetInitialLayout(nullptr, false, nullptr);
    EXPECT_EQ(box->GetPosition(), position);
}

TEST_F(BoxEditLayout, TwoBoxesEditedAtOnceEachGoBackToTheirOwnPlace)
{
    CZTBox *first = boxes[0];
    CZTBox *second = boxes[2];
    const CDPoint firstAt = first->GetPosition();
    const CDPoint secondAt = second->GetPosition();
    ASSERT_NE(firstAt, secondAt);
    // A second chart of the same sub-chart edits its box at the same time.
    CTessarin other(sized.org.subChart.Get());
    initMeasured(other);
    CZTBox *third = boxesOf(other).back();
    const CDPoint thirdAt = third->GetPosition();

    first->SetInitialLayout(&view, true, nullptr);
    second->SetInitialLayout(&view, true, nullptr);
    third->SetInitialLayout(nullptr, true, nullptr);
    first->SetInitialLayout(&view, false, nullptr);
    second->SetInitialLayout(&view, false, nullptr);
    third->SetInitialLayout(nullptr, false, nullptr);
    EXPECT_EQ(first->GetPosition(), firstAt);
    EXPECT_EQ(second->GetPosition(), secondAt);
    EXPECT_EQ(third->GetPosition(), thirdAt);
}

TEST_F(BoxEditLayout, AnEndWithoutAnOpenEditLeavesTheBoxWhereItIs)
{
    CZTBox *box = boxes[4];
    const CDPoint position = box->GetPosition();
    const CDSize size = box->GetAdjustedSize();
    box->SetInitialLayout(&view, false, nullptr);
    EXPECT_EQ(box->GetPosition(), position) << "no edit was begun: nothing noted to go back to";
    EXPECT_NEAR(box->GetAdjustedSize().cx, size.cx, tolerance);
    EXPECT_NEAR(box->GetAdjustedSize().cy, size.cy, tolerance);

    // An edit that ended, then the box moved by a later layout: a further end keeps its place.
    box->SetInitialLayout(&view, true, nullptr);
    box->SetInitialLayout(&view, false, nullptr);
    EXPECT_EQ(box->GetPosition(), position);
    box->Offset(CDPoint(1.5, 0.5));
    const CDPoint moved = box->GetPosition();
    box->SetEditLayout(&view, nullptr, CDRect(), false, nullptr);
    EXPECT_EQ(box->GetPosition(), moved);
    box->SetInitialLayout(&view, false, nullptr);
    EXPECT_EQ(box->GetPosition(), moved);
}

TEST_F(BoxEditLayout, AFieldsEditorHandsItsRectangleToItsBox)
{
    // The same box of a second chart, edited through the box directly, is the reference.
    CTessarin reference(sized.org.subChart.Get());
    initMeasured(reference);
    const std::vector<CZTBox *> referenceBoxes = boxesOf(reference);
    const std::vector<CZTBox *> all = boxesOf(chart);
    const auto at = std::find(all.begin(), all.end(), boxes[3]) - all.begin();
    CZTBox *box = boxes[3];
    CZTBox *twin = referenceBoxes[std::size_t(at)];
    ASSERT_EQ(twin->GetRecord(), box->GetRecord());
    CZTField *field = firstField(box);
    CZTField *twinField = firstField(twin);
    chart.ViewLink().SetEditView(&view);

    box->SetInitialLayout(nullptr, true, nullptr);
    twin->SetInitialLayout(nullptr, true, nullptr);
    CDRect rect;
    ASSERT_TRUE(field->GetEditRect(rect));
    rect.OffsetRect(CDPoint(0, -0.05));
    rect.right += 0.7;

    struct
    {
        bool logical;
        bool editItem;
    } rows[] = {{false, false}, {true, false}, {false, true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.logical);
        SCOPED_TRACE(row.editItem);
        view.repaints.clear();
        // The item under edit names the layout the box is laid out through: its own.
        field->SetEditItem(row.editItem ? field->GetLSItem6() : nullptr);
        if (row.logical) {
            chart.SetHiMetricFactors();
            field->SetEditRect(nullptr, chart.ABStoLP(rect), true);
            chart.SetABSFactors();
        } else {
            field->SetEditRect(nullptr, rect, false);
        }
        twin->SetEditLayout(nullptr, twinField, rect, false, nullptr);
        EXPECT_NEAR(box->GetPosition().x, twin->GetPosition().x, 1e-6);
        EXPECT_NEAR(box->GetPosition().y, twin->GetPosition().y, 1e-6);
        EXPECT_NEAR(box->GetAdjustedSize().cx, twin->GetAdjustedSize().cx, 1e-6);
        EXPECT_EQ(view.repaints.size(), 2u) << "repainted in the chart's view";
    }
    field->SetEditItem(nullptr);
    chart.ViewLink().SetEditView(nullptr);
}

TEST(BoxEditRecords, ARecordBoxIsEditedThroughItsHeadBox)
{
    CGeneratedChart org(60, COrgGenerator::EShape::Organisation, false, 2,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    std::vector<CPosition *> members = recordboxes::ThreeLeavesOfOneBox(*org.generator);
    ASSERT_EQ(members.size(), 3u);
    recordboxes::MakeOneRecordBox(org.project.Get(), *org.generator, members);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CZTBox *head = chart.Finder().FindBox(members.front(), wfHidden | wfCollapsed)->AsBox();
    ASSERT_NE(head, nullptr);
    ASSERT_EQ(head->GetMRBChildList().GetCount(), 2);
    CZTBox *record = head->GetMRBChildList().GetHead();
    const CDPoint headAt = head->GetPosition();
    CRecordingEditView view;

    record->SetInitialLayout(&view, true, nullptr);
    EXPECT_EQ(head->EditLayout().GetEditPosition(), headAt) << "the head box notes where it was";
    EXPECT_EQ(record->EditLayout().GetEditPosition(), CDPoint()) << "the record box notes nothing";
    EXPECT_EQ(view.repaints.size(), 2u);
    EXPECT_EQ(view.batches, 1);
    record->SetEditLayout(&view, nullptr, CDRect(), false, nullptr);
    EXPECT_EQ(head->GetPosition(), headAt);
    record->SetInitialLayout(&view, false, nullptr);
    EXPECT_EQ(head->GetPosition(), headAt);
    EXPECT_EQ(view.repaints.size(), 6u);
    EXPECT_EQ(view.depth, 0);
}

} // namespace kvx::test::BoxEditLayoutTest
