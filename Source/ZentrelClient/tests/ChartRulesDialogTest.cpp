// The chart window's Manage Rules on the program's own window with a designed chart: the
// "Chart Rules" dialog lists the hierarchy's rules with their check boxes; a rule added with a
// condition (the group editor) and a chart style (the frame's popup under Chart Style) is
// written on OK and run, the matching branches take the style, all in one step "Chart Rules"
// that one Undo takes back; Cancel writes nothing; a rule switched off, deleted or given a
// group action is written as the user left it, and a style that cannot take an action drops
// it with a message.

#include "ProgramFrameTestSupport.h"
#include "ChartOpsTestSupport.h"
#include "Smorvale/Model/XIterator.h"
#include "Corvalin/Annotations/RefGroup.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Actions/ChartRule.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/DesignItemStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChChart.h"
#include "Widgora/EditCopies/XGroup.h"
#include "Widgora/Groups/GroupDialog.h"
#include "Widgora/Groups/GroupExprPg.h"
#include "ZentrelClient/App/ChartRules.h"
#include "ZentrelClient/App/GroupActions.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "Tessarin/Elements/ElementHost.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Model/ChartRuleEntry.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace kvx::test::ChartRulesDialogTest {
namespace {

using EButton = CChartRules::EButton;
using Drive = std::function<void(QDialog &)>;

constexpr unsigned kTwoColumns = 606;
constexpr std::int32_t kTwoColumnsStyle = 6;

class ChartRulesDialog : public CProgramFrameFixture
{
protected:
    CZentrelView *View()
    {
        auto *own = dynamic_cast<CMainFrame *>(main);
        return own ? own->ActiveChartView() : nullptr;
    }
    CClamping *Rules()
    {
        XPtr<XChHierarchy> hierarchy;
        if (!View() || View()->GetXChart()->GetHierarchy(&hierarchy) < 0 || !hierarchy)
            return nullptr;
        return CChartRuleEntry::RulesOf(*hierarchy);
    }
    CClampingItem *RuleNamed(const QString &name)
    {
        for (const XPtr<CClampingItem> &item : Rules()->Items())
            if (XGroup::Load(item->ExpGroup())->Name() == name)
                return item.Get();
        return nullptr;
    }
    CProject *Project()
    {
        return dynamic_cast<CProject *>(document->GetModel().GetProject()->AsDataUnknown());
    }
    long UndoCount()
    {
        XPtr<XIterator> steps;
        return Project()->GetUndoSteps(&steps) && steps ? steps->Count() : 0;
    }
    bool Enabled()
    {
        nmZTUI::Commands::CCmdUIState state;
        state.m_nID = nmCommand::kChartRules;
        View()->ViewCommands().OnUpdateCommand(state);
        return state.m_bEnabled;
    }
    /// Runs Manage Rules with each modal dialog driven by the next of `runs`; every further
    /// one is cancelled.
    void Manage(std::vector<Drive> runs)
    {
        auto next = std::make_shared<std::size_t>(0);
        auto shared = std::make_shared<std::vector<Drive>>(std::move(runs));
        prompter.OnModal([shared, next](QDialog &dialog) {
            if (*next >= shared->size()) {
                dialog.reject();
                return;
            }
            (*shared)[(*next)++](dialog);
        });
        ASSERT_TRUE(View()->ViewCommands().OnCommand(nmCommand::kChartRules));
        EXPECT_EQ(*next, shared->size()) << "every scripted dialog showed";
    }
    /// The rule sheet: `condition` typed as the editor's text form, OK.
    static Drive RuleSheet(const QString &condition, QString *name = nullptr)
    {
        return [condition, name](QDialog &dialog) {
            auto *sheet = dynamic_cast<CGroupDialog *>(&dialog);
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Chart Rules Properties"));
            if (name)
                *name = sheet->ExpressionPage()->NameEdit()->text();
            CExpressionCtrl *editor = sheet->ExpressionPage()->Editor();
            editor->manualButton()->click();
            editor->manualText()->setText(condition);
            sheet->accept();
        };
    }
    /// Picks `command` in the chart-style popup that the Chart Style button shows.
    static void PickStyle(CChartRules &rules, unsigned command)
    {
        rules.Button(EButton::Style)->click();
        QMenu *popup = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *menu = qobject_cast<QMenu *>(top); menu && menu->isVisible())
                popup = menu;
        ASSERT_NE(popup, nullptr) << "the popup shows under the button";
        for (QAction *item : popup->actions())
            if (!item->isSeparator() && item->data().toUInt() == command) {
                item->trigger();
                break;
            }
        popup->close();
        QCoreApplication::processEvents();
    }
    /// The boxes of the chart (record boxes and the groups a rule makes) whose own branch
    /// style is `style`.
    int BoxesOfStyle(std::int32_t style)
    {
        auto *chart = dynamic_cast<CChart *>(static_cast<XObj *>(View()->GetXChart()));
        int count = 0;
        CChartTree::ForEachBox(
            chart->MainRootBox(),
            [&](CPosition &box) {
                XPropAuto<CBranchLayoutProp> branch(CBranchLayout::mBranchStyle);
                count += box.GetProp(&branch, false) &&
                                 (branch.GetMembers() & CBranchLayout::mBranchStyle) &&
                                 branch.m_branchStyle == style
                             ? 1
                             : 0;
            },
            false, false);
        return count;
    }
    static CGroupLayout LayoutOf(CClampingItem &item)
    {
        kvxutils::CChartRule rule(item);
        return rule.GroupLayout();
    }
};

TEST_F(ChartRulesDialog, ARuleAddedWithAConditionAndAStyleStylesTheMatchingBranchesInOneStep)
{
    ASSERT_NE(View(), nullptr);
    ASSERT_TRUE(Enabled()) << "the program offers its rules dialog";
    ASSERT_NE(Rules(), nullptr);
    const std::size_t rulesBefore = Rules()->Items().size();
    const int styledBefore = BoxesOfStyle(kTwoColumnsStyle);
    const long steps = UndoCount();

    QString proposed;
    QStringList listed;
    Manage({[&](QDialog &dialog) {
                auto *rules = dynamic_cast<CChartRules *>(&dialog);
                ASSERT_NE(rules, nullptr);
                EXPECT_EQ(rules->windowTitle(), QStringLiteral("Chart Rules"));
                EXPECT_EQ(rules->List()->count(), static_cast<int>(rulesBefore));
                rules->Button(EButton::Add)->click();
                ASSERT_EQ(rules->List()->count(), static_cast<int>(rulesBefore) + 1);
                QListWidgetItem *row = rules->List()->currentItem();
                ASSERT_NE(row, nullptr);
                listed.push_back(row->text());
                EXPECT_EQ(row->checkState(), Qt::Checked) << "a new rule is on";
                EXPECT_EQ(rules->StylePreview(), QStringLiteral("(none)"));
                PickStyle(*rules, kTwoColumns);
                EXPECT_NE(rules->StylePreview(), QStringLiteral("(none)"));
                rules->accept();
            },
            RuleSheet(QStringLiteral("[Department] = \"Sales\""), &proposed)});
    EXPECT_EQ(proposed, QStringLiteral("ChartRules1"));
    EXPECT_EQ(listed, QStringList{QStringLiteral("ChartRules1")});
    ASSERT_EQ(UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(NewestUndoText(*Project()),
              QStringLiteral("Chart Rules"));
    ASSERT_EQ(Rules()->Items().size(), rulesBefore + 1);
    CClampingItem *made = RuleNamed(QStringLiteral("ChartRules1"));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsOn());
    EXPECT_EQ(LayoutOf(*made).m_branchStyle, kTwoColumnsStyle);
    const int styled = BoxesOfStyle(kTwoColumnsStyle);
    EXPECT_GT(styled, styledBefore) << "the matching branches took the style";

    // One Ctrl+Z takes the whole of it back.
    // (the frame's Undo action, the one the key runs)
    QAction *undo = main->Commands().FindAction(nmCommand::kEditUndo);
    ASSERT_NE(undo, nullptr);
    EXPECT_TRUE(undo->shortcuts().contains(QKeySequence(QKeySequence::Undo)));
    main->Commands().UpdateAction(nmCommand::kEditUndo);
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(UndoCount(), steps);
    EXPECT_EQ(Rules()->Items().size(), rulesBefore);
    EXPECT_EQ(BoxesOfStyle(kTwoColumnsStyle), styledBefore);
}

TEST_F(ChartRulesDialog, CancelWritesNothingEvenAfterARuleWasAdded)
{
    const std::size_t rulesBefore = Rules()->Items().size();
    const long steps = UndoCount();
    Manage({[](QDialog &dialog) {
                auto *rules = dynamic_cast<CChartRules *>(&dialog);
                ASSERT_NE(rules, nullptr);
                rules->Button(EButton::Add)->click();
                dialog.reject();
            },
            RuleSheet(QStringLiteral("[Department] = \"Sales\""))});
    EXPECT_EQ(UndoCount(), steps);
    EXPECT_EQ(Rules()->Items().size(), rulesBefore);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(ChartRulesDialog, ARuleSwitchedOffDeletedOrGivenAnActionIsWrittenAsLeft)
{
    // Two rules made through the dialog.
    Manage({[](QDialog &dialog) {
                auto *rules = dynamic_cast<CChartRules *>(&dialog);
                ASSERT_NE(rules, nullptr);
                rules->Button(EButton::Add)->click();
                rules->Button(EButton::Add)->click();
                rules->accept();
            },
            RuleSheet(QStringLiteral("[Department] = \"Sales\"")),
            RuleSheet(QStringLiteral("[Department] = \"Finance\""))});
    CClampingItem *first = RuleNamed(QStringLiteral("ChartRules1"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(RuleNamed(QStringLiteral("ChartRules2")), nullptr);
    ASSERT_TRUE(first->IsOn());
    const std::size_t rulesBefore = Rules()->Items().size();
    const long steps = UndoCount();

    IElementHost *chart = CControllerChart::Elements(View());
    ASSERT_NE(chart, nullptr);
    const int levelCount = chart->GetLevelCount();
    ASSERT_GE(levelCount, 2);
    auto rowOf = [](CChartRules &rules, const QString &name) {
        const auto found = rules.List()->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.front();
    };
    Manage({[&](QDialog &dialog) {
                auto *rules = dynamic_cast<CChartRules *>(&dialog);
                ASSERT_NE(rules, nullptr);
                QListWidgetItem *one = rowOf(*rules, QStringLiteral("ChartRules1"));
                ASSERT_NE(one, nullptr);
                EXPECT_EQ(one->checkState(), Qt::Checked);
                one->setCheckState(Qt::Unchecked);
                EXPECT_EQ(rules->List()->currentItem(), one) << "ticking selects the row";
                rules->Button(EButton::Action)->click(); // Demote Left, 2 levels
                EXPECT_EQ(rules->ActionPreview(), QStringLiteral("Demote Left"));
                rules->List()->setCurrentItem(rowOf(*rules, QStringLiteral("ChartRules2")));
                prompter.Script({zt::platform::IDYES});
                rules->Button(EButton::Delete)->click();
                EXPECT_EQ(rowOf(*rules, QStringLiteral("ChartRules2")), nullptr);
                rules->accept();
            },
            [levelCount](QDialog &dialog) {
                auto *actions = dynamic_cast<CGroupActions *>(&dialog);
                ASSERT_NE(actions, nullptr);
                EXPECT_FALSE(actions->LevelsList()->isEnabled()) << "no action: no levels";
                EXPECT_EQ(actions->LevelsList()->count(), levelCount) << "the chart's levels";
                actions->ActionList()->setCurrentIndex(3);
                EXPECT_TRUE(actions->LevelsList()->isEnabled());
                actions->LevelsList()->setCurrentIndex(1);
                actions->accept();
            }});
    checkedPrompts = prompter.Prompts().size(); // the delete question, answered Yes
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(Rules()->Items().size(), rulesBefore - 1) << "the deleted rule went";
    EXPECT_EQ(RuleNamed(QStringLiteral("ChartRules2")), nullptr);
    first = RuleNamed(QStringLiteral("ChartRules1"));
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsOn()) << "switched off";
    const CGroupLayout layout = LayoutOf(*first);
    EXPECT_EQ(layout.m_groupAction, gaDemoteLeft);
    EXPECT_EQ(layout.m_demoteLevels, 2);
}

TEST_F(ChartRulesDialog, AStyleThatCannotTakeAnActionDropsItWithAMessage)
{
    struct SCase
    {
        unsigned command;
        bool keeps;
    };
    // Two Column keeps the action; a co-manager or an assistant style drops it.
    const SCase cases[] = {{kTwoColumns, true}, {nmCommand::kChartStyleCoManagers, false}};
    for (const SCase &c : cases) {
        bool kept = false;
        std::size_t messages = prompter.Prompts().size();
        Manage({[&](QDialog &dialog) {
                    auto *rules = dynamic_cast<CChartRules *>(&dialog);
                    ASSERT_NE(rules, nullptr);
                    rules->Button(EButton::Add)->click();
                    rules->Button(EButton::Action)->click();
                    ASSERT_EQ(rules->ActionPreview(), QStringLiteral("Group Left"));
                    PickStyle(*rules, c.command);
                    kept = rules->ActionPreview() == QStringLiteral("Group Left");
                    dialog.reject();
                },
                RuleSheet(QStringLiteral("[Department] = \"Sales\"")),
                [](QDialog &dialog) {
                    auto *actions = dynamic_cast<CGroupActions *>(&dialog);
                    ASSERT_NE(actions, nullptr);
                    actions->ActionList()->setCurrentIndex(1);
                    actions->accept();
                }});
        EXPECT_EQ(kept, c.keeps) << c.command;
        const auto prompts = prompter.Prompts();
        EXPECT_EQ(prompts.size(), messages + (c.keeps ? 0 : 1)) << c.command;
        if (!c.keeps && prompts.size() > messages) {
            EXPECT_EQ(prompts.back().text,
                      QStringLiteral("Actions cannot be combined with Assistant, Co-Manager and "
                                     "Advanced styles."));
        }
        checkedPrompts = prompts.size();
    }
}

TEST_F(ChartRulesDialog, NamesAreNumberedCheckedCopiedAndTheListOrderIsTheRulesOrder)
{
    auto rename = [](const QString &name) {
        return [name](QDialog &dialog) {
            auto *sheet = dynamic_cast<CGroupDialog *>(&dialog);
            ASSERT_NE(sheet, nullptr);
            sheet->ExpressionPage()->NameEdit()->setText(name);
            sheet->accept();
        };
    };
    QStringList proposed(4);
    QStringList rows;
    QString restored;
    QString copyName;
    const QString sales = QStringLiteral("[Department] = \"Sales\"");
    Manage({[&](QDialog &dialog) {
                auto *rules = dynamic_cast<CChartRules *>(&dialog);
                ASSERT_NE(rules, nullptr);
                for (int i = 0; i < 3; ++i)
                    rules->Button(EButton::Add)->click();
                // A rule made in this run and deleted leaves its number free.
                rules->List()->setCurrentRow(1);
                prompter.Script({zt::platform::IDYES});
                rules->Button(EButton::Delete)->click();
                rules->Button(EButton::Add)->click();
                // Another row's exact name is refused; cancelling then keeps the old name.
                rules->List()->setCurrentRow(1);
                rules->Button(EButton::Edit)->click();
                restored = rules->List()->item(1)->text();
                // A name differing in letter case only is taken.
                rules->List()->setCurrentRow(2);
                rules->Button(EButton::Edit)->click();
                // A copy of the first rule, moved to the top.
                rules->List()->setCurrentRow(0);
                rules->Button(EButton::Copy)->click();
                copyName = rules->List()->currentItem()->text();
                for (int i = 0; i < 4; ++i)
                    rules->Button(EButton::Up)->click();
                rules->Button(EButton::Up)->click(); // the top row stays
                for (int row = 0; row < rules->List()->count(); ++row)
                    rows.push_back(rules->List()->item(row)->text());
                rules->accept();
            },
            RuleSheet(sales, &proposed[0]), RuleSheet(sales, &proposed[1]),
            RuleSheet(sales, &proposed[2]), RuleSheet(sales, &proposed[3]),
            rename(QStringLiteral("ChartRules1")), [](QDialog &dialog) { dialog.reject(); },
            rename(QStringLiteral("chartrules1"))});
    checkedPrompts = prompter.Prompts().size();
    EXPECT_EQ(proposed, (QStringList{QStringLiteral("ChartRules1"), QStringLiteral("ChartRules2"),
                                     QStringLiteral("ChartRules3"), QStringLiteral("ChartRules2")}));
    ASSERT_FALSE(prompter.Prompts().empty());
    EXPECT_EQ(prompter.Prompts().back().text,
              QStringLiteral("Chart Rule 'ChartRules1' already exists. Please specify another name"));
    EXPECT_EQ(restored, QStringLiteral("ChartRules3"));
    EXPECT_EQ(copyName, QStringLiteral("Copy of ChartRules1")) << "the program's copy name";
    const QStringList expected{copyName, QStringLiteral("ChartRules1"),
                               QStringLiteral("ChartRules3"), QStringLiteral("chartrules1")};
    EXPECT_EQ(rows, expected);
    QStringList stored;
    for (const XPtr<CClampingItem> &item : Rules()->Items())
        stored.push_back(XGroup::Load(item->ExpGroup())->Name());
    EXPECT_EQ(stored, expected) << "the rules stand in the list's order";
}

TEST_F(ChartRulesDialog, CancellingAnEditAfterARefusedNameKeepsTheRuleAsItWas)
{
    Manage({[](QDialog &dialog) {
                auto *rules = dynamic_cast<CChartRules *>(&dialog);
                ASSERT_NE(rules, nullptr);
                rules->Button(EButton::Add)->click();
                rules->Button(EButton::Add)->click();
                rules->accept();
            },
            RuleSheet(QStringLiteral("[Department] = \"Sales\"")),
            RuleSheet(QStringLiteral("[Department] = \"Finance\""))});
    CClampingItem *second = RuleNamed(QStringLiteral("ChartRules2"));
    ASSERT_NE(second, nullptr);
    auto conditionOf = [](CClampingItem &item) {
        const XPtr<XGroup> group = XGroup::Load(item.ExpGroup());
        return group->m_expression ? group->m_expression->Stringize() : QString();
    };
    const QString before = conditionOf(*second);
    ASSERT_TRUE(before.contains(QLatin1String("Finance"))) << before.toStdString();

    Manage({[](QDialog &dialog) {
                auto *rules = dynamic_cast<CChartRules *>(&dialog);
                ASSERT_NE(rules, nullptr);
                rules->List()->setCurrentRow(1);
                rules->Button(EButton::Edit)->click();
                EXPECT_EQ(rules->List()->item(1)->text(), QStringLiteral("ChartRules2"));
                rules->accept();
            },
            [](QDialog &dialog) {
                // Another condition and a taken name: refused, the sheet shows again.
                auto *sheet = dynamic_cast<CGroupDialog *>(&dialog);
                ASSERT_NE(sheet, nullptr);
                CExpressionCtrl *editor = sheet->ExpressionPage()->Editor();
                editor->manualButton()->click();
                editor->manualText()->setText(QStringLiteral("[Department] = \"Research\""));
                sheet->ExpressionPage()->NameEdit()->setText(QStringLiteral("ChartRules1"));
                sheet->accept();
            },
            [](QDialog &dialog) { dialog.reject(); }});
    checkedPrompts = prompter.Prompts().size(); // the refusal
    second = RuleNamed(QStringLiteral("ChartRules2"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(conditionOf(*second), before) << "the cancelled edit changed nothing";
}

} // namespace
} // namespace kvx::test::ChartRulesDialogTest
