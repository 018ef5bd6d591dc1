// Formula Properties from "Define Fields" in the program's own window, on a generated chart of
// designed boxes: Location made a Count over the entire chart of the boxes whose Department is
// the most common one (a criterion built on the sheet's Criteria page), OK and OK: the chart
// computes it in every box as one step "Define Fields", the criterion reading the chart's own
// Department; one Undo takes it back. Cancel on the sheet writes nothing. A formula with a
// number of its own (Grade + 5) keeps it when Define Fields later only renames the field. A
// constant added through the sheet's Constants... reaches the formula page's lists at once.

#include "ProgramFrameTestSupport.h"
#include "UndoStepsSupport.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/ProjectWalks.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Expressions/CriteriaEdit.h"
#include "Panovex/Expressions/DefineConstantDlg.h"
#include "Panovex/Expressions/DefineConstantTbl.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Panovex/Resources/CommandIds.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Stepmora/Formulas/XFormulaCondition.h"
#include "Stepmora/Formulas/XFormulaPg1.h"
#include "Stepmora/Formulas/XFormulasPropSheet.h"
#include "Widgora/DefineFields/FldTblNew.h"
#include "Widgora/DefineFields/GridDefineLabels.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <map>

namespace kvx::test::FormulaSheetCommandTest {

using zt::platform::IDYES;

/// Picks `text` in `box` by the arrow keys, as a user does.
void choose(QComboBox *box, const QString &text)
{
    const int target = box->findText(text);
    QStringList all;
    for (int i = 0; i < box->count(); ++i)
        all << box->itemText(i);
    ASSERT_GE(target, 0) << text.toStdString() << " among " << all.join(u'|').toStdString();
    box->setFocus();
    for (int step = 0; step < box->count() && box->currentIndex() != target; ++step)
        QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(box->currentIndex(), target);
}

class FormulaSheetCommand : public CProgramFrameFixture
{
protected:
    CFieldDef *Field(const QString &name)
    {
        auto *project = dynamic_cast<XChProject *>(document->GetProject());
        XPtr<XIterator> fields;
        if (project)
            project->GetFieldDefs(&fields);
        XPtr<XObj> each;
        while (fields && fields->Next(each))
            if (auto *field = dynamic_cast<CFieldDef *>(each.Get()); field && field->NameText() == name)
                return field;
        return nullptr;
    }
    std::vector<CPosition *> Boxes()
    {
        std::vector<CPosition *> boxes;
        auto *project = dynamic_cast<CProject *>(document->GetProject()->AsDataUnknown());
        project->Walks().ForEachOwnPosition(
            [](CPosition &box, void *data) {
                if (box.IsRecordBox())
                    static_cast<std::vector<CPosition *> *>(data)->push_back(&box);
            },
            &boxes);
        return boxes;
    }
    /// Location's type list: Formula, and the sheet answered by `sheet`; then OK.
    void MakeLocationAFormula(std::function<void(CXFormulasPropSheet &)> sheet)
    {
        prompter.OnModal([sheet, this](QDialog &shown) {
            if (auto *constants = dynamic_cast<CDefineConstantDlg *>(&shown)) {
                CDefineConstantTbl &table = *constants->Table();
                QTest::mouseClick(constants->AddButton(), Qt::LeftButton);
                const int row = static_cast<int>(table.Rows().size()) - 1;
                const QModelIndex name = table.Model().index(row, CDefineConstantTbl::colName);
                table.setCurrentIndex(name);
                table.edit(name);
                auto *line = qobject_cast<QLineEdit *>(table.indexWidget(name));
                ASSERT_NE(line, nullptr);
                line->clear();
                QTest::keyClicks(line, QStringLiteral("Motto"));
                QTest::keyClick(line, Qt::Key_Return);
                QTest::qWait(20);
                if (numberConstant) { // its type from the type box, as a user picks it
                    const QModelIndex type = table.Model().index(row, CDefineConstantTbl::colType);
                    table.setCurrentIndex(type);
                    table.edit(type);
                    auto *types = qobject_cast<QComboBox *>(table.indexWidget(type));
                    ASSERT_NE(types, nullptr);
                    const int number = types->findText(QStringLiteral("Number"));
                    ASSERT_GE(number, 0);
                    types->setCurrentIndex(number);
                    emit types->activated(number);
                    QCoreApplication::processEvents();
                }
                constants->OnOK();
                return;
            }
            if (auto *formulas = dynamic_cast<CXFormulasPropSheet *>(&shown)) {
                sheet(*formulas);
                if (formulas->isVisible()) // a check failed: the sheet must not stay open
                    qobject_cast<QPushButton *>(formulas->Control(CXFormulasPropSheet::kCancelId))
                        ->click();
                return;
            }
            auto &dialog = dynamic_cast<CGridDefineLabels &>(shown);
            CFldTblNew &table = *dialog.Table();
            long row = -1;
            for (long at = 0; at < table.GetRowCount(); ++at)
                if (CCmnFieldDef *field = table.GetRowFieldDef(at);
                    field && field->GetName() == QLatin1String("Location"))
                    row = at;
            ASSERT_GE(row, 0);
            const QModelIndex cell = table.Model().index(int(row), int(CFldTblNew::colType));
            table.setCurrentIndex(cell);
            table.edit(cell);
            auto *box = table.findChild<QComboBox *>();
            ASSERT_NE(box, nullptr);
            const int index = box->findText(QStringLiteral("Formula"));
            box->setCurrentIndex(index);
            emit box->activated(index);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            dialog.Button(1)->click();
        });
        prompter.Script({IDYES}); // the type change may touch formats, reports and groups
        main->MdiArea()->setActiveSubWindow(frame);
        main->SendCommand(nmCommand::kDefineFields);
        QCoreApplication::processEvents();
    }
    bool numberConstant = false; ///< the constant the sheet's Constants... adds is a number
};

TEST_F(FormulaSheetCommand, AFormulaKeepsItsOwnNumberWhenDefineFieldsOnlyRenamesItsField)
{
    CFieldDef *grade = Field(QStringLiteral("Grade"));
    ASSERT_NE(grade, nullptr);
    MakeLocationAFormula([](CXFormulasPropSheet &sheet) {
        auto &page = dynamic_cast<CXFormulaPg_1 &>(*sheet.GetPage(0));
        choose(page.FunctionList(), QStringLiteral("Equals"));
        choose(page.RangeList(), QStringLiteral("Self"));
        choose(page.ItemList(0), QStringLiteral("Grade"));
        choose(page.OperatorList(1), QStringLiteral("+"));
        choose(page.TypeList(1), QStringLiteral("Number"));
        page.Edit(1)->selectAll();
        QTest::keyClicks(page.Edit(1), QStringLiteral("5"));
        QTest::keyClick(page.Edit(1), Qt::Key_Tab);
        qobject_cast<QPushButton *>(sheet.Control(CXFormulasPropSheet::kOkId))->click();
    });
    auto check = [this, grade](const QString &name) {
        CFieldDef *formula = Field(name);
        ASSERT_NE(formula, nullptr) << name.toStdString();
        int computed = 0;
        for (CPosition *box : Boxes()) {
            CFieldVal *from = box_field_value::ValueOf(box, grade);
            CFieldVal *value = box_field_value::ValueOf(box, formula);
            if (!from || from->StoredValue().GetKind() != xvAmount)
                continue;
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->StoredValue().GetDouble(), from->StoredValue().GetDouble() + 5)
                << name.toStdString() << ", box " << box->GetId();
            ++computed;
        }
        EXPECT_GT(computed, 0) << "boxes with a grade";
    };
    check(QStringLiteral("Location"));

    // Define Fields again: only the field's name changes.
    prompter.OnModal([](QDialog &shown) {
        auto &dialog = dynamic_cast<CGridDefineLabels &>(shown);
        CFldTblNew &table = *dialog.Table();
        for (long row = 0; row < table.GetRowCount(); ++row)
            if (CCmnFieldDef *field = table.GetRowFieldDef(row);
                field && field->GetName() == QLatin1String("Location"))
                table.OnInplaceTextVerify(QStringLiteral("Location"),
                                          QStringLiteral("Grade plus five"), CFldTblNew::colName,
                                          row);
        dialog.Button(1)->click();
    });
    main->SendCommand(nmCommand::kDefineFields);
    QCoreApplication::processEvents();
    check(QStringLiteral("Grade plus five"));
    checkedPrompts = prompter.Prompts().size();
}

TEST_F(FormulaSheetCommand, ACountWithACriterionIsComputedInEveryBoxAndOneUndoTakesItBack)
{
    CFieldDef *department = Field(QStringLiteral("Department"));
    ASSERT_NE(department, nullptr);
    // The most common department, and how many boxes of each chart hold it.
    std::map<QString, int> held;
    std::map<std::pair<XChart *, QString>, int> perChart;
    auto chartOf = [](CPosition *box) {
        XPtr<XChart> chart;
        box->GetChart(&chart);
        return chart.Get();
    };
    for (CPosition *box : Boxes())
        if (CFieldVal *value = box_field_value::ValueOf(box, department))
            if (const QString text = value->StoredValue().GetText(); !text.isEmpty()) {
                ++held[text];
                ++perChart[{chartOf(box), text}];
            }
    ASSERT_FALSE(held.empty());
    auto common = std::max_element(held.begin(), held.end(),
                                   [](const auto &a, const auto &b) { return a.second < b.second; });
    const QString wanted = common->first;
    const std::size_t stepsBefore = undoNames(document->GetProject()).size();

    MakeLocationAFormula([&](CXFormulasPropSheet &sheet) {
        auto &page = dynamic_cast<CXFormulaPg_1 &>(*sheet.GetPage(0));
        EXPECT_EQ(page.FunctionList()->currentText(), QStringLiteral("Count"));
        choose(page.RangeList(), QStringLiteral("Entire Chart"));
        sheet.SetActivePage(1);
        auto &criteria = dynamic_cast<CXFormulaCondition &>(*sheet.GetPage(1));
        QTest::mouseClick(criteria.DefineCriteria(), Qt::LeftButton, {},
                          QPoint(8, criteria.DefineCriteria()->height() / 2));
        ASSERT_TRUE(criteria.DefineCriteria()->isChecked());
        CExpressionCtrl &editor = *criteria.Editor();
        choose(editor.fieldBox(0), QStringLiteral("Department"));
        choose(editor.comparisonBox(0), QStringLiteral("equal to"));
        editor.contentsBox(0)->lineEdit()->selectAll();
        QTest::keyClicks(editor.contentsBox(0)->lineEdit(), wanted);
        qobject_cast<QPushButton *>(sheet.Control(CXFormulasPropSheet::kOkId))->click();
    });
    EXPECT_EQ(prompter.ModalResults().back(), QDialog::Accepted);
    ASSERT_EQ(prompter.Prompts().size(), 1u) << "only the question before the type change";
    checkedPrompts = 1;
    CFieldDef *location = Field(QStringLiteral("Location"));
    ASSERT_NE(location, nullptr);
    ASSERT_TRUE(location->IsFormulaField());
    EXPECT_EQ(location->TypeWord() & 0xFFFF, 0x0904) << "a count";
    XPropAuto<CFormula6Prop> formula(CFormula6::mFunction | CFormula6::mExpression);
    ASSERT_TRUE(location->GetFormula(formula));
    EXPECT_EQ(formula.m_function, ThreeLetterCode("cnt"));
    EXPECT_EQ(formula.m_scope, ThreeLetterCode("all"));
    ASSERT_TRUE(formula.m_expression);
    EXPECT_TRUE(formula.m_expression->Stringize().contains(QStringLiteral("[Department]")))
        << formula.m_expression->Stringize().toStdString();
    XPtr<XIterator> read;
    ASSERT_TRUE(formula.m_expression->GetFieldDefs(&read) || read);
    XPtr<XObj> each;
    while (read && read->Next(each))
        EXPECT_EQ(each.Get(), static_cast<XObj *>(static_cast<XChFieldDef *>(department)))
            << "the criterion reads the chart's own field";
    int computed = 0;
    for (CPosition *box : Boxes()) {
        CFieldVal *value = box_field_value::ValueOf(box, location);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->StoredValue().GetDouble(), double(perChart[{chartOf(box), wanted}]))
            << "box " << box->GetId() << ": the boxes of its chart whose department is it";
        ++computed;
    }
    EXPECT_GT(computed, 0);
    const std::vector<QString> steps = undoNames(document->GetProject());
    ASSERT_EQ(steps.size(), stepsBefore + 1) << "one step";
    EXPECT_EQ(steps.front(), QStringLiteral("Define Fields"));

    ASSERT_TRUE(main->SendCommand(nmCommand::kEditUndo));
    QCoreApplication::processEvents();
    location = Field(QStringLiteral("Location"));
    ASSERT_NE(location, nullptr);
    EXPECT_FALSE(location->IsFormulaField());
    EXPECT_EQ(location->TypeWord(), 0x101);
}

TEST_F(FormulaSheetCommand, CancelOnTheSheetLeavesLocationAsItWas)
{
    const std::size_t stepsBefore = undoNames(document->GetProject()).size();
    MakeLocationAFormula([](CXFormulasPropSheet &sheet) {
        auto &page = dynamic_cast<CXFormulaPg_1 &>(*sheet.GetPage(0));
        choose(page.FunctionList(), QStringLiteral("Total"));
        qobject_cast<QPushButton *>(sheet.Control(CXFormulasPropSheet::kCancelId))->click();
    });
    CFieldDef *location = Field(QStringLiteral("Location"));
    ASSERT_NE(location, nullptr);
    EXPECT_FALSE(location->IsFormulaField());
    EXPECT_EQ(location->TypeWord(), 0x101);
    EXPECT_EQ(undoNames(document->GetProject()).size(), stepsBefore)
        << "Define Fields' OK had nothing to write";
    ASSERT_EQ(prompter.Prompts().size(), 1u) << "only the question before the type change";
    checkedPrompts = 1;
}

TEST_F(FormulaSheetCommand, AConstantAddedThroughTheSheetsConstantsButtonIsOfferedAtOnce)
{
    QStringList before, after;
    MakeLocationAFormula([&](CXFormulasPropSheet &sheet) {
        auto &page = dynamic_cast<CXFormulaPg_1 &>(*sheet.GetPage(0));
        choose(page.FunctionList(), QStringLiteral("Upper"));
        for (int i = 0; i < page.TypeList(0)->count(); ++i)
            before << page.TypeList(0)->itemText(i);
        QTest::mouseClick(qobject_cast<QPushButton *>(sheet.Control(CXFormulasPropSheet::kConstantsId)),
                          Qt::LeftButton);
        for (int i = 0; i < page.TypeList(0)->count(); ++i)
            after << page.TypeList(0)->itemText(i);
        qobject_cast<QPushButton *>(sheet.Control(CXFormulasPropSheet::kCancelId))->click();
    });
    // The constants dialog the sheet's button opened: a text constant "Motto", OK.
    EXPECT_EQ(before, (QStringList{QStringLiteral("Field"), QStringLiteral("Text")}))
        << "no text constant yet";
    EXPECT_EQ(after, (QStringList{QStringLiteral("Field"), QStringLiteral("Text"),
                                  QStringLiteral("Constant")}));
    checkedPrompts = prompter.Prompts().size();
}

TEST_F(FormulaSheetCommand, ANumberConstantChosenAsLeftsCountIsStoredAsThatConstant)
{
    numberConstant = true;
    MakeLocationAFormula([](CXFormulasPropSheet &sheet) {
        auto &page = dynamic_cast<CXFormulaPg_1 &>(*sheet.GetPage(0));
        choose(page.FunctionList(), QStringLiteral("Left"));
        choose(page.ItemList(0), QStringLiteral("Department"));
        QTest::mouseClick(qobject_cast<QPushButton *>(sheet.Control(CXFormulasPropSheet::kConstantsId)),
                          Qt::LeftButton);
        choose(page.CountList(), QStringLiteral("Motto"));
        qobject_cast<QPushButton *>(sheet.Control(CXFormulasPropSheet::kOkId))->click();
    });
    CFieldDef *location = Field(QStringLiteral("Location"));
    ASSERT_NE(location, nullptr);
    XPropAuto<CFormula6Prop> formula(CFormula6::mFunction);
    ASSERT_TRUE(location->GetFormula(formula));
    EXPECT_EQ(formula.m_function, ThreeLetterCode("slt"));
    ASSERT_GE(formula.m_arguments.size(), 2u);
    XObj *count = formula.m_arguments.back().value.GetKind() == xvObject
                      ? formula.m_arguments.back().value.GetObject()
                      : nullptr;
    EXPECT_NE(dynamic_cast<XChConstant *>(count), nullptr)
        << "the count is the constant chosen, not the number 1";
    checkedPrompts = prompter.Prompts().size();
}

} // namespace kvx::test::FormulaSheetCommandTest
