// Formula Properties opened from "Define Fields" on a field's copy: what OK and Cancel leave
// (the list's formula and style, the field's edit state), the options page refusing a maximum
// below the minimum (the sheet stays open, nothing is written), the bounds as the user leaves
// them, the criteria page's fields (never the edited field, a removed one or a formula), the
// argument rules as tables, and the whole-number and signed-number edits.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Stepmora/Formulas/IntEd.h"
#include "Stepmora/Formulas/IntExtComboBox.h"
#include "Stepmora/Formulas/SignDblEd.h"
#include "Stepmora/Formulas/XFormulaCondition.h"
#include "Stepmora/Formulas/XFormulaPg1.h"
#include "Stepmora/Formulas/XFormulasPropSheet.h"
#include "Stepmora/Formulas/XOptionsDlg.h"
#include "Widgora/DefineFields/FldTblNew.h"
#include "Widgora/DefineFields/GridDefineLabels.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "Widgora/FieldDefs/CmnPropFormulaFmt.h"
#include "Widgora/tests/FieldDefsProject.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <functional>
#include <limits>
#include <memory>

namespace kvx::test::FormulaSheetTest {
namespace {

using EState = CCmnFieldDef::EState;

QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

/// Picks `text` in `box` by the arrow keys.
void choose(QComboBox *box, const QString &text)
{
    const int target = box->findText(text);
    ASSERT_GE(target, 0) << text.toStdString() << " among "
                         << items(box).join(u'|').toStdString();
    box->setFocus();
    for (int step = 0; step < box->count() && box->currentIndex() != target; ++step)
        QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(box->currentIndex(), target);
}

void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

class FormulaSheet : public FieldDefsProject
{
protected:
    /// The chart's fields: two texts, a money, a number and a date field, and a formula.
    void MakeFields(bool withNumbers = true)
    {
        MakeField(QStringLiteral("Result"), 0x101);
        MakeField(QStringLiteral("Department"), 0x101);
        if (withNumbers) {
            MakeField(QStringLiteral("Salary"), 0xA03);
            MakeField(QStringLiteral("Headcount"), 0x904);
        }
        MakeField(QStringLiteral("Hired"), 0x806);
    }
    void Open()
    {
        list = std::make_unique<CCmnFieldDefList>(static_cast<XProject *>(project.Get()));
        dialog = std::make_unique<CGridDefineLabels>(*list, nullptr, nullptr, nullptr, nullptr);
        dialog->show();
        QCoreApplication::processEvents();
    }
    /// The sheet for the copy named `name` (the row the user is on), `drive` acting on it
    /// while it shows; the entry point's answer.
    int Sheet(const QString &name, std::function<void(CXFormulasPropSheet &)> drive)
    {
        CFldTblNew &table = *dialog->Table();
        for (long row = 0; row < table.GetRowCount(); ++row)
            if (CCmnFieldDef *field = table.GetRowFieldDef(row); field && field->GetName() == name)
                table.setCurrentIndex(table.Model().index(int(row), int(CFldTblNew::colName)));
        CCmnFieldDef *copy = list->FindByName(name);
        EXPECT_EQ(dialog->getSelectedFieldDef(), copy);
        if (!copy->FormulaProp()) {
            XPtr<CCmnPropFormulaFmt> made(new CCmnPropFormulaFmt);
            copy->Props().AddProperty(made.Get());
        }
        prompter.OnModal([drive](QDialog &shown) {
            auto &sheet = dynamic_cast<CXFormulasPropSheet &>(shown);
            drive(sheet);
            if (sheet.isVisible()) // the test left it open: Cancel
                Button(sheet, CXFormulasPropSheet::kCancelId)->click();
        });
        const int answer = DoXFormulasPropSheet(copy->Props(), dialog.get(), project.Get(), nullptr);
        prompter.OnModal({});
        return answer;
    }
    static QPushButton *Button(CXFormulasPropSheet &sheet, unsigned id)
    {
        return qobject_cast<QPushButton *>(sheet.Control(id));
    }
    static CXFormulaPg_1 &FormulaPage(CXFormulasPropSheet &sheet)
    {
        return dynamic_cast<CXFormulaPg_1 &>(*sheet.GetPage(0));
    }
    static CXOptionsDlg &OptionsPage(CXFormulasPropSheet &sheet)
    {
        return dynamic_cast<CXOptionsDlg &>(*sheet.GetPage(2));
    }

    zt::test::RecordingPrompter prompter;
    std::unique_ptr<CCmnFieldDefList> list;
    std::unique_ptr<CGridDefineLabels> dialog;
};

TEST_F(FormulaSheet, OkWritesTheCopiesBackAndMarksTheFieldChangedUnlessNewCancelWritesNothing)
{
    const struct
    {
        const char *what;
        bool fresh; ///< a field added in this dialog (new)
        bool ok;
        int answer;
        EState state;
    } cases[] = {
        {"OK on a chart field", false, true, 1, EState::Changed},
        {"OK on a new field", true, true, 1, EState::New},
        {"Cancel on a chart field", false, false, 2, EState::Unchanged},
        {"Cancel on a new field", true, false, 2, EState::New},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        MakeFields();
        list = std::make_unique<CCmnFieldDefList>(static_cast<XProject *>(project.Get()));
        if (c.fresh)
            list->AddNew(QStringLiteral("Fresh"), 0x101);
        dialog = std::make_unique<CGridDefineLabels>(*list, nullptr, nullptr, nullptr, nullptr);
        dialog->show();
        QCoreApplication::processEvents();
        const QString name = c.fresh ? QStringLiteral("Fresh") : QStringLiteral("Result");
        const int answer = Sheet(name, [&c](CXFormulasPropSheet &sheet) {
            CXFormulaPg_1 &page = FormulaPage(sheet);
            choose(page.FunctionList(), QStringLiteral("Total"));
            choose(page.ItemList(0), QStringLiteral("Salary"));
            sheet.SetActivePage(2);
            QCheckBox *hide = OptionsPage(sheet).HideZero();
            QTest::mouseClick(hide, Qt::LeftButton, {}, QPoint(8, hide->height() / 2));
            Button(sheet, c.ok ? CXFormulasPropSheet::kOkId : CXFormulasPropSheet::kCancelId)
                ->click();
        });
        EXPECT_EQ(answer, c.answer);
        CCmnFieldDef *copy = list->FindByName(name);
        EXPECT_EQ(copy->GetState(), c.state);
        const CCmnPropFormulaFmt *formula = copy->FormulaProp();
        ASSERT_NE(formula, nullptr);
        EXPECT_EQ(formula->m_function, c.ok ? ThreeLetterCode("sum") : 0);
        EXPECT_EQ(formula->m_arguments.size(), c.ok ? 1u : 0u);
        auto *style = dynamic_cast<CFieldDefStyleProp *>(copy->Props().Find(xpFieldDefStyle));
        ASSERT_NE(style, nullptr);
        EXPECT_EQ((style->m_flags & CXOptionsDlg::kHideZeroFlag) != 0, c.ok) << "hide zero values";
        dialog.reset();
        list.reset();
        TearDown();
    }
}

TEST_F(FormulaSheet, TheOptionsPageRefusesAMaximumBelowTheMinimumAndKeepsTheBoundsTheUserLeft)
{
    constexpr double lowest = std::numeric_limits<double>::lowest();
    constexpr double highest = std::numeric_limits<double>::max();
    const struct
    {
        const char *min;
        const char *max;
        bool accepted;
        double lower, upper; ///< stored when accepted
    } cases[] = {
        {"", "", true, lowest, highest},
        {"5", "5", true, 5, 5},
        {"-100", "250", true, -100, 250},
        {"-20000000000000000", "", true, lowest, highest},
        {"5", "4", false, 0, 0},
    };
    MakeFields();
    Open();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.min) + " to " + c.max);
        const std::size_t prompts = prompter.Prompts().size();
        bool stayed = false;
        QString minimumAfter;
        const CCmnPropFormulaFmt *held = list->FindByName(QStringLiteral("Result"))->FormulaProp();
        const double lowerBefore = held ? held->m_lower : 0;
        const double upperBefore = held ? held->m_upper : 0;
        const int answer = Sheet(QStringLiteral("Result"), [&](CXFormulasPropSheet &sheet) {
            choose(FormulaPage(sheet).FunctionList(), QStringLiteral("Total"));
            CXOptionsDlg &options = OptionsPage(sheet);
            sheet.SetActivePage(2);
            typeInto(options.Minimum(), QString::fromLatin1(c.min));
            typeInto(options.Maximum(), QString::fromLatin1(c.max));
            Button(sheet, CXFormulasPropSheet::kOkId)->click();
            stayed = sheet.isVisible();
            if (stayed) // the pages' controls go with a closed sheet
                minimumAfter = options.Minimum()->text();
        });
        CCmnPropFormulaFmt *formula = list->FindByName(QStringLiteral("Result"))->FormulaProp();
        if (c.accepted) {
            EXPECT_EQ(answer, 1);
            EXPECT_FALSE(stayed);
            EXPECT_EQ(formula->m_lower, c.lower);
            EXPECT_EQ(formula->m_upper, c.upper);
            EXPECT_EQ(prompter.Prompts().size(), prompts);
            // Reopened, bounds beyond the shown range show empty.
            Sheet(QStringLiteral("Result"), [&c](CXFormulasPropSheet &sheet) {
                CXOptionsDlg &options = OptionsPage(sheet);
                EXPECT_EQ(options.Minimum()->text().isEmpty(), c.lower == lowest);
                EXPECT_EQ(options.Maximum()->text().isEmpty(), c.upper == highest);
            });
        } else {
            EXPECT_EQ(answer, 2) << "the test cancelled the sheet that stayed open";
            EXPECT_TRUE(stayed);
            EXPECT_TRUE(minimumAfter.isEmpty()) << "the minimum emptied for the user";
            ASSERT_EQ(prompter.Prompts().size(), prompts + 1);
            EXPECT_EQ(prompter.Prompts().back().text,
                      QStringLiteral("The Maximum must be greater than the Minimum."));
            EXPECT_EQ(formula->m_lower, lowerBefore) << "nothing written back";
            EXPECT_EQ(formula->m_upper, upperBefore) << "nothing written back";
        }
    }
}

TEST_F(FormulaSheet, ACountOpensWithItsExclusionsGreyedTheHideZeroBoxOpenAndNoBounds)
{
    MakeFields();
    Open();
    Sheet(QStringLiteral("Result"), [](CXFormulasPropSheet &sheet) {
        EXPECT_EQ(FormulaPage(sheet).FunctionList()->currentText(), QStringLiteral("Count"));
        EXPECT_EQ(FormulaPage(sheet).RangeList()->currentText(), QStringLiteral("Dir Subordinates"));
        CXOptionsDlg &options = OptionsPage(sheet);
        EXPECT_FALSE(options.ExcludeZero()->isEnabled());
        EXPECT_FALSE(options.ExcludeEmpty()->isEnabled());
        EXPECT_TRUE(options.ExcludeEmpty()->isChecked()) << "a new count excludes empty fields";
        EXPECT_TRUE(options.HideZero()->isEnabled());
        EXPECT_FALSE(options.Minimum()->isEnabled());
        EXPECT_FALSE(options.Maximum()->isEnabled());
        EXPECT_TRUE(options.Rounding()->isEnabled());
        EXPECT_FALSE(options.Digits()->isEnabled()) << "no rounding yet";
        choose(options.Rounding(), QStringLiteral("Up"));
        typeInto(options.Digits(), QStringLiteral("99"));
        EXPECT_EQ(options.Digits()->text(), QStringLiteral("15"));
    });
}

TEST_F(FormulaSheet, TheCriteriaTestNeitherTheEditedFieldNorARemovedOneNorAFormula)
{
    MakeFields();
    CFieldDef *pay = MakeField(QStringLiteral("Pay"), 0x10A03);
    {
        XPropAuto<CFormula6Prop> formula(CFormula6::mFunction);
        formula.m_function = ThreeLetterCode("sum");
        formula.m_scope = ThreeLetterCode("slf");
        CFormulaArg argument;
        CFieldDef *salary = nullptr;
        for (CFieldDef *field : {MakeField(QStringLiteral("Bonus"), 0xA03)})
            salary = field;
        argument.value.SetObject(static_cast<XObj *>(static_cast<XChFieldDef *>(salary)));
        formula.m_arguments.push_back(argument);
        CDoingScope step(project.Get());
        pay->SetProp(&formula);
    }
    Open();
    list->FindByName(QStringLiteral("Hired"))->SetState(EState::Deleted);
    QStringList testable;
    Sheet(QStringLiteral("Result"), [&testable](CXFormulasPropSheet &sheet) {
        auto &criteria = dynamic_cast<CXFormulaCondition &>(*sheet.GetPage(1));
        testable = items(criteria.Editor()->fieldBox(0));
    });
    EXPECT_FALSE(testable.contains(QStringLiteral("Result"))) << "the edited field";
    EXPECT_FALSE(testable.contains(QStringLiteral("Hired"))) << "a removed field";
    EXPECT_FALSE(testable.contains(QStringLiteral("Pay"))) << "a formula";
    EXPECT_TRUE(testable.contains(QStringLiteral("Department")));
    EXPECT_TRUE(testable.contains(QStringLiteral("Salary")));
}

TEST_F(FormulaSheet, TheFunctionListFollowsTheFieldsThereAreToRead)
{
    const QStringList numeric = {"Average", "Non-zero Count", "Fraction of Total", "Maximum",
                                 "Minimum", "Product", "Standard Deviation", "Total", "Variance"};
    const QStringList withoutArguments = {"Allocation", "Count", "Level", "Occurrences",
                                          "Sub-levels"};
    const struct
    {
        const char *what;
        int fields; ///< 0 none but the edited one, 1 texts and dates only, 2 all
    } cases[] = {{"no other field", 0}, {"no number field", 1}, {"every kind", 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.fields > 0)
            MakeFields(c.fields == 2);
        else
            MakeField(QStringLiteral("Result"), 0x101);
        Open();
        QStringList offered;
        Sheet(QStringLiteral("Result"), [&offered](CXFormulasPropSheet &sheet) {
            offered = items(FormulaPage(sheet).FunctionList());
        });
        if (c.fields == 0) {
            EXPECT_EQ(offered, withoutArguments);
        } else {
            for (const QString &function : numeric)
                EXPECT_EQ(offered.contains(function), c.fields == 2) << function.toStdString();
            EXPECT_TRUE(offered.contains(QStringLiteral("Upper")));
            EXPECT_TRUE(offered.contains(QStringLiteral("Day")));
        }
        dialog.reset();
        list.reset();
        TearDown();
    }
}

TEST_F(FormulaSheet, EachFunctionOffersTheRangesTypesFieldsAndOperatorsThatSuitIt)
{
    MakeFields();
    Open();
    const struct
    {
        const char *function;
        const char *range;       ///< the range selected after the change
        QStringList line1Fields; ///< what line 1's field list offers
        QStringList line1Types;
        QStringList operators;   ///< line 2's operators (empty: line 2 hidden)
    } cases[] = {
        {"Upper", "Self", {"Department"}, {"Field", "Text"}, {}},
        {"Total", "All Mgrs Exclusive", {"Salary", "Headcount"}, {"Field", "Number"},
         {"  ", "+", "-", "*", "/"}},
        {"Day", "Self", {"Hired"}, {"Field", "Date", "Date (Years)", "Date (Months)", "Date (Days)"},
         {"  ", "+", "-"}},
        {"ReportsTo", "Current Mgr", {"Department", "Salary", "Headcount", "Hired"}, {"Field"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.function);
        Sheet(QStringLiteral("Result"), [&c](CXFormulasPropSheet &sheet) {
            CXFormulaPg_1 &page = FormulaPage(sheet);
            choose(page.FunctionList(), QStringLiteral("Total"));
            choose(page.FunctionList(), QString::fromLatin1(c.function));
            EXPECT_EQ(page.RangeList()->currentText(), QString::fromLatin1(c.range));
            EXPECT_EQ(items(page.ItemList(0)), c.line1Fields);
            EXPECT_EQ(items(page.TypeList(0)), c.line1Types);
            EXPECT_EQ(page.OperatorList(1)->isVisibleTo(&page), !c.operators.isEmpty());
            if (!c.operators.isEmpty()) {
                EXPECT_EQ(items(page.OperatorList(1)), c.operators);
            }
        });
    }
}

TEST_F(FormulaSheet, TheArgumentLinesStoreWhatTheUserTypedOrChose)
{
    MakeFields();
    Open();
    const struct
    {
        const char *what;
        const char *function;
        int line2Type; ///< -1: line 2 unused
        const char *typed;
        bool accepted;
        std::size_t entries;
        std::int32_t kind; ///< of entry 2
        double value;      ///< of entry 2 (a count for a date part)
    } cases[] = {
        {"a count", "Count", -1, "", true, 0, 0, 0},
        {"a total of one field", "Total", -1, "", true, 1, 0, 0},
        {"a total plus a number", "Total", CXFormulaPg_1::ltNumber, "12.5", true, 2, xvAmount,
         12.5},
        {"a day plus 2.5 years", "Day", CXFormulaPg_1::ltYears, "2.5", true, 2, xvDateSpan, 3},
        {"a day plus 2.4 years", "Day", CXFormulaPg_1::ltYears, "2.4", true, 2, xvDateSpan, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const int answer = Sheet(QStringLiteral("Result"), [&c](CXFormulasPropSheet &sheet) {
            CXFormulaPg_1 &page = FormulaPage(sheet);
            choose(page.FunctionList(), QString::fromLatin1(c.function));
            if (c.line2Type >= 0) {
                choose(page.OperatorList(1), QStringLiteral("+"));
                QComboBox *types = page.TypeList(1);
                choose(types, types->itemText(types->findData(c.line2Type)));
                typeInto(page.Edit(1), QString::fromLatin1(c.typed));
                QTest::keyClick(page.Edit(1), Qt::Key_Tab);
            }
            Button(sheet, CXFormulasPropSheet::kOkId)->click();
        });
        EXPECT_EQ(answer, c.accepted ? 1 : 2);
        const CCmnPropFormulaFmt *formula = list->FindByName(QStringLiteral("Result"))->FormulaProp();
        ASSERT_EQ(formula->m_arguments.size(), c.entries);
        if (c.entries == 0) {
            for (long line = 0; line < 3; ++line)
                EXPECT_EQ(formula->getLineFdId(line), -1);
        }
        if (c.entries == 2) {
            const XVariant &value = formula->m_arguments[1].value;
            EXPECT_EQ(formula->m_arguments[1].key, 1) << "+";
            ASSERT_EQ(value.GetKind(), c.kind);
            if (c.kind == xvDateSpan) {
                EXPECT_EQ(value.GetDateSpanSelector(), dsCount16) << "years";
                EXPECT_EQ(value.GetDateSpanCount(), int(c.value));
            } else {
                EXPECT_EQ(value.GetDouble(), c.value);
            }
        }
    }
}

TEST_F(FormulaSheet, ADateLineThatDoesNotReadIsRefusedAndTheSheetStaysOpen)
{
    MakeFields();
    Open();
    for (const char *typed : {"", "no date"}) {
        SCOPED_TRACE(typed);
        const std::size_t prompts = prompter.Prompts().size();
        bool stayed = false;
        Sheet(QStringLiteral("Result"), [&](CXFormulasPropSheet &sheet) {
            CXFormulaPg_1 &page = FormulaPage(sheet);
            choose(page.FunctionList(), QStringLiteral("Equals"));
            choose(page.TypeList(0), QStringLiteral("Date"));
            typeInto(page.Edit(0), QString::fromLatin1(typed));
            Button(sheet, CXFormulasPropSheet::kOkId)->click();
            stayed = sheet.isVisible();
        });
        EXPECT_TRUE(stayed);
        ASSERT_EQ(prompter.Prompts().size(), prompts + 1);
        EXPECT_EQ(prompter.Prompts().back().text, QStringLiteral("Incorrect date format"));
    }
}

TEST_F(FormulaSheet, TheWholeNumberAndSignedEditsTakeOnlyWhatTheyAreFor)
{
    CIntExtComboBox positions;
    positions.show();
    ASSERT_NE(positions.InnerEdit(), nullptr);
    const struct
    {
        const char *keys;
        const char *left;
    } cases[] = {{"-3", "3"}, {"2.5", "25"}, {"1e2", "12"}, {"40", "40"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        positions.InnerEdit()->clear();
        QTest::keyClicks(positions.InnerEdit(), QString::fromLatin1(c.keys));
        EXPECT_EQ(positions.InnerEdit()->text(), QString::fromLatin1(c.left));
    }
    EXPECT_EQ(positions.InnerEdit()->GetValue(), 40);
    CIntExtComboBox plainList(false);
    EXPECT_EQ(plainList.InnerEdit(), nullptr) << "a drop-down list has no typing field";

    CDblEd::SetBeeper([] {});
    CSignDblEd signedEdit;
    CDblEd plainEdit;
    for (CDblEd *edit : {static_cast<CDblEd *>(&signedEdit), &plainEdit}) {
        edit->show();
        QTest::keyClicks(edit, QStringLiteral("-100"));
    }
    EXPECT_EQ(signedEdit.GetValue(), -100);
    EXPECT_NE(plainEdit.text(), QStringLiteral("-100")) << "a plain number edit keeps no sign";
    CDblEd::SetBeeper({});
}

} // namespace
} // namespace kvx::test::FormulaSheetTest
