#include "RichEditTestEditor.h"
#include "Tessarin/tests/ChartTestSupport.h"

#include "Platform/CodePage/CodePage.h"
#include "Platform/RichText/RichRuns.h"
#include "Platform/RichText/RtfReader.h"
#include "Tessarin/AutoText/AutoText.h"
#include "Tessarin/AutoText/HFTarget.h"
#include "Tessarin/RichText/RichHelper.h"
#include "TessarinEdit/RichTagMarks.h"
#include "TessarinEdit/TagRichEdit.h"
#include "TessarinEdit/XCodePg.h"
#include "TessarinEdit/XEmptyFieldRichEdit.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QTextEdit>

#include <gtest/gtest.h>

namespace kvx::test::TagRichEditTest {

QString tagText(EAutoTextTag tag)
{
    QString out;
    GetTagString(tag, out);
    return out;
}

QString codeText(unsigned short code)
{
    QString out;
    CHFTarget::GetTagFormat(out, code);
    return out;
}

QString rtfOf(QString body)
{
    body.replace(QChar(0x0001), QStringLiteral("\\u1?"));
    return QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 ") + body + u'}';
}

QString plainOfRtf(const QString &rtf)
{
    QTextDocument document;
    zt::platform::RtfReader::read(zt::platform::rtfBytesOf(rtf), document);
    return zt::platform::richPlainText(document);
}

// The dialog's tag edit ----------------------------------------------------------------------------

TEST(TagRichEdit, ExposedTagsComeBackAsTheSameTagsAndSuffixes)
{
    CGeneratedChart org(20);
    ASSERT_TRUE(org.built);
    // A date tag with a suffix, one with format 0 (no suffix), and page tags.
    const QString tags = tagText(attToday) + codeText(3) + QStringLiteral(" / ") + tagText(attToday) +
                         QStringLiteral(" p") + tagText(attPageNumber) + tagText(attPages);
    CTagRichEdit edit;
    edit.SetRTFText(rtfOf(tags));
    ASSERT_TRUE(edit.ExposeTags(org.subChart.Get()));
    EXPECT_FALSE(edit.document()->toRawText().contains(QChar(0x0001)));
    EXPECT_TRUE(edit.document()->toRawText().endsWith(QStringLiteral(" p11")));
    edit.ReplaceTagsValues();
    QString rtf;
    edit.GetRTFText(rtf);
    EXPECT_EQ(plainOfRtf(rtf), tags);
    EXPECT_FALSE(CRichTagMarks::MarkAt(*edit.document(), 0).isProtected);
    // Nothing to expose: false, text unchanged.
    CTagRichEdit plain;
    plain.SetText(QStringLiteral("no tags"));
    EXPECT_FALSE(plain.ExposeTags(org.subChart.Get()));
    EXPECT_EQ(plain.document()->toRawText(), QStringLiteral("no tags"));
}

TEST(TagRichEdit, InsertTagAddsASpaceAndBackspaceTakesTheValueWhole)
{
    CGeneratedChart org(20);
    ASSERT_TRUE(org.built);
    CTagRichEdit edit;
    edit.show();
    edit.SetText(QStringLiteral("No."));
    edit.SetSel(3, 3);
    edit.InsertTag(attPageNumber, org.subChart.Get());
    edit.InsertTag(attPages, org.subChart.Get());
    EXPECT_EQ(edit.document()->toRawText(), QStringLiteral("No.1 1 "));
    EXPECT_EQ(edit.SelStart(), 7);
    // Backspace twice: the space, then the whole second value; the first stays marked.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.document()->toRawText(), QStringLiteral("No.1 "));
    EXPECT_TRUE(CRichTagMarks::MarkAt(*edit.document(), 3).isProtected);
    // A value without a sub-chart to take it from is not inserted.
    edit.InsertTag(attPageNumber, nullptr);
    EXPECT_EQ(edit.document()->toRawText(), QStringLiteral("No.1 "));
}

TEST(TagRichEdit, PasteKeysTakeOnlyThePlainTextInTheCaretFormat)
{
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Case &c : {Case{Qt::Key_V, Qt::ControlModifier}, Case{Qt::Key_Insert, Qt::ShiftModifier}}) {
        CTagRichEdit edit;
        edit.SetRTFText(rtfOf(QStringLiteral("ab")));
        edit.SetSel(1, 1);
        auto *data = new QMimeData;
        data->setData(QStringLiteral("text/rtf"), QByteArray("{\\rtf1\\b\\fs48 Big\\par}"));
        data->setHtml(QStringLiteral("<b>Big</b>"));
        data->setText(QStringLiteral("Big"));
        QGuiApplication::clipboard()->setMimeData(data);
        QTest::keyClick(&edit, c.key, c.modifiers);
        EXPECT_EQ(edit.document()->toRawText(), QStringLiteral("aBigb"));
        const std::vector<zt::platform::RichRun> runs = zt::platform::richRuns(*edit.document());
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_FALSE(runs[0].format.bold);
        EXPECT_EQ(runs[0].format.halfPoints, 24);
    }
}

TEST(TagRichEdit, APasteInsideAValueTakesTheWholeValueAndStaysPlainText)
{
    // The value is taken whole; what is pasted in its place is no value (read back, it was
    // taken for the tag and the pasted text was lost).
    CGeneratedChart org(20);
    ASSERT_TRUE(org.built);
    CTagRichEdit edit;
    edit.show();
    edit.SetText(QStringLiteral("In "));
    edit.SetSel(3, 3);
    edit.InsertTag(attChart, org.subChart.Get());
    const QString shown = edit.document()->toRawText();
    ASSERT_EQ(shown, QStringLiteral("In Chart1 "));
    auto *data = new QMimeData;
    data->setText(QStringLiteral("Sales"));
    QGuiApplication::clipboard()->setMimeData(data);
    edit.SetSel(5, 5); // inside the value
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.document()->toRawText(), QStringLiteral("In Sales "));
    for (int at = 0; at < 9; ++at)
        EXPECT_FALSE(CRichTagMarks::MarkAt(*edit.document(), at).isProtected) << at;
    edit.undo();
    EXPECT_EQ(edit.document()->toRawText(), shown) << "one undo takes the paste back";
    EXPECT_TRUE(CRichTagMarks::MarkAt(*edit.document(), 5).isProtected);

    edit.SetSel(4, 7);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    edit.ReplaceTagsValues();
    QString rtf;
    edit.GetRTFText(rtf);
    EXPECT_EQ(plainOfRtf(rtf), QStringLiteral("In Sales ")) << "read back, no tag";
}

TEST(TagRichEdit, FormattingAValueTakesTheChosenFormat)
{
    CGeneratedChart org(20);
    ASSERT_TRUE(org.built);
    CTagRichEdit edit;
    edit.SetRTFText(rtfOf(QStringLiteral("on ") + tagText(attToday)));
    ASSERT_TRUE(edit.ExposeTags(org.subChart.Get()));
    const int end = edit.GetTomTextLength();
    ASSERT_GT(end, 3);
    edit.SetSel(4, 5); // inside the value
    EXPECT_TRUE(edit.IsFormatAutoTextEnable());
    edit.SetSel(0, 2);
    EXPECT_FALSE(edit.IsFormatAutoTextEnable());
    edit.SetSel(3, end);
    bool asked = false;
    edit.FormatAutoText(org.subChart.Get(), [&](const CHFTarget &target, unsigned short &format) {
        asked = true;
        EXPECT_EQ(target.GetType(), attToday);
        format = 2;
        return true;
    });
    EXPECT_TRUE(asked);
    const CRichTagMark mark = CRichTagMarks::MarkAt(*edit.document(), 3);
    EXPECT_TRUE(mark.isProtected);
    EXPECT_EQ(mark.spacing, 2);
    edit.ReplaceTagsValues();
    QString rtf;
    edit.GetRTFText(rtf);
    EXPECT_EQ(plainOfRtf(rtf), QStringLiteral("on ") + tagText(attToday) + codeText(2));
}

TEST(TagRichEdit, TakesThePlaceOfADialogItem)
{
    QWidget dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *item = new QTextEdit;
    item->setObjectName(QStringLiteral("coverText"));
    layout->addWidget(item);
    dialog.show();
    CTagRichEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(item));
    EXPECT_EQ(edit.parentWidget(), &dialog);
    EXPECT_EQ(edit.objectName(), QStringLiteral("coverText"));
    EXPECT_EQ(layout->indexOf(&edit), 0);
    EXPECT_EQ(layout->indexOf(item), -1);
    EXPECT_TRUE(item->isHidden());
    EXPECT_FALSE(edit.isHidden());
    edit.setParent(nullptr);
    // An item without a dialog: nothing to take over.
    QTextEdit alone;
    CTagRichEdit other;
    EXPECT_FALSE(other.SubclassDlgItem(&alone));
    EXPECT_FALSE(other.SubclassDlgItem(nullptr));
    EXPECT_EQ(other.parentWidget(), nullptr);
}

// The empty field's placeholder ------------------------------------------------------------------------

TEST(XEmptyFieldRichEdit, TakesNoInputAndPassesClicksOn)
{
    CRichEditTestEditor editor;
    CRichEditTestCompanion companion;
    QWidget view;
    CXEmptyFieldRichEdit placeholder(&editor);
    placeholder.CreateExSimple(0, 0, QRect(0, 0, 120, 30), &view, 3);
    placeholder.SetCompanion(&companion);
    view.show();
    placeholder.SetText(QStringLiteral("(empty)"));
    QTest::keyClicks(&placeholder, QStringLiteral("abc"));
    QTest::keyClick(&placeholder, Qt::Key_Delete);
    QTest::mouseClick(placeholder.viewport(), Qt::LeftButton);
    EXPECT_EQ(placeholder.document()->toRawText(), QStringLiteral("(empty)"));
    QTest::mouseClick(placeholder.viewport(), Qt::RightButton);
    EXPECT_EQ(editor.contextMenus, 1);
    QTest::mouseDClick(placeholder.viewport(), Qt::LeftButton);
    EXPECT_EQ(companion.doubleClicks, 1);

    // Size requests reach the editor only in empty mode.
    editor.resizes.clear();
    placeholder.SetText(QStringLiteral("one\r\ntwo"));
    EXPECT_TRUE(editor.resizes.empty());
    editor.emptyMode = true;
    placeholder.SetText(QStringLiteral("one\r\ntwo\r\nthree"));
    EXPECT_FALSE(editor.resizes.empty());
}

// Code pages ------------------------------------------------------------------------------------------------

TEST(XCodePg, ACodePageThatHoldsTheWholeText)
{
    struct Case
    {
        const char16_t *text;
        unsigned codePage;
    };
    const Case cases[] = {
        {u"", 0},                          // nothing to hold
        {u"Chart", 1252},                  // the ANSI code page first
        {u"Caf\u00E9 cr\u00E8me", 1252},   // Western accents
        {u"\u0141\u00F3d\u017A", 1250},    // Central European
        {u"\u041F\u0440\u0438\u0432\u0435\u0442", 1251}, // Cyrillic
        {u"\u0395\u03BB\u03BB\u03AC\u03B4\u03B1", 1253}, // Greek
        {u"\u05E9\u05DC\u05D5\u05DD", 1255},             // Hebrew
        {u"\u05E9\u03BB", 0},              // Hebrew and Greek: no one code page
        {u"\U0001F600", 0},                // outside every code page
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(g_fnGetCodePage(c.text, true), c.codePage);
        EXPECT_EQ(CXCodePg(false).getCodePage(c.text), c.codePage);
    }
    EXPECT_EQ(g_fnGetCodePage(nullptr, false), 0u);
    const CXCodePg finder(true);
    const CXCodePg copy = finder;
    EXPECT_TRUE(copy.InitialiseRequested());
}

TEST(XCodePg, TheAnsiCodePageInForceComesFirst)
{
    ASSERT_TRUE(zt::platform::setAnsiCodePage(QStringLiteral("windows-1250")));
    // Plain ASCII is in every Western code page: the one in force is taken.
    EXPECT_EQ(g_fnGetCodePage(u"Chart", false), 1250u);
    EXPECT_EQ(g_fnGetCodePage(u"Caf\u00E9 \u00E8", false), 1252u);
    zt::platform::setAnsiCodePage(QString());
}

} // namespace kvx::test::TagRichEditTest
