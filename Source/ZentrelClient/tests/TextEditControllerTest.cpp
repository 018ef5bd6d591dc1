// The in-place text editor's tool in the main chart view of a document, with the
// application's own rich text: a letter typed on a selected box opens its first text field
// holding the letter; Enter, a click elsewhere, a double click and Escape end the edit with
// what was typed as one step "Change text", which the model undoes and redoes; while editing,
// undo and redo stay in the editor, and past its history the model's step goes; a click on
// another field of the box moves the editor there; a new start while editing begins at once.

#include "TextEditTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace kvx::test::TextEditControllerTest {

TEST_F(TextEdit, ALetterTypedOnABoxOpensItsFirstTextFieldHoldingTheLetterAndEachEndIsOneStep)
{
    struct Row
    {
        const char *end;
        std::function<void(TextEdit &)> commit;
        int toolAfter;
    };
    const Row rows[] = {
        {"Enter (the editor goes on to the next field)",
         [](TextEdit &t) {
             QTest::keyClick(t.Control(), Qt::Key_Return);
             QApplication::processEvents();
         },
         CT_TEXT_EDIT},
        {"a click on empty chart space", [](TextEdit &t) { t.Click(t.EmptySpot()); }, CT_SELECT},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.end);
        CPosition *box = FreshBox();
        ASSERT_NE(box, nullptr);
        const QString before = NameOf(box);
        ASSERT_FALSE(before.isEmpty());
        const long steps = org.UndoCount();
        TypeOnBox(box, u'K');
        ASSERT_EQ(Tool(), CT_TEXT_EDIT);
        ASSERT_NE(Control(), nullptr);
        EXPECT_EQ(EditedFieldId(), FieldId(COrgFields::designedNameField))
            << "the box's first text field";
        EXPECT_EQ(Typed(), QStringLiteral("K")) << "the editor opens holding the letter";
        QTest::keyClicks(Control(), QStringLiteral("ane"));
        EXPECT_EQ(NameOf(box), before) << "nothing is written while typing";
        EXPECT_EQ(org.UndoCount(), steps);

        row.commit(*this);
        EXPECT_EQ(NameOf(box), QStringLiteral("Kane"));
        EXPECT_EQ(org.UndoCount(), steps + 1) << "exactly one step";
        EXPECT_EQ(NewestStep(), QStringLiteral("Change text"));
        EXPECT_EQ(Tool(), row.toolAfter);
        if (row.toolAfter == CT_TEXT_EDIT) {
            EXPECT_EQ(EditedFieldId(), FieldId(COrgFields::designedTitleField))
                << "the next field of the box";
            sendKey(*view, Qt::Key_Escape); // nothing typed there: no step
            EXPECT_EQ(org.UndoCount(), steps + 1);
            Click(EmptySpot());
        }
        ASSERT_EQ(Tool(), CT_SELECT);

        ASSERT_TRUE(org.Model().Undo());
        EXPECT_EQ(NameOf(box), before) << "undo gives the old text back";
        ASSERT_TRUE(org.Model().Redo());
        EXPECT_EQ(NameOf(box), QStringLiteral("Kane")) << "redo the new one";
    }
}

TEST_F(TextEdit, WhileEditingUndoAndRedoStayInTheEditorAndLeaveTheModelsList)
{
    CPosition *box = FreshBox();
    ASSERT_NE(box, nullptr);
    const QString before = NameOf(box);
    const long steps = org.UndoCount();
    TypeOnBox(box, u'K');
    ASSERT_NE(Control(), nullptr);
    QTest::keyClicks(Control(), QStringLiteral("im"));
    ASSERT_EQ(Typed(), QStringLiteral("Kim"));
    CTextEditController *tool = Controller();
    ASSERT_TRUE(tool->CanUndo());
    // The controller's level of the command route, as the view's undo command reaches it.
    ASSERT_TRUE(tool->OnCommand(nmCommand::kQuickUndo));
    EXPECT_NE(Typed(), QStringLiteral("Kim")) << "the editor's own typing was undone";
    EXPECT_EQ(Tool(), CT_TEXT_EDIT) << "the edit goes on";
    EXPECT_EQ(org.UndoCount(), steps) << "the model's list is left as it was";
    EXPECT_EQ(NameOf(box), before);
    ASSERT_TRUE(tool->CanRedo());
    tool->Redo();
    EXPECT_EQ(Typed(), QStringLiteral("Kim"));
    EXPECT_EQ(org.UndoCount(), steps);
    // The undo key in the editor is the editor's own too.
    QTest::keyClick(Control(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(Typed(), QStringLiteral("Kim"));
    EXPECT_EQ(org.UndoCount(), steps);
    tool->Redo();
    ASSERT_EQ(Typed(), QStringLiteral("Kim"));
    Click(EmptySpot());
    EXPECT_EQ(NameOf(box), QStringLiteral("Kim"));
    EXPECT_EQ(org.UndoCount(), steps + 1) << "the whole edit is one step";
}

TEST_F(TextEdit, UndoPastTheEditorsHistoryEndsTheEditAndUndoesTheModelsLastStep)
{
    CPosition *first = FreshBox();
    CPosition *second = FreshBox();
    ASSERT_TRUE(first && second);
    const QString before = NameOf(first);
    TypeOnBox(first, u'W');
    Click(EmptySpot());
    ASSERT_EQ(NameOf(first), QStringLiteral("W"));
    const long steps = org.UndoCount();
    // An edit with nothing typed yet: the editor has no history of its own.
    CZTField *name = FieldElement(second, COrgFields::designedNameField);
    ASSERT_NE(name, nullptr);
    view->Viewport().StartEditor(name, nullptr, 0, 0, CZTEditor::smSelectAll, false, true, 0);
    QApplication::processEvents();
    XPtr<CTextEditController> tool(Controller());
    ASSERT_TRUE(tool);
    ASSERT_FALSE(tool->CanUndo());
    ASSERT_TRUE(tool->OnCommand(nmCommand::kQuickUndo));
    QApplication::processEvents();
    EXPECT_EQ(Tool(), CT_SELECT);
    EXPECT_EQ(NameOf(first), before) << "the model's last step, the first edit, undone";
    EXPECT_EQ(org.UndoCount(), steps - 1);
}

TEST_F(TextEdit, EscapeKeepsTheTypedText)
{
    struct Row
    {
        const char *where;
        bool inEditor;
        int toolAfter;
    };
    const Row rows[] = {
        {"Escape in the editor: the select tool returns", true, CT_SELECT},
        {"Escape to the view: the tool stays without an editor", false, CT_TEXT_EDIT},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.where);
        CPosition *box = FreshBox();
        ASSERT_NE(box, nullptr);
        const long steps = org.UndoCount();
        TypeOnBox(box, u'J');
        ASSERT_NE(Control(), nullptr);
        QTest::keyClicks(Control(), QStringLiteral("o"));
        if (row.inEditor)
            QTest::keyClick(Control(), Qt::Key_Escape);
        else
            sendKey(*view, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(NameOf(box), QStringLiteral("Jo"));
        EXPECT_EQ(org.UndoCount(), steps + 1);
        EXPECT_EQ(NewestStep(), QStringLiteral("Change text"));
        EXPECT_EQ(Tool(), row.toolAfter);
        EXPECT_EQ(Control(), nullptr) << "no editor is left open";
        if (Tool() != CT_SELECT)
            Click(EmptySpot());
        ASSERT_EQ(Tool(), CT_SELECT);
    }
}

TEST_F(TextEdit, AClickOnAnotherFieldOfTheBoxMovesTheEditorThereAndKeepsTheTool)
{
    CPosition *box = FreshBox();
    ASSERT_NE(box, nullptr);
    const QString title = ValueOf(box, COrgFields::designedTitleField).GetText();
    TypeOnBox(box, u'K');
    ASSERT_NE(Control(), nullptr);
    const long steps = org.UndoCount();
    CZTField *titleField = FieldElement(box, COrgFields::designedTitleField);
    ASSERT_NE(titleField, nullptr);
    Click(CentreOf(titleField));
    EXPECT_EQ(Tool(), CT_TEXT_EDIT);
    EXPECT_EQ(EditedFieldId(), FieldId(COrgFields::designedTitleField));
    EXPECT_EQ(Typed(), title) << "the title as it is, the caret at the click";
    EXPECT_EQ(NameOf(box), QStringLiteral("K")) << "the name was written on the way";
    EXPECT_EQ(org.UndoCount(), steps + 1);
    // A click on another box ends the edit, selects that box and brings the select tool back.
    CPosition *other = FreshBox();
    ASSERT_NE(other, nullptr);
    Click(boxCentre(*view, other));
    EXPECT_EQ(Tool(), CT_SELECT);
    EXPECT_EQ(org.UndoCount(), steps + 1) << "nothing typed in the title: no step";
    CZTGroupBox *clicked = CControllerChart::FindBox(view.get(), other);
    ASSERT_NE(clicked, nullptr);
    EXPECT_TRUE(view->GetSelection()->IsSelect(clicked));
}

TEST_F(TextEdit, ADoubleClickWhileEditingCommitsAndActivatesWhatItHits)
{
    CPosition *box = FreshBox();
    CPosition *other = FreshBox();
    ASSERT_TRUE(box && other);
    const long steps = org.UndoCount();
    TypeOnBox(box, u'Q');
    ASSERT_NE(Control(), nullptr);
    sendMouse(*view, QEvent::MouseButtonDblClick, boxCentre(*view, other));
    QApplication::processEvents();
    EXPECT_EQ(NameOf(box), QStringLiteral("Q"));
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_EQ(Tool(), CT_SELECT);
    CZTGroupBox *clicked = CControllerChart::FindBox(view.get(), other);
    ASSERT_NE(clicked, nullptr);
    EXPECT_TRUE(view->GetSelection()->IsSelect(clicked));
}

TEST_F(TextEdit, AnEditStartedWhileEditingEndsTheEditAndBeginsTheNewOne)
{
    CPosition *first = FreshBox();
    CPosition *second = FreshBox();
    ASSERT_TRUE(first && second);
    const long steps = org.UndoCount();
    TypeOnBox(first, u'A');
    CTextEditController *tool = Controller();
    ASSERT_NE(tool, nullptr);
    CZTGroupBox *element = CControllerChart::FindBox(view.get(), second);
    ASSERT_NE(element, nullptr);
    // As a tool asks through the controller base with a typed letter.
    tool->StartEditing(element, nullptr, 0, u'Z', 1);
    QApplication::processEvents();
    EXPECT_EQ(Tool(), CT_TEXT_EDIT);
    EXPECT_EQ(Controller(), tool) << "the same tool goes on";
    EXPECT_EQ(Typed(), QStringLiteral("Z"));
    EXPECT_EQ(NameOf(first), QStringLiteral("A"));
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_FALSE(view->Viewport().EditorInfo().HasTarget()) << "no start is left pending";
    Click(EmptySpot());
    EXPECT_EQ(NameOf(second), QStringLiteral("Z"));
    EXPECT_EQ(org.UndoCount(), steps + 2);
}

} // namespace kvx::test::TextEditControllerTest
