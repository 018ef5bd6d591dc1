// The in-place text editor's tool in the main chart view of a document, with the
// application's own rich text: a letter typed on a selected box opens its first text field
// holding the letter; Enter, a click elsewhere and Escape end the edit with what was typed as
// one step "Change text", which the model undoes and redoes; while editing, undo and redo stay
// in the editor; a click on another field of the box moves the editor there; a text the field
// cannot read keeps the field's value and the editor open, with the user told why; an edit
// whose box left the chart meanwhile (another view's undo) ends without a step.

#include "ChartOpsTestSupport.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "EditingToolsSupport.h"
#include "Panovex/Services/XPropInfo.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "TessarinEdit/Editors/ZTEditor.h"
#include "TessarinEdit/Editors/ZTEditorFactory.h"
#include "TessarinEdit/Validators/ZTEditFieldValidator.h"
#include "TessarinEdit/XRichEdit.h"
#include "ZentrelClient/Controllers/TextEditController.h"
#include "ZentrelClient/Model/CmnFieldDef.h"
#include "ZentrelClient/Model/CmnFieldDefList.h"

#include <gtest/gtest.h>

#include <functional>

namespace kvx::test::TextEditControllerTest {

class TextEdit : public ::testing::Test
{
public:
    void SetUp() override
    {
        m_factoryBefore = CZTEditorFactory::IsInstalled();
        CZTEditorFactory::Install();
        ASSERT_TRUE(org.built);
        subChart = org.FirstSubChart();
        ASSERT_TRUE(subChart);
        view = openToolView(org.Model(), subChart.Get());
        ASSERT_NE(view->GetTessarin(), nullptr);
    }
    void TearDown() override
    {
        view.reset();
        if (!m_factoryBefore)
            CZTEditorFactory::Uninstall();
    }

    int Tool() const { return view->GetCurrentTool(); }
    CTextEditController *Controller() const
    {
        return dynamic_cast<CTextEditController *>(view->Viewport().GetController());
    }
    CXRichEdit *Control() const
    {
        CTextEditController *tool = Controller();
        CZTEditor *editor = tool ? tool->GetEditor() : nullptr;
        return editor ? dynamic_cast<CXRichEdit *>(editor->GetControl()) : nullptr;
    }
    QString Typed() const { return Control() ? Control()->toPlainText() : QString(); }
    /// The id of the generated field `index`.
    int FieldId(int index) const
    {
        return int(org.generator->Fields().Fields()[std::size_t(index)]->GetId());
    }
    /// The field being edited; none.
    CZTField *EditedField() const
    {
        CTextEditController *tool = Controller();
        return tool ? dynamic_cast<CZTField *>(tool->GetEditedElement()) : nullptr;
    }
    int EditedFieldId() const
    {
        CZTField *field = EditedField();
        return field && field->GetXField() ? field->GetXField()->GetId() : -1;
    }
    /// What the model holds for `box` in the generated field `index`.
    XVariant ValueOf(CPosition *box, int index) const
    {
        XPtr<XObj> found;
        XVariant value;
        if (box->FindField(FieldId(index), &found))
            CZTEditFieldValidator::FieldValueOf(dynamic_cast<XChField *>(found.Get()), value);
        return value;
    }
    QString NameOf(CPosition *box) const
    {
        return ValueOf(box, COrgFields::designedNameField).GetText();
    }
    /// A box the view shows well inside its window, not yet used by the test.
    CPosition *FreshBox()
    {
        std::vector<CPosition *> boxes;
        for (CPosition *box : org.generator->Boxes())
            if (std::find(used.begin(), used.end(), box) == used.end())
                boxes.push_back(box);
        CPosition *box = visibleBox(*view, boxes);
        if (box)
            used.push_back(box);
        return box;
    }
    /// The box selected and a letter typed on it, as the select tool hands the letter on: the
    /// edit start with the character, the text-edit tool requested (posted).
    void TypeOnBox(CPosition *box, QChar letter)
    {
        CZTGroupBox *element = CControllerChart::FindBox(view.get(), box);
        ASSERT_NE(element, nullptr);
        view->SetActiveElement(element, true, true, true, true);
        view->Viewport().StartEditor(element, nullptr, letter.unicode(), 1, 0, false, true, 0);
        QApplication::processEvents();
    }
    /// The field element of generated field `index` in the box of `box`.
    CZTField *FieldElement(CPosition *box, int index) const
    {
        CZTGroupBox *node = CControllerChart::FindBox(view.get(), box);
        CZTBox *shown = node ? node->AsBox() : nullptr;
        if (!shown)
            return nullptr;
        CZTBoxFields fields(*shown);
        for (CZTLabel *label = fields.GetFirstField(); label;
             label = fields.GetNextLabelOrField(label, false, nullptr, nullptr, 1, true)) {
            auto *field = dynamic_cast<CZTField *>(label);
            if (field && field->GetXField() && field->GetXField()->GetId() == FieldId(index))
                return field;
        }
        return nullptr;
    }
    QPoint CentreOf(CZTElement *element) const
    {
        CDRect rect = element->GetDrawRect();
        view->ABStoDP(rect);
        return {int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2)};
    }
    /// A point of the window over no element of the chart.
    QPoint EmptySpot() const
    {
        const QRect client = view->viewport()->rect();
        for (int y = 8; y < client.height(); y += 12)
            for (int x = 8; x < client.width(); x += 12) {
                CDPoint at(x, y);
                view->DPtoABS(at);
                CHitTestInfo hit;
                if (!CControllerChart::HitTest(view.get(), at, hit) || !hit.GetHitElement())
                    return {x, y};
            }
        return {-1, -1};
    }
    void Click(QPoint at)
    {
        sendMouse(*view, QEvent::MouseButtonPress, at);
        sendMouse(*view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
    }
    QString NewestStep() const { return NewestUndoText(*org.project); }

    CModelTestApp app;
    CDesignedOrg org{app, 30};
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CZentrelView> view;
    std::vector<CPosition *> used;

private:
    bool m_factoryBefore = false;
};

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

TEST_F(TextEdit, ANewFreeTextLeftEmptyIsTakenOutAgainByOneUndo)
{
    struct Row
    {
        const char *what;
        QString typed;
        bool kept;
    };
    const Row rows[] = {
        {"left empty", QString(), false},
        {"given a text", QStringLiteral("Hiring"), true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const long steps = org.UndoCount();
        // A free text as the text tool makes it.
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind | CDrawingStyle::mTop |
                                           CDrawingStyle::mLeft | CDrawingStyle::mRight |
                                           CDrawingStyle::mBottom);
        style.m_kind = CDrawing::typeFreeText;
        style.m_rect = {0.2, 0.2, 1.4, 0.7};
        CXPropList defaults;
        defaults.AddTail(&style);
        ASSERT_TRUE(org.Model().InsertFloatingObject(&defaults, subChart.Get(), nullptr, 0));
        XPtr<XObj> made(static_cast<XObj *>(org.Model().GetLastFloatingObject()));
        ASSERT_TRUE(made);
        QApplication::processEvents();
        ASSERT_EQ(org.UndoCount(), steps + 1);
        CChartFinder *finder = textEditFinder(view.get());
        ASSERT_NE(finder, nullptr);
        auto *text = dynamic_cast<CZTFreeObjBox *>(finder->Find(made.Get(), true));
        ASSERT_NE(text, nullptr);
        // As the text tool marks what it made before it starts editing it.
        text->SetJustCreated(true);
        view->Viewport().StartEditor(text, nullptr, 0, 0, CZTEditor::smSelectAll, false, true, 0);
        QApplication::processEvents();
        ASSERT_EQ(Tool(), CT_TEXT_EDIT);
        ASSERT_NE(Control(), nullptr);
        if (!row.typed.isEmpty())
            QTest::keyClicks(Control(), row.typed);
        Click(EmptySpot());
        EXPECT_EQ(Tool(), CT_SELECT);
        CZTElement *after = textEditFinder(view.get())->Find(made.Get(), true);
        EXPECT_EQ(after != nullptr, row.kept);
        if (!row.kept) {
            EXPECT_EQ(org.UndoCount(), steps) << "its making undone, nothing else";
            continue;
        }
        EXPECT_EQ(org.UndoCount(), steps + 2) << "its making, then its text";
        EXPECT_EQ(NewestStep(), QStringLiteral("Change text"));
        auto *drawing = dynamic_cast<XObject *>(made.Get());
        XVariant value;
        ASSERT_TRUE(drawing && drawing->GetValueWatched(value));
        CXRichEdit reader(nullptr, nullptr, true);
        reader.SetRTFText(value.GetText());
        EXPECT_EQ(reader.toPlainText(), row.typed) << "the text written";
    }
}

TEST_F(TextEdit, TheFontToolsChangeTheTextBeingEditedAndTheEditWritesIt)
{
    // The program's property catalogue, which the format sheets and toolbars ask.
    struct SCatalogue
    {
        bool had = CXPropInfo::getGlobalPropInfo() != nullptr;
        CXPropInfo *catalogue = CXPropInfo::createGlobalPropInfo();
        ~SCatalogue()
        {
            if (!had)
                CXPropInfo::releaseGlobalPropInfo();
        }
    } program;
    CPosition *box = FreshBox();
    ASSERT_NE(box, nullptr);
    TypeOnBox(box, u'B');
    CTextEditController *tool = Controller();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(program.catalogue->getPropAgent(), static_cast<IXPropAgent *>(tool))
        << "the property agent while it edits";
    // The text's properties as the format sheet reads them from the agent.
    struct CCollect final : IXPropSink
    {
        bool analyze(XProperty *property) override
        {
            ids.push_back(int(property->GetPropId()));
            return true;
        }
        std::vector<int> ids;
    } collect;
    tool->EnumProps(&collect, nullptr);
    EXPECT_NE(std::find(collect.ids.begin(), collect.ids.end(), int(xpTextStyle)),
              collect.ids.end());
    XPropAuto<CTextStyleProp> bold(CTextStyle::mWeight);
    bold.m_font.lfWeight = 700;
    ASSERT_TRUE(tool->SetXProp(&bold));
    const long steps = org.UndoCount();
    Click(EmptySpot());
    EXPECT_EQ(org.UndoCount(), steps + 1) << "the text and its font in one step";
    EXPECT_NE(program.catalogue->getPropAgent(), static_cast<IXPropAgent *>(tool))
        << "let go with the tool";
    EXPECT_EQ(NewestStep(), QStringLiteral("Change text"));
    XPtr<XObj> found;
    ASSERT_TRUE(box->FindField(FieldId(COrgFields::designedNameField), &found));
    auto *field = dynamic_cast<XChField *>(found.Get());
    ASSERT_NE(field, nullptr);
    CTextStyle style(CTextStyle::AllMembers);
    ASSERT_TRUE(field->GetTextStyle(style, false));
    EXPECT_EQ(style.m_font.lfWeight, 700);
    EXPECT_EQ(NameOf(box), QStringLiteral("B"));
}

TEST_F(TextEdit, TheNavigationKeysAtABoxsEdgeGoOnToTheNeighbouringBoxSelectedAlone)
{
    struct Row
    {
        const char *key;
        int startField;
        Qt::Key press;
    };
    const Row rows[] = {
        {"Tab on the box's last text", COrgFields::designedDepartmentField, Qt::Key_Tab},
        {"Up on the box's first text", COrgFields::designedNameField, Qt::Key_Up},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.key);
        CPosition *box = FreshBox();
        ASSERT_NE(box, nullptr);
        CZTField *start = FieldElement(box, row.startField);
        ASSERT_NE(start, nullptr);
        view->Viewport().StartEditor(start, nullptr, 0, 0, CZTEditor::smSelectAll, false, true, 0);
        QApplication::processEvents();
        ASSERT_NE(Control(), nullptr);
        const long steps = org.UndoCount();
        QTest::keyClick(Control(), row.press);
        QApplication::processEvents();
        EXPECT_EQ(Tool(), CT_TEXT_EDIT);
        CZTField *edited = EditedField();
        ASSERT_NE(edited, nullptr);
        CZTContentBox *now = edited->GetContentBox();
        ASSERT_NE(now, nullptr);
        EXPECT_NE(now->GetRecord(), static_cast<XChPosition *>(box)) << "another box";
        EXPECT_FALSE(edited->IsPicture());
        EXPECT_EQ(view->GetSelection()->GetActiveElement(), now) << "selected alone";
        EXPECT_EQ(view->GetSelection()->GetCount(), 1);
        EXPECT_EQ(org.UndoCount(), steps) << "nothing typed: no step";
        Click(EmptySpot());
        ASSERT_EQ(Tool(), CT_SELECT);
    }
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

} // namespace kvx::test::TextEditControllerTest
