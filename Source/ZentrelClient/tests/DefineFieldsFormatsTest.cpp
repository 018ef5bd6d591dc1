// Formats chosen in "Define Fields" in the program's own window reach the chart. The primary
// e-mail address: the user makes two fields e-mail fields (the first becomes the primary
// address), presses OK, opens the dialog again, picks the other one in "E-mail Format" from
// its format cell and presses OK: the chart's fields carry the choice, and one Undo gives the
// former primary address back. A number field's format: decimals and negative form chosen in
// its format cell are the chart field's after OK, and one Undo takes them back.

#include "ProgramFrameTestSupport.h"
#include "UndoStepsSupport.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/Resources/CommandIds.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/DefineFields/FldTblNew.h"
#include "Widgora/DefineFields/GridDefineLabels.h"
#include "Widgora/DefineFields/FieldFormatDlg.h"
#include "Widgora/Dialogs/PrimaryEmail.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <gtest/gtest.h>

namespace kvx::test::DefineFieldsFormatsTest {

using zt::platform::IDNO;
using zt::platform::IDYES;

class DefineFieldsFormats : public CProgramFrameFixture
{
protected:
    bool Press(std::uint32_t command)
    {
        main->MdiArea()->setActiveSubWindow(frame);
        return main->SendCommand(command);
    }
    /// The chart's field named `name`.
    CFieldDef *Field(const QString &name)
    {
        auto *project = dynamic_cast<XChProject *>(document->GetProject());
        XPtr<XIterator> fields;
        if (project)
            project->GetFieldDefs(&fields);
        XPtr<XObj> each;
        while (fields && fields->Next(each))
            if (auto *field = dynamic_cast<CFieldDef *>(each.Get());
                field && field->NameText() == name)
                return field;
        return nullptr;
    }
    /// Whether the chart's field `name` is the primary e-mail address.
    bool Primary(const QString &name)
    {
        CFieldDef *field = Field(name);
        XPropAuto<CFieldDefStyleProp> held(CFieldDefStyle::mMailOption);
        return field && field->GetFieldDefStyle(held) &&
               (held.m_flags & CFieldDefStyle::flagOf(CFieldDefStyle::mMailOption));
    }
    static long RowOf(CFldTblNew &table, const QString &name)
    {
        for (long row = 0; row < table.GetRowCount(); ++row)
            if (CCmnFieldDef *field = table.GetRowFieldDef(row); field && field->GetName() == name)
                return row;
        return -1;
    }
    /// The user picks `entry` in the list of a cell of the table.
    static void Choose(CFldTblNew &table, long row, long column, const QString &entry)
    {
        const QModelIndex at = table.Model().index(int(row), int(column));
        table.setCurrentIndex(at);
        table.edit(at);
        // The list of this cell (an earlier cell's may still be about).
        QComboBox *box = nullptr;
        const QPoint centre = table.visualRect(at).center();
        for (QComboBox *each : table.findChildren<QComboBox *>())
            if (each->isVisible() && each->geometry().contains(centre))
                box = each;
        ASSERT_NE(box, nullptr);
        const int index = box->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    /// Add, a name typed, the category E-mail chosen.
    static void AddMailField(CGridDefineLabels &dialog, const QString &name)
    {
        CFldTblNew &table = *dialog.Table();
        dialog.Button(CGridDefineLabels::kAddId)->click();
        const long added = table.GetRowCount() - 1;
        table.OnInplaceTextVerify(QStringLiteral("UnnamedField"), name, CFldTblNew::colName,
                                  added);
        Choose(table, added, CFldTblNew::colCategory, QStringLiteral("E-mail"));
    }
    /// The user clicks the format cell of `name`'s row.
    static void ClickFormat(CFldTblNew &table, const QString &name)
    {
        const QModelIndex at = table.model()->index(int(RowOf(table, name)),
                                                    int(CFldTblNew::colFormat));
        ASSERT_TRUE(at.isValid()) << name.toStdString();
        // The dialog laid out as the user sees it, the row scrolled into sight.
        QCoreApplication::processEvents();
        table.scrollTo(at);
        QCoreApplication::processEvents();
        ASSERT_TRUE(table.viewport()->rect().contains(table.visualRect(at).center()));
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(at).center());
        QCoreApplication::processEvents();
    }
};

TEST_F(DefineFieldsFormats, ThePrimaryAddressChosenInEMailFormatIsWrittenAndUndone)
{
    const QString office = QStringLiteral("Office Mail"), home = QStringLiteral("Home Mail");
    prompter.OnModal([&](QDialog &shown) {
        auto &dialog = dynamic_cast<CGridDefineLabels &>(shown);
        AddMailField(dialog, office);
        AddMailField(dialog, home);
        prompter.Script({IDNO}); // not into the boxes
        dialog.Button(1)->click();
    });
    ASSERT_TRUE(Press(nmCommand::kDefineFields));
    ASSERT_TRUE(Field(office) && Field(home));
    EXPECT_TRUE(Primary(office)) << "the first e-mail field is the primary address";
    EXPECT_FALSE(Primary(home));
    const std::size_t stepsBefore = undoNames(document->GetProject()).size();

    QStringList listed;
    prompter.OnModal([&](QDialog &shown) {
        if (auto *choice = dynamic_cast<CPrimaryEmail *>(&shown)) {
            CZTComboBox *box = choice->List();
            for (int i = 0; i < box->count(); ++i)
                listed << box->itemText(i);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Down);
            choice->findChild<QPushButton *>(QStringLiteral("button1"))->click();
            return;
        }
        auto &dialog = dynamic_cast<CGridDefineLabels &>(shown);
        ClickFormat(*dialog.Table(), home);
        dialog.Button(1)->click();
    });
    ASSERT_TRUE(Press(nmCommand::kDefineFields));
    prompter.OnModal({});
    EXPECT_EQ(listed, (QStringList{office, home}));
    EXPECT_FALSE(Primary(office));
    EXPECT_TRUE(Primary(home));
    const std::vector<QString> steps = undoNames(document->GetProject());
    ASSERT_EQ(steps.size(), stepsBefore + 1) << "one step";
    EXPECT_EQ(steps.front(), QStringLiteral("Define Fields"));
    checkedPrompts = prompter.Prompts().size();

    ASSERT_TRUE(Press(nmCommand::kEditUndo));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Primary(office));
    EXPECT_FALSE(Primary(home));
}

TEST_F(DefineFieldsFormats, ANumberFormatChosenInItsCellIsTheChartFieldsAfterOk)
{
    const QString grade = QStringLiteral("Pay Band");
    prompter.OnModal([&](QDialog &shown) {
        auto &dialog = dynamic_cast<CGridDefineLabels &>(shown);
        CFldTblNew &table = *dialog.Table();
        dialog.Button(CGridDefineLabels::kAddId)->click();
        const long added = table.GetRowCount() - 1;
        table.OnInplaceTextVerify(QStringLiteral("UnnamedField"), grade, CFldTblNew::colName,
                                  added);
        Choose(table, added, CFldTblNew::colType, QStringLiteral("Number"));
        prompter.Script({IDNO}); // not into the boxes
        dialog.Button(1)->click();
    });
    ASSERT_TRUE(Press(nmCommand::kDefineFields));
    CFieldDef *field = Field(grade);
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->TypeWord() & 0xFFFF, 0x904);
    constexpr std::int32_t members = CAmountStyle::mDecimals | CAmountStyle::mNegativeFormat;
    XPropAuto<CAmountStyleProp> before(members);
    ASSERT_TRUE(field->GetAmountStyle(before));
    ASSERT_NE(before.m_decimals, 3);
    ASSERT_NE(before.m_negativeFormat, 4);
    const std::size_t stepsBefore = undoNames(document->GetProject()).size();

    int opened = -1;
    prompter.OnModal([&](QDialog &shown) {
        if (auto *format = dynamic_cast<CFieldFormatDlg *>(&shown)) {
            opened = format->Decimals()->value();
            format->Decimals()->selectAll();
            QTest::keyClicks(format->Decimals(), QStringLiteral("3"));
            format->Negative()->setFocus();
            QTest::keyClick(format->Negative(), Qt::Key_End); // "1.1 -"
            format->findChild<QPushButton *>(QStringLiteral("button1"))->click();
            return;
        }
        auto &dialog = dynamic_cast<CGridDefineLabels &>(shown);
        ClickFormat(*dialog.Table(), grade);
        dialog.Button(1)->click();
    });
    ASSERT_TRUE(Press(nmCommand::kDefineFields));
    prompter.OnModal({});
    EXPECT_EQ(opened, before.m_decimals) << "the format opens with the field's own";
    XPropAuto<CAmountStyleProp> after(members);
    ASSERT_TRUE(field->GetAmountStyle(after));
    EXPECT_EQ(after.m_decimals, 3);
    EXPECT_EQ(after.m_negativeFormat, 4);
    const std::vector<QString> steps = undoNames(document->GetProject());
    ASSERT_EQ(steps.size(), stepsBefore + 1) << "one step";
    EXPECT_EQ(steps.front(), QStringLiteral("Define Fields"));
    checkedPrompts = prompter.Prompts().size();

    ASSERT_TRUE(Press(nmCommand::kEditUndo));
    QCoreApplication::processEvents();
    XPropAuto<CAmountStyleProp> undone(members);
    ASSERT_TRUE(field->GetAmountStyle(undone));
    EXPECT_EQ(undone.m_decimals, before.m_decimals);
    EXPECT_EQ(undone.m_negativeFormat, before.m_negativeFormat);
}

} // namespace kvx::test::DefineFieldsFormatsTest
