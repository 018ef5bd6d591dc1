// The in-place text editor's tool when the edit cannot go as asked: a text the field cannot
// read keeps the field's value and the editor open with the user told why (and, when another
// step closes the editor, is not written); an edit whose box left the chart meanwhile (another
// view's undo) ends without a step; an element that makes no editor, or another in-place
// editor that will not close, leaves the select tool with no text tool.

#include "TextEditTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace kvx::test::TextEditBadInputTest {

TEST_F(TextEdit, ATextTheFieldCannotReadKeepsItsValueAndTheEditorOpenWithTheUserTold)
{
    // The department becomes a number field, as the field definitions' dialog makes it.
    {
        CCmnFieldDefList list(org.Model().GetProject());
        CCmnFieldDef *department = list.Find(FieldId(COrgFields::designedDepartmentField));
        ASSERT_NE(department, nullptr);
        department->SetSchema(CFieldValueText::ftAmount);
        ASSERT_EQ(org.Model().ApplyFieldDefinitions(list), EFieldDefsResult::Applied);
    }
    QApplication::processEvents();
    CPosition *box = FreshBox();
    ASSERT_NE(box, nullptr);
    CZTField *field = FieldElement(box, COrgFields::designedDepartmentField);
    ASSERT_NE(field, nullptr);
    const XVariant before = ValueOf(box, COrgFields::designedDepartmentField);
    const long steps = org.UndoCount();
    view->Viewport().StartEditor(field, nullptr, 0, 0, CZTEditor::smSelectAll, false, true, 0);
    QApplication::processEvents();
    ASSERT_NE(Control(), nullptr);
    QTest::keyClicks(Control(), QStringLiteral("twelve"));

    zt::test::RecordingPrompter prompter;
    struct Row
    {
        const char *end;
        std::function<void(TextEdit &)> act;
    };
    const Row rows[] = {
        {"a click elsewhere", [](TextEdit &t) { t.Click(t.EmptySpot()); }},
        {"Escape in the editor",
         [](TextEdit &t) {
             QTest::keyClick(t.Control(), Qt::Key_Escape);
             QApplication::processEvents();
         }},
        {"Escape to the view", [](TextEdit &t) { sendKey(*t.view, Qt::Key_Escape); }},
    };
    std::size_t told = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.end);
        row.act(*this);
        EXPECT_EQ(Tool(), CT_TEXT_EDIT);
        EXPECT_EQ(Typed(), QStringLiteral("twelve")) << "the editor stays open with the text";
        EXPECT_TRUE(ValueOf(box, COrgFields::designedDepartmentField) == before)
            << "the field keeps its value";
        EXPECT_EQ(org.UndoCount(), steps);
        ASSERT_EQ(prompter.Prompts().size(), ++told) << "the user is told";
        EXPECT_EQ(prompter.Prompts().back().icon, zt::platform::MB_ICONWARNING);
    }
    // Mended, the text is written.
    ASSERT_NE(Control(), nullptr);
    Control()->selectAll();
    QTest::keyClicks(Control(), QStringLiteral("12"));
    Click(EmptySpot());
    EXPECT_EQ(Tool(), CT_SELECT);
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_EQ(NewestStep(), QStringLiteral("Change text"));
    const XVariant now = ValueOf(box, COrgFields::designedDepartmentField);
    EXPECT_FALSE(now == before);
    EXPECT_EQ(prompter.Prompts().size(), told);
}

TEST_F(TextEdit, ARefusedTextClosedByAnotherStepKeepsTheFieldsValue)
{
    {
        CCmnFieldDefList list(org.Model().GetProject());
        CCmnFieldDef *department = list.Find(FieldId(COrgFields::designedDepartmentField));
        ASSERT_NE(department, nullptr);
        department->SetSchema(CFieldValueText::ftAmount);
        ASSERT_EQ(org.Model().ApplyFieldDefinitions(list), EFieldDefsResult::Applied);
    }
    QApplication::processEvents();
    CPosition *box = FreshBox();
    ASSERT_NE(box, nullptr);
    CZTField *field = FieldElement(box, COrgFields::designedDepartmentField);
    ASSERT_NE(field, nullptr);
    const XVariant before = ValueOf(box, COrgFields::designedDepartmentField);
    view->Viewport().StartEditor(field, nullptr, 0, 0, CZTEditor::smSelectAll, false, true, 0);
    QApplication::processEvents();
    ASSERT_NE(Control(), nullptr);
    QTest::keyClicks(Control(), QStringLiteral("many"));
    zt::test::RecordingPrompter prompter;
    const long steps = org.UndoCount();
    // Another view's undo begins a step: the application closes the editor first.
    std::unique_ptr<CZentrelView> other = openToolView(org.Model(), subChart.Get());
    ASSERT_TRUE(org.Model().Undo());
    QApplication::processEvents();
    EXPECT_EQ(org.UndoCount(), steps - 1) << "only the undo: the refused text wrote nothing";
    EXPECT_EQ(Tool(), CT_SELECT);
    EXPECT_EQ(Control(), nullptr);
    ASSERT_EQ(prompter.Prompts().size(), 1u) << "the user is told the text was not kept";
    EXPECT_FALSE(prompter.Prompts().front().text.isEmpty());
}

TEST_F(TextEdit, AnEditWhoseBoxLeftTheChartMeanwhileEndsWithoutAStep)
{
    CPosition *reference = FreshBox();
    ASSERT_NE(reference, nullptr);
    XPtr<XChPosition> made;
    ASSERT_TRUE(org.Model().InsertPosition(CZTModel::ikSubordinate, reference, &made, 0, false));
    QApplication::processEvents();
    const long steps = org.UndoCount();
    CZTGroupBox *shown = CControllerChart::FindBox(view.get(), made.Get());
    ASSERT_NE(shown, nullptr);
    view->SetActiveElement(shown, true, true, true, true);
    view->Viewport().StartEditor(shown, nullptr, 0, 0, CZTEditor::smSelectAll, false, true, 0);
    QApplication::processEvents();
    ASSERT_EQ(Tool(), CT_TEXT_EDIT);
    ASSERT_NE(Control(), nullptr);

    // Another view of the document undoes the new box's step.
    std::unique_ptr<CZentrelView> other = openToolView(org.Model(), subChart.Get());
    ASSERT_TRUE(org.Model().Undo());
    QApplication::processEvents();
    EXPECT_EQ(org.UndoCount(), steps - 1) << "only the new box was undone: the edit wrote no step";
    EXPECT_NE(NewestStep(), QStringLiteral("Change text"));
    EXPECT_EQ(CControllerChart::FindBox(view.get(), made.Get()), nullptr);
    EXPECT_EQ(Tool(), CT_SELECT);
    EXPECT_EQ(Control(), nullptr);
    // The window goes on: a box can be edited again.
    CPosition *box = FreshBox();
    ASSERT_NE(box, nullptr);
    TypeOnBox(box, u'Z');
    EXPECT_EQ(Typed(), QStringLiteral("Z"));
    Click(EmptySpot());
    EXPECT_EQ(NameOf(box), QStringLiteral("Z"));
}

TEST_F(TextEdit, AnElementThatMakesNoEditorLeavesTheSelectToolAndNoTextTool)
{
    struct Row
    {
        const char *what;
        std::function<CZTElement *(TextEdit &)> target;
        bool withEditors;
    };
    const Row rows[] = {
        {"a box while no editors are installed",
         [](TextEdit &t) -> CZTElement * { return CControllerChart::FindBox(t.view.get(), t.FreshBox()); },
         false},
        {"a box's picture field",
         [](TextEdit &t) -> CZTElement * {
             for (CPosition *box : t.org.generator->Boxes())
                 if (CZTField *picture = t.FieldElement(box, COrgFields::designedPictureField))
                     return picture;
             return nullptr;
         },
         true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        if (!row.withEditors)
            CZTEditorFactory::Uninstall();
        CZTElement *target = row.target(*this);
        ASSERT_NE(target, nullptr);
        const long steps = org.UndoCount();
        view->Viewport().StartEditor(target, nullptr, u'K', 1, 0, false, true, 0);
        QApplication::processEvents();
        QApplication::processEvents(); // the select tool's switch comes queued after it
        EXPECT_EQ(Tool(), CT_SELECT);
        EXPECT_EQ(Controller(), nullptr) << "the tool that failed is let go";
        EXPECT_EQ(org.UndoCount(), steps);
        CZTEditorFactory::Install();
    }
}

TEST_F(TextEdit, AnotherEditorThatWillNotCloseKeepsTheTextToolFromStarting)
{
    // The in-place editor of a panel, in the middle of an edit it will not give up.
    struct SBusyEditor final : IZTEditor
    {
        bool OnActivateEditor(XChartApp *) override { return true; }
        bool OnDeActivateEditor(XChartApp *) override { return !busy; }
        bool IsActiveEditor() const override { return true; }
        bool CanCloseEditor() override { return !busy; }
        bool ElementChanging(XObj *, EReason) override { return true; }
        bool busy = true;
    } panel;
    ASSERT_EQ(app.ActivateNewZTEditor(&panel), &panel);
    CPosition *box = FreshBox();
    ASSERT_NE(box, nullptr);
    TypeOnBox(box, u'K');
    QApplication::processEvents();
    EXPECT_EQ(Tool(), CT_SELECT);
    EXPECT_EQ(Controller(), nullptr);
    EXPECT_EQ(app.GetActiveZTEditor(), &panel) << "the panel's editor stays";
    // Once it lets go, the letter opens the text editor.
    panel.busy = false;
    TypeOnBox(box, u'K');
    EXPECT_EQ(Typed(), QStringLiteral("K"));
    EXPECT_EQ(app.GetActiveZTEditor(), static_cast<IZTEditor *>(Controller()));
    Click(EmptySpot());
    EXPECT_EQ(app.GetActiveZTEditor(), nullptr) << "the text tool went with the edit";
}

} // namespace kvx::test::TextEditBadInputTest
