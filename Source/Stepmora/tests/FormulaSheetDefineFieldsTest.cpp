// The formula of a field in "Define Fields": choosing "Formula" in a field's type list opens
// Formula Properties over the other fields (through the dialog's property-sheet callback); on
// OK the field computes the formula chosen and takes the type its function and the fields it
// reads give (a text function a text, a count or a length a number, a total over fields of one
// kind their kind, Equals of a date a date); Cancel, or a No to the duplicate-key question,
// leaves the copy as it was. The Options cell of a formula field opens the same sheet with the
// formula it has.

#include "Widgora/tests/FieldDefsProject.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Model/DoingScope.h"
#include "Panovex/Expressions/ExpressionsWarning.h"
#include "Panovex/Grid/GridComboCell.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Stepmora/Formulas/XFormulaCondition.h"
#include "Stepmora/Formulas/XFormulaPg1.h"
#include "Stepmora/Formulas/XFormulasPropSheet.h"
#include "Widgora/PropInfo/XPropSheetCallBack.h"
#include "Widgora/DefineFields/FldTblNew.h"
#include "Widgora/DefineFields/GridDefineLabels.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "Widgora/FieldDefs/CmnPropFormulaFmt.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include <memory>

namespace kvx::test {
namespace {

using EState = CCmnFieldDef::EState;
using zt::platform::IDNO;
using zt::platform::IDYES;

/// The document's property-sheet callback: the formulas sheet over the project.
class CFormulasCallback final : public IXPropSheetCallBack
{
public:
    XProject *project = nullptr;
    int doListPropSheet(CStdPropList *, QWidget *, unsigned) override { return 2; }
    int doInfoPropSheet(CXPropInfo *, QWidget *, unsigned, CStdPropList *) override { return 2; }
    int doFormulasPropSheet(CStdPropList *list, QWidget *parent) override
    {
        return DoXFormulasPropSheet(*list, parent, project, nullptr);
    }
};

class FieldFormula : public FieldDefsProject
{
protected:
    void Open()
    {
        list = std::make_unique<CCmnFieldDefList>(static_cast<XProject *>(project.Get()));
        callback.project = project.Get();
        dialog = std::make_unique<CGridDefineLabels>(*list, &callback, nullptr, nullptr, nullptr);
        dialog->show();
        QCoreApplication::processEvents();
    }
    CFldTblNew &Table() { return *dialog->Table(); }
    long RowOf(const QString &name)
    {
        for (long row = 0; row < Table().GetRowCount(); ++row)
            if (CCmnFieldDef *field = Table().GetRowFieldDef(row); field && field->GetName() == name)
                return row;
        return -1;
    }
    /// The user picks `entry` in the type list of the row of `name`.
    void ChooseType(const QString &name, const QString &entry)
    {
        const QModelIndex at = Table().Model().index(int(RowOf(name)), int(CFldTblNew::colType));
        Table().setCurrentIndex(at);
        Table().edit(at);
        auto *box = Table().findChild<QComboBox *>();
        ASSERT_NE(box, nullptr) << "the cell opened no list";
        const int index = box->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    /// Gives `field` the formula `function` of the box itself over `read`, in one step.
    void MakeFormula(CFieldDef *field, const char (&function)[4], CFieldDef *read)
    {
        XPropAuto<CFormula6Prop> formula(CFormula6::mFunction);
        formula.m_function = ThreeLetterCode(function);
        formula.m_scope = ThreeLetterCode("slf");
        CFormulaArg argument;
        argument.value.SetObject(static_cast<XObj *>(static_cast<XChFieldDef *>(read)));
        formula.m_arguments.push_back(argument);
        CDoingScope step(project.Get());
        field->SetProp(&formula);
        ASSERT_TRUE(field->IsFormulaField());
    }
    void ClickOptions(const QString &name)
    {
        const QModelIndex at =
            Table().model()->index(int(RowOf(name)), int(CFldTblNew::colOptions));
        ASSERT_TRUE(at.isValid()) << name.toStdString();
        Table().scrollTo(at);
        QTest::mouseClick(Table().viewport(), Qt::LeftButton, {}, Table().visualRect(at).center());
        QCoreApplication::processEvents();
    }
    /// The sheet's answers: the function and the range by their texts, the fields of the
    /// lines by their names (empty: none), then OK or Cancel; what the sheet offered is kept.
    void Answer(const QString &function, const QStringList &fields, bool ok,
                const QString &range = QStringLiteral("Self"))
    {
        prompter.OnModal([=, this](QDialog &shown) {
            if (auto *warning = dynamic_cast<CExpressionsWarning *>(&shown)) {
                for (int i = 0; i < warning->List()->topLevelItemCount(); ++i)
                    warned << warning->List()->topLevelItem(i)->text(0);
                warnAccept ? shown.accept() : shown.reject();
                return;
            }
            auto &sheet = dynamic_cast<CXFormulasPropSheet &>(shown);
            auto &page = dynamic_cast<CXFormulaPg_1 &>(*sheet.GetPage(0));
            auto &criteria = dynamic_cast<CXFormulaCondition &>(*sheet.GetPage(1));
            caption = sheet.windowTitle();
            offered.clear();
            QComboBox *testable = criteria.Editor()->fieldBox(0);
            for (int i = 0; i < testable->count(); ++i)
                offered << testable->itemText(i);
            opened = page.FunctionList()->currentText();
            openedRange = page.RangeList()->currentText();
            openedLine = page.ItemList(0)->isVisibleTo(&page) ? page.ItemList(0)->currentText()
                                                              : QString();
            auto pick = [](QComboBox *box, const QString &text) {
                const int at = box->findText(text);
                ASSERT_GE(at, 0) << text.toStdString();
                box->setFocus();
                if (box->isEditable()) {
                    box->setCurrentIndex(at); // chosen from the open list
                } else {
                    QTest::keyClick(box, Qt::Key_Home);
                    for (int i = 0; i < at; ++i)
                        QTest::keyClick(box, Qt::Key_Down);
                }
                ASSERT_EQ(box->currentText(), text);
            };
            pick(page.FunctionList(), function);
            if (page.RangeList()->findText(range) >= 0)
                pick(page.RangeList(), range);
            const bool positions = function == QLatin1String("Left") ||
                                   function == QLatin1String("Right");
            for (int line = 0; line < fields.size(); ++line) {
                if (positions && line == 1) {
                    pick(page.CountList(), fields[line]);
                    continue;
                }
                if (line > 0)
                    pick(page.OperatorList(line), QStringLiteral("+"));
                pick(page.ItemList(line), fields[line]);
            }
            qobject_cast<QPushButton *>(sheet.Control(ok ? CXFormulasPropSheet::kOkId
                                                         : CXFormulasPropSheet::kCancelId))
                ->click();
        });
    }

    zt::test::RecordingPrompter prompter;
    CFormulasCallback callback;
    std::unique_ptr<CCmnFieldDefList> list;
    std::unique_ptr<CGridDefineLabels> dialog;
    QString caption, opened, openedRange, openedLine;
    QStringList offered, warned;
    bool warnAccept = true;
};

TEST_F(FieldFormula, ChoosingFormulaOpensTheSheetAndTheFieldTakesTheTypeItsFormulaGives)
{
    const struct
    {
        const char *what;
        const char *function;
        QStringList fields;
        bool ok;
        std::int32_t schema; ///< what the field is afterwards
        const char *category; ///< its category cell afterwards
    } cases[] = {
        {"Upper of a text", "Upper", {"Department"}, true, 0x10101, "General"},
        {"Len of a text", "Len", {"Department"}, true, 0x10904, "Number"},
        {"a total of one money field", "Total", {"Salary"}, true, 0x10A03, "Money"},
        {"a total of two money fields", "Total", {"Salary", "Bonus"}, true, 0x10A03, "Money"},
        {"a total of money and a number", "Total", {"Salary", "Headcount"}, true, 0x10904,
         "Number"},
        {"a count", "Count", {}, true, 0x10904, "Number"},
        {"Equals of a date", "Equals", {"Hired"}, true, 0x10806, "Date"},
        {"Left of a text and a number", "Left", {"Department", "Headcount"}, true, 0x10101,
         "General"},
        {"Cancel", "Upper", {"Department"}, false, 0x0101, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        MakeField(QStringLiteral("Result"), 0x101);
        MakeField(QStringLiteral("Department"), 0x101);
        MakeField(QStringLiteral("Salary"), 0xA03);
        MakeField(QStringLiteral("Bonus"), 0xA03);
        MakeField(QStringLiteral("Headcount"), 0x904);
        MakeField(QStringLiteral("Hired"), 0x806);
        MakeField(QStringLiteral("Photo"), 0xC05);
        Open();
        prompter.Script({IDYES}); // the type change may touch criteria: go on
        Answer(QString::fromLatin1(c.function), c.fields, c.ok);
        const int runs = prompter.ModalRuns();
        ChooseType(QStringLiteral("Result"), QStringLiteral("Formula"));
        prompter.OnModal({});
        ASSERT_EQ(prompter.ModalRuns(), runs + 1) << "the sheet opened";
        EXPECT_EQ(caption, QStringLiteral("Formula Properties"));
        EXPECT_FALSE(offered.contains(QStringLiteral("Result"))) << "criteria never test it";
        EXPECT_TRUE(offered.contains(QStringLiteral("Salary")));
        EXPECT_EQ(opened, QStringLiteral("Count")) << "a new formula starts as a count";
        EXPECT_EQ(openedRange, QStringLiteral("Dir Subordinates"));
        CCmnFieldDef *result = list->FindByName(QStringLiteral("Result"));
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getSchema(), c.schema);
        const long row = RowOf(QStringLiteral("Result"));
        QString type, category;
        Table().GetInnerText(CFldTblNew::colType, row, type);
        Table().GetInnerText(CFldTblNew::colCategory, row, category);
        if (!c.ok) {
            EXPECT_EQ(result->GetState(), EState::Unchanged);
            EXPECT_FALSE(result->isFormula());
            EXPECT_EQ(type, QStringLiteral("Text")) << "the list shows the type it kept";
        } else {
            EXPECT_EQ(result->GetState(), EState::Changed);
            ASSERT_TRUE(result->isFormula());
            ASSERT_NE(result->Formula(), nullptr);
            EXPECT_EQ(result->Formula()->uses.size(), std::size_t(c.fields.size()));
            EXPECT_EQ(type, QStringLiteral("Formula"));
            EXPECT_EQ(category, QString::fromLatin1(c.category));
            // The formats of its type: money a money format, a number an amount format.
            EXPECT_EQ(result->Props().Find(xpMoneyStyle) != nullptr, (c.schema & 0xFF) == 3);
            EXPECT_EQ(result->Props().Find(xpAmountStyle) != nullptr, (c.schema & 0xFF) == 4);
        }
        dialog.reset();
        TearDown();
    }
}

TEST_F(FieldFormula, TheOptionsCellOfAFormulaOpensItsFormulaAndAnotherChoiceReplacesIt)
{
    CFieldDef *total = MakeField(QStringLiteral("Total pay"), 0x10904);
    CFieldDef *salary = MakeField(QStringLiteral("Salary"), 0xA03);
    MakeField(QStringLiteral("Department"), 0x101);
    MakeFormula(total, "sum", salary);
    Open();
    Answer(QStringLiteral("Upper"), {QStringLiteral("Department")}, true);
    ClickOptions(QStringLiteral("Total pay"));
    prompter.OnModal({});
    EXPECT_EQ(opened, QStringLiteral("Total")) << "the sheet opens with the field's formula";
    EXPECT_EQ(openedLine, QStringLiteral("Salary"));
    CCmnFieldDef *copy = list->FindByName(QStringLiteral("Total pay"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getSchema(), 0x10101);
    EXPECT_EQ(copy->GetState(), EState::Changed);
    ASSERT_NE(copy->FormulaProp(), nullptr);
    EXPECT_EQ(copy->FormulaProp()->m_function, ThreeLetterCode("upr"));
    EXPECT_EQ(copy->FormulaProp()->getLineFdId(0), list->FindByName(QStringLiteral("Department"))->getID());
}

TEST_F(FieldFormula, AFormulaThatCannotReadWhatTheFieldBecomesGoesOnlyWhenTheUserAgrees)
{
    // "Letters" is the length of "Code", "Pay" totals "Salary"; "Code" made a total of money
    // is no text any more: a length cannot read it; "Pay" does not read it.
    for (const bool agree : {true, false}) {
        SCOPED_TRACE(agree);
        SetUp();
        CFieldDef *code = MakeField(QStringLiteral("Code"), 0x101);
        CFieldDef *letters = MakeField(QStringLiteral("Letters"), 0x10904);
        CFieldDef *pay = MakeField(QStringLiteral("Pay"), 0x10A03);
        CFieldDef *salary = MakeField(QStringLiteral("Salary"), 0xA03);
        MakeFormula(letters, "len", code);
        MakeFormula(pay, "sum", salary);
        Open();
        warned.clear();
        warnAccept = agree;
        prompter.Script({IDYES}); // the type change may touch criteria: go on
        Answer(QStringLiteral("Total"), {QStringLiteral("Salary")}, true);
        ChooseType(QStringLiteral("Code"), QStringLiteral("Formula"));
        prompter.OnModal({});
        EXPECT_EQ(warned, QStringList{QStringLiteral("Letters(will be deleted)")});
        CCmnFieldDef *copy = list->FindByName(QStringLiteral("Code"));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getSchema(), agree ? 0x10A03 : 0x0101);
        EXPECT_EQ(copy->isFormula(), agree);
        // A deleted copy is no longer found by its name.
        EXPECT_EQ(list->FindByName(QStringLiteral("Letters")) == nullptr, agree);
        ASSERT_NE(list->FindByName(QStringLiteral("Pay")), nullptr);
        EXPECT_EQ(list->FindByName(QStringLiteral("Pay"))->GetState(), EState::Unchanged);
        dialog.reset();
        TearDown();
    }
}

TEST_F(FieldFormula, TheDuplicateKeyBecomesAFormulaOnlyAfterTheUserLetsItGo)
{
    // A field that marks duplicate records is asked about first; No keeps it as it is.
    for (const int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer);
        SetUp();
        CFieldDef *badge = MakeField(QStringLiteral("Badge"), 0x101);
        MakeField(QStringLiteral("Department"), 0x101);
        {
            XPropAuto<CFieldDefStyleProp> key(CFieldDefStyle::mDesignated);
            key.m_flags = CFieldDefStyle::flagOf(CFieldDefStyle::mDesignated);
            CDoingScope step(project.Get());
            badge->SetProp(&key);
        }
        Open();
        prompter.Script({IDYES, answer});
        Answer(QStringLiteral("Upper"), {QStringLiteral("Department")}, true);
        const std::size_t before = prompter.Prompts().size();
        const int runs = prompter.ModalRuns();
        ChooseType(QStringLiteral("Badge"), QStringLiteral("Formula"));
        prompter.OnModal({});
        ASSERT_EQ(prompter.Prompts().size(), before + 2);
        EXPECT_TRUE(prompter.Prompts().back().text.startsWith(
            QStringLiteral("This field used as duplicate key")));
        EXPECT_EQ(prompter.ModalRuns(), runs + (answer == IDYES ? 1 : 0));
        EXPECT_EQ(list->FindByName(QStringLiteral("Badge"))->isFormula(), answer == IDYES);
        dialog.reset();
        TearDown();
    }
}

TEST_F(FieldFormula, EqualsOfADateGivesADateWhateverTheFieldGaveBefore)
{
    // "Anniversary" already gives dates (the chart's field is a date formula); "Count" gave a
    // number: Equals of the date field makes both give dates with a date format.
    CFieldDef *hired = MakeField(QStringLiteral("Hired"), 0x806);
    CFieldDef *anniversary = MakeField(QStringLiteral("Anniversary"), 0x10806);
    CFieldDef *count = MakeField(QStringLiteral("Count"), 0x10904);
    MakeFormula(anniversary, "eqs", hired);
    MakeFormula(count, "sum", hired);
    Open();
    for (const auto &[name, schema] : {std::pair{QStringLiteral("Anniversary"), 0x10806},
                                       std::pair{QStringLiteral("Count"), 0x10806}}) {
        SCOPED_TRACE(name.toStdString());
        Answer(QStringLiteral("Equals"), {QStringLiteral("Hired")}, true);
        ClickOptions(name);
        prompter.OnModal({});
        CCmnFieldDef *copy = list->FindByName(name);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getSchema(), schema);
        EXPECT_EQ(copy->Props().Find(xpDateTimeStyle) != nullptr, schema == 0x10806);
    }
}

TEST_F(FieldFormula, AFormulaGivenAPlainTypeComputesNothingAnyMore)
{
    CFieldDef *total = MakeField(QStringLiteral("Total pay"), 0x10A03);
    CFieldDef *salary = MakeField(QStringLiteral("Salary"), 0xA03);
    MakeFormula(total, "sum", salary);
    Open();
    CCmnFieldDef *copy = list->FindByName(QStringLiteral("Total pay"));
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->isFormula());
    prompter.Script({IDYES}); // the type change may touch criteria
    ChooseType(QStringLiteral("Total pay"), QStringLiteral("Number"));
    EXPECT_FALSE(copy->isFormula());
    EXPECT_EQ(copy->Formula(), nullptr) << "nothing for the write-back to compute";
    EXPECT_EQ(copy->getSchema(), 0x0904);
    EXPECT_EQ(copy->getOwner(), CCmnFieldDef::kPlainOwner);
    EXPECT_EQ(copy->GetState(), EState::Changed);
    QString type;
    Table().GetInnerText(CFldTblNew::colType, RowOf(QStringLiteral("Total pay")), type);
    EXPECT_EQ(type, QStringLiteral("Number"));
}

} // namespace
} // namespace kvx::test
