// The chart window's Undo and Redo while a box's text is edited in place, through the window's
// commands as its menu and keys give them: while the editor can take back typing, Undo takes it
// back in the editor (its text without a step's name) and the document's steps stay; once the
// editor has nothing left, Undo ends the edit (the select tool) and takes back the document's
// newest step, named in its text; Redo brings it again. Over a text the field refused (the
// editor kept open with it) Undo takes the typing back in the editor before any step of the
// document. The keyboard focus the window gets back while a text is edited (after the ribbon,
// another panel) goes on to the editor, so that the next keys are the text's.

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "TextEditTestSupport.h"

#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace kvx::test::ChartWindowUndoEditTest {

class ChartWindowUndoEdit : public TextEdit
{
protected:
    /// The state of `command` as the window's update gives it.
    nmZTUI::Commands::CCmdUIState Updated(unsigned command)
    {
        nmZTUI::Commands::CCmdUIState state(command);
        EXPECT_TRUE(view->ViewCommands().OnUpdateCommand(state));
        return state;
    }
    void Run(unsigned command)
    {
        EXPECT_TRUE(view->ViewCommands().OnCommand(command));
        QApplication::processEvents();
    }
    /// The box's name typed in place and the edit ended with a click beside the boxes.
    void Rename(CPosition *box, const QString &name)
    {
        TypeOnBox(box, name.front());
        ASSERT_NE(Control(), nullptr);
        QTest::keyClicks(Control(), name.mid(1));
        Click(EmptySpot());
        ASSERT_EQ(Tool(), CT_SELECT);
    }
};

TEST_F(ChartWindowUndoEdit, UndoTakesBackTheEditorsTypingFirstThenEndsTheEditAndTakesTheStep)
{
    CPosition *renamed = FreshBox();
    ASSERT_NE(renamed, nullptr);
    const QString oldName = NameOf(renamed);
    Rename(renamed, QStringLiteral("Ilse Vantorp"));
    ASSERT_EQ(NameOf(renamed), QStringLiteral("Ilse Vantorp"));
    const long steps = org.UndoCount();
    ASSERT_EQ(NewestStep(), QStringLiteral("Change text"));

    // Another box's name edited: typing the editor can take back.
    CPosition *edited = FreshBox();
    ASSERT_NE(edited, nullptr);
    const QString editedName = NameOf(edited);
    TypeOnBox(edited, u'R');
    ASSERT_NE(Control(), nullptr);
    QTest::keyClicks(Control(), QStringLiteral("olf"));
    ASSERT_EQ(Typed(), QStringLiteral("Rolf"));
    ASSERT_TRUE(Controller()->CanUndo());

    nmZTUI::Commands::CCmdUIState undo = Updated(nmCommand::kEditUndo);
    EXPECT_TRUE(undo.m_bEnabled);
    EXPECT_EQ(undo.m_strText, QStringLiteral("&Undo ")) << "the editor's step has no name";
    Run(nmCommand::kEditUndo);
    EXPECT_EQ(Tool(), CT_TEXT_EDIT) << "the edit goes on";
    EXPECT_NE(Typed(), QStringLiteral("Rolf")) << "the editor took its typing back";
    EXPECT_EQ(org.UndoCount(), steps) << "the document's steps stay";
    EXPECT_EQ(NameOf(renamed), QStringLiteral("Ilse Vantorp"));

    // Undone in the editor until it has nothing left.
    for (int i = 0; i < 20 && Controller() && Controller()->CanUndo(); ++i)
        Run(nmCommand::kEditUndo);
    ASSERT_EQ(Tool(), CT_TEXT_EDIT);
    ASSERT_FALSE(Controller()->CanUndo());
    EXPECT_EQ(org.UndoCount(), steps);
    undo = Updated(nmCommand::kEditUndo);
    EXPECT_TRUE(undo.m_bEnabled) << "the document's step is next";
    EXPECT_EQ(undo.m_strText, QStringLiteral("&Undo Change text"));

    // Now Undo ends the edit and takes back the document's newest step.
    Run(nmCommand::kEditUndo);
    EXPECT_EQ(Tool(), CT_SELECT);
    EXPECT_EQ(Control(), nullptr);
    EXPECT_EQ(org.UndoCount(), steps - 1);
    EXPECT_EQ(NameOf(renamed), oldName);
    EXPECT_EQ(NameOf(edited), editedName) << "the edit taken back wrote nothing";
    nmZTUI::Commands::CCmdUIState redo = Updated(nmCommand::kEditRedo);
    EXPECT_TRUE(redo.m_bEnabled);
    EXPECT_EQ(redo.m_strText, QStringLiteral("&Redo Change text"));
    Run(nmCommand::kEditRedo);
    EXPECT_EQ(NameOf(renamed), QStringLiteral("Ilse Vantorp"));
    EXPECT_EQ(org.UndoCount(), steps);
}

TEST_F(ChartWindowUndoEdit, UndoOverATextTheFieldRefusedTakesTheTypingBackBeforeAnyStep)
{
    // A step to take back, then the department made a number field (a step of its own).
    CPosition *renamed = FreshBox();
    ASSERT_NE(renamed, nullptr);
    Rename(renamed, QStringLiteral("Ilse Vantorp"));
    {
        CCmnFieldDefList list(org.Model().GetProject());
        CCmnFieldDef *department = list.Find(FieldId(COrgFields::designedDepartmentField));
        ASSERT_NE(department, nullptr);
        department->SetSchema(CFieldValueText::ftAmount);
        ASSERT_EQ(org.Model().ApplyFieldDefinitions(list), EFieldDefsResult::Applied);
    }
    QApplication::processEvents();
    const long steps = org.UndoCount();
    const QString newest = NewestStep();

    CPosition *box = FreshBox();
    ASSERT_NE(box, nullptr);
    CZTField *field = FieldElement(box, COrgFields::designedDepartmentField);
    ASSERT_NE(field, nullptr);
    const XVariant before = ValueOf(box, COrgFields::designedDepartmentField);
    view->Viewport().StartEditor(field, nullptr, 0, 0, CZTEditor::smSelectAll, false, true, 0);
    QApplication::processEvents();
    ASSERT_NE(Control(), nullptr);
    const QString shown = Typed();
    QTest::keyClicks(Control(), QStringLiteral("x"));
    // The field refuses the text: the editor stays open with it and the user is told.
    zt::test::RecordingPrompter prompter;
    Click(EmptySpot());
    ASSERT_EQ(Tool(), CT_TEXT_EDIT);
    ASSERT_EQ(Typed(), QStringLiteral("x"));
    ASSERT_EQ(prompter.Prompts().size(), 1u);

    // Undo takes the refused typing back in the editor; nothing of the document goes.
    for (int i = 0; i < 20 && Controller() && Controller()->CanUndo(); ++i)
        Run(nmCommand::kEditUndo);
    EXPECT_EQ(Tool(), CT_TEXT_EDIT);
    EXPECT_EQ(Typed(), shown) << "the field's value is shown again";
    EXPECT_EQ(org.UndoCount(), steps);
    EXPECT_EQ(NewestStep(), newest);
    EXPECT_TRUE(ValueOf(box, COrgFields::designedDepartmentField) == before);
    EXPECT_EQ(prompter.Prompts().size(), 1u) << "nothing more to tell";
    // The next Undo ends the edit, which writes nothing, and takes back the newest step.
    Run(nmCommand::kEditUndo);
    EXPECT_EQ(Tool(), CT_SELECT);
    EXPECT_EQ(org.UndoCount(), steps - 1) << "the field definitions' change taken back";
    EXPECT_EQ(NewestStep(), QStringLiteral("Change text")) << "the rename is next";
    EXPECT_EQ(NameOf(renamed), QStringLiteral("Ilse Vantorp"));
    EXPECT_EQ(prompter.Prompts().size(), 1u);
}

TEST_F(ChartWindowUndoEdit, TheFocusTheWindowGetsWhileATextIsEditedGoesToTheEditor)
{
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    CPosition *box = FreshBox();
    ASSERT_NE(box, nullptr);
    TypeOnBox(box, u'M');
    ASSERT_EQ(Tool(), CT_TEXT_EDIT);
    ASSERT_NE(Control(), nullptr);
    // The focus elsewhere in the window (as a panel's field takes it), then back on the chart.
    QLineEdit elsewhere(view.get());
    elsewhere.show();
    elsewhere.setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &elsewhere);
    view->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), Control()) << "the editor has the focus";
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ira"));
    EXPECT_EQ(Typed(), QStringLiteral("Mira")) << "the keys went into the text";
    // With the select tool the chart keeps the focus it gets.
    Click(EmptySpot());
    ASSERT_EQ(Tool(), CT_SELECT);
    EXPECT_EQ(NameOf(box), QStringLiteral("Mira"));
    elsewhere.setFocus();
    QApplication::processEvents();
    view->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), view.get());
}

} // namespace kvx::test::ChartWindowUndoEditTest
