// The in-place text editor's tool over the chart's text objects: the navigation keys at a
// box's edge go on to the neighbouring box; a new free text left empty is taken out again by
// one undo, one given a text keeps it; the tool is the property agent while it edits, and the
// font it is given is written with the text in the one step.

#include "TextEditTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace kvx::test::TextEditObjectsTest {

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

} // namespace kvx::test::TextEditObjectsTest
