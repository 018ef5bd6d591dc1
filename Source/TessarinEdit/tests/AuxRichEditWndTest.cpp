#include "Corvalin/Styles/TextStyle.h"
#include "Platform/RichText/RichRuns.h"
#include "TessarinEdit/AuxRichEditWnd.h"

#include <QtGui/QTextDocument>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace kvx::test::AuxRichEditWndTest {

TEST(AuxRichEditWnd, CreationTakesTheWordWrapFromTheStyleAndItsParent)
{
    struct Case
    {
        std::uint32_t style;
        bool simple;
        bool wrap;
    };
    const Case cases[] = {{0, false, true}, {CAuxRichEditWnd::ES_AUTOHSCROLL, false, false},
                          {0x80 | 0x4, true, false}, {0x4, true, true}};
    for (const Case &c : cases) {
        QWidget dialog;
        CAuxRichEditWnd edit;
        const bool made = c.simple ? edit.CreateExSimple(0, c.style, QRect(1, 2, 50, 20), &dialog, 9)
                                   : edit.CreateEx(0, c.style, QRect(1, 2, 50, 20), &dialog, 9);
        EXPECT_TRUE(made);
        EXPECT_EQ(edit.GetWordWrap(), c.wrap) << c.style;
        EXPECT_EQ(edit.lineWrapMode() == QTextEdit::WidgetWidth, c.wrap);
        // Create and CreateEx keep the control out of the dialog.
        EXPECT_EQ(edit.parentWidget(), c.simple ? &dialog : nullptr);
        EXPECT_EQ(edit.ControlId(), 9);
        EXPECT_EQ(edit.geometry(), QRect(1, 2, 50, 20));
        edit.setParent(nullptr);
    }
}

TEST(AuxRichEditWnd, TextsGoInAndOutAsTheControlsDo)
{
    CAuxRichEditWnd edit;
    edit.SetText(QStringLiteral("one\r\ntwo"));
    EXPECT_EQ(edit.GetTomTextLength(), 7);
    QString text;
    edit.GetText(text);
    EXPECT_EQ(text, QStringLiteral("one\r\ntwo"));
    edit.SetText(QByteArray("caf\xE9"));
    edit.GetText(text);
    EXPECT_EQ(text, QString::fromUtf16(u"caf\u00E9"));

    edit.SetRTFText(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\b Bold\\b0  x\\par}"));
    QString rtf;
    edit.GetRTFText(rtf);
    CAuxRichEditWnd copy;
    copy.SetRTFText(rtf);
    EXPECT_EQ(zt::platform::richRuns(*copy.document()), zt::platform::richRuns(*edit.document()));
    EXPECT_TRUE(zt::platform::richRuns(*copy.document()).front().format.bold);
    // Without the final empty paragraph.
    QString short2;
    edit.GetRTFText2(short2);
    CAuxRichEditWnd trimmed;
    trimmed.SetRTFText(short2);
    EXPECT_EQ(trimmed.document()->toRawText(), QStringLiteral("Bold x"));
    // Text that is no RTF loads as plain text.
    edit.SetRTFText(QStringLiteral("just text"));
    EXPECT_EQ(edit.document()->toRawText(), QStringLiteral("just text"));
}

TEST(AuxRichEditWnd, ReplaceSelAndFormatsOfTheWholeText)
{
    CAuxRichEditWnd edit;
    edit.SetText(QStringLiteral("abc"));
    edit.SetSel(1, 2);
    edit.ReplaceSel(QStringLiteral("XY"), true);
    EXPECT_EQ(edit.document()->toRawText(), QStringLiteral("aXYc"));
    EXPECT_TRUE(edit.document()->isUndoAvailable());
    edit.document()->undo();
    EXPECT_EQ(edit.document()->toRawText(), QStringLiteral("abc"));

    edit.SetFullTextColor(0x0000FF);
    CTextStyle style(CTextStyle::mItalic);
    style.m_font.lfItalic = 1;
    edit.SetTextStyle(style, 1, 2);
    const std::vector<zt::platform::RichRun> runs = zt::platform::richRuns(*edit.document());
    ASSERT_EQ(runs.size(), 3u);
    for (const zt::platform::RichRun &run : runs) {
        EXPECT_TRUE(run.format.hasColor);
        EXPECT_EQ(run.format.color, 0x0000FFu);
    }
    EXPECT_FALSE(runs[0].format.italic);
    EXPECT_TRUE(runs[1].format.italic);
    EXPECT_EQ(runs[1].text, QStringLiteral("b"));
}

TEST(AuxRichEditWnd, TheRequestedRectangleFollowsTheContent)
{
    CAuxRichEditWnd edit;
    edit.CreateEx(0, CAuxRichEditWnd::ES_AUTOHSCROLL, QRect(0, 0, 40, 20), nullptr, 1);
    edit.SetText(QStringLiteral("short"));
    const QRect one = edit.GetRequestedRect();
    edit.SetText(QStringLiteral("a much longer line of text\r\nand a second line"));
    const QRect two = edit.GetRequestedRect();
    EXPECT_GT(two.width(), one.width());
    EXPECT_GT(two.height(), one.height());
    EXPECT_GT(two.width(), 40); // an unwrapped text asks for its own width
}

} // namespace kvx::test::AuxRichEditWndTest
