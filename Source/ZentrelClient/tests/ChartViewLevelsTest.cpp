// The chart window's branch and level commands on a designed organisation: "Show branch" on a
// collapsed box (expanded first, collapsed and the selection cleared next), the show-level
// dialog and the level buttons (a level the chart does not have does nothing), the
// select-levels dialog (none ticked clears the selection), the sub-chart's centring turned
// over and back as two steps, the branch view and Actual Size's state; the editing tool
// saved and restored for every window (before any save, the tool of the first call); Manage
// Rules through a recording rules dialog (OK writes and runs the rules in one step "Chart
// Rules", Cancel changes nothing, no dialog: disabled).

#include "ChartOpsTestSupport.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "DesignedViewFixture.h"
#include "Sharvel/Dialogs/CheckListDialog.h"
#include "Sharvel/Dialogs/SelectLevelsDlg.h"
#include "Sharvel/Dialogs/ShowLevelDlg.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Smorvale/Model/XIFHolder.h"
#include "ZentrelClient/View/IChartRulesDialog.h"
#include "ZentrelClient/View/ViewSmallCommands.h"
#include "ZentrelClient/View/ZentrelViewCommandMap.h"
#include "Panovex/ValueEntry/ScaleHolderEx.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace kvx::test::ChartViewLevelsTest {

void clickOk(QDialog &dialog)
{
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>()) {
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        return;
    }
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("1"));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
}

class ChartViewLevels : public CDesignedViewTest<150>
{
protected:
    void SetUp() override
    {
        CDesignedViewTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_GE(view->GetTessarin()->GetLevelCount(), 4) << "the organisation is deep enough";
    }
    CZTBox *BoxOf(CPosition *position)
    {
        CZTGroupBox *node = CControllerChart::FindBox(view.get(), position);
        return node ? node->AsBox() : nullptr;
    }
    void Select(const std::vector<CPosition *> &positions)
    {
        CZTElementList list;
        for (CPosition *position : positions)
            list.AddTail(BoxOf(position));
        view->SelectElements(list, true);
    }
    int Selected() { return int(view->GetSelection()->GetSelectionList().GetCount()); }
    /// The collapse state of every box by its level: level -> {expanded, collapsed}.
    std::map<int, std::pair<int, int>> CollapseByLevel()
    {
        std::map<int, std::pair<int, int>> byLevel;
        for (CZTGroupBox *node : Boxes()) {
            auto &[open, shut] = byLevel[node->GetLevel()];
            (node->AsBox()->IsCollapsed() ? shut : open) += 1;
        }
        return byLevel;
    }
    /// A box with subordinates below the top box.
    CPosition *Manager()
    {
        for (int index = 1; index < 150; ++index)
            if (CZTBox *box = BoxOf(org.Box(index));
                box && box->GetLevel() == 2 && !XChPosition::ChildrenOf(org.Box(index)).empty())
                return org.Box(index);
        return nullptr;
    }
};

TEST_F(ChartViewLevels, ShowBranchTwiceOnACollapsedBoxExpandsItThenCollapsesItAndClears)
{
    CPosition *manager = Manager();
    ASSERT_NE(manager, nullptr);
    // Level 2 shown: the manager's branch is collapsed.
    ASSERT_TRUE(runViewCommand(*view, CZentrelViewCommandMap::kFirstLevel + 1));
    ASSERT_TRUE(BoxOf(manager)->IsCollapsed());
    const long before = org.UndoCount();

    Select({manager});
    EXPECT_EQ(viewCommandState(*view, nmCommand::kCollapseBranch).m_nCheck, 0);
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kCollapseBranch));
    EXPECT_FALSE(BoxOf(manager)->IsCollapsed()) << "the first use expands";
    EXPECT_EQ(Selected(), 1) << "expanding keeps the selection";
    EXPECT_EQ(org.UndoCount(), before + 1);
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Show branch"));
    EXPECT_EQ(viewCommandState(*view, nmCommand::kCollapseBranch).m_nCheck, 1);

    ASSERT_TRUE(runViewCommand(*view, nmCommand::kCollapseBranch));
    EXPECT_TRUE(BoxOf(manager)->IsCollapsed()) << "the second use collapses";
    EXPECT_EQ(Selected(), 0) << "collapsing clears the selection";
    EXPECT_EQ(org.UndoCount(), before + 2);

    // Undo takes the collapse back as one step.
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_FALSE(BoxOf(manager)->IsCollapsed());
    // Nothing that would change: not offered.
    Select({manager});
    EXPECT_EQ(viewCommandState(*view, nmCommand::kCollapseBranch).m_nCheck, 0);
    EXPECT_FALSE(viewCommandState(*view, nmCommand::kCollapseBranch).m_bEnabled)
        << "the toggle expands and the box is expanded";
}

TEST_F(ChartViewLevels, TheShowLevelDialogShowsTheLevelsDownToTheChosenOne)
{
    const int levels = view->GetTessarin()->GetLevelCount();
    zt::test::RecordingPrompter prompter;
    prompter.OnModal([&](QDialog &shown) {
        auto *dialog = dynamic_cast<CShowLevelDlg *>(&shown);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Show Levels"));
        EXPECT_EQ(dialog->LevelBox()->count(), levels);
        dialog->LevelBox()->setCurrentIndex(1);
        clickOk(shown);
    });
    const long before = org.UndoCount();
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kShowLevels));
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_EQ(org.UndoCount(), before + 1);
    for (const auto &[level, counts] : CollapseByLevel()) {
        if (level < 2)
            EXPECT_EQ(counts.second, 0) << "level " << level << " is open";
        else
            EXPECT_EQ(counts.first, 0) << "level " << level << " is collapsed";
    }
    EXPECT_EQ(view->GetTessarin()->RunState().LevelTables().GetVisibleLevels(), 2);

    // Cancelled, nothing changes.
    prompter.OnModal([](QDialog &shown) { shown.reject(); });
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kShowLevels));
    EXPECT_EQ(org.UndoCount(), before + 1);
}

TEST_F(ChartViewLevels, ALevelButtonPastTheChartsLevelsDoesNothing)
{
    const int levels = view->GetTessarin()->GetLevelCount();
    ASSERT_LT(levels, 16);
    ASSERT_TRUE(runViewCommand(*view, CZentrelViewCommandMap::kFirstLevel + 1));
    const long before = org.UndoCount();
    const auto shown = CollapseByLevel();
    struct Row
    {
        int level;
        bool acts;
    };
    for (const Row &row : {Row{levels + 1, false}, Row{levels + 3, false}, Row{levels, true}}) {
        SCOPED_TRACE(row.level);
        const long steps = org.UndoCount();
        runViewCommand(*view, CZentrelViewCommandMap::kFirstLevel + unsigned(row.level) - 1);
        EXPECT_EQ(org.UndoCount(), steps + (row.acts ? 1 : 0));
        if (!row.acts) {
            EXPECT_EQ(CollapseByLevel(), shown);
        }
    }
    EXPECT_EQ(org.UndoCount(), before + 1);
    // The dialog's road goes the same way, and past the levels it does nothing too.
    view->ShowLevelsDownTo(levels + 1);
    EXPECT_EQ(org.UndoCount(), before + 1);
    view->ShowLevelsDownTo(1);
    EXPECT_EQ(org.UndoCount(), before + 2);
    EXPECT_EQ(CollapseByLevel()[1].second, 1) << "only the top box shows, collapsed";
}

TEST_F(ChartViewLevels, SelectLevelsSelectsTheTickedLevelsAndNoneTickedClears)
{
    const int levels = view->GetTessarin()->GetLevelCount();
    zt::test::RecordingPrompter prompter;
    // Level 2 ticked.
    prompter.OnModal([&](QDialog &shown) {
        auto *dialog = dynamic_cast<CSelectLevelsDlg *>(&shown);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->CheckList()->count(), levels);
        dialog->CheckList()->setFocus();
        dialog->CheckList()->setCurrentRow(1);
        QTest::keyClick(dialog->CheckList(), Qt::Key_Space);
        clickOk(shown);
    });
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kSelectLevels));
    int atTwo = 0;
    for (CZTGroupBox *node : Boxes())
        atTwo += node->GetLevel() == 2 ? 1 : 0;
    ASSERT_GT(atTwo, 1);
    EXPECT_EQ(Selected(), atTwo);
    for (CZTElement *element : view->GetSelection()->GetSelectionList())
        EXPECT_EQ(dynamic_cast<CZTBox *>(element)->GetLevel(), 2);
    EXPECT_EQ(org.Model().RememberedLevels(), std::vector<long>{2}) << "the document keeps them";

    // The next time level 2 comes ticked; cleared, the selection goes.
    prompter.OnModal([&](QDialog &shown) {
        auto *dialog = dynamic_cast<CSelectLevelsDlg *>(&shown);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->GetCheck(1));
        QTest::mouseClick(dialog->Control(CCheckListDialog::kClearAllButton), Qt::LeftButton);
        clickOk(shown);
    });
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kSelectLevels));
    EXPECT_EQ(Selected(), 0);
    EXPECT_TRUE(org.Model().RememberedLevels().empty());
    EXPECT_EQ(prompter.ModalRuns(), 2);
}

TEST_F(ChartViewLevels, CentringTwiceRestoresTheStyleAndLeavesTwoSteps)
{
    const auto flags = [&] {
        XPropAuto<CSubChartStyleProp> style(CSubChartStyle::AllMembers);
        CSubChart::Of(static_cast<XObj *>(subChart.Get()))->GetSubChartStyle(style);
        return style.m_pageFlags;
    };
    struct Row
    {
        unsigned id;
        std::int32_t bit;
    };
    for (const Row &row : {Row{nmCommand::kCenterLeftRight, CSubChartStyle::pfCentreHorz},
                           Row{nmCommand::kCenterUpDown, CSubChartStyle::pfCentreVert}}) {
        SCOPED_TRACE(row.id);
        const std::int32_t before = flags();
        const long steps = org.UndoCount();
        const int checked = viewCommandState(*view, row.id).m_nCheck;
        EXPECT_EQ(checked, (before & row.bit) ? 1 : 0);
        ASSERT_TRUE(runViewCommand(*view, row.id));
        EXPECT_EQ(flags(), before ^ row.bit) << "only its bit turns over";
        EXPECT_EQ(viewCommandState(*view, row.id).m_nCheck, 1 - checked);
        ASSERT_TRUE(runViewCommand(*view, row.id));
        EXPECT_EQ(flags(), before);
        EXPECT_EQ(org.UndoCount(), steps + 2);
        ASSERT_TRUE(org.Model().Undo());
        EXPECT_EQ(flags(), before ^ row.bit);
        ASSERT_TRUE(org.Model().Undo());
        EXPECT_EQ(flags(), before);
    }
}

TEST_F(ChartViewLevels, TheBranchViewShowsTheHotBoxsBranchAndTheWholeChartAgain)
{
    CPosition *manager = Manager();
    ASSERT_NE(manager, nullptr);
    const std::size_t all = Boxes().size();
    view->ClearSelection(true, true, true);
    EXPECT_FALSE(viewCommandState(*view, nmCommand::kShowBranch).m_bEnabled) << "no hot box";
    Select({manager});
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kShowBranch));
    EXPECT_TRUE(view->IsChartBranchMode());
    EXPECT_EQ(viewCommandState(*view, nmCommand::kShowBranch).m_nCheck, 1);
    EXPECT_LT(Boxes().size(), all);
    EXPECT_EQ(Selected(), 0);
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kShowBranch));
    EXPECT_FALSE(view->IsChartBranchMode());
    EXPECT_EQ(Boxes().size(), all);
}

TEST_F(ChartViewLevels, ActualSizeIsOfferedUnlessTheChartIsAtActualSizeInTheNormalMode)
{
    view->SetZoomMode(2);
    view->SetZoomLevel(1.0f);
    EXPECT_FALSE(viewCommandState(*view, nmCommand::kZoom100).m_bEnabled);
    view->SetZoomLevel(0.5f);
    EXPECT_TRUE(viewCommandState(*view, nmCommand::kZoom100).m_bEnabled);
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kZoom100));
    EXPECT_NEAR(view->GetZoomLevel(), 1.0, 1e-6);
    view->SetZoomMode(3);
    EXPECT_TRUE(viewCommandState(*view, nmCommand::kZoom100).m_bEnabled)
        << "at 100 percent in the fit mode";
}

TEST_F(ChartViewLevels, F10ShowsHalfTheSizeAndCtrlShiftF10DoesNothing)
{
    view->SetZoomMode(2);
    view->SetZoomLevel(1.0f);
    const long steps = org.UndoCount();
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kNoCommand));
    EXPECT_NEAR(view->GetZoomLevel(), 1.0, 1e-6);
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kZoomHalf));
    EXPECT_NEAR(view->GetZoomLevel(), 0.5, 1e-6);
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kZoomHalf));
    EXPECT_NEAR(view->GetZoomLevel(), 0.5, 1e-6) << "again: still half";
    EXPECT_EQ(org.UndoCount(), steps);
}

TEST_F(ChartViewLevels, FitToWidthGivesTheSameZoomFromAnyZoom)
{
    const long steps = org.UndoCount();
    std::vector<double> fitted;
    for (const float start : {1.0f, 0.3f}) {
        view->SetZoomMode(2);
        view->SetZoomLevel(start);
        EXPECT_TRUE(viewCommandState(*view, nmCommand::kFitToWidth).m_bEnabled);
        ASSERT_TRUE(runViewCommand(*view, nmCommand::kFitToWidth));
        fitted.push_back(view->GetZoomLevel());
        EXPECT_GT(std::abs(fitted.back() - start), 0.01) << "the zoom changed from " << start;
    }
    EXPECT_NEAR(fitted[0], fitted[1], 1e-4) << "the chart's width decides the zoom";
    // The zoom box's Fit to Width gives the same.
    view->SetZoomLevel(0.7f);
    view->OnZoomBox(nmZTUI::ToolBar::CScaleHolderEx::kFitToWidth);
    EXPECT_NEAR(view->GetZoomLevel(), fitted[0], 1e-4);
    EXPECT_EQ(org.UndoCount(), steps);
}

TEST_F(ChartViewLevels, SelectAndShowAreOfferedOverAWindowThatShowsAChart)
{
    for (const unsigned id : {nmCommand::kSelectMenu, nmCommand::kShowFeatures}) {
        SCOPED_TRACE(id);
        nmZTUI::Commands::CCmdUIState state(id);
        ASSERT_TRUE(view->OnUpdateCommand(state)) << "the window answers";
        EXPECT_TRUE(state.m_bEnabled);
        // A window before it shows a chart.
        CZentrelView empty(&org.Model());
        nmZTUI::Commands::CCmdUIState off(id);
        ASSERT_TRUE(empty.OnUpdateCommand(off));
        EXPECT_FALSE(off.m_bEnabled);
        // The command itself is the frame's: it drops the button's menu.
        EXPECT_FALSE(view->ViewCommands().HasHandler(id));
    }
}

TEST_F(ChartViewLevels, RestoringTheToolBeforeAnySaveRestoresTheToolOfTheFirstCall)
{
    // No other case saves or restores a tool: this case's first call is the process's.
    view->OnToolSwitch(CT_FREE_FORM, 1);
    ASSERT_EQ(view->GetCurrentTool(), CT_FREE_FORM);
    EXPECT_EQ(CViewSmallCommands::SaveRestoreTool(*view, false), 1);
    EXPECT_EQ(view->GetCurrentTool(), CT_FREE_FORM);
    view->OnToolSwitch(CT_SELECT, 1);
    CViewSmallCommands::SaveRestoreTool(*view, false);
    EXPECT_EQ(view->GetCurrentTool(), CT_FREE_FORM) << "the tool of the first call";

    // A saved tool is the one restored, in another window of the chart too.
    view->OnToolSwitch(CT_ZOOM_PAN, 1);
    EXPECT_EQ(CViewSmallCommands::SaveRestoreTool(*view, true), 1);
    EXPECT_EQ(view->GetCurrentTool(), CT_ZOOM_PAN) << "saving switches nothing";
    std::unique_ptr<CZentrelView> other = openToolView(org.Model(), subChart.Get());
    ASSERT_EQ(other->GetCurrentTool(), CT_SELECT);
    CViewSmallCommands::SaveRestoreTool(*other, false);
    EXPECT_EQ(other->GetCurrentTool(), CT_ZOOM_PAN);
}

/// The rules dialog a test answers: OK or Cancel, and on OK its first rule switched on.
class CRecordingRulesDialog final : public IChartRulesDialog
{
public:
    bool Show(CZentrelView &, XChHierarchy &) override
    {
        ++shown;
        return ok;
    }
    void WriteRules(CZTModel &model, XChHierarchy &) override
    {
        ++written;
        XVariant on;
        on.SetBool(true);
        model.ChangeContents(on, rule, 0, nullptr);
    }
    bool ok = true;
    int shown = 0;
    int written = 0;
    CClampingItem *rule = nullptr;
};

/// The rules of the view's chart hierarchy, one for a condition of the project (off).
CClamping *ChartRulesOf(CDesignedOrg &org, CZentrelView &view)
{
    XPtr<XChCriteria> criteria;
    if (org.project->NewCriteria(&criteria, 1) != 1)
        return nullptr;
    XPtr<XChHierarchy> hierarchy;
    view.GetXChart()->GetHierarchy(&hierarchy);
    if (!hierarchy)
        return nullptr;
    CDataUnknown *data = hierarchy->AsDataUnknown();
    XPtr<XObj> found;
    if (!data->FindChild(ciClamping, data->GetId(), &found) || !found)
        return nullptr;
    CClamping *rules = CClamping::Of(found.Get());
    return rules && !rules->Items().empty() ? rules : nullptr;
}

TEST_F(ChartViewLevels, ManageRulesWritesAndRunsTheRulesInOneStepOnOk)
{
    CClamping *rules = ChartRulesOf(org, *view);
    ASSERT_NE(rules, nullptr);
    CClampingItem *first = rules->Items().front().Get();
    ASSERT_FALSE(first->IsOn());
    EXPECT_FALSE(viewCommandState(*view, nmCommand::kChartRules).m_bEnabled) << "no dialog";

    CRecordingRulesDialog dialog;
    dialog.rule = first;
    CServiceContext &services = view->getXChartApp()->Services();
    services.Register<IChartRulesDialog>(&dialog);
    const long steps = org.UndoCount();
    // Cancel: nothing written, no step.
    dialog.ok = false;
    ASSERT_TRUE(viewCommandState(*view, nmCommand::kChartRules).m_bEnabled);
    EXPECT_TRUE(runViewCommand(*view, nmCommand::kChartRules));
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_EQ(dialog.written, 0);
    EXPECT_EQ(org.UndoCount(), steps);
    // OK: the rule written and the rules run, one step that one Undo takes back.
    dialog.ok = true;
    EXPECT_TRUE(runViewCommand(*view, nmCommand::kChartRules));
    EXPECT_EQ(dialog.written, 1);
    EXPECT_TRUE(first->IsOn());
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Chart Rules"));
    EXPECT_TRUE(viewCommandState(*view, nmCommand::kApplyChartRules).m_bEnabled);
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_FALSE(first->IsOn());
    EXPECT_EQ(org.UndoCount(), steps);
    services.Unregister<IChartRulesDialog>(&dialog);
    EXPECT_FALSE(viewCommandState(*view, nmCommand::kChartRules).m_bEnabled);
    view->OnCommand(nmCommand::kChartRules);
    EXPECT_EQ(dialog.shown, 2) << "a refused command shows nothing";
}

TEST_F(ChartViewLevels, ApplyRulesIsOfferedOnlyWhileARuleIsOn)
{
    // A condition of the project gives every rule list an entry for it, off.
    XPtr<XChCriteria> criteria;
    ASSERT_EQ(org.project->NewCriteria(&criteria, 1), 1);
    XPtr<XChHierarchy> hierarchy;
    view->GetXChart()->GetHierarchy(&hierarchy);
    ASSERT_TRUE(hierarchy);
    CDataUnknown *data = hierarchy->AsDataUnknown();
    XPtr<XObj> found;
    ASSERT_TRUE(data->FindChild(ciClamping, data->GetId(), &found) && found);
    CClamping *rules = CClamping::Of(found.Get());
    ASSERT_NE(rules, nullptr);
    ASSERT_FALSE(rules->Items().empty());
    for (const XPtr<CClampingItem> &item : rules->Items())
        ASSERT_FALSE(item->IsOn()) << "a new chart's rules are off";
    EXPECT_FALSE(viewCommandState(*view, nmCommand::kApplyChartRules).m_bEnabled);
    const long steps = org.UndoCount();
    EXPECT_TRUE(view->OnCommand(nmCommand::kApplyChartRules));
    EXPECT_EQ(org.UndoCount(), steps) << "refused even when it reaches the view";

    // One rule switched on as the rules dialog switches it: a step of its own.
    XVariant on;
    on.SetBool(true);
    CClampingItem *first = rules->Items().front().Get();
    ASSERT_TRUE(org.Model().ChangeContents(on, first, 0, nullptr));
    ASSERT_TRUE(first->IsOn());
    EXPECT_TRUE(viewCommandState(*view, nmCommand::kApplyChartRules).m_bEnabled);
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kApplyChartRules));
    // The rule's condition is empty: it holds for no box, and the run leaves no step.
    EXPECT_EQ(org.UndoCount(), steps + 1);
}

} // namespace kvx::test::ChartViewLevelsTest
