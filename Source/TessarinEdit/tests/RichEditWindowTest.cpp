#include "RichEditTestEditor.h"
#include "Tessarin/tests/ChartTestSupport.h"

#include "Platform/RichText/RichRuns.h"
#include "Platform/RichText/RtfReader.h"
#include "Tessarin/AutoText/AutoText.h"
#include "Tessarin/AutoText/HFTarget.h"
#include "Tessarin/AutoText/HFTargetList.h"
#include "Tessarin/RichText/RichHelper.h"
#include "TessarinEdit/RichTagMarks.h"
#include "TessarinEdit/XRichEdit.h"

#include <QtCore/QMimeData>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test::RichEditWindowTest {

constexpr QChar kNbsp(0x00A0);

QString tagText(EAutoTextTag tag)
{
    QString out;
    GetTagString(tag, out);
    return out;
}

/// RTF of a plain body in Arial (U+0001 of tag texts written as \u1?).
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

/// A window of a test editor inside a parent standing for the view.
struct Window
{
    QWidget view;
    CRichEditTestEditor editor;
    std::unique_ptr<CXRichEdit> edit;

    explicit Window(bool richMode, bool tags = false, bool wrap = false)
    {
        editor.tags = tags;
        view.resize(400, 200);
        edit = std::make_unique<CXRichEdit>(&editor, &view, richMode);
        edit->CreateEx(0, wrap ? 0 : CAuxRichEditWnd::ES_AUTOHSCROLL, QRect(10, 10, 300, 60),
                       nullptr, 7);
        view.show();
    }
    QString shown() const { return edit->document()->toRawText(); }
    void caret(int at) { edit->SetSel(at, at); }
};

// Zoom ----------------------------------------------------------------------------------------

struct ZoomCase
{
    double zoom;
    int numerator;
};

TEST(RichEditWindow, ZoomTakesTheRatioItselfNotAWholeDivision)
{
    const ZoomCase cases[] = {{0.5, 500},  {0.75, 750},    {1.0 / 64, 16}, {1.0 / 100, 16},
                              {0.01, 16},  {0.0, 16},      {2.0, 2000},    {80.0, 63000},
                              {64.4, 64400}, {1.0, 0}};
    for (const ZoomCase &c : cases) {
        SCOPED_TRACE(c.zoom);
        EXPECT_EQ(CXRichEdit::ZoomNumerator(c.zoom), c.numerator);
        Window w(false);
        w.edit->SetZoom(c.zoom);
        EXPECT_DOUBLE_EQ(w.edit->GetZoom(), c.numerator == 0 ? 1.0 : c.numerator / 1000.0);
    }
    EXPECT_EQ(CXRichEdit::ZoomNumerator(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(CXRichEdit::ZoomNumerator(std::numeric_limits<double>::infinity()), 63000);
}

TEST(RichEditWindow, ZoomScalesTheLaidOutText)
{
    Window w(false);
    w.edit->SetText(QStringLiteral("Wide enough text"));
    const QSizeF plain = w.edit->document()->documentLayout()->documentSize();
    w.edit->SetZoom(2.0);
    const QSizeF doubled = w.edit->document()->documentLayout()->documentSize();
    EXPECT_NEAR(doubled.height() / plain.height(), 2.0, 0.35);
    EXPECT_NEAR(w.edit->document()->idealWidth() / plain.width(), 2.0, 0.35);
}

/// The rows of a grabbed window that hold dark pixels (the text's ink).
int inkedRows(QWidget &widget)
{
    const QImage image = widget.grab().toImage();
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                ++rows;
                break;
            }
    return rows;
}

TEST(RichEditWindow, ZoomScalesThePaintedText)
{
    Window w(false);
    w.edit->resize(400, 120);
    w.edit->SetRTFText(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs24 Hg}"));
    const int plain = inkedRows(*w.edit);
    ASSERT_GT(plain, 5);
    w.edit->SetZoom(2.0);
    EXPECT_NEAR(double(inkedRows(*w.edit)) / plain, 2.0, 0.4);
}

// Plain text -----------------------------------------------------------------------------------

TEST(RichEditWindow, PlainUnwrappedTextHoldsNonBreakingSpaces)
{
    Window w(false);
    QTest::keyClicks(w.edit.get(), QStringLiteral("a b"));
    EXPECT_EQ(w.shown(), QStringLiteral("a") + kNbsp + u'b');
    QString text;
    w.edit->GetText(text, false);
    EXPECT_EQ(text, QStringLiteral("a b"));

    w.edit->SetText(QStringLiteral("\r\nx\r\ny z"));
    EXPECT_EQ(w.shown(), QStringLiteral("x") + kNbsp + u'y' + kNbsp + u'z');
    w.edit->GetText(text, false);
    EXPECT_EQ(text, QStringLiteral("x y z"));
}

TEST(RichEditWindow, WrappedOrRichTextKeepsItsSpaces)
{
    for (const bool rich : {false, true}) {
        Window w(rich, false, !rich);
        QTest::keyClicks(w.edit.get(), QStringLiteral("a b"));
        EXPECT_EQ(w.shown(), QStringLiteral("a b")) << rich;
    }
}

TEST(RichEditWindow, DeleteOverEverythingKeepsTheFinalParagraphMark)
{
    Window w(true);
    w.edit->SetText(QStringLiteral("one\r\ntwo"));
    w.edit->selectAll();
    QTest::keyClick(w.edit.get(), Qt::Key_Delete);
    EXPECT_EQ(w.edit->GetTomTextLength(), 0);
    EXPECT_EQ(w.edit->document()->blockCount(), 1);
    EXPECT_TRUE(w.edit->Undo());
    EXPECT_EQ(w.shown(), QStringLiteral("one") + QChar(QChar::ParagraphSeparator) + QStringLiteral("two"));
}

// Keys, clicks and undo ---------------------------------------------------------------------------

TEST(RichEditWindow, SpecialKeysGoToTheEditorWhenItsBitIsSet)
{
    Window w(false);
    w.editor.handledKeys = eskEscape | eskEnter;
    w.edit->SetSpecialKeys(eskEscape | eskEnter | eskUp);
    QTest::keyClicks(w.edit.get(), QStringLiteral("ab"));
    QTest::keyClick(w.edit.get(), Qt::Key_Escape);
    QTest::keyClick(w.edit.get(), Qt::Key_Return);
    QTest::keyClick(w.edit.get(), Qt::Key_Up);   // offered, not handled: the control moves
    QTest::keyClick(w.edit.get(), Qt::Key_Down); // not in the set: never offered
    EXPECT_EQ(w.editor.specialKeys, (std::vector<std::uint32_t>{eskEscape, eskEnter, eskUp}));
    EXPECT_EQ(w.shown(), QStringLiteral("ab"));

    // In rich mode Enter is an ordinary key.
    Window rich(true);
    rich.editor.handledKeys = eskEnter;
    rich.edit->SetSpecialKeys(eskEnter);
    QTest::keyClicks(rich.edit.get(), QStringLiteral("ab"));
    QTest::keyClick(rich.edit.get(), Qt::Key_Return);
    EXPECT_TRUE(rich.editor.specialKeys.empty());
    EXPECT_EQ(rich.edit->document()->blockCount(), 2);
}

TEST(RichEditWindow, TabsAreIgnoredAndTheCompanionTakesCharactersFirst)
{
    Window w(false);
    CRichEditTestCompanion companion;
    w.edit->SetCompanion(&companion);
    EXPECT_EQ(companion.window, w.edit.get());
    EXPECT_EQ(companion.value, 42);
    QTest::keyClick(w.edit.get(), Qt::Key_Tab);
    QTest::keyClicks(w.edit.get(), QStringLiteral("ab"));
    companion.takeChars = true;
    QTest::keyClicks(w.edit.get(), QStringLiteral("cd"));
    EXPECT_EQ(w.shown(), QStringLiteral("ab"));
    EXPECT_EQ(companion.chars, QStringLiteral("cd"));
}

TEST(RichEditWindow, AClickRightAfterOpeningActsAsADoubleClick)
{
    Window w(false);
    CRichEditTestCompanion companion;
    w.edit->SetCompanion(&companion);
    w.edit->SetText(QStringLiteral("word"));
    QTest::mouseClick(w.edit->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_EQ(companion.doubleClicks, 1);

    // A click the editor makes itself is no double click.
    Window own(false);
    CRichEditTestCompanion second;
    own.edit->SetCompanion(&second);
    own.edit->SetSyntheticClick(true);
    QTest::mouseClick(own.edit->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_EQ(second.doubleClicks, 0);
}

TEST(RichEditWindow, UndoAndRedoOfTyping)
{
    Window w(true);
    QTest::keyClicks(w.edit.get(), QStringLiteral("abc"));
    ASSERT_EQ(w.shown(), QStringLiteral("abc"));
    EXPECT_TRUE(w.edit->Undo());
    EXPECT_EQ(w.shown(), QString());
    EXPECT_TRUE(w.edit->Redo());
    EXPECT_EQ(w.shown(), QStringLiteral("abc"));
    EXPECT_FALSE(w.edit->Redo());
    // Nothing to undo: the editor is told the selection is unknown.
    w.edit->SetText(QStringLiteral("x"));
    w.editor.selectionFormats.clear();
    EXPECT_FALSE(w.edit->Undo());
    EXPECT_EQ(w.editor.selectionFormats, std::vector<bool>{false});
    // Control+Z is the same undo.
    QTest::keyClicks(w.edit.get(), QStringLiteral("y"));
    QTest::keyClick(w.edit.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.shown(), QStringLiteral("x"));
}

TEST(RichEditWindow, TheEditorHearsOfChangesAndOfACaretOutOfView)
{
    Window w(true, false, true);
    w.editor.followResize = true;
    w.edit->setGeometry(10, 150, 200, 40); // near the bottom of the 200-pixel view
    QTest::keyClicks(w.edit.get(), QStringLiteral("a"));
    ASSERT_FALSE(w.editor.changes.empty());
    EXPECT_FALSE(w.editor.changes.back());
    EXPECT_FALSE(w.editor.resizes.empty());
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(w.edit.get(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.editor.outOfView.empty());
    w.edit->selectAll();
    QTest::keyClick(w.edit.get(), Qt::Key_Delete);
    EXPECT_TRUE(w.editor.changes.back());
}

// Clipboard ----------------------------------------------------------------------------------------

void putOnClipboard(const QString &rtf, const QString &text, const QString &html = {})
{
    auto *data = new QMimeData;
    data->setData(QStringLiteral("text/rtf"), zt::platform::rtfBytesOf(rtf));
    data->setText(text);
    if (!html.isEmpty())
        data->setHtml(html);
    QGuiApplication::clipboard()->setMimeData(data);
}

TEST(RichEditWindow, RichPasteTakesTheTextRunsWithoutPictures)
{
    Window w(true);
    w.edit->SetText(QStringLiteral("[]"));
    w.caret(1);
    putOnClipboard(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs28\\b Bold"
                                  "{\\pict\\pngblip\\picw10\\pich10 89504e470d0a1a0a}"
                                  "\\b0\\i tail\\par}"),
                   QStringLiteral("Boldtail"));
    w.edit->Paste();
    EXPECT_EQ(w.shown(), QStringLiteral("[Boldtail]"));
    const std::vector<zt::platform::RichRun> runs = zt::platform::richRuns(*w.edit->document());
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs[1].text, QStringLiteral("Bold"));
    EXPECT_TRUE(runs[1].format.bold);
    EXPECT_EQ(runs[1].format.halfPoints, 28);
    EXPECT_EQ(runs[1].format.face, QStringLiteral("Arial"));
    EXPECT_EQ(runs[2].text, QStringLiteral("tail"));
    EXPECT_TRUE(runs[2].format.italic);
    EXPECT_FALSE(runs[2].format.bold);
    // One undo takes the whole paste back.
    EXPECT_TRUE(w.edit->Undo());
    EXPECT_EQ(w.shown(), QStringLiteral("[]"));
}

TEST(RichEditWindow, RichPasteTakesTheAlignmentOfTheTargetParagraph)
{
    Window w(true);
    w.edit->SetRTFText(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\qc centred\\par}"));
    w.caret(3);
    putOnClipboard(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\qr\\ul under"
                                  "{\\pict\\wmetafile8 0100}\\ulnone\\par}"),
                   QStringLiteral("under"));
    w.edit->Paste();
    EXPECT_TRUE(w.shown().startsWith(QStringLiteral("cenundertred\u2029"))) << w.shown().toStdString();
    const std::vector<zt::platform::RichRun> runs = zt::platform::richRuns(*w.edit->document());
    for (const zt::platform::RichRun &run : runs)
        EXPECT_EQ(run.align, zt::platform::RichAlign::Center) << run.text.toStdString();
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs[1].text, QStringLiteral("under"));
    EXPECT_TRUE(runs[1].format.underline);
}

TEST(RichEditWindow, ASymbolFontIsGivenUpWhenThePlainTextIsRead)
{
    Window w(false, false, true);
    w.edit->SetRTFText(QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\fcharset2 Symbol;}}\\f0 abc}"));
    w.edit->SetSel(1, 1);
    QString text;
    w.edit->GetText(text, true);
    EXPECT_EQ(text, QStringLiteral("abc"));
    for (const zt::platform::RichRun &run : zt::platform::richRuns(*w.edit->document()))
        EXPECT_EQ(run.format.face, QStringLiteral("Arial"));
    // Without the fix the face stays.
    Window kept(false, false, true);
    kept.edit->SetRTFText(QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\fcharset2 Symbol;}}\\f0 abc}"));
    kept.edit->GetText(text, false);
    EXPECT_EQ(zt::platform::richRuns(*kept.edit->document()).front().format.face,
              QStringLiteral("Symbol"));
}

TEST(RichEditWindow, RichPasteOfHtmlWithAPictureKeepsOnlyItsText)
{
    Window w(true);
    auto *data = new QMimeData;
    data->setHtml(QStringLiteral("<p><b>Name</b><img src=\"data:image/png;base64,iVBORw0KGgo=\"/>"
                                 " here</p>"));
    data->setText(QStringLiteral("Name here"));
    QGuiApplication::clipboard()->setMimeData(data);
    w.edit->Paste();
    EXPECT_EQ(w.shown(), QStringLiteral("Name here"));
    EXPECT_FALSE(w.shown().contains(QChar::ObjectReplacementCharacter));
}

TEST(RichEditWindow, PlainPasteTakesOnlyThePlainTextInTheCaretFormat)
{
    Window w(false);
    w.edit->SetText(QStringLiteral("ab"));
    w.caret(1);
    putOnClipboard(QStringLiteral("{\\rtf1\\b Rich\\par}"), QStringLiteral("x y\tz"));
    QTest::keyClick(w.edit.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.shown(), QStringLiteral("ax") + kNbsp + u'y' + kNbsp + QStringLiteral("zb"));
    for (const zt::platform::RichRun &run : zt::platform::richRuns(*w.edit->document()))
        EXPECT_FALSE(run.format.bold);
    QString text;
    w.edit->GetText(text, false);
    EXPECT_EQ(text, QStringLiteral("ax y zb"));
    EXPECT_TRUE(w.edit->CanPaste(0));
    EXPECT_TRUE(w.edit->CanPaste(1));
    EXPECT_FALSE(w.edit->CanPaste(2));
}

// Tags ------------------------------------------------------------------------------------------------

/// A title window with page tags over a generated chart: "Page 1 of 1".
struct TagWindow
{
    CGeneratedChart org{20, COrgGenerator::EShape::Organisation, false,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default};
    Window w{true, true};

    TagWindow()
    {
        w.editor.subChart = org.subChart.Get();
        w.edit->SetRTFText(rtfOf(QStringLiteral("Page ") + tagText(attPageNumber) +
                                 QStringLiteral(" of ") + tagText(attPages)));
    }
    CRichTagMark markAt(int at) const { return CRichTagMarks::MarkAt(*w.edit->document(), at); }
};

TEST(RichEditWindow, TagValuesShowMarkedAndGoBackAsTags)
{
    TagWindow t;
    ASSERT_TRUE(t.org.built);
    EXPECT_EQ(t.w.shown(), QStringLiteral("Page 1 of 1"));
    EXPECT_TRUE(t.markAt(5).isProtected);
    EXPECT_EQ(CRichHelper::GetTagByKerning(t.markAt(5).kerning), attPageNumber);
    EXPECT_EQ(CRichHelper::GetTagByKerning(t.markAt(10).kerning), attPages);
    EXPECT_FALSE(t.markAt(4).isProtected);
    QTextCursor probe(t.w.edit->document());
    probe.setPosition(6);
    EXPECT_EQ(probe.charFormat().background().color(), QColor(190, 190, 190));
    QString rtf;
    t.w.edit->GetRTFText(rtf);
    EXPECT_EQ(plainOfRtf(rtf),
              QStringLiteral("Page ") + tagText(attPageNumber) + QStringLiteral(" of ") + tagText(attPages));
    // Reading leaves the window showing the values.
    EXPECT_EQ(t.w.shown(), QStringLiteral("Page 1 of 1"));
}

TEST(RichEditWindow, BackspaceAndDeleteTakeAWholeValue)
{
    struct Case
    {
        int caret;
        Qt::Key key;
        const char16_t *left;
    };
    const Case cases[] = {{6, Qt::Key_Backspace, u"Page  of 1"},
                          {5, Qt::Key_Delete, u"Page  of 1"},
                          {11, Qt::Key_Backspace, u"Page 1 of "},
                          {4, Qt::Key_Delete, u"Page1 of 1"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caret);
        TagWindow t;
        ASSERT_TRUE(t.org.built);
        t.w.caret(c.caret);
        QTest::keyClick(t.w.edit.get(), c.key);
        EXPECT_EQ(t.w.shown(), QString::fromUtf16(c.left));
        // One undo brings the value back, marked.
        EXPECT_TRUE(t.w.edit->Undo());
        EXPECT_EQ(t.w.shown(), QStringLiteral("Page 1 of 1"));
        EXPECT_TRUE(t.markAt(5).isProtected);
        EXPECT_TRUE(t.w.edit->Redo());
        EXPECT_EQ(t.w.shown(), QString::fromUtf16(c.left));
    }
}

TEST(RichEditWindow, TypingBesideAValueIsPlainText)
{
    for (const int caret : {5, 6}) {
        SCOPED_TRACE(caret);
        TagWindow t;
        ASSERT_TRUE(t.org.built);
        t.w.caret(caret);
        QTest::keyClicks(t.w.edit.get(), QStringLiteral("xy"));
        EXPECT_EQ(t.w.shown(), caret == 5 ? QStringLiteral("Page xy1 of 1") : QStringLiteral("Page 1xy of 1"));
        const int value = caret == 5 ? 7 : 5;
        EXPECT_TRUE(t.markAt(value).isProtected);
        EXPECT_FALSE(t.markAt(caret).isProtected);
        EXPECT_FALSE(t.markAt(caret + 1).isProtected);
        QString rtf;
        t.w.edit->GetRTFText(rtf);
        const QString tag = tagText(attPageNumber);
        EXPECT_EQ(plainOfRtf(rtf), QStringLiteral("Page ") +
                                       (caret == 5 ? QStringLiteral("xy") + tag : tag + QStringLiteral("xy")) +
                                       QStringLiteral(" of ") + tagText(attPages));
    }
}

TEST(RichEditWindow, TypingOverPartOfAValueReplacesTheWholeValue)
{
    CGeneratedChart org(20, COrgGenerator::EShape::Organisation, false,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    Window w(true, true);
    w.editor.subChart = org.subChart.Get();
    // Two values of one tag side by side, told apart by their serials.
    w.edit->SetRTFText(rtfOf(QStringLiteral("A") + tagText(attPages) + tagText(attPages) + u'B'));
    ASSERT_EQ(w.shown(), QStringLiteral("A11B"));
    const CRichTagMark first = CRichTagMarks::MarkAt(*w.edit->document(), 1);
    const CRichTagMark second = CRichTagMarks::MarkAt(*w.edit->document(), 2);
    ASSERT_TRUE(first.isProtected && second.isProtected);
    EXPECT_NE(first.kerning, second.kerning);
    // Backspace after the second value leaves the first.
    w.caret(3);
    QTest::keyClick(w.edit.get(), Qt::Key_Backspace);
    EXPECT_EQ(w.shown(), QStringLiteral("A1B"));
    EXPECT_EQ(CRichTagMarks::MarkAt(*w.edit->document(), 1), first);
    // A selection that ends inside a value takes it whole.
    w.edit->SetSel(0, 2);
    QTest::keyClicks(w.edit.get(), QStringLiteral("z"));
    EXPECT_EQ(w.shown(), QStringLiteral("zB"));
    EXPECT_FALSE(CRichTagMarks::MarkAt(*w.edit->document(), 0).isProtected);
}

TEST(RichEditWindow, InsertTagMarksTheValueAndTypingGoesOnPlain)
{
    CGeneratedChart org(20, COrgGenerator::EShape::Organisation, false,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    Window w(true, true);
    w.editor.subChart = org.subChart.Get();
    w.edit->SetText(QStringLiteral("p."));
    w.caret(1);
    w.edit->InsertTag(attPageNumber);
    EXPECT_EQ(w.shown(), QStringLiteral("p1."));
    EXPECT_TRUE(CRichTagMarks::MarkAt(*w.edit->document(), 1).isProtected);
    EXPECT_EQ(w.edit->SelStart(), 2);
    QTest::keyClicks(w.edit.get(), QStringLiteral("q"));
    EXPECT_EQ(w.shown(), QStringLiteral("p1q."));
    EXPECT_FALSE(CRichTagMarks::MarkAt(*w.edit->document(), 2).isProtected);
    // Without the editor's tag switch nothing is inserted.
    Window plain(true, false);
    plain.editor.subChart = org.subChart.Get();
    plain.edit->InsertTag(attPageNumber);
    EXPECT_EQ(plain.shown(), QString());
}

TEST(RichEditWindow, ACaretBeforeAValueStaysWhereItIs)
{
    TagWindow t;
    ASSERT_TRUE(t.org.built);
    int start = 5;
    int end = 5;
    CRichTagMarks::GetSelWithTags(*t.w.edit->document(), start, end);
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 5);
    start = 6;
    end = 6;
    CRichTagMarks::GetSelWithTagsBeforeAction(*t.w.edit->document(), start, end, ERichEditKey::Backspace);
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 6);
}

} // namespace kvx::test::RichEditWindowTest
