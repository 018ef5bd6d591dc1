// "Define Fields..." in the program's own window: the command opens the dialog over the
// chart's fields; the user adds a field from the predefined catalogue and one of their own,
// renames it, turns a text field into a number and presses OK: the chart takes it all as one
// step "Define Fields" (the new fields in its boxes when the user agrees), and one Undo takes
// it back. Cancel writes nothing; a bad name keeps the dialog open and the chart as it was;
// Apply writes at once, and the table then shows the chart's fields again.

#include "ProgramFrameTestSupport.h"
#include "UndoStepsSupport.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XCommand.h"
#include "Panovex/Grid/GridComboCell.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/Resources/CommandIds.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Model/XProped.h"
#include "Widgora/FieldDefs/ChangeTypeObjects.h"
#include "Panovex/Dialogs/DateFormatDlg.h"
#include "Stepmora/Formulas/XFormulaPg1.h"
#include "Stepmora/Formulas/XFormulasPropSheet.h"
#include "Widgora/DefineFields/FldTblNew.h"
#include "Widgora/DefineFields/GridDefineLabels.h"
#include "Widgora/DefineFields/SelectFieldsDlg.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <map>

namespace kvx::test::DefineFieldsCommandTest {

using zt::platform::IDOK;
using zt::platform::IDYES;

class DefineFieldsCommand : public CProgramFrameFixture
{
protected:
    bool Press(std::uint32_t command)
    {
        main->MdiArea()->setActiveSubWindow(frame);
        return main->SendCommand(command);
    }
    /// The chart's field names with their schemas.
    std::map<QString, std::int32_t> Fields()
    {
        std::map<QString, std::int32_t> out;
        auto *project = dynamic_cast<XChProject *>(document->GetProject());
        XPtr<XIterator> fields;
        if (project)
            project->GetFieldDefs(&fields);
        XPtr<XObj> each;
        while (fields && fields->Next(each))
            if (auto *field = dynamic_cast<CFieldDef *>(each.Get()))
                out[field->NameText()] = field->TypeWord() & 0xFFFF;
        return out;
    }
    static long RowOf(CFldTblNew &table, const QString &name)
    {
        for (long row = 0; row < table.GetRowCount(); ++row)
            if (CCmnFieldDef *field = table.GetRowFieldDef(row); field && field->GetName() == name)
                return row;
        return -1;
    }
    /// The chart's field named `name`; null for none.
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
    /// The user picks `entry` in the list of a cell of the table.
    static void Choose(CFldTblNew &table, long row, long column, const QString &entry)
    {
        const QModelIndex at = table.Model().index(int(row), int(column));
        table.setCurrentIndex(at);
        table.edit(at);
        auto *box = table.findChild<QComboBox *>();
        ASSERT_NE(box, nullptr);
        const int index = box->findText(entry);
        ASSERT_GE(index, 0);
        box->setCurrentIndex(index);
        emit box->activated(index);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

TEST_F(DefineFieldsCommand, OkWritesAddedRenamedAndRetypedFieldsAsOneStepThatUndoTakesBack)
{
    const std::map<QString, std::int32_t> before = Fields();
    ASSERT_EQ(before.count(QStringLiteral("Location")), 1u);
    ASSERT_EQ(before.at(QStringLiteral("Location")), 0x101);
    const std::size_t stepsBefore = undoNames(document->GetProject()).size();
    prompter.OnModal([this](QDialog &shown) {
        if (auto *predefined = dynamic_cast<CSelectFieldsDlg *>(&shown)) {
            // The installed catalogue, as the start-up copied it for the user.
            QTreeWidget *list = predefined->List();
            list->clearSelection();
            for (int row = 0; row < list->topLevelItemCount(); ++row)
                if (list->topLevelItem(row)->text(0) == QStringLiteral("Cost Center"))
                    list->topLevelItem(row)->setSelected(true);
            predefined->AddButton()->click();
            shown.reject();
            return;
        }
        auto &dialog = dynamic_cast<CGridDefineLabels &>(shown);
        CFldTblNew &table = *dialog.Table();
        dialog.Button(CGridDefineLabels::kPredefinedId)->click();
        dialog.Button(CGridDefineLabels::kAddId)->click();
        const long added = table.GetRowCount() - 1;
        table.OnInplaceTextVerify(QStringLiteral("UnnamedField"), QStringLiteral("Pay Grade"),
                                  CFldTblNew::colName, added);
        prompter.Script({IDYES}); // the type change may touch formats, reports and groups
        Choose(table, RowOf(table, QStringLiteral("Location")), CFldTblNew::colType,
               QStringLiteral("Number"));
        prompter.Script({IDYES}); // the new fields go into every box
        dialog.Button(1)->click();
    });
    ASSERT_TRUE(Press(nmCommand::kDefineFields));
    QCoreApplication::processEvents();
    EXPECT_EQ(prompter.ModalResults().front(), QDialog::Rejected) << "the catalogue closed";
    EXPECT_EQ(prompter.ModalResults().back(), QDialog::Accepted);
    const std::map<QString, std::int32_t> after = Fields();
    EXPECT_EQ(after.size(), before.size() + 2);
    EXPECT_EQ(after.count(QStringLiteral("Cost Center")), 1u);
    EXPECT_EQ(after.count(QStringLiteral("Pay Grade")), 1u);
    EXPECT_EQ(after.count(QStringLiteral("UnnamedField")), 0u);
    EXPECT_EQ(after.at(QStringLiteral("Location")), 0x904);
    const std::vector<QString> steps = undoNames(document->GetProject());
    ASSERT_EQ(steps.size(), stepsBefore + 1) << "one step";
    EXPECT_EQ(steps.front(), QStringLiteral("Define Fields"));
    EXPECT_TRUE(document->IsModified());
    checkedPrompts = prompter.Prompts().size();

    ASSERT_TRUE(Press(nmCommand::kEditUndo));
    QCoreApplication::processEvents();
    EXPECT_EQ(Fields(), before);
}

TEST_F(DefineFieldsCommand, CancelAndABadNameWriteNothing)
{
    const std::map<QString, std::int32_t> before = Fields();
    const std::size_t stepsBefore = undoNames(document->GetProject()).size();
    prompter.OnModal([this](QDialog &shown) {
        auto &dialog = dynamic_cast<CGridDefineLabels &>(shown);
        CFldTblNew &table = *dialog.Table();
        // A name already taken keeps the dialog open at its cell; then Cancel.
        dialog.Button(CGridDefineLabels::kAddId)->click();
        table.OnInplaceTextVerify(QStringLiteral("UnnamedField"), QStringLiteral("Location"),
                                  CFldTblNew::colName, table.GetRowCount() - 1);
        prompter.Script({IDOK});
        dialog.Button(1)->click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialog.isVisible());
        long row = -1, column = -1;
        EXPECT_TRUE(table.GetCurrentCell(row, column, false));
        EXPECT_EQ(row, table.GetRowCount() - 1);
        dialog.Button(2)->click();
    });
    EXPECT_TRUE(Press(nmCommand::kDefineFields));
    ASSERT_EQ(prompter.Prompts().size(), 1u);
    EXPECT_EQ(prompter.Prompts().front().text, QStringLiteral("Please enter a unique field name."));
    checkedPrompts = 1;
    EXPECT_EQ(prompter.ModalResults().back(), QDialog::Rejected);
    EXPECT_EQ(Fields(), before);
    EXPECT_EQ(undoNames(document->GetProject()).size(), stepsBefore);
}

TEST_F(DefineFieldsCommand, ApplyWritesAtOnceAndTheTableReadsTheChartAgain)
{
    const std::map<QString, std::int32_t> before = Fields();
    const std::size_t stepsBefore = undoNames(document->GetProject()).size();
    std::size_t rowsAfterApply = 0;
    prompter.OnModal([&](QDialog &shown) {
        auto &dialog = dynamic_cast<CGridDefineLabels &>(shown);
        CFldTblNew &table = *dialog.Table();
        dialog.Button(CGridDefineLabels::kAddId)->click();
        table.OnInplaceTextVerify(QStringLiteral("UnnamedField"), QStringLiteral("Region"),
                                  CFldTblNew::colName, table.GetRowCount() - 1);
        prompter.Script({zt::platform::IDNO}); // not into the boxes
        dialog.Button(CGridDefineLabels::kApplyId)->click();
        // Written: the copy of the new field is the chart's own now.
        CCmnFieldDef *region = dialog.getCmnFieldDefList().FindByName(QStringLiteral("Region"));
        EXPECT_TRUE(region && region->GetState() == CCmnFieldDef::EState::Unchanged &&
                    region->GetField());
        rowsAfterApply = std::size_t(table.GetRowCount());
        dialog.Button(2)->click(); // Cancel keeps what Apply wrote
    });
    Press(nmCommand::kDefineFields); // the dialog ends with Cancel
    const std::map<QString, std::int32_t> after = Fields();
    EXPECT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.count(QStringLiteral("Region")), 1u);
    EXPECT_EQ(rowsAfterApply, after.size());
    const std::vector<QString> steps = undoNames(document->GetProject());
    ASSERT_EQ(steps.size(), stepsBefore + 1);
    EXPECT_EQ(steps.front(), QStringLiteral("Define Fields"));
    checkedPrompts = prompter.Prompts().size();
}

TEST_F(DefineFieldsCommand, LockedFieldDefinitionsOpenWithTheEditingButtonsGreyedAndSaySoOnce)
{
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked);
        auto *project = dynamic_cast<XChProject *>(document->GetProject());
        ASSERT_NE(project, nullptr);
        // The author's protection of the chart's field definitions.
        XPropAuto<CProjectStyleProp> style(CProjectStyle::mFieldDefsLocked);
        style.m_fieldDefsLocked = locked ? 1 : 0;
        {
            CDoingScope step(project);
            ASSERT_EQ(project->ExecuteCommand(XCommand(ckSetProperty, static_cast<XObj *>(&style),
                                                       dynamic_cast<XObj *>(project))),
                      0);
        }
        const std::size_t promptsBefore = prompter.Prompts().size();
        std::map<unsigned, bool> enabled;
        if (locked)
            prompter.Script({IDOK});
        prompter.OnModal([&](QDialog &shown) {
            auto &dialog = dynamic_cast<CGridDefineLabels &>(shown);
            CFldTblNew &table = *dialog.Table();
            table.SetCurrentCell(0, CFldTblNew::colName, 0);
            table.SelectRow(0, true);
            dialog.updateBtnState();
            for (const unsigned id :
                 {CGridDefineLabels::kAddId, CGridDefineLabels::kAddMappedId,
                  CGridDefineLabels::kDeleteId, CGridDefineLabels::kPredefinedId,
                  CGridDefineLabels::kAddSmartId, 1u, 2u})
                enabled[id] = dialog.Button(id)->isEnabled();
            dialog.Button(2)->click();
        });
        Press(nmCommand::kDefineFields);
        prompter.OnModal({});
        for (const unsigned id :
             {CGridDefineLabels::kAddId, CGridDefineLabels::kAddMappedId,
              CGridDefineLabels::kDeleteId, CGridDefineLabels::kPredefinedId,
              CGridDefineLabels::kAddSmartId})
            EXPECT_EQ(enabled[id], !locked) << id;
        EXPECT_TRUE(enabled[1] && enabled[2]) << "OK and Cancel stay";
        const auto prompts = prompter.Prompts();
        ASSERT_EQ(prompts.size() - promptsBefore, locked ? 1u : 0u);
        if (locked) {
            EXPECT_EQ(prompts.back().text,
                      QStringLiteral("The author of this chart has locked field definitions. "
                                     "Field definitions cannot be added, deleted or modified."));
        }
        checkedPrompts = prompts.size();
    }
}

TEST_F(DefineFieldsCommand, AFieldMadeAFormulaIsComputedByTheChartAndOneUndoTakesItBack)
{
    CFieldDef *location = Field(QStringLiteral("Location"));
    CFieldDef *department = Field(QStringLiteral("Department"));
    ASSERT_NE(location, nullptr);
    ASSERT_NE(department, nullptr);
    ASSERT_FALSE(location->IsFormulaField());
    const std::size_t stepsBefore = undoNames(document->GetProject()).size();
    prompter.OnModal([this](QDialog &shown) {
        if (auto *sheet = dynamic_cast<CXFormulasPropSheet *>(&shown)) {
            auto *page = dynamic_cast<CXFormulaPg_1 *>(sheet->GetPage(0));
            ASSERT_NE(page, nullptr);
            page->FunctionList()->setCurrentIndex(
                page->FunctionList()->findText(QStringLiteral("Upper")));
            page->ItemList(0)->setCurrentIndex(
                page->ItemList(0)->findText(QStringLiteral("Department")));
            qobject_cast<QPushButton *>(sheet->Control(CXFormulasPropSheet::kOkId))->click();
            return;
        }
        auto &dialog = dynamic_cast<CGridDefineLabels &>(shown);
        CFldTblNew &table = *dialog.Table();
        prompter.Script({IDYES}); // the type change may touch formats, reports and groups
        Choose(table, RowOf(table, QStringLiteral("Location")), CFldTblNew::colType,
               QStringLiteral("Formula"));
        dialog.Button(1)->click();
    });
    ASSERT_TRUE(Press(nmCommand::kDefineFields));
    QCoreApplication::processEvents();
    EXPECT_EQ(prompter.ModalResults().back(), QDialog::Accepted);
    location = Field(QStringLiteral("Location"));
    ASSERT_NE(location, nullptr);
    EXPECT_TRUE(location->IsFormulaField());
    EXPECT_EQ(location->TypeWord(), 0x10101) << "a text formula";
    XPropAuto<CFormula6Prop> formula(CFormula6::mFunction);
    ASSERT_TRUE(location->GetFormula(formula));
    EXPECT_EQ(formula.m_function, ThreeLetterCode("upr"));
    ASSERT_EQ(formula.m_arguments.size(), 1u);
    EXPECT_EQ(formula.m_arguments.front().value.GetObject(),
              static_cast<XObj *>(static_cast<XChFieldDef *>(department)));
    const std::vector<QString> steps = undoNames(document->GetProject());
    ASSERT_EQ(steps.size(), stepsBefore + 1) << "one step";
    EXPECT_EQ(steps.front(), QStringLiteral("Define Fields"));
    checkedPrompts = prompter.Prompts().size();

    // Given a plain type again, it computes nothing and takes what the user types.
    prompter.OnModal([this](QDialog &shown) {
        auto &dialog = dynamic_cast<CGridDefineLabels &>(shown);
        CFldTblNew &table = *dialog.Table();
        prompter.Script({IDYES}); // the type change may touch formats, reports and groups
        Choose(table, RowOf(table, QStringLiteral("Location")), CFldTblNew::colType,
               QStringLiteral("Text"));
        dialog.Button(1)->click();
    });
    ASSERT_TRUE(Press(nmCommand::kDefineFields));
    QCoreApplication::processEvents();
    location = Field(QStringLiteral("Location"));
    ASSERT_NE(location, nullptr);
    EXPECT_FALSE(location->IsFormulaField());
    EXPECT_EQ(location->TypeWord(), 0x101);
    ASSERT_EQ(undoNames(document->GetProject()).size(), stepsBefore + 2);
    checkedPrompts = prompter.Prompts().size();

    // Two Undos: the formula again, then the field as it was.
    ASSERT_TRUE(Press(nmCommand::kEditUndo));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Field(QStringLiteral("Location"))->IsFormulaField());
    ASSERT_TRUE(Press(nmCommand::kEditUndo));
    QCoreApplication::processEvents();
    location = Field(QStringLiteral("Location"));
    ASSERT_NE(location, nullptr);
    EXPECT_FALSE(location->IsFormulaField());
    EXPECT_EQ(location->TypeWord() & 0xFFFF, 0x101);
}

TEST_F(DefineFieldsCommand, ADateFormatChosenAtTheFormatCellIsTheChartsAfterOkAndUndoTakesItBack)
{
    auto patternOf = [this]() {
        CFieldDef *field = Field(QStringLiteral("Start date"));
        XPropAuto<CDateTimeStyleProp> style(CDateTimeStyle::mFormat);
        return field && field->GetDateTimeStyle(style) && style.m_format.GetKind() == xvText
                   ? style.m_format.GetText()
                   : QString();
    };
    const QString before = patternOf();
    ASSERT_NE(before, QStringLiteral("%m/%d/%Y"));
    prompter.OnModal([](QDialog &shown) {
        if (auto *chooser = dynamic_cast<CDateFormatDlg *>(&shown)) {
            chooser->DateList()->setCurrentRow(1); // 01/31/2006
            chooser->accept();
            return;
        }
        auto &dialog = dynamic_cast<CGridDefineLabels &>(shown);
        CFldTblNew &table = *dialog.Table();
        const QModelIndex at =
            table.model()->index(int(RowOf(table, QStringLiteral("Start date"))), int(CFldTblNew::colFormat));
        ASSERT_TRUE(at.isValid());
        table.scrollTo(at);
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(at).center());
        QCoreApplication::processEvents();
        dialog.Button(1)->click();
    });
    ASSERT_TRUE(Press(nmCommand::kDefineFields));
    QCoreApplication::processEvents();
    ASSERT_EQ(prompter.ModalResults().size(), 2u) << "Define Fields and the date formats";
    EXPECT_EQ(prompter.ModalResults().back(), QDialog::Accepted);
    EXPECT_EQ(patternOf(), QStringLiteral("%m/%d/%Y"));
    const std::vector<QString> steps = undoNames(document->GetProject());
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), QStringLiteral("Define Fields"));
    checkedPrompts = prompter.Prompts().size();

    ASSERT_TRUE(Press(nmCommand::kEditUndo));
    QCoreApplication::processEvents();
    EXPECT_EQ(patternOf(), before);
}

TEST_F(DefineFieldsCommand, AFieldMadeAHyperlinkShowsAsOneInTheChartsProfilesUntilUndo)
{
    // The chart shows the department in a profile.
    CFieldDef *department = Field(QStringLiteral("Department"));
    ASSERT_NE(department, nullptr);
    auto *project = dynamic_cast<XChProject *>(document->GetProject());
    ASSERT_NE(project, nullptr);
    XPtr<XChProfile> profile;
    XPtr<XChProfileItem> item;
    ASSERT_GE(project->NewProfile(&profile), 0);
    ASSERT_TRUE(profile && profile->AddItem(&item, int(department->GetId()), nullptr));
    project->ClearHistory(true, true);
    auto colorOf = [&item]() -> std::uint32_t {
        XPropAuto<CTextStyleProp> look(CTextStyle::mColor);
        auto *proped = dynamic_cast<XProped *>(static_cast<XObj *>(item.Get()));
        return proped && proped->GetProp(false, &look) && (look.m_members & CTextStyle::mColor)
                   ? look.m_color
                   : 0;
    };
    ASSERT_NE(colorOf(), nmChangeFldType::kLinkColor);
    const std::uint32_t before = colorOf();
    prompter.OnModal([](QDialog &shown) {
        auto &dialog = dynamic_cast<CGridDefineLabels &>(shown);
        CFldTblNew &table = *dialog.Table();
        const QModelIndex at = table.Model().index(int(RowOf(table, QStringLiteral("Department"))),
                                                   int(CFldTblNew::colHyperlink));
        table.setFocus();
        table.setCurrentIndex(at);
        QTest::keyClick(&table, Qt::Key_Space); // ticks the hyperlink check
        QCoreApplication::processEvents();
        EXPECT_EQ(table.Model().data(at, Qt::CheckStateRole).toInt(), int(Qt::Checked));
        dialog.Button(1)->click();
    });
    ASSERT_TRUE(Press(nmCommand::kDefineFields));
    QCoreApplication::processEvents();
    EXPECT_EQ(prompter.ModalResults().back(), QDialog::Accepted);
    EXPECT_EQ(colorOf(), nmChangeFldType::kLinkColor) << "the profile shows a hyperlink";
    const std::vector<QString> steps = undoNames(document->GetProject());
    ASSERT_EQ(steps.size(), 1u) << "one step";
    EXPECT_EQ(steps.front(), QStringLiteral("Define Fields"));
    checkedPrompts = prompter.Prompts().size();

    ASSERT_TRUE(Press(nmCommand::kEditUndo));
    QCoreApplication::processEvents();
    EXPECT_EQ(colorOf(), before);
}

TEST_F(DefineFieldsCommand, TheDuplicateKeyMadeAFormulaStopsBeingTheKeyInTheChart)
{
    constexpr std::int32_t keyBit = CFieldDefStyle::flagOf(CFieldDefStyle::mDesignated);
    auto isKey = [this]() {
        CFieldDef *field = Field(QStringLiteral("Location"));
        XPropAuto<CFieldDefStyleProp> held(CFieldDefStyle::mDesignated);
        return field && field->GetFieldDefStyle(held) && (held.m_flags & keyBit) != 0;
    };
    {
        // The chart's duplicate records are keyed by the location.
        XPropAuto<CFieldDefStyleProp> key(CFieldDefStyle::mDesignated);
        key.m_flags = keyBit;
        auto *location = static_cast<XChFieldDef *>(Field(QStringLiteral("Location")));
        ASSERT_NE(location, nullptr);
        ASSERT_EQ(document->GetProject()->ExecuteCommand(
                      XCommand(static_cast<XObj *>(location), &key)),
                  0);
    }
    dynamic_cast<XChProject *>(document->GetProject())->ClearHistory(true, true);
    ASSERT_TRUE(isKey());
    prompter.OnModal([this](QDialog &shown) {
        if (auto *sheet = dynamic_cast<CXFormulasPropSheet *>(&shown)) {
            auto *page = dynamic_cast<CXFormulaPg_1 *>(sheet->GetPage(0));
            ASSERT_NE(page, nullptr);
            page->FunctionList()->setCurrentIndex(
                page->FunctionList()->findText(QStringLiteral("Upper")));
            page->ItemList(0)->setCurrentIndex(
                page->ItemList(0)->findText(QStringLiteral("Department")));
            qobject_cast<QPushButton *>(sheet->Control(CXFormulasPropSheet::kOkId))->click();
            return;
        }
        auto &dialog = dynamic_cast<CGridDefineLabels &>(shown);
        CFldTblNew &table = *dialog.Table();
        // The type change may touch criteria; the key cannot be a formula: let it go.
        prompter.Script({IDYES, IDYES});
        Choose(table, RowOf(table, QStringLiteral("Location")), CFldTblNew::colType,
               QStringLiteral("Formula"));
        dialog.Button(1)->click();
    });
    ASSERT_TRUE(Press(nmCommand::kDefineFields));
    QCoreApplication::processEvents();
    EXPECT_EQ(prompter.ModalResults().back(), QDialog::Accepted);
    ASSERT_NE(Field(QStringLiteral("Location")), nullptr);
    EXPECT_TRUE(Field(QStringLiteral("Location"))->IsFormulaField());
    EXPECT_FALSE(isKey()) << "no formula keys the duplicate records";
    checkedPrompts = prompter.Prompts().size();
    ASSERT_TRUE(Press(nmCommand::kEditUndo));
    QCoreApplication::processEvents();
    EXPECT_TRUE(isKey());
    EXPECT_FALSE(Field(QStringLiteral("Location"))->IsFormulaField());
}

} // namespace kvx::test::DefineFieldsCommandTest
