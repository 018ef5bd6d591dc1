// The rich editor's own behaviour over a free text on a chart view: how its window grows when
// the text asks for room (the odd pixel of a centred growth alternating between the sides,
// program-wide; changes of one or two pixels written nowhere), the start character replayed
// once, a start range, and the clipboard and undo without a validator.

#include "Tessarin/tests/FreeObjectsFixture.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DoingScope.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "TessarinEdit/Editors/ZTFreeTextEditor.h"
#include "TessarinEdit/Editors/ZTRichEditor.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/XRichEdit.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test::RichEditorTest {

class RichEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        view->resize(640, 480);
        view->show();
        view->OnInitialUpdate();
        view->Init(org.subChart.Get());
        auto *page = dynamic_cast<CChart *>(org.generator->Charts().front());
        ASSERT_NE(page, nullptr);
        CChart::NewDrawing request;
        request.out = &drawing;
        request.binding = org.subChart.Get();
        ASSERT_GE(page->AddDrawing(request), 0);
        {
            CDoingScope step(org.project.Get());
            const std::int16_t type = CDrawing::typeFreeText;
            drawing->SetFieldValue(CDrawing::tagType, &type, 0);
            drawing->SetRect(CDRect(1, 1, 3, 2));
        }
        element = std::make_unique<CZTFreeObjBox>(drawing.Get(), view->GetTessarin(), false);
        element->Layout();
    }
    void TearDown() override
    {
        editor.reset();
        element.reset();
        view.reset();
    }
    /// The plain rich editor on the free text, or the free-text editor (which reads the text).
    CXRichEdit *open(int mode = CZTEditor::smAtEnd, int character = 0, int data = 0,
                     bool freeText = false)
    {
        if (freeText)
            editor = std::make_unique<CZTFreeTextEditor>(element.get(), view.get());
        else
            editor = std::make_unique<CZTRichEditor>(element.get(), view.get());
        editor->SetStartChar(character, data);
        editor->SetStartSelection(mode, 0, 0);
        return dynamic_cast<CXRichEdit *>(editor->CreateControlWindow(view.get(), true));
    }

    RichChart org;
    std::unique_ptr<CZTView> view = std::make_unique<CZTView>();
    XPtr<CDrawing> drawing;
    std::unique_ptr<CZTFreeObjBox> element;
    std::unique_ptr<CZTRichEditor> editor;
};

TEST_F(RichEditor, ACentredGrowthGivesTheOddPixelToEachSideInTurn)
{
    CXRichEdit *control = open();
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(editor->GetGrowthAnchor(), CZTRichEditor::gaBoth);
    const QRect start = editor->GetControlRect();
    control->setGeometry(start);
    // Two growths by an odd number of pixels: the extra pixel goes to one side, then the other.
    QRect first = start;
    first.setWidth(start.width() + 5);
    editor->OnRequestResize(first, control);
    const QRect a = control->geometry();
    EXPECT_EQ(a.width(), start.width() + 5);
    QRect second = a;
    second.setWidth(a.width() + 5);
    editor->OnRequestResize(second, control);
    const QRect b = control->geometry();
    EXPECT_EQ(b.width(), a.width() + 5);
    const int leftA = start.left() - a.left();
    const int leftB = a.left() - b.left();
    EXPECT_EQ(leftA + leftB, 5) << "each side took the odd pixel once";
    EXPECT_NE(leftA, leftB);
}

TEST_F(RichEditor, OnlyAGrowthOfMoreThanTwoPixelsIsWrittenIntoTheElement)
{
    CXRichEdit *control = open();
    ASSERT_NE(control, nullptr);
    const QRect start = editor->GetControlRect();
    control->setGeometry(start);
    QRect small = start;
    small.setHeight(start.height() + 2);
    editor->OnRequestResize(small, control);
    EXPECT_EQ(control->geometry().height(), start.height() + 2) << "the window still grows";
    EXPECT_DOUBLE_EQ(editor->GetSavedEditRect().bottom, 0.0) << "nothing written yet";
    QRect large = start;
    large.setHeight(start.height() + 20);
    editor->OnRequestResize(large, control);
    EXPECT_GT(editor->GetSavedEditRect().bottom, editor->GetEditRect().bottom);
    CDRect now;
    ASSERT_TRUE(element->GetEditRect(now));
    EXPECT_GT(now.bottom, editor->GetEditRect().bottom) << "the element took the new size";
}

TEST_F(RichEditor, TheStartCharacterIsTypedOnceAndARangeIsSelected)
{
    CXRichEdit *control = open(CZTEditor::smAtEnd, 'Q', 0);
    ASSERT_NE(control, nullptr);
    QString text;
    control->GetText(text, false);
    EXPECT_EQ(text, QStringLiteral("Q"));
    EXPECT_TRUE(control->document()->isModified());
    editor.reset();

    {
        CDoingScope step(org.project.Get());
        XVariant value;
        value.SetText(QStringLiteral("abcdef"));
        drawing->SetValue(value);
    }
    control = open(CZTEditor::smRange, 1, 3, true);
    ASSERT_NE(control, nullptr);
    control->GetText(text, false);
    EXPECT_EQ(text.trimmed(), QStringLiteral("abcdef")) << "a range types nothing";
    EXPECT_EQ(control->SelStart(), 1);
    EXPECT_EQ(control->SelEnd(), 4);
}

TEST_F(RichEditor, WithoutAValidatorTheWindowAnswersTheClipboardAndUndo)
{
    CXRichEdit *control = open();
    ASSERT_NE(control, nullptr);
    control->setFocus();
    EXPECT_FALSE(editor->CanCopy()) << "nothing selected";
    QTest::keyClicks(control, QStringLiteral("plan"));
    editor->SelectAll();
    EXPECT_TRUE(editor->CanCopy());
    EXPECT_TRUE(editor->CanCut());
    EXPECT_TRUE(editor->CanUndo());
    editor->DoCut();
    QString text;
    control->GetText(text, false);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(editor->DoUndo());
    control->GetText(text, false);
    EXPECT_EQ(text, QStringLiteral("plan"));
    bool rich = false;
    EXPECT_TRUE(editor->GetEditText(text, rich)) << "differs from the empty start";
}

TEST_F(RichEditor, SwitchingWordWrapMakesTheWindowAgainKeepingTextAndSelection)
{
    CXRichEdit *control = open();
    ASSERT_NE(control, nullptr);
    control->show();
    control->setFocus();
    QTest::keyClicks(control, QStringLiteral("one two"));
    control->SetSel(2, 5);
    ASSERT_FALSE(editor->IsWordWrap());
    CTextStyle wrap(CTextStyle::mWordWrap);
    wrap.m_wordWrap = 1;
    editor->SetTextStyle(wrap, false);
    auto *again = dynamic_cast<CXRichEdit *>(editor->GetControl());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, control) << "the window was made again";
    EXPECT_TRUE(editor->IsWordWrap());
    QString text;
    again->GetText(text, false);
    EXPECT_EQ(text.trimmed(), QStringLiteral("one two"));
    EXPECT_EQ(again->SelStart(), 2);
    EXPECT_EQ(again->SelEnd(), 5);
    EXPECT_TRUE(again->isVisible());
    EXPECT_TRUE(again->document()->isModified());

    // Between two wrap values that both wrap, the window stays.
    wrap.m_wordWrap = 2;
    editor->SetTextStyle(wrap, false);
    EXPECT_EQ(editor->GetControl(), again);
}

TEST_F(RichEditor, AnEditorOutlivingItsViewLeavesTheViewsWindowsAlone)
{
    for (bool freeText : {false, true}) {
        if (!view) {
            view = std::make_unique<CZTView>();
            view->OnInitialUpdate();
            view->Init(org.subChart.Get());
            element = std::make_unique<CZTFreeObjBox>(drawing.Get(), view->GetTessarin(), false);
        }
        CXRichEdit *control = open(CZTEditor::smAtEnd, 0, 0, freeText);
        ASSERT_NE(control, nullptr);
        view.reset(); // the view takes its child windows with it
        EXPECT_EQ(editor->GetControl(), nullptr);
        EXPECT_EQ(editor->GetView(), nullptr);
        EXPECT_FALSE(editor->IsEditorActive());
        editor.reset(); // and the editor touches neither
    }
}

} // namespace kvx::test::RichEditorTest
