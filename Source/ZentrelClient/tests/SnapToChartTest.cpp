// "Snap To Chart" in the program's own window: a freely placed selected box goes back to its
// place in the chart in one step that one Undo takes back; a box in its place leaves the
// command disabled.

#include "ProgramFrameTestSupport.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Undo/Doing.h"
#include "Panovex/ChartView/XObjList.h"
#include "Smorvale/Model/XIterator.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "Tessarin/Elements/ZTElement.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Model/ZTModel.h"

namespace kvx::test::SnapToChartTest {

using CSnapToChartTest = CProgramFrameFixture;

/// The layout's free-form switch and offset of `object`.
std::pair<bool, CDPoint> freePlace(XObj *object)
{
    XPropAuto<CPosLayoutProp> layout(CPosLayout::mFreeForm | CPosLayout::mOffset);
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    if (!data || !data->GetProp(&layout, true))
        return {false, {}};
    return {(layout.m_members & CPosLayout::mFreeForm) && layout.HasOption(poFreeForm),
            (layout.m_members & CPosLayout::mOffset) ? layout.m_offset : CDPoint{}};
}

/// The name of the newest undo step of `project`; empty without one.
QString newestStep(XProject *project)
{
    XPtr<XIterator> steps;
    XPtr<XObj> newest;
    auto *own = dynamic_cast<CProject *>(project);
    if (!own || !own->GetUndoSteps(&steps) || !steps || !steps->Next(newest))
        return {};
    auto *doing = dynamic_cast<XChDoing *>(newest.Get());
    return doing && doing->GetName() ? QString::fromUtf16(doing->GetName()) : QString();
}

TEST_F(CSnapToChartTest, AFreelyPlacedBoxGoesBackInOneStepThatOneUndoTakesBack)
{
    CZTView *view = ShowPage(0);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(main->SendCommand(nmCommand::kSelectTopBox));
    CZTSelection *selection = view->GetSelection();
    ASSERT_TRUE(selection && selection->GetActiveElement());
    XObj *box = selection->GetActiveElement()->GetXObj();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(main->CommandRoute().State(nmCommand::kSnapToChart).m_bEnabled)
        << "a box in its place";

    // The box placed freely, as a free-form move leaves it.
    CZTModel &model = document->GetModel();
    nmZTUI::View::CXObjList boxes;
    boxes.AddTail(box);
    XPropAuto<CPosLayoutProp> free(CPosLayout::mFreeForm | CPosLayout::mOffset);
    free.m_options |= std::uint32_t(poFreeForm);
    free.m_offset = CDPoint{40.0, 25.0};
    ASSERT_TRUE(model.ApplyToObjects(&boxes, &free, 6, view));
    ASSERT_TRUE(freePlace(box).first);
    QCoreApplication::processEvents();
    EXPECT_TRUE(main->CommandRoute().State(nmCommand::kSnapToChart).m_bEnabled);

    ASSERT_TRUE(main->SendCommand(nmCommand::kSnapToChart));
    QCoreApplication::processEvents();
    EXPECT_EQ(newestStep(model.GetProject()), QStringLiteral("Snap to chart"));
    EXPECT_FALSE(freePlace(box).first);
    EXPECT_EQ(freePlace(box).second.x, 0.0);
    EXPECT_EQ(freePlace(box).second.y, 0.0);
    EXPECT_FALSE(main->CommandRoute().State(nmCommand::kSnapToChart).m_bEnabled);

    ASSERT_TRUE(model.Undo());
    EXPECT_TRUE(freePlace(box).first) << "one Undo takes the snap back";
    EXPECT_EQ(freePlace(box).second.x, 40.0);
}

} // namespace kvx::test::SnapToChartTest
