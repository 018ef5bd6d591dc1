// The chart-style gallery's side of the chart window, through the view's commands on a
// designed organisation: with the new-manager tool a style becomes the chart's default and the
// tool's in one step that Undo takes back, the boxes there keep theirs; the assistant styles
// are offered only to the new-assistant tool; the advanced styles' chooser cancelled changes
// nothing, and the program's own chooser, the advanced chart style dialog, gives the selected
// boxes the style made there in one step.

#include "ChartOpsTestSupport.h"
#include "DesignedViewFixture.h"
#include "ProjectComparer.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Undo/Doing.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Stepmora/Dialogs/AdvChartStylesDlg.h"
#include "ZentrelClient/Controllers/NewPositionController.h"
#include "ZentrelClient/Texts/BranchStyleTexts.h"
#include "ZentrelClient/View/ChartStyleItems.h"
#include "ZentrelClient/View/ViewBranchStyles.h"

#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <map>

namespace kvx::test::ViewBranchStylesTest {

/// The whole project as a save walks it, without the project's key counter.
CProjectRecording BranchChartState(CProject &project)
{
    CComparerDrops drops;
    drops.fields.emplace_back(ciProject, 20);
    return drops.Apply(CProjectRecording::Take(project));
}

std::vector<std::string> BranchChartDifferences(const CProjectRecording &first,
                                          const CProjectRecording &second)
{
    return CProjectComparer::Differences(first, second);
}

constexpr unsigned kOneColumn = 610;
constexpr unsigned kTwoColumns = 606;
constexpr unsigned kAssistant2 = 623;
constexpr std::int32_t kOneColumnStyle = 10;
constexpr std::int32_t kTwoColumnsStyle = 6;

class ViewBranchStyles : public CDesignedViewTest<30>
{
protected:
    void TearDown() override { CViewBranchStyles::SetAdvancedChooser({}); }

    /// A manager of the organisation with at least two subordinates the view shows.
    CPosition *ManagerWithTeam(CPosition *other = nullptr) const
    {
        for (CPosition *box : org.generator->Boxes()) {
            if (box == other || box->Children().size() < 2)
                continue;
            if (CControllerChart::FindBox(view.get(), box->Children()[0].Get()) &&
                CControllerChart::FindBox(view.get(), box->Children()[1].Get()))
                return box;
        }
        return nullptr;
    }
    /// Selects the boxes of `positions` as clicks with Ctrl would.
    void Select(const std::vector<CPosition *> &positions)
    {
        bool first = true;
        for (CPosition *position : positions) {
            CZTGroupBox *box = CControllerChart::FindBox(view.get(), position);
            ASSERT_NE(box, nullptr);
            view->SetActiveElement(box, first, true, true, false);
            first = false;
        }
    }
    /// The subordinates of `manager`.
    static std::vector<CPosition *> Team(CPosition *manager)
    {
        std::vector<CPosition *> team;
        for (const XPtr<CPosition> &child : manager->Children())
            team.push_back(child.Get());
        return team;
    }
    std::vector<unsigned> CheckedItems()
    {
        std::vector<unsigned> checked;
        for (const CChartStyleItems::SItem &item : CChartStyleItems::Items())
            if (viewCommandState(*view, item.commandId).m_nCheck != 0)
                checked.push_back(item.commandId);
        return checked;
    }
    void ChooseTool(unsigned command)
    {
        ASSERT_TRUE(runViewCommand(*view, command));
        QApplication::processEvents();
    }
    long UndoCount() const
    {
        XPtr<XIterator> steps;
        return org.project->GetUndoSteps(&steps) && steps ? steps->Count() : 0;
    }
    /// The branch style a box holds itself (-1 for none).
    static int OwnStyle(CPosition *box)
    {
        XPropAuto<CBranchLayoutProp> layout(CBranchLayout::mBranchStyle);
        CDataUnknown *data = static_cast<XObj *>(static_cast<XChPosition *>(box))->AsDataUnknown();
        return data && data->GetProp(&layout, false) ? layout.m_branchStyle : -1;
    }
    /// The branch style every box of the organisation holds itself.
    std::map<CPosition *, int> OwnStyles() const
    {
        std::map<CPosition *, int> styles;
        for (CPosition *box : org.generator->Boxes())
            styles[box] = OwnStyle(box);
        return styles;
    }
};

TEST_F(ViewBranchStyles, AStyleForSelectedBoxesIsOneStepThatUndoAndRedoTakeBackAndForth)
{
    CPosition *manager = ManagerWithTeam();
    ASSERT_NE(manager, nullptr);
    Select(Team(manager));
    ASSERT_TRUE(view->BranchStyles().HasSelectedPositions());
    ASSERT_NE(view->BranchStyles().GetCommonGroupStyle(), kOneColumnStyle);
    EXPECT_EQ(viewCommandState(*view, kOneColumn).m_nCheck, 0);
    const long steps = UndoCount();
    const CProjectRecording before = BranchChartState(*org.project);
    ASSERT_TRUE(runViewCommand(*view, kOneColumn));
    const CProjectRecording after = BranchChartState(*org.project);
    EXPECT_FALSE(BranchChartDifferences(before, after).empty()) << "the boxes are arranged anew";
    ASSERT_TRUE(org.Model().Undo());
    const std::vector<std::string> afterUndo = BranchChartDifferences(before, BranchChartState(*org.project));
    EXPECT_TRUE(afterUndo.empty()) << afterUndo.front();
    ASSERT_TRUE(org.Model().Redo());
    const std::vector<std::string> afterRedo = BranchChartDifferences(after, BranchChartState(*org.project));
    EXPECT_TRUE(afterRedo.empty()) << afterRedo.front();
    EXPECT_EQ(UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(NewestUndoText(*org.project),
              branchStyleString(nmBranchStyleText::kChangeChartStyle));
    Select(Team(manager));
    EXPECT_EQ(view->BranchStyles().GetCommonGroupStyle(), kOneColumnStyle);
    EXPECT_EQ(CheckedItems(), std::vector<unsigned>{kOneColumn}) << "the gallery shows it";
}

TEST_F(ViewBranchStyles, BoxesOfDifferentStylesCheckNoItem)
{
    CPosition *first = ManagerWithTeam();
    ASSERT_NE(first, nullptr);
    CPosition *second = ManagerWithTeam(first);
    ASSERT_NE(second, nullptr);
    Select(Team(first));
    ASSERT_TRUE(runViewCommand(*view, kOneColumn));
    Select({first->Children()[0].Get(), second->Children()[0].Get()});
    EXPECT_EQ(view->BranchStyles().GetCommonGroupStyle(), -1);
    EXPECT_TRUE(CheckedItems().empty());
    Select({first->Children()[0].Get()});
    EXPECT_EQ(CheckedItems(), std::vector<unsigned>{kOneColumn}) << "one box alone is checked";
}

TEST_F(ViewBranchStyles, WithTheNewManagerToolAStyleBecomesTheToolsAndTheBoxesThereKeepTheirs)
{
    ChooseTool(nmCommand::kAddManager);
    ASSERT_EQ(view->GetCurrentTool(), CT_NEW_MANAGER);
    auto *tool = dynamic_cast<CNewPositionController *>(view->Viewport().GetController());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetBranchStyle(), CNewPositionController::kNoBranchStyle);
    EXPECT_EQ(viewCommandState(*view, kTwoColumns).m_nCheck, 0);
    const std::map<CPosition *, int> before = OwnStyles();
    ASSERT_TRUE(runViewCommand(*view, kTwoColumns));
    EXPECT_EQ(tool->GetBranchStyle(), kTwoColumnsStyle);
    EXPECT_EQ(viewCommandState(*view, kTwoColumns).m_nCheck, 1) << "the gallery shows it";
    EXPECT_EQ(viewCommandState(*view, kOneColumn).m_nCheck, 0);
    EXPECT_EQ(OwnStyles(), before) << "the boxes there keep their styles";
}

TEST_F(ViewBranchStyles, TheBoxesAPositionToolAddsAfterAChoiceTakeItsStyleInTheirStep)
{
    ChooseTool(nmCommand::kAddSubordinate);
    ASSERT_EQ(view->GetCurrentTool(), CT_NEW_SUBORDINATE);
    ASSERT_TRUE(runViewCommand(*view, kOneColumn));
    CPosition *manager = visibleBox(*view, org.generator->Boxes());
    ASSERT_NE(manager, nullptr);
    const std::size_t before = manager->Children().size();
    const long steps = UndoCount();
    const QPoint at = boxCentre(*view, manager);
    sendMouse(*view, QEvent::MouseButtonPress, at);
    sendMouse(*view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(manager->Children().size(), before + 1);
    EXPECT_EQ(UndoCount(), steps + 1) << "the box and its style, one step";
    CPosition *added = manager->Children().back().Get();
    EXPECT_EQ(OwnStyle(added), kOneColumnStyle);
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_EQ(manager->Children().size(), before);
}

TEST_F(ViewBranchStyles, AssistantStylesAreOfferedToTheNewAssistantToolAlone)
{
    CViewBranchStyles::SetAdvancedChooser([](int, CZentrelView &) { return -1; });
    struct Row
    {
        unsigned tool;
        bool assistant; ///< an assistant item enabled
        bool other;     ///< another item enabled
        bool advanced;  ///< the advanced item enabled
    };
    const Row rows[] = {
        {nmCommand::kSelectTool, true, true, true},
        {nmCommand::kAddSubordinate, false, true, true},
        {nmCommand::kAddManager, false, true, true},
        {nmCommand::kAddAssistant, true, false, false},
        {nmCommand::kZoomRectangle, false, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.tool);
        ChooseTool(nmCommand::kSelectTool);
        ChooseTool(row.tool);
        EXPECT_EQ(viewCommandState(*view, kAssistant2).m_bEnabled, row.assistant);
        EXPECT_EQ(viewCommandState(*view, kOneColumn).m_bEnabled, row.other);
        EXPECT_EQ(viewCommandState(*view, CChartStyleItems::kAdvancedCommand).m_bEnabled,
                  row.advanced);
        EXPECT_EQ(viewCommandState(*view, nmCommand::kChartStyles).m_bEnabled,
                  row.other || row.assistant);
    }
}

TEST_F(ViewBranchStyles, TheAdvancedChooserCancelledChangesNothing)
{
    int offered = -2;
    CViewBranchStyles::SetAdvancedChooser([&offered](int style, CZentrelView &) {
        offered = style;
        return -1;
    });
    CPosition *manager = ManagerWithTeam();
    ASSERT_NE(manager, nullptr);
    Select({manager->Children()[0].Get()});
    const int current = view->BranchStyles().GetCommonGroupStyle();
    const CProjectRecording before = BranchChartState(*org.project);
    const long steps = UndoCount();
    ASSERT_TRUE(runViewCommand(*view, CChartStyleItems::kAdvancedCommand));
    EXPECT_EQ(offered, current) << "the chooser starts from the selected boxes' style";
    EXPECT_EQ(UndoCount(), steps);
    EXPECT_TRUE(BranchChartDifferences(before, BranchChartState(*org.project)).empty());
}

TEST_F(ViewBranchStyles, TheAdvancedDialogGivesTheSelectedBoxesItsStyleInOneStep)
{
    CPosition *manager = ManagerWithTeam();
    ASSERT_NE(manager, nullptr);
    Select(Team(manager));
    ASSERT_TRUE(viewCommandState(*view, CChartStyleItems::kAdvancedCommand).m_bEnabled)
        << "the program's chooser is the dialog";
    const int before = view->BranchStyles().GetCommonGroupStyle();
    const CProjectRecording state = BranchChartState(*org.project);
    const long steps = UndoCount();
    int opened = -2;
    zt::test::RecordingPrompter prompter;
    prompter.OnModal([&](QDialog &dialog) {
        auto *advanced = dynamic_cast<CAdvChartStylesDlg *>(&dialog);
        if (!advanced) {
            ADD_FAILURE() << "not the advanced chart style dialog";
            dialog.reject();
            return;
        }
        opened = CAdvChartStylesDlg::EncodeStyle(advanced->Choices());
        dynamic_cast<QRadioButton *>(advanced->Control(CAdvChartStylesDlg::idTree))->click();
        const auto twelve = advanced->Maxima()->findItems(QStringLiteral("12"), Qt::MatchExactly);
        ASSERT_EQ(twelve.size(), 1);
        advanced->Maxima()->setCurrentItem(twelve.front());
        advanced->accept();
    });
    ASSERT_TRUE(runViewCommand(*view, CChartStyleItems::kAdvancedCommand));
    const std::int32_t chosen = 278 | (6 << 16);
    if (before != -1) {
        EXPECT_EQ(opened, CAdvChartStylesDlg::EncodeStyle(CAdvChartStylesDlg::DecodeStyle(before)))
            << "the dialog opens on the boxes' style";
    }
    EXPECT_EQ(view->BranchStyles().GetCommonGroupStyle(), chosen);
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(viewCommandState(*view, CChartStyleItems::kAdvancedCommand).m_nCheck, 1);
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_TRUE(BranchChartDifferences(state, BranchChartState(*org.project)).empty());

    // Cancel in the dialog changes nothing.
    prompter.OnModal([](QDialog &dialog) { dialog.reject(); });
    ASSERT_TRUE(runViewCommand(*view, CChartStyleItems::kAdvancedCommand));
    EXPECT_EQ(UndoCount(), steps);
    EXPECT_TRUE(BranchChartDifferences(state, BranchChartState(*org.project)).empty());
}

} // namespace kvx::test::ViewBranchStylesTest
