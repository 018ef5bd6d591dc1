// Create Sub-charts in the program's own main window over a designed chart, the "Create
// sub-charts" dialog driven with QTest as a user drives it: by every N levels, at a listed
// level, where the department changes (each new sub-chart named by its top box's department)
// and by a condition defined in the "Condition" dialog (OK is disabled until there is one).
// Each split breaks off exactly the branches of the boxes the rule names that can have a
// sub-chart, as one step "Insert sub-chart break(s)" that one Undo takes back whole; Cancel
// changes nothing. The level text is corrected to the levels the chart has; Remove all joins
// every sub-chart back in one step, Up goes to the sub-chart a shown one hangs from.

#include "SubChartsProgramSupport.h"
#include "UndoStepsSupport.h"

#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Panovex/Expressions/CriteriaEdit.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "ZentrelClient/Document/ChartSplit.h"
#include "ZentrelClient/Document/DocumentSubCharts.h"
#include "ZentrelClient/Document/SplitConditionDlg.h"
#include "ZentrelClient/Document/SplitDialog.h"
#include "ZentrelClient/Document/SplitInfo.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Controllers/ZTViewport.h"
#include "ZentrelClient/Controllers/ControllerType.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"

#include <QtGui/QContextMenuEvent>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QCheckBox>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace kvx::test::SplitDialogTest {
namespace {

template <class T> T *control(QWidget &dialog, int id)
{
    return dialog.findChild<T *>(QString::number(id));
}

void click(QAbstractButton *button)
{
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

/// The entry `text` of `box` chosen with the arrow keys, as a user chooses it.
void choose(QComboBox *box, const QString &text)
{
    ASSERT_NE(box, nullptr);
    const int target = box->findText(text, Qt::MatchExactly);
    ASSERT_GE(target, 0) << text.toStdString();
    ASSERT_TRUE(box->isEnabled()) << text.toStdString();
    box->setFocus();
    for (int step = 0; step <= box->count() && box->currentIndex() != target; ++step)
        QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(box->currentIndex(), target);
}

QPushButton *okOf(QDialog &dialog)
{
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    return buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
}

/// What a box of the chart's own sub-chart was before the split.
struct SBox
{
    CPosition *box = nullptr;
    int level = 0;
    QString department;
    QString managersDepartment;
    bool hasManager = false;
    bool canHaveSubChart = false;
    int below = 0; ///< the boxes of its branch, itself not counted
};

int boxesBelow(CPosition *box)
{
    int count = 0;
    for (const XPtr<CPosition> &child : box->Children())
        if (child)
            count += (child->IsRecordBox() ? 1 : 0) + boxesBelow(child.Get());
    return count;
}

class SplitDialog : public subcharts_program::CSubChartsProgramFixture
{
protected:
    CZentrelView *View()
    {
        return dynamic_cast<CZentrelView *>(ShowPage(0));
    }
    XPtr<XChSubChart> MainSubChart()
    {
        CZentrelView *view = View();
        XPtr<XChSubChart> main;
        if (view && view->GetXChart())
            view->GetXChart()->GetChartSubChart(&main);
        return main;
    }
    QString Department(XChPosition *box)
    {
        XChFieldDef *field = CSplitInfo::FieldNamed(document->GetProject(), QStringLiteral("Department"));
        XVariant scratch;
        const XVariant *value = box && field ? box_field_value::StoredValueOf(box, field, scratch)
                                             : nullptr;
        return value && value->GetKind() == xvText ? value->GetText() : QString();
    }
    std::vector<SBox> Boxes()
    {
        std::vector<SBox> boxes;
        for (const XPtr<XChPosition> &each : CChartSplit::BoxesOf(MainSubChart().Get())) {
            SBox box;
            box.box = CPosition::Of(each.Get());
            box.level = CChartSplit::LevelOf(each.Get());
            box.department = Department(each.Get());
            CPosition *manager = box.box->ParentBoxSkippingGroup();
            box.hasManager = manager && manager->IsRecordBox();
            box.managersDepartment = box.hasManager ? Department(manager) : QString();
            box.canHaveSubChart = box.box->CanCreateSubChart(true);
            box.below = boxesBelow(box.box);
            boxes.push_back(box);
        }
        return boxes;
    }
    static XPtr<XChSubChart> BrokenOff(CPosition *box)
    {
        XPtr<XChSubChart> subChart;
        XPtr<XChPosition> top;
        if (!box->GetBranchSubChart2(&subChart, &top))
            return {};
        return subChart;
    }
    int SubChartCount()
    {
        CZentrelView *view = View();
        CChart *chart = view ? CChart::Of(static_cast<XObj *>(view->GetXChart())) : nullptr;
        XPtr<XIterator> list;
        if (chart)
            chart->GetSubCharts(&list);
        return list ? list->Count() : 0;
    }
    bool Enabled(std::uint32_t command)
    {
        return Main()->CommandRoute().State(command).m_bEnabled;
    }
};

TEST_F(SplitDialog, EachRuleBreaksOffTheBranchesItNamesInOneStepThatOneUndoTakesBack)
{
    ASSERT_NE(View(), nullptr);
    const std::vector<SBox> before = Boxes();
    ASSERT_GE(before.size(), 8u);
    int deepest = 0;
    for (const SBox &box : before)
        deepest = std::max(deepest, box.level);
    ASSERT_GE(deepest, 3) << "a designed organisation of three levels or more";
    ASSERT_EQ(SubChartCount(), 1);
    // A department that boxes below the top hold, for the condition.
    QString sales;
    for (const SBox &box : before)
        if (box.level >= 2 && box.canHaveSubChart && sales.isEmpty())
            sales = box.department;
    ASSERT_FALSE(sales.isEmpty());
    // The branch minimum of two keeps some branches of the second level and drops others.
    const auto secondLevel = [&](bool big) {
        return std::any_of(before.begin(), before.end(), [&](const SBox &box) {
            return box.level == 2 && box.canHaveSubChart && (box.below >= 2) == big;
        });
    };
    ASSERT_TRUE(secondLevel(true) && secondLevel(false));

    struct Case
    {
        const char *what;
        std::function<void(QDialog &)> drive; ///< the controls set, before OK
        std::function<bool(const SBox &)> chosen;
        bool namedByDepartment;
    };
    const Case cases[] = {
        {"every 2 levels",
         [](QDialog &dialog) {
             click(control<QRadioButton>(dialog, CSplitDialog::kEvery));
             choose(control<QComboBox>(dialog, CSplitDialog::kLevelCombo), QStringLiteral("2"));
             choose(control<QComboBox>(dialog, CSplitDialog::kNameCombo),
                    QStringLiteral("<Numbered>"));
         },
         [](const SBox &box) { return box.level >= 2; }, false},
        {"at level 2",
         [](QDialog &dialog) {
             click(control<QRadioButton>(dialog, CSplitDialog::kAtLevel));
             QLineEdit *levels = control<QLineEdit>(dialog, CSplitDialog::kLevelEdit);
             levels->selectAll();
             QTest::keyClicks(levels, QStringLiteral("2"));
             choose(control<QComboBox>(dialog, CSplitDialog::kNameCombo),
                    QStringLiteral("<Numbered>"));
         },
         [](const SBox &box) { return box.level == 2; }, false},
        {"at level 2, branches of two boxes or more",
         [](QDialog &dialog) {
             click(control<QRadioButton>(dialog, CSplitDialog::kAtLevel));
             QLineEdit *levels = control<QLineEdit>(dialog, CSplitDialog::kLevelEdit);
             levels->selectAll();
             QTest::keyClicks(levels, QStringLiteral("2"));
             QCheckBox *least = control<QCheckBox>(dialog, CSplitDialog::kBranchCheck);
             if (!least->isChecked())
                 click(least);
             QSpinBox *count = control<QSpinBox>(dialog, CSplitDialog::kBranchEdit);
             ASSERT_TRUE(count->isEnabled());
             count->selectAll();
             QTest::keyClicks(count, QStringLiteral("2"));
             choose(control<QComboBox>(dialog, CSplitDialog::kNameCombo),
                    QStringLiteral("<Numbered>"));
         },
         [](const SBox &box) { return box.level == 2 && box.below >= 2; }, false},
        {"using the department",
         [](QDialog &dialog) {
             click(control<QRadioButton>(dialog, CSplitDialog::kUsingField));
             choose(control<QComboBox>(dialog, CSplitDialog::kSplitFieldCombo),
                    QStringLiteral("Department"));
             choose(control<QComboBox>(dialog, CSplitDialog::kNameCombo),
                    QStringLiteral("Department"));
         },
         [](const SBox &box) {
             return box.hasManager && !box.department.isEmpty() &&
                    !box.managersDepartment.isEmpty() &&
                    box.department != box.managersDepartment;
         },
         true},
        {"by the condition Department = a department",
         [&](QDialog &dialog) {
             click(control<QRadioButton>(dialog, CSplitDialog::kCondition));
             EXPECT_FALSE(okOf(dialog)->isEnabled()) << "no condition yet";
             click(control<QPushButton>(dialog, CSplitDialog::kDefineCondition));
             EXPECT_TRUE(okOf(dialog)->isEnabled()) << "the condition defined";
             choose(control<QComboBox>(dialog, CSplitDialog::kNameCombo),
                    QStringLiteral("<Numbered>"));
         },
         [&](const SBox &box) { return box.department == sales; }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<QString> steps = undoNames(document->GetProject());
        int dialogs = 0;
        prompter.OnModal([&](QDialog &dialog) {
            if (auto *condition = dynamic_cast<CSplitConditionDlg *>(&dialog)) {
                CExpressionCtrl *editor = condition->Editor();
                choose(editor->fieldBox(0), QStringLiteral("Department"));
                // The comparison "equal to" (the engine's comparison 0).
                QComboBox *comparison = editor->comparisonBox(0);
                choose(comparison, comparison->itemText(comparison->findData(0)));
                QLineEdit *contents = editor->contentsBox(0)->lineEdit();
                contents->selectAll();
                QTest::keyClicks(contents, sales);
                QTest::mouseClick(okOf(dialog), Qt::LeftButton);
                return;
            }
            ++dialogs;
            ASSERT_NE(dynamic_cast<CSplitDialog *>(&dialog), nullptr);
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create sub-charts"));
            QCheckBox *least = control<QCheckBox>(dialog, CSplitDialog::kBranchCheck);
            if (least->isChecked())
                click(least);
            c.drive(dialog);
            click(control<QRadioButton>(dialog, CSplitDialog::kEntireChart));
            QTest::mouseClick(okOf(dialog), Qt::LeftButton);
            EXPECT_FALSE(dialog.isVisible()) << "OK closed the dialog";
            if (dialog.isVisible())
                dialog.reject();
        });
        ASSERT_TRUE(Enabled(nmCommand::kSubChartCreate));
        ASSERT_TRUE(Main()->SendCommand(nmCommand::kSubChartCreate));
        QCoreApplication::processEvents();
        ASSERT_EQ(dialogs, 1);

        const std::vector<QString> after = undoNames(document->GetProject());
        ASSERT_EQ(after.size(), steps.size() + 1) << "the split is one step";
        EXPECT_EQ(after.front(), QStringLiteral("Insert sub-chart break(s)"));
        int made = 0;
        for (const SBox &box : before) {
            const XPtr<XChSubChart> subChart = BrokenOff(box.box);
            // Exactly the boxes the rule names that can have a sub-chart of their own.
            EXPECT_EQ(bool(subChart), c.chosen(box) && box.canHaveSubChart)
                << "level " << box.level << " " << box.department.toStdString() << " below "
                << box.managersDepartment.toStdString();
            if (!subChart)
                continue;
            ++made;
            QString name;
            subChart->GetSubChartName(&name);
            if (c.namedByDepartment)
                EXPECT_EQ(name, box.department);
            else
                EXPECT_TRUE(name.startsWith(QStringLiteral("Sub-chart"))) << name.toStdString();
        }
        EXPECT_GT(made, 0);
        EXPECT_EQ(SubChartCount(), 1 + made);
        EXPECT_TRUE(Enabled(nmCommand::kSubChartRemoveAll));

        // One Undo takes the whole split back.
        ASSERT_TRUE(Main()->SendCommand(CFrameToolbarHooks::kUndoCommand));
        QCoreApplication::processEvents();
        EXPECT_EQ(SubChartCount(), 1);
        EXPECT_EQ(undoNames(document->GetProject()), steps);
        for (const SBox &box : before)
            EXPECT_FALSE(BrokenOff(box.box)) << "level " << box.level;
    }
}

TEST_F(SplitDialog, WithABoxSelectedTheSelectionIsSplitOffTheBoxesBranchAlone)
{
    CZentrelView *view = View();
    ASSERT_NE(view, nullptr);
    const std::vector<SBox> before = Boxes();
    // The top box, then the first box below it, as the keys select them.
    view->Viewport().SetTool(CT_SELECT, true, false);
    ASSERT_TRUE(Main()->SendCommand(nmCommand::kSelectTopBox));
    QTest::keyClick(view, Qt::Key_Down);
    QCoreApplication::processEvents();
    const CZTSelection *selection = view->GetSelection();
    ASSERT_NE(selection, nullptr);
    std::vector<CZTGroupBox *> selectedBoxes;
    for (CZTElement *element : selection->GetSelectionList())
        if (auto *each = dynamic_cast<CZTGroupBox *>(element))
            selectedBoxes.push_back(each);
    ASSERT_EQ(selectedBoxes.size(), 1u);
    CZTGroupBox *selected = selectedBoxes.front();
    ASSERT_NE(selected, nullptr);
    CPosition *box = CPosition::Of(selected->GetRecord());
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(CChartSplit::LevelOf(box), 2);
    const std::vector<QString> steps = undoNames(document->GetProject());
    bool rulesOff = false;
    prompter.OnModal([&](QDialog &dialog) {
        // The selection is what is split: the rules are not offered for it.
        auto *selectionChoice = control<QRadioButton>(dialog, CSplitDialog::kSelection);
        EXPECT_TRUE(selectionChoice->isEnabled() && selectionChoice->isChecked());
        rulesOff = !control<QRadioButton>(dialog, CSplitDialog::kUsingField)->isEnabled() &&
                   !control<QRadioButton>(dialog, CSplitDialog::kAtLevel)->isEnabled();
        QTest::mouseClick(okOf(dialog), Qt::LeftButton);
    });
    ASSERT_TRUE(Main()->SendCommand(nmCommand::kSubChartCreate));
    QCoreApplication::processEvents();
    EXPECT_TRUE(rulesOff);
    const std::vector<QString> after = undoNames(document->GetProject());
    ASSERT_EQ(after.size(), steps.size() + 1);
    EXPECT_EQ(after.front(), QStringLiteral("Insert sub-chart break(s)"));
    for (const SBox &each : before)
        EXPECT_EQ(bool(BrokenOff(each.box)), each.box == box) << "level " << each.level;
    EXPECT_EQ(SubChartCount(), 2);
}

TEST_F(SplitDialog, TheSubChartsPalettesRowMenuSplitsTheSubChartOfTheRow)
{
    ASSERT_NE(View(), nullptr);
    CChartsViewCtrl *panel = Palette();
    ASSERT_NE(panel, nullptr);
    SECTreeCtrlEnter &tree = *panel->Tree();
    ASSERT_GE(tree.topLevelItemCount(), 1);
    QTreeWidgetItem *row = tree.topLevelItem(0);
    const std::vector<QString> steps = undoNames(document->GetProject());
    int dialogs = 0;
    prompter.OnModal([&](QDialog &dialog) {
        ++dialogs;
        ASSERT_NE(dynamic_cast<CSplitDialog *>(&dialog), nullptr);
        click(control<QRadioButton>(dialog, CSplitDialog::kAtLevel));
        QLineEdit *levels = control<QLineEdit>(dialog, CSplitDialog::kLevelEdit);
        levels->selectAll();
        QTest::keyClicks(levels, QStringLiteral("2"));
        click(control<QRadioButton>(dialog, CSplitDialog::kEntireChart));
        QTest::mouseClick(okOf(dialog), Qt::LeftButton);
    });
    // A right click on the row opens its menu; "Create Sub-charts" chosen in it.
    const QPoint at = LabelPoint(tree, row);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);
    QContextMenuEvent right(QContextMenuEvent::Mouse, at, tree.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(tree.viewport(), &right);
    auto *menu = panel->findChild<QMenu *>(QStringLiteral("SubChartsMenu"));
    ASSERT_NE(menu, nullptr) << "the tree's context menu opened";
    QAction *create = nullptr;
    for (QAction *action : menu->actions())
        if (action->data().toUInt() == CChartsViewCtrl::kCreateSubChartsForced)
            create = action;
    ASSERT_NE(create, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(create).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs, 1);
    const std::vector<QString> after = undoNames(document->GetProject());
    ASSERT_EQ(after.size(), steps.size() + 1);
    EXPECT_EQ(after.front(), QStringLiteral("Insert sub-chart break(s)"));
    EXPECT_GT(SubChartCount(), 1);
    EXPECT_GT(tree.topLevelItem(0)->childCount(), 0) << "the palette lists the new sub-charts";
}

TEST_F(SplitDialog, TheSubChartsPanelShowsAfterTheSplitWhileItsBoxStaysChecked)
{
    ASSERT_NE(View(), nullptr);
    const auto panelShown = [&] {
        return Main()->GetFramePaletteManager().IsPaletteVisible(
            CDocumentSubCharts::kSubChartsPanel, true);
    };
    ASSERT_FALSE(panelShown()) << "the program starts without the Sub-charts panel";
    struct
    {
        bool shown = false, checked = false, enabled = false;
    } box;
    const auto run = [&] {
        prompter.OnModal([&](QDialog &dialog) {
            QCheckBox *show = control<QCheckBox>(dialog, CSplitDialog::kShowPanel);
            box = {show->isVisible(), show->isChecked(), show->isEnabled()};
            click(control<QRadioButton>(dialog, CSplitDialog::kAtLevel));
            QLineEdit *levels = control<QLineEdit>(dialog, CSplitDialog::kLevelEdit);
            levels->selectAll();
            QTest::keyClicks(levels, QStringLiteral("2"));
            click(control<QRadioButton>(dialog, CSplitDialog::kEntireChart));
            QTest::mouseClick(okOf(dialog), Qt::LeftButton);
        });
        ASSERT_TRUE(Main()->SendCommand(nmCommand::kSubChartCreate));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };
    run();
    EXPECT_TRUE(box.shown && box.checked && box.enabled);
    EXPECT_TRUE(panelShown()) << "OK with the box checked showed the panel";
    ASSERT_TRUE(Main()->SendCommand(CFrameToolbarHooks::kUndoCommand));
    QCoreApplication::processEvents();
    // While the panel shows, the box is checked and cannot be changed.
    run();
    EXPECT_TRUE(box.shown && box.checked && !box.enabled);
    EXPECT_TRUE(panelShown());
}

TEST_F(SplitDialog, CancelChangesNothingAndTheLevelTextIsCorrectedToTheChartsLevels)
{
    ASSERT_NE(View(), nullptr);
    const std::vector<QString> steps = undoNames(document->GetProject());
    QString offered, corrected;
    bool stayedOpen = false;
    prompter.OnModal([&](QDialog &dialog) {
        auto *levels = control<QComboBox>(dialog, CSplitDialog::kLevelCombo);
        for (int i = 0; i < levels->count(); ++i)
            offered += (i ? QStringLiteral(",") : QString()) + levels->itemText(i);
        click(control<QRadioButton>(dialog, CSplitDialog::kAtLevel));
        QLineEdit *edit = control<QLineEdit>(dialog, CSplitDialog::kLevelEdit);
        edit->selectAll();
        // Levels out of order and one the chart does not have: OK keeps the dialog open
        // with the text corrected.
        QTest::keyClicks(edit, QStringLiteral("99,2"));
        QTest::mouseClick(okOf(dialog), Qt::LeftButton);
        stayedOpen = dialog.isVisible();
        corrected = edit->text();
        dialog.reject();
    });
    ASSERT_TRUE(Main()->SendCommand(nmCommand::kSubChartCreate));
    QCoreApplication::processEvents();
    EXPECT_TRUE(offered.startsWith(QStringLiteral("2"))) << offered.toStdString();
    EXPECT_FALSE(offered.contains(QStringLiteral("99")));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(corrected, QStringLiteral("2"));
    EXPECT_EQ(undoNames(document->GetProject()), steps) << "Cancel made no step";
    EXPECT_EQ(SubChartCount(), 1);
}

TEST_F(SplitDialog, RemoveAllJoinsEverySubChartBackInOneStepAndUpGoesToTheParent)
{
    CZentrelView *view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Enabled(nmCommand::kSubChartRemoveAll)) << "only the chart's own sub-chart";
    const std::vector<XChSubChart *> units = BreakThreeSubCharts(view);
    ASSERT_EQ(units.size(), 3u);
    ASSERT_EQ(SubChartCount(), 4);
    // Up: from a unit shown to the chart's own sub-chart.
    view->NavigateSubchart(units[1], nullptr);
    QCoreApplication::processEvents();
    ASSERT_EQ(view->GetXSubChart(), units[1]);
    ASSERT_TRUE(Enabled(nmCommand::kSubChartUp));
    ASSERT_TRUE(Main()->SendCommand(nmCommand::kSubChartUp));
    QCoreApplication::processEvents();
    EXPECT_EQ(view->GetXSubChart(), MainSubChart().Get());
    EXPECT_FALSE(Enabled(nmCommand::kSubChartUp)) << "the chart's own sub-chart has no parent";

    const std::vector<QString> steps = undoNames(document->GetProject());
    ASSERT_TRUE(Enabled(nmCommand::kSubChartRemoveAll));
    ASSERT_TRUE(Main()->SendCommand(nmCommand::kSubChartRemoveAll));
    QCoreApplication::processEvents();
    EXPECT_EQ(SubChartCount(), 1);
    const std::vector<QString> after = undoNames(document->GetProject());
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front(), QStringLiteral("Reconnect sub-chart(s)"));
    EXPECT_FALSE(Enabled(nmCommand::kSubChartRemoveAll));
}

} // namespace
} // namespace kvx::test::SplitDialogTest
