// Format > Conditional Formatting on the program's own window with a designed chart: the
// "Conditional Formatting" dialog lists the chart's conditional formats with their check
// boxes; a format added with a condition (the condition editor) and a fill picked on the box
// sheet is written on OK, the boxes meeting the condition show the fill and the others keep
// theirs, all in one step that one Undo takes back; Cancel writes nothing; a format switched
// off, reordered, copied, cleared or deleted is written as the user left it; new names count
// on from the free number.

#include "ChartOpsTestSupport.h"
#include "ProgramFrameTestSupport.h"
#include "SheetFillPick.h"

#include "Corvalin/Annotations/RefGroup.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Templates/ApplyTemplateFile.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Dialogs/CheckListDialog.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Stepmora/Sheets/XNewPropSheet.h"
#include "Widgora/EditCopies/XGroup.h"
#include "Widgora/Groups/GroupDialog.h"
#include "Widgora/Groups/GroupExprPg.h"
#include "ZentrelClient/App/CFClearDlg.h"
#include "ZentrelClient/App/CFPreview.h"
#include "ZentrelClient/App/CondFormDlg.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Model/CFListItem.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace kvx::test::CondFormatDialogTest {
namespace {

using EButton = CCondFormDlg::EButton;
using Drive = std::function<void(QDialog &)>;

class CondFormatDialog : public CProgramFrameFixture
{
protected:
    CZentrelView *View()
    {
        auto *own = dynamic_cast<CMainFrame *>(main);
        return own ? own->ActiveChartView() : nullptr;
    }
    CClamping *Rules() { return CApplyTemplateFile::RuleSetOf(View()->GetXChart(), false); }
    CClampingItem *RuleNamed(const QString &name)
    {
        for (const XPtr<CClampingItem> &item : Rules()->Items())
            if (XGroup::Load(static_cast<XChExpGroup *>(item->ExpGroup()))->Name() == name)
                return item.Get();
        return nullptr;
    }
    std::vector<QString> RuleNames()
    {
        std::vector<QString> names;
        for (const XPtr<CClampingItem> &item : Rules()->Items())
            names.push_back(XGroup::Load(static_cast<XChExpGroup *>(item->ExpGroup()))->Name());
        return names;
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
        state.m_nID = nmCommand::kConditionalFormatting;
        View()->ViewCommands().OnUpdateCommand(state);
        return state.m_bEnabled;
    }
    /// Runs Conditional Formatting with each modal dialog driven by the next of `runs`; every
    /// further one is cancelled.
    void Run(std::vector<Drive> runs)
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
        ASSERT_TRUE(View()->ViewCommands().OnCommand(nmCommand::kConditionalFormatting));
        EXPECT_EQ(*next, shared->size()) << "every scripted dialog showed";
    }
    /// The condition editor: `condition` typed as the editor's text form, OK.
    static Drive Condition(const QString &condition, QString *name = nullptr)
    {
        return [condition, name](QDialog &dialog) {
            auto *sheet = dynamic_cast<CGroupDialog *>(&dialog);
            ASSERT_NE(sheet, nullptr);
            if (name)
                *name = sheet->ExpressionPage()->NameEdit()->text();
            CExpressionCtrl *editor = sheet->ExpressionPage()->Editor();
            editor->manualButton()->click();
            editor->manualText()->setText(condition);
            sheet->accept();
        };
    }
    /// The box sheet: a fill picked on its Color and Lines page, OK.
    static Drive PickFill(std::uint32_t *colour, int cell = 4)
    {
        return [colour, cell](QDialog &dialog) {
            auto *sheet = dynamic_cast<CXNewPropSheet *>(&dialog);
            ASSERT_NE(sheet, nullptr);
            *colour = pickSheetFill(*sheet, cell);
            sheet->accept();
        };
    }
    static CCondFormDlg *Dialog(QDialog &dialog)
    {
        auto *own = dynamic_cast<CCondFormDlg *>(&dialog);
        EXPECT_NE(own, nullptr);
        return own;
    }
    /// How many boxes of the chart show `colour` as their fill, conditions applied.
    int BoxesFilled(std::uint32_t colour)
    {
        auto *chart = dynamic_cast<CChart *>(static_cast<XObj *>(View()->GetXChart()));
        int count = 0;
        CChartTree::ForEachBox(
            chart->MainRootBox(),
            [&](CPosition &box) {
                XPropAuto<CBoxStyleProp> style(CBoxStyle::mBackground);
                count += box.GetProp(&style, true) &&
                                 (style.GetMembers() & CBoxStyle::mBackground) &&
                                 style.m_background.m_type != bkTransparent &&
                                 style.m_background.m_color == colour
                             ? 1
                             : 0;
            },
            false, false);
        return count;
    }
    int BoxCount()
    {
        auto *chart = dynamic_cast<CChart *>(static_cast<XObj *>(View()->GetXChart()));
        int count = 0;
        CChartTree::ForEachBox(chart->MainRootBox(), [&](CPosition &) { ++count; }, false, false);
        return count;
    }
    /// Adds a format through the dialog: Add, `condition`, Format Box with a fill, OK.
    std::uint32_t AddFilled(const QString &condition, int cell = 4)
    {
        std::uint32_t colour = 0;
        Run({[](QDialog &dialog) {
                 CCondFormDlg *own = Dialog(dialog);
                 own->Button(EButton::Add)->click();
                 own->Button(EButton::FormatBox)->click();
                 own->accept();
             },
             Condition(condition), PickFill(&colour, cell)});
        return colour;
    }
};

TEST_F(CondFormatDialog, AFormatAddedWithAConditionAndAFillFillsTheMatchingBoxesInOneStep)
{
    ASSERT_NE(View(), nullptr);
    ASSERT_TRUE(Enabled()) << "Format > Conditional Formatting is offered";
    ASSERT_NE(Rules(), nullptr);
    const std::size_t rulesBefore = Rules()->Items().size();
    const long steps = UndoCount();

    QString proposed;
    std::uint32_t colour = 0;
    bool sampleBefore = true;
    bool sampleAfter = false;
    QString title;
    Run({[&](QDialog &dialog) {
             CCondFormDlg *own = Dialog(dialog);
             title = own->windowTitle();
             EXPECT_EQ(own->Conditions()->count(), static_cast<int>(rulesBefore));
             own->Button(EButton::Add)->click();
             ASSERT_EQ(own->Conditions()->count(), static_cast<int>(rulesBefore) + 1);
             EXPECT_EQ(own->Conditions()->currentItem()->checkState(), Qt::Checked);
             std::uint32_t fill = 0;
             std::uint32_t border = 0;
             sampleBefore = own->Preview()->SampleColours(fill, border);
             own->Button(EButton::FormatBox)->click();
             sampleAfter = own->Preview()->SampleColours(fill, border) && fill == colour;
             own->accept();
         },
         Condition(QStringLiteral("[Department] = \"Sales\""), &proposed), PickFill(&colour)});
    EXPECT_EQ(title, QStringLiteral("Conditional Formatting"));
    EXPECT_EQ(proposed, QStringLiteral("CondForm1"));
    EXPECT_FALSE(sampleBefore) << "a new format sets nothing: \"Format not set\"";
    EXPECT_TRUE(sampleAfter) << "the sample shows the picked fill";
    ASSERT_NE(colour, 0u);
    ASSERT_EQ(UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(NewestUndoText(*Project()), QStringLiteral("Conditional formatting"));
    CClampingItem *made = RuleNamed(QStringLiteral("CondForm1"));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsOn());
    const int filled = BoxesFilled(colour);
    EXPECT_GT(filled, 0) << "the Sales boxes show the fill";
    EXPECT_LT(filled, BoxCount()) << "the other boxes keep theirs";

    QAction *undo = main->Commands().FindAction(nmCommand::kEditUndo);
    ASSERT_NE(undo, nullptr);
    main->Commands().UpdateAction(nmCommand::kEditUndo);
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(UndoCount(), steps);
    EXPECT_EQ(Rules()->Items().size(), rulesBefore);
    EXPECT_EQ(BoxesFilled(colour), 0) << "one Undo takes it all back";
}

TEST_F(CondFormatDialog, CancelWritesNothingEvenAfterAFormatWasAddedAndFilled)
{
    const std::size_t rulesBefore = Rules()->Items().size();
    const long steps = UndoCount();
    std::uint32_t colour = 0;
    Run({[](QDialog &dialog) {
             CCondFormDlg *own = Dialog(dialog);
             own->Button(EButton::Add)->click();
             own->Button(EButton::FormatBox)->click();
             dialog.reject();
         },
         Condition(QStringLiteral("[Department] = \"Sales\"")), PickFill(&colour)});
    EXPECT_EQ(UndoCount(), steps);
    EXPECT_EQ(Rules()->Items().size(), rulesBefore);
    EXPECT_EQ(BoxesFilled(colour), 0);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(CondFormatDialog, CancellingTheConditionEditorAfterAddLeavesNoRow)
{
    int rows = -1;
    Run({[&rows](QDialog &dialog) {
             CCondFormDlg *own = Dialog(dialog);
             own->Button(EButton::Add)->click(); // the editor is cancelled
             rows = own->Conditions()->count();
             EXPECT_EQ(own->Items().size(), std::size_t(rows)) << "no item left behind";
             dialog.reject();
         }});
    EXPECT_EQ(rows, static_cast<int>(Rules()->Items().size()));
}

TEST_F(CondFormatDialog, NewNamesTakeTheFreeNumberAndCopiesCountOn)
{
    // CondForm1 and CondForm3 stored, then the dialog proposes CondForm2.
    Run({[](QDialog &dialog) {
             CCondFormDlg *own = Dialog(dialog);
             own->Button(EButton::Add)->click();
             own->Button(EButton::Add)->click();
             own->accept();
         },
         Condition(QStringLiteral("[Department] = \"Sales\"")),
         [](QDialog &dialog) {
             auto *sheet = dynamic_cast<CGroupDialog *>(&dialog);
             ASSERT_NE(sheet, nullptr);
             sheet->ExpressionPage()->NameEdit()->setText(QStringLiteral("CondForm3"));
             Condition(QStringLiteral("[Department] = \"Finance\""))(dialog);
         }});
    const std::vector<QString> stored = RuleNames();
    ASSERT_GE(stored.size(), 2u);
    QString proposed;
    QStringList copies;
    Run({[&](QDialog &dialog) {
             CCondFormDlg *own = Dialog(dialog);
             own->Button(EButton::Add)->click();
             QList<QListWidgetItem *> rows =
                 own->Conditions()->findItems(QStringLiteral("CondForm2"), Qt::MatchExactly);
             ASSERT_EQ(rows.size(), 1);
             own->Conditions()->setCurrentItem(rows.front());
             own->Button(EButton::Copy)->click();
             copies << own->Conditions()->currentItem()->text();
             own->Conditions()->setCurrentItem(rows.front());
             own->Button(EButton::Copy)->click();
             copies << own->Conditions()->currentItem()->text();
             own->Button(EButton::Copy)->click(); // a copy of "Copy(2) of CondForm2"
             copies << own->Conditions()->currentItem()->text();
             dialog.reject();
         },
         Condition(QStringLiteral("[Department] = \"Sales\""), &proposed)});
    EXPECT_EQ(std::count(stored.begin(), stored.end(), QStringLiteral("CondForm1")), 1);
    EXPECT_EQ(std::count(stored.begin(), stored.end(), QStringLiteral("CondForm3")), 1);
    EXPECT_EQ(proposed, QStringLiteral("CondForm2"));
    EXPECT_EQ(copies, (QStringList{QStringLiteral("Copy of CondForm2"),
                                   QStringLiteral("Copy(2) of CondForm2"),
                                   QStringLiteral("Copy(3) of CondForm2")}));
}

TEST_F(CondFormatDialog, AnEmptyOrTakenNameIsRefusedAndTheEditorShownAgain)
{
    AddFilled(QStringLiteral("[Department] = \"Sales\""));
    ASSERT_NE(RuleNamed(QStringLiteral("CondForm1")), nullptr);
    const std::size_t rulesBefore = Rules()->Items().size();
    int editorRuns = 0;
    const auto named = [&editorRuns](const QString &name) -> Drive {
        return [&editorRuns, name](QDialog &dialog) {
            auto *sheet = dynamic_cast<CGroupDialog *>(&dialog);
            ASSERT_NE(sheet, nullptr);
            ++editorRuns;
            sheet->ExpressionPage()->NameEdit()->setText(name);
            Condition(QStringLiteral("[Department] = \"Finance\""))(dialog);
        };
    };
    Run({[](QDialog &dialog) {
             CCondFormDlg *own = Dialog(dialog);
             own->Button(EButton::Add)->click();
             own->accept();
         },
         named(QString()), named(QStringLiteral("CondForm1")), named(QStringLiteral("Finance"))});
    const auto prompts = prompter.Prompts();
    checkedPrompts = prompts.size();
    ASSERT_EQ(prompts.size(), 2u) << "one message for each refused name";
    EXPECT_EQ(prompts[0].text, CGroupDialog::GetStrEmptyCondFormName());
    EXPECT_EQ(prompts[1].text,
              QString(CGroupDialog::GetStrCondFormNameExists()).replace(QStringLiteral("%s"),
                                                                        QStringLiteral("CondForm1")));
    EXPECT_EQ(editorRuns, 3);
    EXPECT_EQ(Rules()->Items().size(), rulesBefore + 1);
    EXPECT_NE(RuleNamed(QStringLiteral("Finance")), nullptr);
    EXPECT_NE(RuleNamed(QStringLiteral("CondForm1")), nullptr) << "the first keeps its name";
}

TEST_F(CondFormatDialog, AFormatSwitchedOffMovedCopiedOrDeletedIsWrittenAsLeft)
{
    const std::uint32_t sales = AddFilled(QStringLiteral("[Department] = \"Sales\""));
    const std::uint32_t finance = AddFilled(QStringLiteral("[Department] = \"Finance\""), 5);
    ASSERT_NE(finance, sales);
    ASSERT_NE(RuleNamed(QStringLiteral("CondForm1")), nullptr);
    ASSERT_NE(RuleNamed(QStringLiteral("CondForm2")), nullptr);
    ASSERT_GT(BoxesFilled(sales), 0);
    const long steps = UndoCount();

    // CondForm1 off; CondForm2 moved up above it, copied; then CondForm1 deleted (Yes).
    prompter.Script({zt::platform::IDYES});
    Run({[](QDialog &dialog) {
        CCondFormDlg *own = Dialog(dialog);
        QListWidget *rows = own->Conditions();
        QListWidgetItem *first = rows->findItems(QStringLiteral("CondForm1"), Qt::MatchExactly).front();
        QListWidgetItem *second = rows->findItems(QStringLiteral("CondForm2"), Qt::MatchExactly).front();
        first->setCheckState(Qt::Unchecked);
        EXPECT_EQ(rows->currentItem(), first) << "ticking a box selects its row";
        rows->setCurrentItem(second);
        own->Button(EButton::Up)->click();
        EXPECT_EQ(rows->row(second) + 1, rows->row(first));
        own->Button(EButton::Copy)->click();
        rows->setCurrentItem(first);
        own->Button(EButton::Delete)->click();
        own->accept();
    }});
    checkedPrompts = prompter.Prompts().size();
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(RuleNamed(QStringLiteral("CondForm1")), nullptr) << "deleted";
    CClampingItem *copy = RuleNamed(QStringLiteral("Copy of CondForm2"));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsOn());
    EXPECT_EQ(BoxesFilled(sales), 0) << "the deleted format fills nothing";
    EXPECT_GT(BoxesFilled(finance), 0) << "the Finance boxes keep theirs";
    const std::vector<QString> order = RuleNames();
    const auto at = [&order](const QString &name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    EXPECT_LT(at(QStringLiteral("CondForm2")), at(QStringLiteral("Copy of CondForm2")));

    // Switched off: the boxes lose the fill.
    Run({[](QDialog &dialog) {
        CCondFormDlg *own = Dialog(dialog);
        for (int row = 0; row < own->Conditions()->count(); ++row)
            own->Conditions()->item(row)->setCheckState(Qt::Unchecked);
        own->accept();
    }});
    EXPECT_FALSE(RuleNamed(QStringLiteral("CondForm2"))->IsOn());
    EXPECT_EQ(BoxesFilled(finance), 0);
}

TEST_F(CondFormatDialog, ClearFormatRemovesThePartsTickedInItsDialog)
{
    const std::uint32_t sales = AddFilled(QStringLiteral("[Department] = \"Sales\""));
    ASSERT_GT(BoxesFilled(sales), 0);
    // Reopened: nothing changed yet, so the clear dialog starts with nothing ticked.
    std::vector<bool> ticks;
    bool sampleAfter = true;
    Run({[&](QDialog &dialog) {
             CCondFormDlg *own = Dialog(dialog);
             own->Conditions()->setCurrentRow(0);
             own->Button(EButton::ClearFormat)->click();
             std::uint32_t fill = 0;
             std::uint32_t border = 0;
             sampleAfter = own->Preview()->SampleColours(fill, border);
             own->accept();
         },
         [&](QDialog &dialog) {
             auto *clear = dynamic_cast<CCFClearDlg *>(&dialog);
             ASSERT_NE(clear, nullptr);
             EXPECT_EQ(clear->windowTitle(), QStringLiteral("Clear Format"));
             ASSERT_EQ(clear->CheckList()->count(), 3);
             EXPECT_EQ(clear->CheckList()->item(0)->text(), QStringLiteral("Box Format"));
             EXPECT_EQ(clear->CheckList()->item(1)->text(), QStringLiteral("Field Format"));
             EXPECT_EQ(clear->CheckList()->item(2)->text(), QStringLiteral("Connector Format"));
             for (int row = 0; row < 3; ++row)
                 ticks.push_back(clear->GetCheck(row));
             clear->SetCheck(0, true);
             clear->accept();
         }});
    EXPECT_EQ(ticks, (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(sampleAfter) << "\"Format not set\" once the box format is cleared";
    EXPECT_EQ(BoxesFilled(sales), 0) << "the cleared format fills nothing";
}

} // namespace
} // namespace kvx::test::CondFormatDialogTest
