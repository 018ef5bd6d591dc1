// The auxiliary line tool as a user meets it: the edges of the box under the pointer light
// up box after box and go out beside the boxes and when another tool is picked; a line
// dragged from one box to another is one step "Insert auxiliary line" and is selected, one
// ended on its start box or on a hidden box makes nothing.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Styles/PosLayout.h"
#include "CreationToolsSupport.h"
#include "Tessarin/Boxes/ZTBoxEdges.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"
#include "ZentrelClient/Controllers/NewAuxLineController.h"

#include <gtest/gtest.h>

namespace kvx::test::CreationToolsAuxLinesTest {

using namespace creation;
using namespace modelchanges;

class CreationToolsAuxLines : public ::testing::Test, public CCreationFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Ready());
        view->ZoomCommands().DoZoomToFit(); // Fit To Window: the boxes side by side
        QApplication::processEvents();
        for (CPosition *box : org.generator->Boxes())
            if (view->viewport()->rect().adjusted(20, 20, -20, -20).contains(boxCentre(*view, box)))
                shown.push_back(box);
        ASSERT_GE(shown.size(), 3u);
    }
    bool Lit(CPosition *box)
    {
        CZTGroupBox *node = CControllerChart::FindBox(view.get(), box);
        return node && node->AsBox() && CZTBoxEdges(*node->AsBox()).IsHighlighted();
    }
    int LitCount()
    {
        int lit = 0;
        for (CPosition *box : org.generator->Boxes())
            lit += Lit(box) ? 1 : 0;
        return lit;
    }
    void Hover(QPoint at) { sendMouse(*view, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    long AuxLines()
    {
        CChart *chart = CChart::Of(static_cast<XObj *>(subChart ? view->GetXChart() : nullptr));
        XPtr<XIterator> lines;
        return chart && chart->GetAuxLines(&lines) && lines ? lines->Count() : 0;
    }
    /// A point of empty page: below every box the view shows.
    QPoint Beside()
    {
        QPoint at = emptyPlace(*view);
        CHitTestInfo hit;
        for (int y = view->viewport()->height() - 5; y > 0; y -= 5)
            if (!creationTool(*view)->HitTest({at.x(), y}, hit))
                return {at.x(), y};
        return at;
    }

    std::vector<CPosition *> shown;
};

TEST_F(CreationToolsAuxLines, EdgesLightUpBoxAfterBoxAndGoOutBesideThemAndWithTheTool)
{
    ASSERT_TRUE(pickTool(*view, nmCommand::kInsertAuxLine));
    ASSERT_EQ(Tool(), CT_NEW_AUX_LINE);
    for (CPosition *box : {shown[0], shown[1], shown[2]}) {
        Hover(boxCentre(*view, box));
        EXPECT_TRUE(Lit(box));
        EXPECT_EQ(LitCount(), 1) << "one box at a time";
        EXPECT_EQ(creationTool(*view)->LastCursor().resource, CNewAuxLineController::kCursorOverBox);
    }
    Hover(Beside());
    EXPECT_EQ(LitCount(), 0) << "beside the boxes";
    Hover(boxCentre(*view, shown[1]));
    ASSERT_TRUE(Lit(shown[1]));
    ASSERT_TRUE(pickTool(*view, nmCommand::kInsertRectangle));
    EXPECT_EQ(LitCount(), 0) << "another tool";
}

TEST_F(CreationToolsAuxLines, ALineFromBoxToBoxIsOneStepAndOneEndedOnItsStartNone)
{
    ASSERT_TRUE(pickTool(*view, nmCommand::kInsertAuxLine));
    const long before = AuxLines();
    const QPoint from = boxCentre(*view, shown[0]);
    // Ended on the box it started from: nothing, no step.
    const long steps = Steps();
    ASSERT_TRUE(dragOn(*view, from, from + QPoint(3, 2)));
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(AuxLines(), before);
    EXPECT_EQ(org.project->GetStepDepth(), 0);
    // Ended beside the boxes: nothing either.
    ASSERT_TRUE(dragOn(*view, from, Beside()));
    EXPECT_EQ(Steps(), steps);
    // From one box to another.
    dragOn(*view, from, boxCentre(*view, shown[2]));
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Insert auxiliary line"));
    ASSERT_EQ(AuxLines(), before + 1);
    CZTElement *line = view->GetSelection()->GetActiveElement();
    ASSERT_NE(line, nullptr) << "the new line selected";
    EXPECT_EQ(line->GetType(), zteAuxLine);
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_EQ(AuxLines(), before);
    ASSERT_TRUE(org.Model().Redo());
    EXPECT_EQ(AuxLines(), before + 1);
    EXPECT_EQ(Tool(), CT_NEW_AUX_LINE) << "the tool stays";
    EXPECT_EQ(LitCount(), 0) << "the light goes out after the line";
}

TEST_F(CreationToolsAuxLines, AHiddenBoxTakesNoLine)
{
    // The user hides a box and shows the hidden boxes, so it can be pointed at.
    XPropAuto<CPosLayoutProp> hidden(CPosLayout::mHidden);
    hidden.m_options = poHidden;
    ASSERT_TRUE(org.Model().ApplyObject(static_cast<XObj *>(static_cast<XChPosition *>(shown[2])),
                                        &hidden, 1, nullptr));
    ASSERT_TRUE(org.Model().SetShowHiddenBoxes(true));
    QApplication::processEvents();
    CZTGroupBox *node = CControllerChart::FindBox(view.get(), shown[2]);
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->IsHidden());
    const QPoint to = boxCentre(*view, shown[2]);
    ASSERT_TRUE(view->viewport()->rect().contains(to));
    ASSERT_TRUE(pickTool(*view, nmCommand::kInsertAuxLine));
    Hover(to);
    EXPECT_FALSE(Lit(shown[2])) << "a hidden box does not count";
    const long steps = Steps();
    const long before = AuxLines();
    ASSERT_TRUE(dragOn(*view, boxCentre(*view, shown[0]), to));
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(AuxLines(), before);
}

} // namespace kvx::test::CreationToolsAuxLinesTest
