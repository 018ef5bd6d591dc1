// Plain text: font styles the family offers, the shared text format, sizes and row heights
// from the one measurer, text shadows as copies, dimmed intermediate text, the character-set
// comment of old-format metafiles, highlighted ranges and text on a raster.

#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Platform/Canvas/TextMeasurer.h"
#include "Tessarin/Drawing/TextDrawing.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtGui/QImage>

#include <algorithm>

#include <gtest/gtest.h>

namespace kvx::test::TextDrawingTest {

using namespace zt::gfx;

CTextStyle styleOf(const char *face, int points, int weight = 400, bool italic = false,
                   std::uint8_t alignment = 0, bool wrap = false)
{
    CTextStyle style(CTextStyle::AllMembers);
    const QString name = QString::fromLatin1(face);
    for (int i = 0; i < name.size() && i < 31; ++i)
        style.m_font.lfFaceName[i] = name[i].unicode();
    style.m_font.lfHeight = -points;
    style.m_font.lfWeight = weight;
    style.m_font.lfItalic = italic;
    style.m_alignment = alignment;
    style.m_wordWrap = wrap;
    return style;
}

QStringList textsOf(const RecordingCanvas &canvas)
{
    QStringList out;
    for (const QString &line : canvas.log())
        if (line.startsWith(QLatin1String("drawText")) || line.startsWith(QLatin1String("comment")) ||
            line.startsWith(QLatin1String("fill")))
            out << line;
    return out;
}

TEST(TextDrawing, FontStylesTheFamilyOffers)
{
    const struct
    {
        const char *face;
        int weight;
        bool italic;
        bool underline;
        int style;
    } rows[] = {
        {"Liberation Sans", 700, true, false, 3},
        {"Liberation Sans", 400, false, true, 4},
        {"Standard Symbols PS", 400, true, false, 0}, // no italic face: regular
        {"Z003", 400, false, false, 2},               // only an italic face
        {"No Such Family", 700, true, false, 3},      // unknown: as computed
    };
    for (const auto &row : rows) {
        CTextStyle style = styleOf(row.face, 10, row.weight, row.italic);
        style.m_font.lfUnderline = row.underline;
        EXPECT_EQ(CTextDrawing::GetFontStyle(style.m_font), row.style) << row.face;
    }
}

TEST(TextDrawing, TheSharedTextFormat)
{
    const CTextStyle right = styleOf("Arial", 10, 400, false, CTextStyle::alignRight | CTextStyle::alignMiddle);
    const CTextStyle left = styleOf("Arial", 10);
    const CTextStyle wrapping = styleOf("Arial", 10, 400, false, 0, true);
    const TextFormat r = CTextDrawing::GetStringFormat(right, nullptr, true, -1, false);
    EXPECT_EQ(r.flags, 4 | TextFormat::NoClip) << "no trailing spaces for right-aligned text";
    EXPECT_EQ(r.align, TextAlign::Far);
    EXPECT_EQ(r.lineAlign, TextAlign::Center);
    EXPECT_EQ(r.trimming, 2);
    const TextFormat l = CTextDrawing::GetStringFormat(left, nullptr, false, 2, true);
    EXPECT_EQ(l.flags, 4 | TextFormat::NoClip | TextFormat::MeasureTrailingSpaces | TextFormat::NoWrap);
    EXPECT_EQ(l.lineAlign, TextAlign::Far);
    EXPECT_EQ(l.trimming, 3);
    CViewInfo metafile;
    metafile.m_dcMetafile = true;
    EXPECT_EQ(CTextDrawing::GetStringFormat(wrapping, &metafile, false, -1, false).flags,
              4 | TextFormat::NoClip)
        << "wrapping text keeps no trailing spaces; metafiles never get no-wrap";
}

TEST(TextDrawing, SizesAndRowHeightsFromTheMeasurer)
{
    const CTextStyle style = styleOf("Arial", 10);
    TextMeasurer &m = CTextDrawing::Measurer();
    const FontSpec font = CTextDrawing::GetFont(style, 10);
    const TextFormat format = CTextDrawing::GetStringFormat(style, nullptr, true, -1, false);
    const RectF zero = m.measure(QStringLiteral("0"), font, format).bounds;
    const RectF text = m.measure(QStringLiteral("Sales"), font, format).bounds;
    const zt::platform::Size pixels = CTextDrawing::GetTextSize(0, QStringLiteral("Sales"), style);
    EXPECT_EQ(pixels.cx, int(std::trunc(text.width + 0.4 * zero.width + 1 - 1e-6)));
    EXPECT_EQ(pixels.cy, int(std::trunc(std::max(text.height, zero.height) + 1 - 1e-6)));
    // An empty text: the extra width and the height of "0".
    const CDSize empty = CTextDrawing::GetTextSize(QString(), style, 0);
    EXPECT_DOUBLE_EQ(empty.cx, 0.4 * zero.width / m.dpiX());
    EXPECT_DOUBLE_EQ(empty.cy, zero.height / m.dpiY());
    EXPECT_EQ(CTextDrawing::GetRowHeight(100, QString(), style), int(zero.height) + 1);

    const CTextStyle wrapping = styleOf("Arial", 10, 400, false, 0, true);
    int lines = 0;
    const CDSize narrow = CTextDrawing::GetTextSize(QStringLiteral("Head of Group Finance"), wrapping, 0.01, &lines);
    EXPECT_GE(lines, 3) << "no wider than its widest word";
    const CDSize wide = CTextDrawing::GetTextSize(QStringLiteral("Head of Group Finance"), wrapping, 5, &lines);
    EXPECT_EQ(lines, 1);
    EXPECT_GT(narrow.cy, wide.cy);
    EXPECT_GT(CTextDrawing::GetWordWidth(font, QStringLiteral("a Finance\tb"), &format),
              CTextDrawing::GetWordWidth(font, QStringLiteral("a b"), &format));

    const zt::platform::Rect box{10, 20, 210, 120};
    const zt::platform::Rect covered = CTextDrawing::GetTextRect(box, QStringLiteral("x"), styleOf("Arial", 10, 400, false, CTextStyle::alignRight));
    EXPECT_EQ(covered.right, 210);
    EXPECT_EQ(covered.top, 20);
    EXPECT_GE(covered.bottom - covered.top, int(zero.height));
}

TEST(TextDrawing, ContShadowIsEightCopiesAtNinetySixDpi)
{
    RecordingCanvas canvas(96, 96);
    canvas.setPageUnit(PageUnit::Inch);
    CShadowStyle cont(CShadowStyle::AllMembers);
    cont.m_style = ssCont;
    cont.m_offsetX = 1.0 / 12;
    cont.m_offsetY = 1.0 / 24;
    cont.m_color = 0x808080;
    CTextDrawing::DrawTextW(&canvas, nullptr, QStringLiteral("Board"), {0, 0, 2, 0.5},
                            styleOf("Arial", 10), &cont, true, -1, false);
    const QStringList texts = textsOf(canvas);
    ASSERT_EQ(texts.size(), 9) << canvas.text().toStdString();
    // In points: each copy 72/96 right and 72/192 down from the last.
    EXPECT_TRUE(texts[0].contains("[0.75,0.375 144x36]")) << texts[0].toStdString();
    EXPECT_TRUE(texts[7].contains("[6,3 144x36]")) << texts[7].toStdString();
    EXPECT_TRUE(texts[7].contains("solid(#ff808080)"));
    EXPECT_TRUE(texts[8].contains("[0,0 144x36.0069]")) << texts[8].toStdString();
    EXPECT_TRUE(texts[8].contains("solid(#ff000000)"));
}

TEST(TextDrawing, RaisedAndSunkenShadowsAndDimmedIntermediateText)
{
    for (int kind : {ssRaised, ssSunken}) {
        RecordingCanvas canvas(96, 96);
        canvas.setPageUnit(PageUnit::Inch);
        CShadowStyle shadow(CShadowStyle::AllMembers);
        shadow.m_style = kind;
        shadow.m_offsetX = 1.0 / 96;
        shadow.m_offsetY = 1.0 / 96;
        shadow.m_color = 0x404040;
        shadow.m_highlight = 0xFFFFFF;
        CTextDrawing::DrawTextW(&canvas, nullptr, QStringLiteral("A"), {1, 1, 1, 1},
                                styleOf("Arial", 10), &shadow, true, -1, false);
        const QStringList texts = textsOf(canvas);
        ASSERT_EQ(texts.size(), 3);
        // Toward the offset first (72.75 points), then the opposite way.
        EXPECT_TRUE(texts[0].contains("[72.75,72.75"));
        EXPECT_TRUE(texts[1].contains("[71.25,71.25"));
        EXPECT_TRUE(texts[0].contains(kind == ssRaised ? "#ff404040" : "#ffffffff")) << kind;
        EXPECT_TRUE(texts[1].contains(kind == ssRaised ? "#ffffffff" : "#ff404040")) << kind;
    }
    for (bool printing : {true, false}) {
        CViewInfo view;
        view.m_intermediate = true;
        view.m_printing = printing;
        RecordingCanvas canvas;
        CTextDrawing::DrawTextW(&canvas, &view, QStringLiteral("A"), {0, 0, 50, 20},
                                styleOf("Arial", 10), nullptr, true, -1, false);
        ASSERT_EQ(textsOf(canvas).size(), 1);
        EXPECT_TRUE(textsOf(canvas)[0].contains(printing ? "#ffaaaaaa" : "#20000000"));
    }
}

TEST(TextDrawing, OldFormatMetafilesGetTheCharsetCommentAndRangesAreHighlighted)
{
    CViewInfo wmf;
    wmf.m_dcMetafile = true;
    wmf.m_wmf = true;
    RecordingCanvas canvas;
    CTextDrawing::DrawTextW(&canvas, &wmf, QStringLiteral("Zürich"), {0, 0, 200, 20},
                            styleOf("Arial", 10), nullptr, true, -1, false);
    CTextDrawing::DrawTextW(&canvas, &wmf, QStringLiteral("Москва"), {0, 0, 200, 20},
                            styleOf("Arial", 10), nullptr, true, -1, false);
    CTextDrawing::DrawTextW(&canvas, &wmf, QString(), {0, 0, 200, 20}, styleOf("Arial", 10),
                            nullptr, true, -1, false);
    QStringList comments = textsOf(canvas).filter("comment");
    EXPECT_EQ(comments, QStringList({"comment \"Text Charset=0\"", "comment \"Text Charset=204\""}));

    RecordingCanvas screen;
    const CCharRange range{1, 3};
    CTextDrawing::DrawTextW(&screen, nullptr, QStringLiteral("abcdef"), {10, 10, 200, 20},
                            styleOf("Arial", 10), nullptr, true, -1, false, &range);
    const QStringList fills = textsOf(screen).filter("fillRectangle solid(#5000ff00)");
    ASSERT_EQ(fills.size(), 1);
}

TEST(TextDrawing, TextOnARasterLiesInItsBox)
{
    QImage image(200, 40, QImage::Format_ARGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    {
        QtCanvas canvas(image);
        canvas.setPageUnit(PageUnit::Inch);
        CTextDrawing::DrawTextW(&canvas, nullptr, QStringLiteral("Chart"), {1, 0, 1, 0.4},
                                styleOf("Arial", 12, 700, false, CTextStyle::alignCenter), nullptr,
                                true, -1, false);
    }
    int inside = 0, outside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (image.pixelColor(x, y).lightness() < 128)
                (x >= 96 && x < 192 ? inside : outside)++;
    EXPECT_GT(inside, 60);
    EXPECT_EQ(outside, 0);
}

TEST(TextDrawing, TextFollowsThePageScaleOnceAsEverythingElseDoes)
{
    // The text's font carries the page scale itself; the canvas sizes the font by the world
    // transform alone, so at half scale the text is half as tall and wide, in its halved box.
    struct SInk
    {
        int left = 1000, top = 1000, right = -1, bottom = -1;
    };
    const auto inkAt = [](double scale) {
        QImage image(400, 80, QImage::Format_ARGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        image.fill(Qt::white);
        {
            QtCanvas canvas(image);
            canvas.setPageUnit(PageUnit::Inch);
            canvas.setPageScale(scale);
            CTextDrawing::DrawTextW(&canvas, nullptr, QStringLiteral("Chart"), {1, 0, 2, 0.8},
                                    styleOf("Arial", 24, 700, false, CTextStyle::alignCenter),
                                    nullptr, true, -1, false);
        }
        SInk ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).lightness() < 128) {
                    ink.left = std::min(ink.left, x);
                    ink.top = std::min(ink.top, y);
                    ink.right = std::max(ink.right, x);
                    ink.bottom = std::max(ink.bottom, y);
                }
        return ink;
    };
    const SInk full = inkAt(1.0);
    const SInk half = inkAt(0.5);
    ASSERT_GT(full.right, full.left);
    ASSERT_GT(half.right, half.left);
    const double across = double(half.right - half.left) / (full.right - full.left);
    const double down = double(half.bottom - half.top) / (full.bottom - full.top);
    EXPECT_NEAR(across, 0.5, 0.1);
    EXPECT_NEAR(down, 0.5, 0.1);
    // The halved box is 48 to 144 pixels across; the text is centred in it.
    EXPECT_GE(half.left, 48);
    EXPECT_LT(half.right, 144);
    EXPECT_NEAR((half.left + half.right) / 2.0, 96.0, 4.0);
}

} // namespace kvx::test::TextDrawingTest
