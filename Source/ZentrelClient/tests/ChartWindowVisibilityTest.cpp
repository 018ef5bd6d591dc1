// The chart window's Hide and Show (the Format tab): the selected boxes hidden in one step
// "Hide boxes" that one undo takes back; Select Hidden Boxes finds them and Show shows them
// again in one step "Show boxes"; each offered only while the selection holds a box it would
// change, and neither with another tool than select.

#include "ChartOpsTestSupport.h"
#include "DesignedViewFixture.h"
#include "EditingToolsSupport.h"
#include "Panovex/Resources/CommandIds.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "UndoStepsSupport.h"

#include <gtest/gtest.h>

namespace kvx::test::ChartWindowVisibilityTest {

using namespace nmCommand;

class ChartWindowVisibility : public CDesignedViewTest<30>
{
protected:
    bool Enabled(unsigned id) { return viewCommandState(*view, id).m_bEnabled; }
    /// The boxes of the chart hidden now.
    std::size_t Hidden()
    {
        CZTBoxList boxes;
        view->GetTessarin()->GetBoxList(&boxes, 1);
        std::size_t hidden = 0;
        for (CZTBox *box : boxes)
            hidden += box && box->IsHiddenBox() ? 1 : 0;
        return hidden;
    }
    void Select(const std::vector<CPosition *> &boxes)
    {
        view->ClearSelection(true, true, false);
        for (CPosition *box : boxes)
            view->SetActiveElement(CControllerChart::FindBox(view.get(), box), false, true, true,
                                   true);
        QApplication::processEvents();
    }
};

TEST_F(ChartWindowVisibility, HideAndShowTheSelectedBoxesEachInOneStep)
{
    ASSERT_EQ(Hidden(), 0u);
    view->ClearSelection(true, true, false);
    EXPECT_FALSE(Enabled(kHideBoxes)) << "nothing selected";
    EXPECT_FALSE(Enabled(kShowBoxes));

    const std::vector<CPosition *> &all = org.generator->Boxes();
    ASSERT_GE(all.size(), 8u);
    const std::vector<CPosition *> chosen{all[5], all[7]};
    Select(chosen);
    ASSERT_EQ(view->GetSelection()->GetCount(), 2);
    EXPECT_TRUE(Enabled(kHideBoxes));
    EXPECT_FALSE(Enabled(kShowBoxes)) << "no hidden box selected";

    const std::size_t steps = undoNames(org.Model().GetProject()).size();
    ASSERT_TRUE(runViewCommand(*view, kHideBoxes));
    QApplication::processEvents();
    EXPECT_EQ(Hidden(), 2u);
    ASSERT_EQ(undoNames(org.Model().GetProject()).size(), steps + 1) << "one step";
    EXPECT_EQ(undoNames(org.Model().GetProject()).front(), QStringLiteral("Hide boxes"));

    // Select Hidden Boxes finds them; Show shows them in one step.
    ASSERT_TRUE(runViewCommand(*view, kSelectHiddenBoxes));
    ASSERT_EQ(view->GetSelection()->GetCount(), 2);
    EXPECT_TRUE(Enabled(kShowBoxes));
    EXPECT_FALSE(Enabled(kHideBoxes)) << "every selected box is hidden";
    ASSERT_TRUE(runViewCommand(*view, kShowBoxes));
    QApplication::processEvents();
    EXPECT_EQ(Hidden(), 0u);
    EXPECT_EQ(undoNames(org.Model().GetProject()).front(), QStringLiteral("Show boxes"));

    // Undo takes the showing back: the two are hidden again.
    ASSERT_TRUE(runViewCommand(*view, kEditUndo));
    QApplication::processEvents();
    EXPECT_EQ(Hidden(), 2u);

    // With another tool neither is offered.
    Select({all[3]});
    ASSERT_TRUE(Enabled(kHideBoxes));
    ASSERT_TRUE(runViewCommand(*view, kAddSubordinate));
    QApplication::processEvents();
    ASSERT_NE(view->GetCurrentTool(), CT_SELECT);
    EXPECT_FALSE(Enabled(kHideBoxes));
    EXPECT_FALSE(Enabled(kShowBoxes));
}

} // namespace kvx::test::ChartWindowVisibilityTest
