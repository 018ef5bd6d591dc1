// Floating objects, comments and auxiliary lines of a drawn chart as the tools make and move
// them: each is made in one named step and becomes the last floating object; it is placed
// where it is put (snapped to the grid only with a grid step, kept on the chart), and keeps
// its place when its binding changes. Every step undone and redone gives the chart before and
// after it again.

#include "ChartOpsTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kvx::test::ChartModelDrawingsTest {

CDrawing *DrawingOf(XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    return data ? data->AsDrawing() : nullptr;
}

void ExpectUndoneAndRedone(const CStepRoundTrip &trip)
{
    EXPECT_FALSE(trip.changed.empty());
    EXPECT_TRUE(trip.undone && trip.redone);
    EXPECT_TRUE(trip.afterUndo.empty()) << trip.afterUndo.front();
    EXPECT_TRUE(trip.afterRedo.empty()) << trip.afterRedo.front();
}

class ChartModelDrawings : public ::testing::Test
{
protected:
    CModelTestApp app;
    COrgModel org{app, 40};
};

TEST_F(ChartModelDrawings, AFloatingObjectIsMadeWithTheToolsPropertiesAndIsTheLastOne)
{
    ASSERT_TRUE(org.built);
    CZTModel &model = org.Model();
    XObj *made = nullptr;
    const CStepRoundTrip trip = RoundTrip(org, [&] {
        made = NewFloatingBox(model, org.FirstSubChart().Get(), {2, 1, 3.5, 1.75});
        return made != nullptr;
    });
    ASSERT_TRUE(trip.ran);
    ExpectUndoneAndRedone(trip);
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Insert floating object"));
    CDrawing *drawing = DrawingOf(made);
    ASSERT_TRUE(drawing);
    EXPECT_EQ(drawing->Type(), CDrawing::typeBox);
    EXPECT_NEAR(drawing->Rect().left, 2, 1e-9);
    EXPECT_NEAR(drawing->Rect().bottom, 1.75, 1e-9);
    EXPECT_EQ(model.GetLastFloatingObject(), nullptr) << "undo and redo forget the last one";

    ASSERT_TRUE(model.Undo());
    XObj *again = NewFloatingBox(model, org.FirstSubChart().Get(), {1, 1, 2, 2});
    ASSERT_TRUE(again);
    EXPECT_EQ(model.GetLastFloatingObject(), static_cast<void *>(again));

    // Without its drawing style the tool makes nothing, and no step is opened.
    XPropAuto<CLineStyleProp> line(CLineStyle::mWidth);
    CXPropList noStyle;
    noStyle.AddTail(&line);
    MarkLastResult(model);
    EXPECT_FALSE(model.InsertFloatingObject(&noStyle, org.FirstSubChart().Get(), nullptr, 0));
    EXPECT_EQ(model.LastResult(), kCancelledCode);
    EXPECT_EQ(model.GetLastFloatingObject(), static_cast<void *>(again));
}

TEST_F(ChartModelDrawings, ACommentStandsBesideItsBoxOnceAndNamesItsAuthor)
{
    ASSERT_TRUE(org.built);
    CZTModel &model = org.Model();
    CDrawnChart drawn(org);
    CPosition *position = org.Box(3);
    CZTBox *box = drawn.BoxOf(position);
    ASSERT_TRUE(box);
    XPtr<XObj> comment;
    const CStepRoundTrip trip =
        RoundTrip(org, [&] { return model.InsertComment(box, drawn.Chart(), &comment); });
    ASSERT_TRUE(trip.ran);
    ExpectUndoneAndRedone(trip);
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Insert comment"));
    CDrawing *drawing = DrawingOf(comment.Get());
    ASSERT_TRUE(drawing);
    EXPECT_EQ(drawing->Type(), CDrawing::typeComment);
    CDataUnknown *bound = nullptr;
    EXPECT_EQ(drawing->BindingKind(&bound), CDrawing::bindBox);
    EXPECT_EQ(bound, static_cast<CDataUnknown *>(position));
    QString user;
    org.project->GetHolder()->getUserInfo()->CurrentUser(user);
    EXPECT_EQ(drawing->GetCommentExtra(), user);
    EXPECT_NEAR(drawing->Rect().Width(), 1.5277777777777777, 1e-9);
    EXPECT_NEAR(drawing->Rect().Height(), 1.25, 1e-9);

    // A box with a comment takes no second one.
    drawn.Refresh();
    MarkLastResult(model);
    XPtr<XObj> second;
    EXPECT_FALSE(model.InsertComment(drawn.BoxOf(position), drawn.Chart(), &second));
    EXPECT_FALSE(second);
    EXPECT_EQ(model.LastResult(), kCancelledCode) << "no step was opened";
}

TEST_F(ChartModelDrawings, AnAuxiliaryLineJoinsTwoBoxesAtTheirSides)
{
    ASSERT_TRUE(org.built);
    CZTModel &model = org.Model();
    CDrawnChart drawn(org);
    CZTBox *from = drawn.BoxOf(org.Box(2));
    CZTBox *to = drawn.BoxOf(org.Box(9));
    ASSERT_TRUE(from && to);
    auto *chart = CChart::Of(static_cast<XObj *>(drawn.Chart()->GetXChart()));
    ASSERT_TRUE(chart);
    const auto lines = [&] {
        XPtr<XIterator> list;
        chart->GetAuxLines(&list);
        return list ? list->Count() : 0;
    };
    const long before = lines();
    const CStepRoundTrip trip = RoundTrip(
        org, [&] { return model.InsertAuxLine(nullptr, drawn.Chart(), from, to, 3, 2, nullptr); });
    ASSERT_TRUE(trip.ran);
    ExpectUndoneAndRedone(trip);
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Insert auxiliary line"));
    ASSERT_EQ(lines(), before + 1);
    XPtr<XIterator> list;
    chart->GetAuxLines(&list);
    XPtr<XObj> line;
    for (XPtr<XObj> each; list->Next(each);)
        line = each;
    XPropAuto<CAuxLineStyleProp> ends(CAuxLineStyle::AllMembers);
    ASSERT_TRUE(line->AsDataUnknown()->GetProp(&ends, false));
    EXPECT_EQ(ends.m_firstPosition.Get(), static_cast<XChAuxBox *>(org.Box(2)->Record()));
    EXPECT_EQ(ends.m_secondPosition.Get(), static_cast<XChAuxBox *>(org.Box(9)->Record()));
    EXPECT_EQ(ends.m_firstEnd & CAuxLineStyle::endSideMask, 3);
    EXPECT_EQ(ends.m_secondEnd & CAuxLineStyle::endSideMask, 2);

    // One box at both ends makes no line and opens no step.
    MarkLastResult(model);
    EXPECT_FALSE(model.InsertAuxLine(nullptr, drawn.Chart(), from, from, 3, 2, nullptr));
    EXPECT_EQ(model.LastResult(), kCancelledCode);
    EXPECT_EQ(lines(), before + 1);
}

TEST_F(ChartModelDrawings, AnObjectGoesWhereItIsPutSnappedOnlyToAGrid)
{
    ASSERT_TRUE(org.built);
    CZTModel &model = org.Model();
    CDrawnChart drawn(org);
    XObj *box = NewFloatingBox(model, drawn.SubChart(), {1, 1, 2, 2});
    XObj *line = NewFloatingLine(model, drawn.SubChart(), {1, 1, 2, 1.5});
    ASSERT_TRUE(box && line);
    drawn.Refresh();
    // What the box draws beyond its rectangle (its outline) goes with it onto the grid.
    CZTFreeObj *element = drawn.ElementOf(box);
    ASSERT_TRUE(element);
    const double outline = PlaceOf(*drawn.Chart(), *element).left - element->GetDrawRect().left;
    ASSERT_GE(outline, 0);
    struct Row
    {
        const char *why;
        XObj *object;
        CDRect put;
        double grid;
        CDRect lands; ///< where it lies on the chart
    };
    const Row rows[] = {
        {"a grid step of 0 does not snap",
         box,
         {1.13, 2.07, 2.13, 2.57},
         0,
         {1.13, 2.07, 2.13, 2.57}},
        {"a grid step snaps the drawn corner",
         box,
         {1.13, 2.07, 2.13, 2.57},
         0.25,
         {1.0 + outline, 2.0 + outline, 2.0 + outline, 2.5 + outline}},
        {"a rectangle left of the chart is moved back onto it",
         box,
         {-0.75, 1, 0.25, 1.5},
         0,
         {outline, 1, 1 + outline, 1.5}},
        {"a line takes its rectangle as given",
         line,
         {2.13, 1.5, 1.13, 1.07},
         0,
         {1.13, 1.07, 2.13, 1.5}},
        {"and snaps both of its ends to a grid",
         line,
         {2.13, 1.5, 1.13, 1.07},
         0.5,
         {1.0, 1.0, 2.0, 1.5}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        drawn.Refresh();
        element = drawn.ElementOf(row.object);
        ASSERT_TRUE(element);
        const bool isLine = row.object == line;
        const CStepRoundTrip trip = RoundTrip(org, [&] {
            return isLine ? model.SetObjectPlacement(element, row.put, 6, row.grid, nullptr)
                          : model.PlaceObject(element, row.put, row.grid, nullptr);
        });
        ASSERT_TRUE(trip.ran);
        ExpectUndoneAndRedone(trip);
        EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Change object placement"));
        const CDRect lands = PlaceOf(*drawn.Chart(), *element);
        EXPECT_NEAR(lands.left, row.lands.left, 1e-9);
        EXPECT_NEAR(lands.top, row.lands.top, 1e-9);
        EXPECT_NEAR(lands.right, row.lands.right, 1e-9);
        EXPECT_NEAR(lands.bottom, row.lands.bottom, 1e-9);
        if (isLine) {
            XPropAuto<CLineStyleProp> direction(CLineStyle::mDirection);
            ASSERT_TRUE(DrawingOf(line)->GetProp(&direction, false));
            EXPECT_EQ(direction.m_direction, 6);
        }
    }
}

TEST_F(ChartModelDrawings, AnObjectKeepsItsPlaceWhenItsBindingChanges)
{
    ASSERT_TRUE(org.built);
    CZTModel &model = org.Model();
    CDrawnChart drawn(org);
    const CDSize size = drawn.Chart()->Geometry().GetSize();
    // Near the bottom right of the chart, bound to the page's top left.
    XObj *made = NewFloatingBox(model, drawn.SubChart(),
                                {size.cx - 1.5, size.cy - 1.0, size.cx - 0.5, size.cy - 0.5});
    ASSERT_TRUE(made);
    drawn.Refresh();
    CZTFreeObj *element = drawn.ElementOf(made);
    ASSERT_TRUE(element);
    ASSERT_TRUE(model.SetObjectBinding(drawn.Chart(), element, nullptr, CDrawing::bindPage, 0, 0));
    const CDRect stood = PlaceOf(*drawn.Chart(), *element);

    const CStepRoundTrip trip =
        RoundTrip(org, [&] { return model.RebindObject(made, drawn.Chart()); });
    ASSERT_TRUE(trip.ran);
    ExpectUndoneAndRedone(trip);
    EXPECT_EQ(element->GetHorizBinding(), dbRight) << "it lies in the right third";
    EXPECT_EQ(element->GetVertBinding(), dbBottom);
    const CDRect stands = PlaceOf(*drawn.Chart(), *element);
    EXPECT_NEAR(stands.left, stood.left, 1e-9);
    EXPECT_NEAR(stands.top, stood.top, 1e-9);

    // Bound to a box, it stays where it is too.
    CZTBox *box = drawn.BoxOf(org.Box(5));
    ASSERT_TRUE(box);
    const CStepRoundTrip bound = RoundTrip(org, [&] {
        return model.SetObjectBinding(drawn.Chart(), element, box, CDrawing::bindBox, 2, 0);
    });
    ASSERT_TRUE(bound.ran);
    ExpectUndoneAndRedone(bound);
    EXPECT_EQ(DrawingOf(made)->BindingKind(), CDrawing::bindBox);
    const CDRect onBox = PlaceOf(*drawn.Chart(), *element);
    EXPECT_NEAR(onBox.left, stood.left, 1e-9);
    EXPECT_NEAR(onBox.top, stood.top, 1e-9);
    // A box binding without the box is refused.
    EXPECT_FALSE(model.SetObjectBinding(drawn.Chart(), element, nullptr, CDrawing::bindBox, 0, 0));
}

} // namespace kvx::test::ChartModelDrawingsTest
