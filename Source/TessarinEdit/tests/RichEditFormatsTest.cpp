#include "RichEditTestEditor.h"
#include "Tessarin/tests/ChartTestSupport.h"

#include "Corvalin/Styles/TextStyle.h"
#include "Platform/RichText/RichRuns.h"
#include "Tessarin/AutoText/AutoText.h"
#include "TessarinEdit/RichTagMarks.h"
#include "TessarinEdit/XRichEdit.h"

#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test::RichEditFormatsTest {

struct Window
{
    QWidget view;
    CRichEditTestEditor editor;
    std::unique_ptr<CXRichEdit> edit;

    explicit Window(bool richMode, bool tags = false)
    {
        editor.tags = tags;
        view.resize(400, 200);
        edit = std::make_unique<CXRichEdit>(&editor, &view, richMode);
        edit->CreateEx(0, CAuxRichEditWnd::ES_AUTOHSCROLL, QRect(10, 10, 300, 60), nullptr, 1);
        view.show();
    }
    QString shown() const { return edit->document()->toRawText(); }
};

CTextStyle boldArial()
{
    CTextStyle style(CTextStyle::mFaceName | CTextStyle::mWeight | CTextStyle::mHeight);
    style.SetFaceName(QStringLiteral("Arial"));
    style.m_font.lfWeight = 700;
    style.m_font.lfHeight = -14;
    return style;
}

TEST(RichEditFormats, StylesGoOnTheSelectionOrTheWholeText)
{
    Window w(true);
    w.edit->SetText(QStringLiteral("one two"));
    EXPECT_FALSE(w.edit->IsMixedFormat());
    w.edit->SetSel(0, 3);
    w.edit->SetTextStyle(boldArial(), false);
    EXPECT_TRUE(w.edit->IsMixedFormat());
    EXPECT_EQ(w.edit->SelStart(), 0); // the selection comes back
    EXPECT_EQ(w.edit->SelEnd(), 3);
    CTextStyle read(CTextStyle::AllMembers);
    w.edit->GetTextStyle(read, false);
    EXPECT_EQ(read.FaceName(), QStringLiteral("Arial"));
    EXPECT_EQ(read.m_font.lfWeight, 700);
    EXPECT_EQ(read.m_font.lfHeight, -14);
    EXPECT_TRUE(read.m_members & CTextStyle::mWordWrap);
    EXPECT_EQ(read.m_wordWrap, 0);
    // Over the whole (mixed) text the weight is not one setting.
    CTextStyle whole(CTextStyle::AllMembers);
    w.edit->GetTextStyle(whole, true);
    EXPECT_FALSE(whole.m_members & CTextStyle::mWeight);
    w.edit->SetTextStyle(boldArial(), true);
    EXPECT_FALSE(w.edit->IsMixedFormat());
    for (const zt::platform::RichRun &run : zt::platform::richRuns(*w.edit->document()))
        EXPECT_TRUE(run.format.bold);
}

TEST(RichEditFormats, AStyleOverPartOfAValueTakesTheWholeValue)
{
    CGeneratedChart org(20);
    ASSERT_TRUE(org.built);
    Window w(true, true);
    w.editor.subChart = org.subChart.Get();
    w.edit->SetText(QStringLiteral("ab"));
    w.edit->SetSel(1, 1);
    w.edit->InsertTag(attToday);
    const int length = w.edit->GetTomTextLength();
    ASSERT_GT(length, 5); // "a", a date, "b"
    w.edit->SetSel(0, 3); // "a" and part of the date
    w.edit->SetTextStyle(boldArial(), false);
    auto boldAt = [&](int at) {
        QTextCursor probe(w.edit->document());
        probe.setPosition(at + 1);
        return zt::platform::RichFormat::of(probe.charFormat()).bold;
    };
    for (int at = 0; at < length - 1; ++at)
        EXPECT_TRUE(boldAt(at)) << at;
    EXPECT_FALSE(boldAt(length - 1));
}

TEST(RichEditFormats, TheEditorHearsOfNewSelectionFormatsOnly)
{
    Window w(true);
    w.edit->SetText(QStringLiteral("plain bold"));
    w.edit->SetSel(6, 10);
    w.edit->SetTextStyle(boldArial(), false);
    w.edit->SetSel(1, 1);
    w.editor.selectionFormats.clear();
    w.edit->SetSel(2, 2); // the same format: no report
    EXPECT_TRUE(w.editor.selectionFormats.empty());
    w.edit->SetSel(8, 8); // into the bold word
    EXPECT_EQ(w.editor.selectionFormats, std::vector<bool>{true});
}

TEST(RichEditFormats, AnActiveCompanionHoldsTheWholeText)
{
    Window w(false);
    CRichEditTestCompanion companion;
    w.edit->SetCompanion(&companion);
    w.edit->SetText(QStringLiteral("abc"));
    companion.active = true;
    w.edit->SetSel(1, 1);
    EXPECT_EQ(w.edit->SelStart(), 0);
    EXPECT_EQ(w.edit->SelEnd(), 3);
    QTest::keyClick(w.edit.get(), Qt::Key_Left);
    EXPECT_EQ(w.edit->SelEnd(), 3);
}

TEST(RichEditFormats, AReadOnlyEditorTakesNoEdits)
{
    Window w(false);
    w.editor.readOnly = true;
    w.edit->SetText(QStringLiteral("kept"));
    w.edit->SetSel(4, 4);
    QTest::keyClicks(w.edit.get(), QStringLiteral("xy"));
    QTest::keyClick(w.edit.get(), Qt::Key_Backspace);
    QTest::keyClick(w.edit.get(), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(w.shown(), QStringLiteral("kept"));
    // The keypad's add key types its character where editing is allowed.
    Window open(false);
    QTest::keyClick(open.edit.get(), Qt::Key_Plus, Qt::KeypadModifier, 0);
    EXPECT_EQ(open.shown(), QStringLiteral("+"));
}

TEST(RichEditFormats, TheValuesAtTheSelectionEndsAreGreyedAlone)
{
    CGeneratedChart org(20);
    ASSERT_TRUE(org.built);
    Window w(true, true);
    w.editor.subChart = org.subChart.Get();
    w.edit->SetRTFText(QStringLiteral("{\\rtf1 a ") + [] {
        QString tags;
        QString one;
        GetTagString(attPageNumber, one);
        tags = one + QStringLiteral(" b ");
        GetTagString(attPages, one);
        tags += one;
        tags.replace(QChar(0x0001), QStringLiteral("\\u1?"));
        return tags;
    }() + u'}');
    ASSERT_EQ(w.shown(), QStringLiteral("a 1 b 1"));
    auto background = [&](int at) {
        QTextCursor probe(w.edit->document());
        probe.setPosition(at + 1);
        return probe.charFormat().background().color();
    };
    EXPECT_EQ(background(6), QColor(190, 190, 190));
    w.edit->SetSel(3, 3); // just after the first value
    w.edit->HighlightTagsAtSelection();
    EXPECT_EQ(background(2), QColor(190, 190, 190));
    EXPECT_NE(background(6), QColor(190, 190, 190));
    EXPECT_NE(background(0), QColor(190, 190, 190));
    // The marks themselves stay.
    EXPECT_TRUE(CRichTagMarks::MarkAt(*w.edit->document(), 6).isProtected);
}

} // namespace kvx::test::RichEditFormatsTest
