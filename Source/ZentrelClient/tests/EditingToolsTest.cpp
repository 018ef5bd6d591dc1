// The chart window's editing tools as a user meets them: tool commands switch tools through a
// queued request of which only the newest of a burst is carried out; a position tool chosen
// again counts what one click adds ("Create: %d", at most 99, a manager one at a time) and a
// click adds that many boxes in one step; Pan toggles; a read-only chart keeps the select
// tool except for zoom rectangle and pan unless forced; the text-edit tool without a target
// falls back to the select tool; mouse events outside the client area never reach the tool,
// keys do; a view that goes detaches its tool.

#include "Common/TestSupport/RecordingPrompter.h"
#include "DesignedViewFixture.h"
#include "ZentrelClient/View/ZTEditSelection.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace kvx::test::EditingToolsTest {

class EditingTools : public CDesignedViewTest<30>
{
protected:
    /// The boxes the generated organisation made that the view shows.
    CPosition *Box(int index) { return org.generator->Boxes()[std::size_t(index)]; }
    int Tool() const { return view->GetCurrentTool(); }
};

TEST_F(EditingTools, ABurstOfToolCommandsInOneTurnEndsInTheLastToolOnly)
{
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kZoomRectangle));
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kPan));
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kAddSubordinate));
    EXPECT_EQ(Tool(), CT_SELECT) << "no tool switches inside the command that asks for it";
    EXPECT_TRUE(view->IsToolSwitchPending());
    QApplication::processEvents();
    EXPECT_FALSE(view->IsToolSwitchPending());
    EXPECT_EQ(Tool(), CT_NEW_SUBORDINATE);
    EXPECT_EQ(view->Viewport().GetRepeatCount(), 1) << "made once: its count starts at 1";
    EXPECT_EQ(viewCommandState(*view, nmCommand::kAddSubordinate).m_nCheck, 1);
    EXPECT_EQ(viewCommandState(*view, nmCommand::kPan).m_nCheck, 0);
}

TEST_F(EditingTools, APositionToolChosenAgainCountsWhatOneClickAdds)
{
    struct Case
    {
        unsigned command;
        int presses;
        int count;
    };
    const Case cases[] = {
        {nmCommand::kAddSubordinate, 3, 3},
        {nmCommand::kAddSubordinate, 120, CZTController::kMaxCreateCount},
        {nmCommand::kAddManager, 3, 1},
        {nmCommand::kAddAssistant, 2, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " x" << c.presses);
        ASSERT_TRUE(runViewCommand(*view, nmCommand::kSelectTool));
        QApplication::processEvents();
        ASSERT_EQ(Tool(), CT_SELECT);
        for (int i = 0; i < c.presses; ++i) {
            ASSERT_TRUE(runViewCommand(*view, c.command));
            QApplication::processEvents();
        }
        EXPECT_EQ(view->Viewport().GetRepeatCount(), c.count);
        EXPECT_EQ(view->GetToolStatusText(), QStringLiteral("Create: %1").arg(c.count));
        EXPECT_TRUE(viewCommandState(*view, nmCommand::kToolStatusPane).m_bEnabled);
    }
}

TEST_F(EditingTools, AClickOfTheSubordinateToolAddsTheCountedBoxesInOneStep)
{
    CPosition *manager = visibleBox(*view, org.generator->Boxes());
    ASSERT_NE(manager, nullptr);
    const std::size_t before = manager->Children().size();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(runViewCommand(*view, nmCommand::kAddSubordinate));
        QApplication::processEvents();
    }
    const long undoBefore = [&] {
        XPtr<XIterator> steps;
        return org.project->GetUndoSteps(&steps) && steps ? steps->Count() : 0;
    }();
    const QPoint at = boxCentre(*view, manager);
    ASSERT_GE(at.x(), 0);
    sendMouse(*view, QEvent::MouseButtonPress, at);
    sendMouse(*view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(manager->Children().size(), before + 3);
    XPtr<XIterator> steps;
    ASSERT_TRUE(org.project->GetUndoSteps(&steps) && steps);
    EXPECT_EQ(steps->Count(), undoBefore + 1) << "three boxes, one step";
    EXPECT_EQ(Tool(), CT_SELECT) << "more than one box a click: the select tool returns";
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_EQ(manager->Children().size(), before);
}

TEST_F(EditingTools, PanTwiceReturnsToTheSelectTool)
{
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kPan));
    QApplication::processEvents();
    EXPECT_EQ(Tool(), CT_ZOOM_PAN);
    EXPECT_EQ(viewCommandState(*view, nmCommand::kPan).m_nCheck, 1);
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kPan));
    QApplication::processEvents();
    EXPECT_EQ(Tool(), CT_SELECT);
    EXPECT_EQ(viewCommandState(*view, nmCommand::kPan).m_nCheck, 0);
}

TEST_F(EditingTools, EscapeReachesTheToolAndAMouseEventOutsideTheClientAreaNever)
{
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kPan));
    QApplication::processEvents();
    ASSERT_EQ(Tool(), CT_ZOOM_PAN);
    CPosition *shown = visibleBox(*view, org.generator->Boxes());
    ASSERT_NE(shown, nullptr);
    const QPoint inside = boxCentre(*view, shown);
    ASSERT_TRUE(view->viewport()->rect().contains(inside));
    // A press outside (a captured mouse dragged past the edge) is the view's own.
    sendMouse(*view, QEvent::MouseButtonPress, {view->viewport()->width() + 30, inside.y()});
    EXPECT_FALSE(view->IsPanning());
    sendMouse(*view, QEvent::MouseButtonRelease, {view->viewport()->width() + 30, inside.y()},
              Qt::LeftButton, Qt::NoButton);
    // The same press inside grabs the chart.
    sendMouse(*view, QEvent::MouseButtonPress, inside);
    EXPECT_TRUE(view->IsPanning());
    sendMouse(*view, QEvent::MouseButtonRelease, inside, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(view->IsPanning());
    EXPECT_EQ(Tool(), CT_ZOOM_PAN) << "the tool stays after a pan";
    // A key always reaches the tool: Escape returns to selecting.
    sendKey(*view, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Tool(), CT_SELECT);
}

TEST_F(EditingTools, TheTextEditToolWithoutATargetFallsBackToTheSelectTool)
{
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kZoomRectangle));
    QApplication::processEvents();
    ASSERT_EQ(Tool(), CT_ZOOM_RECT);
    CZTViewport &viewport = view->Viewport();
    ASSERT_FALSE(viewport.EditorInfo().HasTarget());
    viewport.RequestTool(CT_TEXT_EDIT, false, false, 0);
    EXPECT_EQ(Tool(), CT_SELECT) << "not left without a tool";
    EXPECT_EQ(viewport.StoredTool(), CT_SELECT);
    // A type no controller is built for leaves the select tool too.
    viewport.RequestTool(CT_NEW_LEGEND, false, false, 0);
    EXPECT_EQ(Tool(), CT_SELECT);
    // The tools go on working.
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kPan));
    QApplication::processEvents();
    EXPECT_EQ(Tool(), CT_ZOOM_PAN);
}

TEST_F(EditingTools, AnEditStartWithoutASizeTakesItsModeByTheRule)
{
    CZTGroupBox *box = CControllerChart::FindBox(view.get(), Box(2));
    ASSERT_NE(box, nullptr);
    CZTViewport &viewport = view->Viewport();
    viewport.StartEditor(box, nullptr, 0, 0, 0, false, true, 0);
    EXPECT_EQ(viewport.EditorInfo().Mode(), 2) << "the viewport's rule: mode 0, no size";
    EXPECT_TRUE(viewport.EditorInfo().HasTarget());
    QApplication::processEvents();
    EXPECT_FALSE(viewport.EditorInfo().HasTarget()) << "the text-edit tool took it";
    CTextEditorInfo info;
    info.Set(box, nullptr, 0, 0, 0);
    EXPECT_EQ(info.Mode(), 3) << "the information's own rule";
    const int size[2] = {40, 12};
    info.Set(box, size, 0, 0, 0);
    EXPECT_EQ(info.Mode(), 0);
    EXPECT_EQ(info.Width(), 40);
}

TEST_F(EditingTools, AViewThatGoesDetachesItsToolAndALaterReleaseTouchesNothing)
{
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kZoomRectangle));
    QApplication::processEvents();
    XPtr<CZTController> kept(view->Viewport().GetController());
    ASSERT_TRUE(kept);
    ASSERT_TRUE(kept->IsAttached());
    view.reset();
    EXPECT_FALSE(kept->IsAttached());
    EXPECT_TRUE(kept->IsAgentLocked());
    EXPECT_EQ(kept->GetView(), nullptr);
    EXPECT_FALSE(kept->IsChartEditable());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(kept->OnWndMsg(&escape)) << "a detached tool handles nothing";
    kept.Release(); // the last reference: the window it worked in is gone already
}

TEST_F(EditingTools, HiddenMarksKeepTheSelectionAndTheSelectToolShowsThemAgain)
{
    // Hidden marks are not drawn (the selection's drawing asks IsShowSelection first).
    CPosition *shown = visibleBox(*view, org.generator->Boxes());
    ASSERT_NE(shown, nullptr);
    CZTGroupBox *box = CControllerChart::FindBox(view.get(), shown);
    ASSERT_NE(box, nullptr);
    view->SetActiveElement(box, true, false, true, false);
    CZTSelection *selection = view->GetSelection();
    ASSERT_TRUE(selection->IsShowSelection());
    EXPECT_EQ(CZTEditSelection::GetSelectionTypes(*selection), int(zteBox));

    view->ShowSelectionMarks(false, false);
    EXPECT_FALSE(selection->IsShowSelection());
    EXPECT_EQ(selection->GetCount(), 1) << "the selection stays";
    EXPECT_EQ(selection->GetActiveElement(), box);
    view->ShowSelectionMarks(true, false);
    // A tool that shows no selection hides the marks; back at the select tool they show.
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kZoomRectangle));
    QApplication::processEvents();
    EXPECT_FALSE(selection->IsShowSelection());
    EXPECT_EQ(selection->GetCount(), 1);
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kSelectTool));
    QApplication::processEvents();
    EXPECT_TRUE(selection->IsShowSelection());
    EXPECT_EQ(selection->GetActiveElement(), box);
    selection->Clear();
    EXPECT_EQ(CZTEditSelection::GetSelectionTypes(*selection), 0);
}

TEST(EditingToolsReadOnly, AReadOnlyChartKeepsTheSelectToolButZoomAndPan)
{
    CModelTestApp app;
    zt::test::RecordingPrompter prompter;
    QTemporaryDir folder;
    const std::wstring path = folder.filePath(QStringLiteral("held.ztx")).toStdWString();
    {
        CDesignedOrg org(app, 20);
        ASSERT_TRUE(org.built);
        ASSERT_TRUE(org.document.OnSaveDocument(path.c_str()));
    }
    CModelTestDocument holder;
    ASSERT_TRUE(holder.OnOpenDocument(path.c_str()));
    CModelTestDocument reader;
    prompter.Script({zt::platform::IDYES});
    ASSERT_TRUE(reader.OnOpenDocument(path.c_str()));
    ASSERT_TRUE(reader.model.IsReadOnly());
    ASSERT_TRUE(reader.model.GetProject());
    auto view = std::make_unique<CZentrelView>(&reader.model);
    view->resize(640, 480);
    view->OnInitialUpdate(); // not embedded: nothing without a pending sub-chart
    XChSubChart *subChart = view->GetInitXSubChart();
    ASSERT_NE(subChart, nullptr);
    view->SetInitXSubChart(subChart);
    view->OnInitialUpdate();
    ASSERT_NE(view->GetTessarin(), nullptr);
    CZTViewport &viewport = view->Viewport();

    struct Case
    {
        int type;
        bool force;
        int tool;
    };
    const Case cases[] = {
        {CT_NEW_SUBORDINATE, false, CT_SELECT},
        {CT_NEW_MANAGER, false, CT_SELECT},
        {CT_ZOOM_PAN, false, CT_ZOOM_PAN},
        {CT_ZOOM_RECT, false, CT_ZOOM_RECT},
        {CT_NEW_SUBORDINATE, true, CT_NEW_SUBORDINATE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << (c.force ? " forced" : ""));
        viewport.SetTool(CT_SELECT, true, false);
        viewport.SetTool(c.type, c.force, c.force);
        EXPECT_EQ(view->GetCurrentTool(), c.tool);
    }
    viewport.SetTool(CT_SELECT, true, false);
    EXPECT_FALSE(viewCommandState(*view, nmCommand::kAddSubordinate).m_bEnabled);
    EXPECT_FALSE(viewCommandState(*view, nmCommand::kInsertRectangle).m_bEnabled);
    EXPECT_TRUE(viewCommandState(*view, nmCommand::kZoomRectangle).m_bEnabled);
    EXPECT_TRUE(viewCommandState(*view, nmCommand::kPan).m_bEnabled);
    // The user's road: the command is refused while disabled.
    EXPECT_FALSE(runViewCommand(*view, nmCommand::kAddSubordinate));
}

} // namespace kvx::test::EditingToolsTest
