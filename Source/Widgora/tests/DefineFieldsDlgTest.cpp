// "Define Fields" over engine-made fields: the table's rows, names edited in place (a line
// break becomes a blank), bad names told at their cell before OK, the focus after a deletion
// and with only deleted rows, type and category changes with their questions (a No leaves
// the copies as they were), dependent formulas and value maps, the expression warning, the
// percentage and money rules, and fields added from the predefined catalogue.

#include "FieldDefsProject.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Expressions/ExpressionsWarning.h"
#include "Panovex/Grid/GridComboCell.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/Parsing/ExprParser.h"
#include "Smorvale/Expression/Expression.h"
#include "Widgora/FieldDefs/CmnPropFormulaFmt.h"
#include "Widgora/DefineFields/FldTblNew.h"
#include "Widgora/DefineFields/GridDefineLabels.h"
#include "Widgora/DefineFields/SelectFieldsDlg.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include <memory>

namespace kvx::test {
namespace {

using EState = CCmnFieldDef::EState;
using zt::platform::IDNO;
using zt::platform::IDYES;

class DefineFields : public FieldDefsProject
{
public:
    // The table rows of the rules test reach the fixture through a reference.
    using FieldDefsProject::MakeField;
    using FieldDefsProject::MakeValueMap;
    /// The dialog over the project's fields, shown (offscreen).
    CGridDefineLabels &Open()
    {
        list = std::make_unique<CCmnFieldDefList>(static_cast<XProject *>(project.Get()));
        dialog = std::make_unique<CGridDefineLabels>(*list, nullptr, nullptr, nullptr, nullptr);
        dialog->show();
        QCoreApplication::processEvents();
        promptsBefore = prompter.Prompts().size();
        return *dialog;
    }
    CFldTblNew &Table() { return *dialog->Table(); }
    std::size_t promptsBefore = 0;
    CCmnFieldDef *Copy(const QString &name) { return list->FindByName(name); }
    long RowOf(const QString &name)
    {
        for (long row = 0; row < Table().GetRowCount(); ++row)
            if (CCmnFieldDef *field = Table().GetRowFieldDef(row); field && field->GetName() == name)
                return row;
        return -1;
    }
    QString Cell(long row, long column)
    {
        QString text;
        Table().GetInnerText(column, row, text);
        return text;
    }
    /// The user picks the entry `entry` in the drop-down list of a cell.
    void Choose(long row, long column, const QString &entry)
    {
        const QModelIndex at = Table().Model().index(int(row), int(column));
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
    /// The formula editor makes "Offices" count "Office".
    void CountOffices()
    {
        Copy(QStringLiteral("Offices"))
            ->SetFormula({ThreeLetterCode("cnt"), ThreeLetterCode("all"),
                          {{1, Copy(QStringLiteral("Office"))->getID()}}});
        Table().RefreshRows();
    }
    std::vector<QString> PromptTexts()
    {
        std::vector<QString> texts;
        const auto prompts = prompter.Prompts();
        for (std::size_t i = promptsBefore; i < prompts.size(); ++i)
            texts.push_back(prompts[i].text);
        return texts;
    }

    zt::test::RecordingPrompter prompter;
    std::unique_ptr<CCmnFieldDefList> list;
    std::unique_ptr<CGridDefineLabels> dialog;
};

TEST_F(DefineFields, EveryFieldIsARowWithItsTypeAndCategory)
{
    MakeField(QStringLiteral("Department"), 0x101);
    MakeField(QStringLiteral("Budget"), 0x904);
    MakeField(QStringLiteral("Pay"), 0xA03);
    MakeField(QStringLiteral("Start"), 0x806);
    MakeField(QStringLiteral("Photo"), 0xC05);
    Open();
    const struct
    {
        const char *name;
        const char *type;
        const char *category;
        bool hasCheckBox;
    } rows[] = {
        {"Department", "Text", "General", true}, {"Budget", "Number", "Number", false},
        {"Pay", "Number", "Money", false},        {"Start", "Date", "Date", false},
        {"Photo", "Picture", "Picture", true},
    };
    ASSERT_EQ(Table().GetRowCount(), long(std::size(rows)));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const long at = RowOf(QString::fromLatin1(row.name));
        ASSERT_GE(at, 0);
        EXPECT_EQ(Cell(at, CFldTblNew::colType), QString::fromLatin1(row.type));
        EXPECT_EQ(Cell(at, CFldTblNew::colCategory), QString::fromLatin1(row.category));
        EXPECT_EQ(Table().Model().data(Table().Model().index(int(at), CFldTblNew::colHyperlink),
                                       Qt::CheckStateRole)
                      .isValid(),
                  row.hasCheckBox);
    }
    EXPECT_EQ(Table().CellTip(RowOf(QStringLiteral("Pay")), CFldTblNew::colFormat),
              QStringLiteral("Click here to change money format"));
    EXPECT_TRUE(prompter.Prompts().empty());
}

TEST_F(DefineFields, ANameTypedWithALineBreakIsStoredWithABlank)
{
    MakeField(QStringLiteral("Department"), 0x101);
    Open();
    const long row = RowOf(QStringLiteral("Department"));
    Table().OnInplaceTextVerify(QStringLiteral("Department"), QStringLiteral("Cost\r\nCenter"),
                                CFldTblNew::colName, row);
    CCmnFieldDef *field = Table().GetRowFieldDef(row);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetName(), QStringLiteral("Cost Center"));
    EXPECT_EQ(field->GetState(), EState::Changed);
    EXPECT_EQ(Cell(row, CFldTblNew::colName), QStringLiteral("Cost Center"));
}

TEST_F(DefineFields, ABadNameStopsOkAndIsToldAtItsCell)
{
    const struct
    {
        const char *typed;
        const char *told;
    } rows[] = {
        {"First", "Please enter a unique field name."},
        {"", "The field name can't be empty."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.told);
        SetUp();
        MakeField(QStringLiteral("First"), 0x101);
        MakeField(QStringLiteral("Second"), 0x101);
        MakeField(QStringLiteral("Third"), 0x904);
        Open();
        // The user gives the second field the bad name, then presses OK.
        const long second = RowOf(QStringLiteral("Second"));
        Table().OnInplaceTextVerify(QStringLiteral("Second"), QString::fromLatin1(row.typed),
                                    CFldTblNew::colName, second);
        prompter.Script({zt::platform::IDOK});
        dialog->Button(1)->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog->result(), 0) << "the dialog stays open";
        EXPECT_TRUE(dialog->isVisible());
        ASSERT_EQ(PromptTexts(), std::vector<QString>{QString::fromLatin1(row.told)});
        long at = -1, column = -1;
        ASSERT_TRUE(Table().GetCurrentCell(at, column, false));
        EXPECT_EQ(at, second) << "the later of the two equal names";
        EXPECT_EQ(column, CFldTblNew::colName);
        // Add is refused the same way, and nothing was added.
        prompter.Script({zt::platform::IDOK});
        dialog->Button(CGridDefineLabels::kAddId)->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(list->Items().size(), 3u);
        dialog.reset();
        TearDown();
        prompter.Script({});
    }
}

TEST_F(DefineFields, DeletingTheLastRowMovesUpAndOnlyDeletedRowsKeepTabOut)
{
    MakeField(QStringLiteral("First"), 0x101);
    MakeField(QStringLiteral("Second"), 0x101);
    Open();
    const long last = RowOf(QStringLiteral("Second"));
    Table().SetCurrentCell(last, CFldTblNew::colName, 0);
    Table().SelectRow(last, true);
    // No keeps the field.
    prompter.Script({IDNO});
    dialog->Button(CGridDefineLabels::kDeleteId)->click();
    EXPECT_EQ(Copy(QStringLiteral("Second"))->GetState(), EState::Unchanged);
    prompter.Script({IDYES});
    Table().SelectRow(last, true);
    dialog->Button(CGridDefineLabels::kDeleteId)->click();
    EXPECT_EQ(list->Items()[std::size_t(Table().GetRowData(last))]->GetState(), EState::Deleted);
    EXPECT_FALSE(Table().IsRowVisible(last));
    long row = -1, column = -1;
    ASSERT_TRUE(Table().GetCurrentCell(row, column, false));
    EXPECT_EQ(row, RowOf(QStringLiteral("First"))) << "the nearest visible row above";
    EXPECT_EQ(column, CFldTblNew::colName);
    // The other one goes as well: Tab neither enters nor moves in the table.
    prompter.Script({IDYES});
    Table().SelectRow(row, true);
    dialog->Button(CGridDefineLabels::kDeleteId)->click();
    EXPECT_FALSE(Table().GetCurrentCell(row, column, false));
    EXPECT_FALSE(Table().MoveFocusForward());
    EXPECT_FALSE(Table().MoveFocusBackward());
    EXPECT_EQ(PromptTexts(), std::vector<QString>(3, QStringLiteral(
                                 "Do you want to permanently delete this field?")));
}

TEST_F(DefineFields, ATypeChangeAsksFirstAndANoPutsTheListBack)
{
    for (const int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer);
        SetUp();
        MakeField(QStringLiteral("Grade"), 0x101);
        Open();
        const long row = RowOf(QStringLiteral("Grade"));
        prompter.Script({answer});
        Choose(row, CFldTblNew::colType, QStringLiteral("Number"));
        CCmnFieldDef *grade = Copy(QStringLiteral("Grade"));
        ASSERT_NE(grade, nullptr);
        EXPECT_EQ(PromptTexts(),
                  std::vector<QString>{QStringLiteral(
                      "Changing the field type may cause conditional formats, reports and "
                      "groups to become invalid. Do you want to continue?")});
        EXPECT_EQ(grade->getSchema() & 0xFFFF, answer == IDYES ? 0x904 : 0x101);
        EXPECT_EQ(grade->GetState(), answer == IDYES ? EState::Changed : EState::Unchanged);
        EXPECT_EQ(Cell(row, CFldTblNew::colType),
                  answer == IDYES ? QStringLiteral("Number") : QStringLiteral("Text"));
        EXPECT_EQ(Table().Combo().Selected(row, CFldTblNew::colType), answer == IDYES ? 3 : 0);
        dialog.reset();
        TearDown();
    }
}

TEST_F(DefineFields, TypeAndCategoryRulesTable)
{
    const struct SRow
    {
        const char *what;
        std::function<void(DefineFields &)> make;
        std::function<void(DefineFields &)> act;
        std::vector<int> answers;
        std::function<void(DefineFields &)> check;
    } rows[] = {
        {"a value map's key made a picture removes the mapped field after 5070",
         [](DefineFields &t) {
             CFieldDef *key = t.MakeField(QStringLiteral("Code"), 0x101);
             CFieldDef *mapped = t.MakeField(QStringLiteral("Score"), 0x904);
             ASSERT_TRUE(t.MakeValueMap(mapped, key, {{QStringLiteral("A"), Number(1)}}));
         },
         [](DefineFields &t) {
             t.dialog->ChangeFieldType(t.Copy(QStringLiteral("Code")), CFldTblNew::ftPicture);
         },
         {IDYES, IDYES},
         [](DefineFields &t) {
             EXPECT_EQ(t.PromptTexts().front(),
                       QStringLiteral("Changing field type to Picture will remove Score field. "
                                      "Do you want to continue?"));
             EXPECT_EQ(t.list->Items()[1]->GetState(), EState::Deleted) << "Score";
             EXPECT_EQ(t.Copy(QStringLiteral("Code"))->getSchema() & 0xFFFF, 0xC05);
         }},
        {"a No at 5070 leaves key and mapped field",
         [](DefineFields &t) {
             CFieldDef *key = t.MakeField(QStringLiteral("Code"), 0x101);
             CFieldDef *mapped = t.MakeField(QStringLiteral("Score"), 0x904);
             ASSERT_TRUE(t.MakeValueMap(mapped, key, {{QStringLiteral("A"), Number(1)}}));
         },
         [](DefineFields &t) {
             EXPECT_FALSE(t.dialog->ChangeFieldType(t.Copy(QStringLiteral("Code")),
                                                    CFldTblNew::ftDate));
         },
         {IDNO},
         [](DefineFields &t) {
             EXPECT_EQ(t.PromptTexts().size(), 1u);
             EXPECT_EQ(t.Copy(QStringLiteral("Score"))->GetState(), EState::Unchanged);
             EXPECT_EQ(t.Copy(QStringLiteral("Code"))->getSchema() & 0xFFFF, 0x101);
         }},
        {"money to percentage puts a negative pattern outside the list to 4",
         [](DefineFields &t) { t.MakeField(QStringLiteral("Pay"), 0xA03); },
         [](DefineFields &t) {
             CCmnFieldDef *pay = t.Copy(QStringLiteral("Pay"));
             auto *money = dynamic_cast<CMoneyStyleProp *>(pay->Props().Find(xpMoneyStyle));
             ASSERT_NE(money, nullptr);
             money->m_negativeFormat = 2; // as the format dialog leaves it
             EXPECT_TRUE(t.dialog->ChangeFieldCategory(pay, 0x20B03));
         },
         {},
         [](DefineFields &t) {
             CCmnFieldDef *pay = t.Copy(QStringLiteral("Pay"));
             EXPECT_EQ(pay->getSchema(), 0x20B03);
             auto *money = dynamic_cast<CMoneyStyleProp *>(pay->Props().Find(xpMoneyStyle));
             ASSERT_NE(money, nullptr);
             EXPECT_EQ(money->m_negativeFormat, 4);
         }},
        {"a counting formula over a field made a date goes once the warning is confirmed",
         [](DefineFields &t) {
             t.MakeField(QStringLiteral("Office"), 0x101);
             t.MakeField(QStringLiteral("Offices"), 0x904);
         },
         [](DefineFields &t) {
             t.CountOffices();
             t.prompter.OnModal([](QDialog &shown) {
                 auto *warning = dynamic_cast<CExpressionsWarning *>(&shown);
                 ASSERT_NE(warning, nullptr);
                 ASSERT_EQ(warning->List()->topLevelItemCount(), 1);
                 EXPECT_EQ(warning->List()->topLevelItem(0)->text(0),
                           QStringLiteral("Offices(will be deleted)"));
                 shown.accept();
             });
             EXPECT_TRUE(t.dialog->ChangeFieldType(t.Copy(QStringLiteral("Office")),
                                                   CFldTblNew::ftDate));
         },
         {IDYES},
         [](DefineFields &t) {
             EXPECT_EQ(t.list->Items()[1]->GetState(), EState::Deleted);
             EXPECT_EQ(t.Copy(QStringLiteral("Office"))->getSchema() & 0xFFFF, 0x806);
         }},
        {"a refused warning leaves the formula and the type",
         [](DefineFields &t) {
             t.MakeField(QStringLiteral("Office"), 0x101);
             t.MakeField(QStringLiteral("Offices"), 0x904);
         },
         [](DefineFields &t) {
             t.CountOffices();
             t.prompter.OnModal([](QDialog &shown) { shown.reject(); });
             EXPECT_FALSE(t.dialog->ChangeFieldType(t.Copy(QStringLiteral("Office")),
                                                    CFldTblNew::ftDate));
         },
         {IDYES},
         [](DefineFields &t) {
             EXPECT_EQ(t.Copy(QStringLiteral("Offices"))->GetState(), EState::Changed)
                 << "edited, not deleted";
             EXPECT_EQ(t.Copy(QStringLiteral("Office"))->getSchema() & 0xFFFF, 0x101);
         }},
    };
    for (const SRow &row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        row.make(*this);
        Open();
        prompter.Script(std::initializer_list<int>{});
        for (const int answer : row.answers)
            prompter.Script({answer});
        row.act(*this);
        QCoreApplication::processEvents();
        row.check(*this);
        prompter.OnModal({});
        dialog.reset();
        TearDown();
    }
}

TEST_F(DefineFields, FormulasReadingEachOtherAreDeletedOnceEach)
{
    MakeField(QStringLiteral("Office"), 0x101);
    Open();
    // Two formulas of the editor read the text field and each other.
    CCmnFieldDef &one = list->addNewField(0x10904, QStringLiteral("One"), false, false);
    CCmnFieldDef &two = list->addNewField(0x10904, QStringLiteral("Two"), false, false);
    const long office = Copy(QStringLiteral("Office"))->getID();
    one.SetFormula({ThreeLetterCode("cnt"), ThreeLetterCode("all"), {{1, office}, {2, two.getID()}}});
    two.SetFormula({ThreeLetterCode("cnt"), ThreeLetterCode("all"), {{1, office}, {2, one.getID()}}});
    Table().RefreshRows();
    dialog->correctAllChilds(&one);
    EXPECT_EQ(one.GetState(), EState::Deleted);
    EXPECT_EQ(two.GetState(), EState::Deleted);
    EXPECT_EQ(Copy(QStringLiteral("Office"))->GetState(), EState::Unchanged);
}

TEST_F(DefineFields, AddMappedFieldWantsAKeyField)
{
    const struct
    {
        std::vector<std::int32_t> schemas;
        bool enabled;
    } rows[] = {
        {{0xC05, 0x806}, false},
        {{0xC05, 0x101}, true},
        {{}, false},
    };
    for (const auto &row : rows) {
        SetUp();
        int n = 0;
        for (const std::int32_t schema : row.schemas)
            MakeField(QStringLiteral("F%1").arg(++n), schema);
        Open();
        EXPECT_EQ(dialog->Button(CGridDefineLabels::kAddMappedId)->isEnabled(), row.enabled);
        dialog.reset();
        TearDown();
    }
}

TEST_F(DefineFields, PredefinedFieldsComeInAsNewFieldsAndAnEMailBecomesPrimaryOnlyWhenNoneIs)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("predefinedfields.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<Fields><Field>Cost Center</Field><Field Category=\"E-mail\">Home Address</Field>"
               "<Field Type=\"number\" Category=\"money\">Salary</Field></Fields>");
    file.close();
    for (const bool primaryBefore : {false, true}) {
        SCOPED_TRACE(primaryBefore);
        SetUp();
        MakeField(QStringLiteral("Office Mail"), 0xD01);
        Open();
        if (primaryBefore) {
            // The user's earlier choice of primary address.
            dialog->doCheckForPrimaryEmail();
        }
        dialog->SetCataloguePath(path);
        prompter.OnModal([](QDialog &shown) {
            auto &predefined = dynamic_cast<CSelectFieldsDlg &>(shown);
            ASSERT_EQ(predefined.List()->topLevelItemCount(), 3);
            predefined.List()->clearSelection();
            predefined.List()->topLevelItem(0)->setSelected(true);
            predefined.List()->topLevelItem(1)->setSelected(true);
            predefined.AddButton()->click();
            shown.reject();
        });
        dialog->Button(CGridDefineLabels::kPredefinedId)->click();
        prompter.OnModal({});
        ASSERT_EQ(list->Items().size(), 3u);
        CCmnFieldDef *cost = Copy(QStringLiteral("Cost Center"));
        CCmnFieldDef *mail = Copy(QStringLiteral("Home Address"));
        ASSERT_TRUE(cost && mail);
        EXPECT_EQ(cost->GetState(), EState::New);
        EXPECT_EQ(mail->getSchema(), 0xD01);
        bool officePrimary = false, mailPrimary = false;
        Copy(QStringLiteral("Office Mail"))->isEmail(&officePrimary);
        mail->isEmail(&mailPrimary);
        // Office Mail is the first e-mail field: it becomes primary when none was.
        EXPECT_TRUE(officePrimary);
        EXPECT_FALSE(mailPrimary);
        EXPECT_EQ(Table().GetRowCount(), 3);
        dialog.reset();
        TearDown();
    }
}

TEST_F(DefineFields, AConditionReadingADeletedFieldGoesAndANewFormulaStaysNew)
{
    MakeField(QStringLiteral("Office"), 0x101);
    MakeField(QStringLiteral("Budget"), 0x904);
    Open();
    // The formula editor made a new total of Budget for the boxes of one office.
    CCmnFieldDef &total = list->addNewField(0x10904, QStringLiteral("Paris Budget"), false, false);
    total.SetFormula({ThreeLetterCode("sum"), ThreeLetterCode("all"),
                      {{1, Copy(QStringLiteral("Budget"))->getID()}}});
    CExprParser parser(false, nullptr, false, true);
    CCmnPropFormulaFmt *formula = total.FormulaProp();
    ASSERT_NE(formula, nullptr);
    formula->m_expression = parser.ReadExpression(QStringLiteral("[Office] = \"Paris\""),
                                                  static_cast<XProject *>(project.Get()));
    ASSERT_TRUE(formula->m_expression) << parser.GetLastError().toStdString();
    formula->m_hasExpression = 1;
    Table().RefreshRows();
    // Office goes.
    const long row = RowOf(QStringLiteral("Office"));
    Table().SetCurrentCell(row, CFldTblNew::colName, 0);
    Table().SelectRow(row, true);
    prompter.Script({IDYES});
    dialog->Button(CGridDefineLabels::kDeleteId)->click();
    ASSERT_EQ(list->Items().front()->GetState(), EState::Deleted);
    EXPECT_FALSE(formula->m_expression) << "the condition read the deleted field";
    EXPECT_EQ(total.GetState(), EState::New) << "so that the write-back still makes it";
}

TEST_F(DefineFields, OkAsksNewDottedLinesOnlyWhenTheKeyFieldWent)
{
    for (const bool deleteKey : {false, true}) {
        SCOPED_TRACE(deleteKey);
        SetUp();
        CFieldDef *key = MakeField(QStringLiteral("Employee ID"), 0x101);
        MakeField(QStringLiteral("Department"), 0x101);
        {
            CDoingScope step(project.Get());
            XPropAuto<CFieldDefStyleProp> flag(CFieldDefStyle::mDesignated);
            flag.m_flags = CFieldDefStyle::flagOf(CFieldDefStyle::mDesignated);
            key->SetProp(&flag);
        }
        Open();
        if (deleteKey) {
            const long row = RowOf(QStringLiteral("Employee ID"));
            Table().SetCurrentCell(row, CFldTblNew::colName, 0);
            Table().SelectRow(row, true);
            prompter.Script({IDYES});
            dialog->Button(CGridDefineLabels::kDeleteId)->click();
        }
        dialog->Button(1)->click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(list->isNeedNewDottedLine(), deleteKey);
        EXPECT_EQ(list->m_nDottedLineFieldId, deleteKey ? -1 : key->GetId());
        dialog.reset();
        TearDown();
    }
}

} // namespace
} // namespace kvx::test
