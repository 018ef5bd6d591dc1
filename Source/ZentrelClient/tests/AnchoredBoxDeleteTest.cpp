// A box deleted with the select tool while floating objects are anchored to it: the objects
// stay on the chart where they stood, bound to the sub-chart instead, and the box goes, all in
// the one step "Delete object(s)"; one Undo gives the box back with its objects anchored to it
// again, Redo the chart after.

#include "ViewHandlersSupport.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"

#include <gtest/gtest.h>

namespace kvx::test::AnchoredBoxDeleteTest {

using namespace nmCommand;

class AnchoredBoxDelete : public CHandlerView
{
protected:
    CZTGroupBox *BoxOf(CPosition *position)
    {
        return CControllerChart::FindBox(view.get(), static_cast<XChPosition *>(position));
    }
    /// A shown box with nothing below it.
    CPosition *Leaf()
    {
        for (CPosition *box : org.generator->Boxes())
            if (ChildrenOf(box).empty() && box->GetKind() == 4 && BoxOf(box))
                return box;
        return nullptr;
    }
    CZTFreeObj *Shown(XObj *object) { return dynamic_cast<CZTFreeObj *>(ElementOf(object)); }
    /// Where the object stands on the chart now.
    CDRect Place(XObj *object) { return PlaceOf(Chart(), *Shown(object)); }
};

TEST_F(AnchoredBoxDelete, TheObjectsStayWhereTheyStoodAndUndoAnchorsThemAgain)
{
    CPosition *box = Leaf();
    ASSERT_NE(box, nullptr);
    XObj *text = NewFloating(CDrawing::typeFreeText, {0.5, 0.5, 1.5, 1.0});
    XObj *shape = NewFloating(CDrawing::typeBox, {0.5, 1.5, 1.5, 2.0});
    ASSERT_TRUE(text && shape);
    // Both anchored to the box with the Anchor command.
    Select({ElementOf(text), ElementOf(shape), BoxOf(box)});
    ASSERT_TRUE(runViewCommand(*view, kAddAnchor));
    ASSERT_TRUE(Shown(text)->IsAnchorToPosition() && Shown(shape)->IsAnchorToPosition());
    const CDRect textAt = Place(text);
    const CDRect shapeAt = Place(shape);
    const long steps = org.UndoCount();

    Select({BoxOf(box)});
    const XPtr<XObj> record(ObjOf(box));
    const CStepRoundTrip trip = RoundTrip(org, [&] { return runViewCommand(*view, kEditClear); }, ChartStateWithoutPlacement);
    EXPECT_TRUE(trip.ran);
    EXPECT_TRUE(trip.undone && trip.redone);
    EXPECT_TRUE(trip.afterUndo.empty()) << trip.afterUndo.front();
    EXPECT_TRUE(trip.afterRedo.empty()) << trip.afterRedo.front();
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Delete object(s)"));
    QApplication::processEvents();

    EXPECT_EQ(BoxOf(box), nullptr) << "the box is deleted";
    for (XObj *object : {text, shape}) {
        ASSERT_NE(Shown(object), nullptr) << "the object stays on the chart";
        EXPECT_FALSE(Shown(object)->IsAnchorToPosition());
        EXPECT_EQ(CDrawing::Of(object)->BindingKind(), CDrawing::bindSubChart);
    }
    const CDRect textNow = Place(text);
    const CDRect shapeNow = Place(shape);
    EXPECT_NEAR(textNow.left, textAt.left, 1e-6) << "where it stood";
    EXPECT_NEAR(textNow.top, textAt.top, 1e-6);
    EXPECT_NEAR(shapeNow.left, shapeAt.left, 1e-6);
    EXPECT_NEAR(shapeNow.top, shapeAt.top, 1e-6);

    ASSERT_TRUE(Model().Undo());
    QApplication::processEvents();
    ASSERT_NE(BoxOf(box), nullptr) << "Undo brings the box back";
    CDataUnknown *anchor = nullptr;
    EXPECT_EQ(CDrawing::Of(text)->BindingKind(&anchor), CDrawing::bindBox);
    EXPECT_EQ(anchor, record->AsDataUnknown()) << "anchored to it again";
    EXPECT_TRUE(Shown(shape)->IsAnchorToPosition());
}

} // namespace kvx::test::AnchoredBoxDeleteTest
