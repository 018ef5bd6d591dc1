// The select tool's header and footer fields and the date format of free texts, through the
// chart window's commands on a designed organisation: a field with a value for the sub-chart
// shown becomes a new free text holding the field, the active element, in one step "Insert
// autotext element" that Undo takes back; a field without a value (the path of a chart never
// saved) is not offered and makes nothing. Format Date (32990) is offered with a free text of
// a date field active, not with a box; the date-format dialog's choice reaches the date fields
// of every selected free text in one step "Change date format", and Cancel changes nothing.

#include "Corvalin/Drawings/Drawing.h"
#include "Panovex/Dialogs/DateFormatDlg.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Tessarin/AutoText/AutoTextTag.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/RichText/RichHelper.h"
#include "TextEditTestSupport.h"

#include <QtWidgets/QListWidget>

#include <gtest/gtest.h>

namespace kvx::test::SelectTextObjectsTest {

class SelectTextObjects : public TextEdit
{
protected:
    bool Enabled(unsigned id)
    {
        nmZTUI::Commands::CCmdUIState state(id);
        EXPECT_TRUE(view->ViewCommands().OnUpdateCommand(state));
        return state.m_bEnabled;
    }
    bool FieldOffered(int field) { return Enabled(unsigned(nmCommand::kAutoTextPage + field)); }
    /// The free text that is the active element; none.
    CZTFreeObjBox *ActiveText() const
    {
        CZTSelection *selection = view->GetSelection();
        return selection ? dynamic_cast<CZTFreeObjBox *>(selection->GetActiveElement()) : nullptr;
    }
    /// The rich text of a free text.
    static QString TextOf(CZTFreeObjBox *box)
    {
        CDrawing *drawing = box ? box->GetXFreeObject() : nullptr;
        XVariant value;
        if (drawing && drawing->AsDataUnknown())
            drawing->AsDataUnknown()->GetValue(value);
        return value.GetKind() == xvText ? value.GetText() : QString();
    }
    /// The date field of `field` inserted with the select tool: its free text.
    CZTFreeObjBox *Insert(int field)
    {
        EXPECT_TRUE(view->ViewCommands().OnCommand(nmCommand::kAutoTextPage + field));
        QApplication::processEvents();
        return ActiveText();
    }
    zt::test::RecordingPrompter prompter;
};

TEST_F(SelectTextObjects, AFieldWithAValueBecomesANewActiveFreeTextInOneStep)
{
    ASSERT_EQ(Tool(), CT_SELECT);
    struct Row
    {
        const char *field;
        int tag;
        bool offered;
    };
    const Row rows[] = {
        {"today's date", attToday, true},
        {"the sub-chart's name", attSubchart, true},
        {"the author's e-mail, which nobody gave", attEMail, false},
        {"the path of a chart never saved", attPath, false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(FieldOffered(row.tag), row.offered) << row.field;

    const long steps = org.UndoCount();
    EXPECT_TRUE(view->ViewCommands().OnCommand(nmCommand::kAutoTextPage + attPath));
    QApplication::processEvents();
    EXPECT_EQ(org.UndoCount(), steps) << "a field without a value makes nothing";

    CZTFreeObjBox *text = Insert(attToday);
    ASSERT_NE(text, nullptr) << "the new free text is the active element";
    EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(NewestStep(), QStringLiteral("Insert autotext element"));
    EXPECT_TRUE(CRichHelper::IsRTFTextContainsDateTags(TextOf(text))) << "it holds the field";
    const CDRect rect = text->GetDrawRect();
    EXPECT_GT(rect.right - rect.left, 0.1) << "fitted to its text";
    EXPECT_EQ(Tool(), CT_SELECT);

    ASSERT_TRUE(view->ViewCommands().OnCommand(nmCommand::kEditUndo));
    QApplication::processEvents();
    EXPECT_EQ(org.UndoCount(), steps);
    EXPECT_EQ(ActiveText(), nullptr) << "Undo takes the free text back";
}

TEST_F(SelectTextObjects, FormatDateGivesTheSelectedFreeTextsDatesTheChosenFormatInOneStep)
{
    CPosition *box = FreshBox();
    ASSERT_NE(box, nullptr);
    view->SetActiveElement(CControllerChart::FindBox(view.get(), box), true, true, true, true);
    EXPECT_FALSE(Enabled(nmCommand::kFormatDate)) << "a box has no date field to format";

    CZTFreeObjBox *text = Insert(attToday);
    ASSERT_NE(text, nullptr);
    std::uint16_t before = 0;
    ASSERT_TRUE(CRichHelper::GetFirstDateFormat(TextOf(text), before));
    ASSERT_TRUE(Enabled(nmCommand::kFormatDate));

    // Cancel: nothing.
    const long steps = org.UndoCount();
    prompter.OnModal([](QDialog &dialog) {
        ASSERT_NE(dynamic_cast<CDateFormatDlg *>(&dialog), nullptr);
        dialog.reject();
    });
    ASSERT_TRUE(view->ViewCommands().OnCommand(nmCommand::kFormatDate));
    QApplication::processEvents();
    EXPECT_EQ(prompter.ModalRuns(), 1) << "the date-format dialog was shown";
    EXPECT_EQ(org.UndoCount(), steps);

    // Another date format chosen.
    unsigned short chosen = 0;
    prompter.OnModal([&chosen](QDialog &shown) {
        auto *dialog = dynamic_cast<CDateFormatDlg *>(&shown);
        ASSERT_NE(dialog, nullptr);
        QListWidget *dates = dialog->DateList();
        ASSERT_GE(dates->count(), 2);
        dates->setCurrentRow(dates->currentRow() == 1 ? 0 : 1);
        dialog->accept();
        chosen = dialog->Flags();
    });
    ASSERT_TRUE(view->ViewCommands().OnCommand(nmCommand::kFormatDate));
    QApplication::processEvents();
    EXPECT_EQ(prompter.ModalRuns(), 2);
    ASSERT_NE(chosen, before) << "the test chose another format";
    EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(NewestStep(), QStringLiteral("Change date format"));
    CZTFreeObjBox *after = ActiveText();
    ASSERT_NE(after, nullptr);
    std::uint16_t format = 0;
    ASSERT_TRUE(CRichHelper::GetFirstDateFormat(TextOf(after), format));
    EXPECT_EQ(format, chosen);

    XPtr<CDrawing> drawing(after->GetXFreeObject());
    ASSERT_TRUE(view->ViewCommands().OnCommand(nmCommand::kEditUndo));
    QApplication::processEvents();
    EXPECT_EQ(org.UndoCount(), steps);
    XVariant value;
    ASSERT_TRUE(drawing->AsDataUnknown()->GetValue(value));
    ASSERT_TRUE(CRichHelper::GetFirstDateFormat(value.GetText(), format));
    EXPECT_EQ(format, before) << "Undo gives the former format back";
}

} // namespace kvx::test::SelectTextObjectsTest
