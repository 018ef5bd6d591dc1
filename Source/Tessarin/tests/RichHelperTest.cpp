#include "ChartTestSupport.h"

#include "Corvalin/Styles/ShadowStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/RichText/RichRuns.h"
#include "Platform/RichText/RtfReader.h"
#include "Tessarin/AutoText/AutoText.h"
#include "Tessarin/RichText/AuxRichEdit.h"
#include "Tessarin/RichText/RichHelper.h"

#include <QtGui/QTextDocument>

#include <cmath>

#include <gtest/gtest.h>

#include <thread>

namespace kvx::test::RichHelperTest {

using zt::platform::RichAlign;

/// What the canvas was asked to draw: each text with its place and colour.
class TextCapture final : public zt::gfx::Canvas
{
public:
    struct Drawn
    {
        QString text;
        zt::gfx::RectF layout;
        std::uint32_t argb;
        double points;
        zt::gfx::PointF device; ///< the layout's corner in device pixels
    };
    explicit TextCapture(double dpi = 96)
        : Canvas(dpi, dpi)
    {
        setPageUnit(zt::gfx::PageUnit::Inch);
    }
    std::vector<Drawn> drawn;

protected:
    void strokePath(const char *, const zt::gfx::Pen &, const zt::gfx::CanvasPath &) override {}
    void fillShape(const char *, const zt::gfx::Brush &, const zt::gfx::CanvasPath &) override {}
    void paintImage(const std::shared_ptr<const QImage> &, const zt::gfx::RectF &,
                    const zt::gfx::RectF &, double) override
    {}
    void paintText(const QString &text, const zt::gfx::FontSpec &font,
                   const zt::gfx::RectF &layout, const zt::gfx::TextFormat &,
                   const zt::gfx::Brush &brush) override
    {
        drawn.push_back({text, layout, brush.color.argb, font.points,
                         deviceTransform().map({layout.x, layout.y})});
    }
};

CTextStyle arialStyle(int points, bool wrap)
{
    CTextStyle style(CTextStyle::mFaceName | CTextStyle::mHeight | CTextStyle::mWordWrap);
    style.SetFaceName(QStringLiteral("Arial"));
    style.m_font.lfHeight = -points;
    style.m_wordWrap = wrap ? 1 : 0;
    return style;
}

QString rtfOf(const QString &text, const CTextStyle &style)
{
    QString rtf = text;
    CRichHelper::ConvertTextToRTF(rtf, style);
    return rtf;
}

QString tagText(EAutoTextTag tag)
{
    QString out;
    GetTagString(tag, out);
    return out;
}

QString plainOf(const QString &rtf)
{
    QTextDocument document;
    zt::platform::RtfReader::read(zt::platform::rtfBytesOf(rtf), document);
    return zt::platform::richPlainText(document);
}

TEST(RichHelper, StyleAndCharacterFormatMapBothWays)
{
    CTextStyle style(CTextStyle::AllMembers);
    style.SetFaceName(QStringLiteral("Arial"));
    style.m_font.lfHeight = -11;
    style.m_font.lfWeight = 700;
    style.m_font.lfItalic = 1;
    style.m_font.lfCharSet = 204;
    style.m_color = 0x00FF00;
    style.m_alignment = CTextStyle::alignRight;
    CRichCharFormat cf;
    CRichParaFormat pf;
    CRichHelper::StyleToCharFormat(style, cf, pf);
    EXPECT_EQ(cf.mask, 0xE800003Fu & ~(CFM_PROTECTED | CFM_LINK));
    EXPECT_EQ(cf.format.halfPoints, 22);
    EXPECT_TRUE(cf.format.bold);
    EXPECT_EQ(pf.alignment, RichAlign::Right);

    CTextStyle back(0);
    CRichHelper::CharFormatToStyle(pf, cf, back);
    EXPECT_EQ(back.m_members, CTextStyle::AllMembers & ~CTextStyle::mWordWrap);
    EXPECT_EQ(back.FaceName(), QStringLiteral("Arial"));
    EXPECT_EQ(back.m_font.lfHeight, -11);
    EXPECT_EQ(back.m_font.lfWeight, 700);
    EXPECT_EQ(back.m_color, 0x00FF00u);
    EXPECT_EQ(back.m_alignment, CTextStyle::alignRight | CTextStyle::alignMiddle);

    // A filter keeps only what the style asked for.
    CTextStyle sizeOnly(CTextStyle::mHeight);
    CRichHelper::CharFormatToStyle(pf, cf, sizeOnly);
    EXPECT_EQ(sizeOnly.m_members, CTextStyle::mHeight);
}

TEST(RichHelper, FormatRectangleInTwips)
{
    const zt::platform::Rect twips = CRichHelper::FormatRectTwips({10, 20, 110, 70}, 96, 96);
    EXPECT_EQ(twips.left, 154);
    EXPECT_EQ(twips.top, 300);
    EXPECT_EQ(twips.right, 1646);
    EXPECT_EQ(twips.bottom, 1050);
}

TEST(RichHelper, MeasuringWrappedTextNeverCutsAWord)
{
    const CTextStyle wrap = arialStyle(10, true);
    const CTextStyle noWrap = arialStyle(10, false);
    const QString word = rtfOf(QStringLiteral("Organisation"), noWrap);
    zt::platform::Size whole;
    int lines = 0;
    ASSERT_TRUE(CRichHelper::GetRTFSize(noWrap, word, {0, 0}, whole, &lines));
    EXPECT_EQ(lines, 1);
    EXPECT_GT(whole.cx, 40);
    zt::platform::Size narrow;
    ASSERT_TRUE(CRichHelper::GetRTFSize(wrap, word, {10, 0}, narrow, &lines));
    EXPECT_EQ(narrow.cx, whole.cx) << "the available width is raised to the word's";
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(narrow.cy, whole.cy);

    const QString three = rtfOf(QStringLiteral("a Organisation bb"), noWrap);
    zt::platform::Size size;
    ASSERT_TRUE(CRichHelper::GetRTFSize(wrap, three, {0, 0}, size, &lines));
    EXPECT_EQ(size.cx, whole.cx) << "the widest word";
    EXPECT_EQ(lines, 3) << "one line per word";
    EXPECT_EQ(size.cy, 3 * whole.cy);

    zt::platform::Size untouched{7, 8};
    EXPECT_FALSE(CRichHelper::GetRTFSize(wrap, QString(), {100, 0}, untouched, &lines));
    EXPECT_EQ(untouched.cx, 7);
}

TEST(RichHelper, WidestWordIsMeasuredFromTheText)
{
    CAuxRichEdit &edit = CRichHelper::GetAuxiliaryRichWnd(false);
    edit.SetDefaultCharFormat([] {
        CRichCharFormat f;
        f.mask = CFM_FACE | CFM_SIZE;
        f.format.face = QStringLiteral("Arial");
        f.format.halfPoints = 20;
        return f;
    }());
    edit.SetPlainText(QStringLiteral("Organisation"));
    const int alone = CRichHelper::GetMaxWordLength();
    // Spaces before, between and after words; the widest word decides, and the edit's text
    // stays as it was.
    edit.SetPlainText(QStringLiteral("  ab   Organisation  c "));
    EXPECT_EQ(CRichHelper::GetMaxWordLength(), alone);
    EXPECT_EQ(edit.Text(), QStringLiteral("  ab   Organisation  c "));
    edit.SetPlainText(QString());
    EXPECT_EQ(CRichHelper::GetMaxWordLength(), 0);
}

TEST(RichHelper, ALookOfAnEarlierTextDoesNotReachTheNext)
{
    // The thread's edit is shared by every text drawn on it: a text whose style sets a colour
    // must leave the next one, whose style sets none, in the base colour.
    CTextStyle grey = arialStyle(10, false);
    grey.m_members |= CTextStyle::mColor;
    grey.m_color = 0x282828;
    const CDRect rect(1, 1, 3, 2);
    TextCapture first;
    CRichHelper::DrawRTFText(&first, grey, QStringLiteral("grey"), rect, 1.0, true, nullptr, false);
    ASSERT_FALSE(first.drawn.empty());
    EXPECT_EQ(first.drawn[0].argb, 0xFF282828u);
    // Converting a text to rich text goes through the same edit.
    const QString plain = rtfOf(QStringLiteral("plain"), arialStyle(10, false));
    TextCapture next;
    CRichHelper::DrawRTFText(&next, arialStyle(10, false), plain, rect, 1.0, true, nullptr, false);
    ASSERT_FALSE(next.drawn.empty());
    EXPECT_EQ(next.drawn[0].argb, 0xFF000000u);
}

TEST(RichHelper, DrawingKeepsTheLineBreaksAtEveryScale)
{
    const CTextStyle wrap = arialStyle(10, true);
    const QString rtf = rtfOf(QStringLiteral("one two three four five six"), wrap);
    const CDRect rect(1, 1, 1.6, 3);
    std::vector<std::vector<TextCapture::Drawn>> drawnAt;
    for (double scale : {1.0, 2.0, 0.5}) {
        TextCapture canvas;
        canvas.setPageScale(scale);
        CRichHelper::DrawRTFText(&canvas, wrap, rtf, rect, scale, true, nullptr, false);
        drawnAt.push_back(canvas.drawn);
    }
    ASSERT_GT(drawnAt[0].size(), 1u) << "the text wraps";
    for (const auto &drawn : drawnAt) {
        ASSERT_EQ(drawn.size(), drawnAt[0].size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].text, drawnAt[0][i].text);
            EXPECT_DOUBLE_EQ(drawn[i].layout.x, drawnAt[0][i].layout.x);
            EXPECT_DOUBLE_EQ(drawn[i].layout.y, drawnAt[0][i].layout.y);
        }
    }
    // Lines go down the rectangle, each starting at its left edge (plus the 4-twip inset).
    EXPECT_NEAR(drawnAt[0][0].layout.x, 1 + 4.0 / 1440, 1e-9);
    EXPECT_GT(drawnAt[0][1].layout.y, drawnAt[0][0].layout.y);
    EXPECT_EQ(drawnAt[0][0].argb, 0xFF000000u);
}

TEST(RichHelper, ShadowsOfRichText)
{
    const CTextStyle style = arialStyle(10, false);
    const QString rtf = rtfOf(QStringLiteral("x"), style);
    struct Row
    {
        std::int32_t kind;
        std::size_t copies;
    } const rows[] = {{ssDrop, 1}, {ssCont, 5}, {ssRaised, 10}, {ssNone, 0}};
    for (const Row &row : rows) {
        CShadowStyle shadow(CShadowStyle::AllMembers);
        shadow.m_style = row.kind;
        shadow.m_offsetX = 0.05;
        shadow.m_offsetY = 0.05;
        shadow.m_color = 0x808080;
        shadow.m_highlight = 0xFFFFFF;
        TextCapture canvas;
        CRichHelper::DrawRTFText(&canvas, style, rtf, CDRect(0, 0, 1, 1), 1.0, true, &shadow,
                                 false);
        ASSERT_EQ(canvas.drawn.size(), row.copies + 1) << row.kind;
        const auto &text = canvas.drawn.back();
        if (row.kind == ssCont) {
            // 0.05 inches at 96 pixels per inch: five copies one pixel apart.
            for (std::size_t j = 0; j < 5; ++j) {
                EXPECT_NEAR((canvas.drawn[j].layout.x - text.layout.x) * 96, double(j + 1), 0.05);
            }
        }
        if (row.kind == ssRaised) {
            EXPECT_EQ(canvas.drawn[0].argb, 0xFF808080u);
            EXPECT_EQ(canvas.drawn[5].argb, 0xFFFFFFFFu);
            EXPECT_LT(canvas.drawn[5].layout.x, text.layout.x) << "highlights the other way";
        }
        if (row.kind == ssDrop) {
            EXPECT_NEAR(canvas.drawn[0].layout.x - text.layout.x, 0.05, 1e-9);
        }
    }
}

TEST(RichHelper, ConversionsBetweenTextAndRtf)
{
    CTextStyle style = arialStyle(12, false);
    style.m_members |= CTextStyle::mAlignment;
    style.m_alignment = CTextStyle::alignCenter;
    QString text = QStringLiteral("first\r\nsecond");
    CRichHelper::ConvertTextToRTF(text, style);
    ASSERT_TRUE(text.startsWith(QStringLiteral("{\\rtf1")));
    std::vector<CRichRange> ranges;
    CRichHelper::GetRichRangeList(text, ranges);
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].style.FaceName(), QStringLiteral("Arial"));
    EXPECT_EQ(ranges[0].style.m_font.lfHeight, -12);
    EXPECT_EQ(ranges[0].style.m_alignment & CTextStyle::alignHorzMask, CTextStyle::alignCenter);
    CRichHelper::ConvertRTFToText(text);
    EXPECT_EQ(text, QStringLiteral("first\r\nsecond"));

    QString joined;
    CRichHelper::ConcatenateRTF(rtfOf(QStringLiteral("ab"), style),
                                rtfOf(QStringLiteral("cd"), arialStyle(20, false)), joined);
    EXPECT_EQ(plainOf(joined), QStringLiteral("abcd"));
    ranges.clear();
    CRichHelper::GetRichRangeList(joined, ranges);
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[1].style.m_font.lfHeight, -20);
    CRichHelper::ConcatenateRTF(QString(), QStringLiteral("x"), joined);
    EXPECT_EQ(joined, QStringLiteral("x"));
}

TEST(RichHelper, SimplifiedRtf)
{
    const QString rtf = QStringLiteral(
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs21 half{\\pict\\pngblip 0102}\\fs24\\strike "
        "x\\u1?y\\par}");
    QString simple = rtf;
    ASSERT_TRUE(CRichHelper::GetSimplifiedRTFText(simple, true, 3));
    std::vector<CRichRange> ranges;
    CRichHelper::GetRichRangeList(simple, ranges);
    ASSERT_EQ(ranges.size(), 2u) << "the trailing paragraph mark makes no run";
    EXPECT_EQ(plainOf(simple), QStringLiteral("halfxy"));
    EXPECT_EQ(ranges[0].style.m_font.lfHeight, -10) << "10.5 points become 10";
    EXPECT_EQ(ranges[1].style.m_font.lfStrikeOut, 0) << "strike-out is not kept";
    EXPECT_EQ(ranges[0].style.m_alignment & CTextStyle::alignHorzMask, CTextStyle::alignCenter);

    QString nothing = QStringLiteral("{\\rtf1{\\pict 01}}");
    EXPECT_FALSE(CRichHelper::GetSimplifiedRTFText(nothing, false, 0));
    EXPECT_EQ(nothing, QStringLiteral("{\\rtf1{\\pict 01}}"));
}

TEST(RichHelper, PublishingBakesTheSoftLineBreaks)
{
    const CTextStyle wrap = arialStyle(10, true);
    zt::platform::Size wordSize;
    ASSERT_TRUE(CRichHelper::GetRTFSize(arialStyle(10, false),
                                        rtfOf(QStringLiteral("Organisation"), wrap), {0, 0},
                                        wordSize));
    QString rtf = rtfOf(QStringLiteral("Organisation Organisation  \r\nend"), wrap);
    ASSERT_TRUE(CRichHelper::PrepareRTFTextForPublish(wrap, rtf, {wordSize.cx + 5, 0}));
    EXPECT_EQ(plainOf(rtf), QStringLiteral("Organisation\u2028Organisation\rend"));

    QString unwrapped = rtfOf(QStringLiteral("a b"), wrap);
    const QString before = unwrapped;
    EXPECT_FALSE(CRichHelper::PrepareRTFTextForPublish(arialStyle(10, false), unwrapped, {1, 0}));
    EXPECT_EQ(unwrapped, before);
}

TEST(RichHelper, RunsAndRichTextFromRuns)
{
    const QString rtf = QStringLiteral(
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0 Page ") +
        QStringLiteral("&[PageNumber\\u1?] {\\cf1 red}\\par\\qc end}");
    std::vector<CRichRange> ranges;
    CRichHelper::GetRichRangeList(rtf, ranges);
    ASSERT_EQ(ranges.size(), 5u);
    EXPECT_FALSE(ranges[0].isProtected);
    EXPECT_TRUE(ranges[1].isProtected) << "the tag";
    EXPECT_EQ(ranges[1].first, 5);
    EXPECT_EQ(ranges[1].last, 5 + tagText(attPageNumber).size());
    EXPECT_EQ(ranges[3].style.m_color, 0x0000FFu);
    EXPECT_EQ(ranges[4].style.m_alignment & CTextStyle::alignHorzMask, CTextStyle::alignCenter);

    QString rebuilt;
    CRichHelper::CreateRichTextFromRichRangeList(
        rebuilt, QStringLiteral("Page ") + tagText(attPageNumber) + QStringLiteral(" red\r\nend"),
        arialStyle(12, false), ranges);
    std::vector<CRichRange> again;
    CRichHelper::GetRichRangeList(rebuilt, again);
    ASSERT_EQ(again.size(), ranges.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].first, ranges[i].first);
        EXPECT_EQ(again[i].style.m_color, ranges[i].style.m_color);
        EXPECT_EQ(again[i].style.m_alignment, ranges[i].style.m_alignment);
    }
}

TEST(RichHelper, EditsBelongToTheirThreadAndGoWithIt)
{
    CRichHelper::GetAuxiliaryRichWnd(false);
    CAuxRichEdit *mine = CRichHelper::GetCurrentAuxiliaryRichWnd();
    ASSERT_NE(mine, nullptr);
    const int before = CAuxRichEdit::LiveCount();
    CAuxRichEdit *theirs = nullptr;
    int during = 0;
    std::thread worker([&] {
        EXPECT_EQ(CRichHelper::GetCurrentAuxiliaryRichWnd(), nullptr);
        CAuxRichEdit &edit = CRichHelper::GetAuxiliaryRichWnd(false);
        CRichHelper::GetAuxiliaryRichWnd(true);
        theirs = &edit;
        zt::platform::Size size;
        EXPECT_TRUE(CRichHelper::GetRTFSize(arialStyle(10, true), QStringLiteral("{\\rtf1 a b}"),
                                            {50, 0}, size));
        during = CAuxRichEdit::LiveCount();
    });
    worker.join();
    EXPECT_NE(theirs, mine);
    EXPECT_EQ(during, before + 2);
    EXPECT_EQ(CAuxRichEdit::LiveCount(), before) << "freed when the thread ended";
    EXPECT_EQ(CRichHelper::GetCurrentAuxiliaryRichWnd(), mine);
    CRichHelper::ReleaseRichEdit();
    EXPECT_EQ(CRichHelper::GetCurrentAuxiliaryRichWnd(), nullptr);
}

TEST(RichHelper, DrawingOnADeviceContext)
{
    const QString rtf = rtfOf(QStringLiteral("one two"), arialStyle(10, false));
    TextCapture screen;
    zt::gfx::GdiDc dc(screen);
    dc.setWindowOrg({-96, -48}); // logical (0, 0) at one inch right, half an inch down
    CRichHelper::DrawRTFText(&dc, false, rtf, {0, 0, 200, 50});
    ASSERT_EQ(screen.drawn.size(), 1u);
    EXPECT_NEAR(screen.drawn[0].layout.x, 1.0 + 4.0 / 1440, 1e-9);
    EXPECT_NEAR(screen.drawn[0].layout.y, 0.5, 0.05);
    EXPECT_EQ(screen.pageUnit(), zt::gfx::PageUnit::Inch) << "the canvas's state is put back";
    EXPECT_DOUBLE_EQ(screen.pageScale(), 1.0);
}

TEST(RichHelper, AbsoluteUnitsToDevicePixels)
{
    TextCapture screen;
    screen.setWorldTransform(zt::gfx::Matrix(2, 0, 0, 2, 0.5, 0.25)); // its scale is not applied
    TextCapture printer(300);
    zt::gfx::GdiDc reference(printer);
    struct Row
    {
        bool useReference;
        const zt::gfx::GdiDc *reference;
        CDRect expected;
    } const rows[] = {
        {false, nullptr, CDRect(1.5 * 96, 1.25 * 96, 2.5 * 96, 2.25 * 96)},
        {true, &reference, CDRect(1.5 * 300, 1.25 * 300, 2.5 * 300, 2.25 * 300)},
    };
    for (const Row &row : rows) {
        CDRect rect(1, 1, 2, 2);
        CRichHelper::ABStoLP(&screen, rect, row.useReference, row.reference);
        EXPECT_DOUBLE_EQ(rect.left, row.expected.left);
        EXPECT_DOUBLE_EQ(rect.top, row.expected.top);
        EXPECT_DOUBLE_EQ(rect.right, row.expected.right);
        EXPECT_DOUBLE_EQ(rect.bottom, row.expected.bottom);
    }
    CDRect unmoved(1, 1, 2, 2);
    CRichHelper::ABStoLP(nullptr, unmoved, true, &reference);
    EXPECT_DOUBLE_EQ(unmoved.right, 600);
}

TEST(RichHelper, DrawingStraightOntoTheDeviceStartsOnAWholePixel)
{
    const CTextStyle style = arialStyle(10, false);
    const QString rtf = rtfOf(QStringLiteral("Sales"), style);
    struct Row
    {
        double dpi;
        double scale;
        double shift; ///< a translation of the world, in inches
        double left;  ///< the rectangle's left edge, in inches
    } const rows[] = {{96, 1, 0.2527, 1.0013}, {96, 1, -0.1, 0.7}, {288, 1, 0.0011, 2.3},
                      {96, 1.37, 0.05, 1.1}};
    for (const Row &row : rows) {
        TextCapture canvas(row.dpi);
        canvas.setPageScale(row.scale);
        canvas.prependTranslation(row.shift, 0);
        const CDRect rect(row.left, 1, row.left + 2, 1.5);
        CRichHelper::DrawRTFText(&canvas, style, rtf, rect, 1.0, false, nullptr, false);
        ASSERT_FALSE(canvas.drawn.empty()) << row.left;
        // The rectangle's corner lands on the nearest whole device pixel; the text starts the
        // control's 4-twip inset after it.
        const double perInch = row.dpi * row.scale;
        const double corner = canvas.drawn[0].device.x - 4.0 * perInch / 1440;
        const double unsnapped = (row.left + row.shift) * perInch;
        EXPECT_NEAR(corner, std::trunc(unsnapped + 0.5), 1e-6) << row.left;
    }
}

TEST(RichHelper, DrawingStraightOntoTheDeviceLaysOutAtItsResolution)
{
    const CTextStyle wrap = arialStyle(10, true);
    const QString rtf = rtfOf(QStringLiteral("one two three four five six"), wrap);
    const CDRect rect(1, 1, 1.6, 3);
    struct Row
    {
        double dpi;
        double scale; ///< the view's zoom, in the page scale
    } const rows[] = {{96, 1}, {288, 1}, {96, 3}};
    std::vector<std::vector<TextCapture::Drawn>> drawnAt;
    for (const Row &row : rows) {
        TextCapture canvas(row.dpi);
        canvas.setPageScale(row.scale);
        canvas.prependTranslation(0.25, 0);
        CRichHelper::DrawRTFText(&canvas, wrap, rtf, rect, 1.0, false, nullptr, false);
        EXPECT_DOUBLE_EQ(canvas.pageScale(), row.scale) << "the canvas's state is put back";
        ASSERT_FALSE(canvas.drawn.empty());
        // From the rectangle where it lands, plus the 4-twip inset.
        const double perInch = row.dpi * row.scale;
        EXPECT_NEAR(canvas.drawn[0].device.x, 1.25 * perInch + 4.0 * perInch / 1440, 1e-6);
        EXPECT_NEAR(canvas.drawn[0].device.y, perInch, 0.2 * perInch);
        drawnAt.push_back(canvas.drawn);
    }
    ASSERT_GT(drawnAt[0].size(), 1u) << "the text wraps";
    // Only the resolution the text lands at decides: a zoom of 3 on the screen lays it out
    // as a device of three times its resolution does, piece for piece.
    ASSERT_EQ(drawnAt[2].size(), drawnAt[1].size());
    for (std::size_t i = 0; i < drawnAt[1].size(); ++i) {
        EXPECT_EQ(drawnAt[2][i].text, drawnAt[1][i].text);
        EXPECT_NEAR(drawnAt[2][i].device.x, drawnAt[1][i].device.x, 1e-6);
        EXPECT_NEAR(drawnAt[2][i].device.y, drawnAt[1][i].device.y, 1e-6);
        EXPECT_DOUBLE_EQ(drawnAt[2][i].points, 10.0) << "the canvas scales the font";
    }
    // Glyph widths scale with the resolution: here the same breaks, three times as far.
    ASSERT_EQ(drawnAt[1].size(), drawnAt[0].size());
    for (std::size_t i = 0; i < drawnAt[0].size(); ++i) {
        EXPECT_EQ(drawnAt[1][i].text, drawnAt[0][i].text);
        EXPECT_NEAR(drawnAt[1][i].device.x, 3 * drawnAt[0][i].device.x, 3.0);
        EXPECT_NEAR(drawnAt[1][i].device.y, 3 * drawnAt[0][i].device.y, 3.0);
    }
    // Measuring after it is at the screen's resolution again.
    zt::platform::Size size;
    int lines = 0;
    ASSERT_TRUE(CRichHelper::GetRTFSize(wrap, rtf, {58, 1000}, size, &lines));
    TextCapture other(288);
    CRichHelper::DrawRTFText(&other, wrap, rtf, rect, 1.0, false, nullptr, false);
    zt::platform::Size again;
    int linesAgain = 0;
    ASSERT_TRUE(CRichHelper::GetRTFSize(wrap, rtf, {58, 1000}, again, &linesAgain));
    EXPECT_EQ(again.cy, size.cy);
    EXPECT_EQ(linesAgain, lines);
    EXPECT_EQ(lines, int(drawnAt[0].size()));
}

} // namespace kvx::test::RichHelperTest
