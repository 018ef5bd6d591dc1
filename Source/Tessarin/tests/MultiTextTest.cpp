#include "Corvalin/Styles/ShadowStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/GdiDc.h"
#include "Tessarin/Painting/TextOutDc.h"
#include "Tessarin/Tessarin.h"

#include <gtest/gtest.h>

namespace kvx::test::MultiTextTest {

/// The texts a context drew, with their top-left corners in device pixels and colours.
class TextCapture final : public zt::gfx::Canvas
{
public:
    struct Drawn
    {
        QString text;
        double x;
        double y;
        std::uint32_t argb;
    };
    TextCapture()
        : Canvas(96, 96)
    {
        setPageUnit(zt::gfx::PageUnit::Pixel);
    }
    std::vector<Drawn> drawn;

protected:
    void strokePath(const char *, const zt::gfx::Pen &, const zt::gfx::CanvasPath &) override {}
    void fillShape(const char *, const zt::gfx::Brush &, const zt::gfx::CanvasPath &) override {}
    void paintImage(const std::shared_ptr<const QImage> &, const zt::gfx::RectF &,
                    const zt::gfx::RectF &, double) override
    {}
    void paintText(const QString &text, const zt::gfx::FontSpec &, const zt::gfx::RectF &layout,
                   const zt::gfx::TextFormat &, const zt::gfx::Brush &brush) override
    {
        drawn.push_back({text, layout.x, layout.y, brush.color.argb});
    }
};

struct Context
{
    TextCapture canvas;
    zt::gfx::GdiDc gdi{canvas};
    CTextOutDc dc{gdi, QStringLiteral("Arial"), 16};
    int h = dc.GetTextExtent(QStringLiteral("0")).cy;
    int width(const QString &s) const { return dc.GetTextExtent(s).cx; }
    std::vector<QString> texts() const
    {
        std::vector<QString> out;
        for (const auto &d : canvas.drawn)
            out.push_back(d.text);
        return out;
    }
};

TEST(MultiText, LineCountsOfParagraphs)
{
    Context c;
    struct Row
    {
        const char16_t *text;
        int lines;
    } const rows[] = {{u"", 1},           {u"a\r\nb", 2}, {u"a\r\n", 2},
                      {u"a\r\n\r\nb", 3}, {u"a\n\nb", 2}, {u"  a  ", 1}};
    for (const Row &row : rows)
        EXPECT_EQ(CTessarin::GetCountString(&c.dc, QString::fromUtf16(row.text), 1000, 0),
                  row.lines)
            << QString::fromUtf16(row.text).toStdString();
    // A paragraph whose first character alone does not fit is not counted.
    EXPECT_EQ(CTessarin::GetCountString(&c.dc, QStringLiteral("W\nx"), 1, 0), 0);
}

TEST(MultiText, BreakStyles)
{
    Context c;
    const QString spaced = QStringLiteral("aaa bbb");
    const int w1 = c.width(QStringLiteral("aaa b"));
    EXPECT_EQ(CTessarin::GetCountString(&c.dc, spaced, w1, 1), 2);
    zt::platform::Rect rect{0, 0, w1, 10 * c.h};
    CTessarin::DrawMultiText(&c.dc, spaced, rect, TA_LEFT, 0, 1, nullptr, nullptr, false);
    EXPECT_EQ(c.texts(), (std::vector<QString>{QStringLiteral("aaa"), QStringLiteral("bbb")}));
    EXPECT_DOUBLE_EQ(c.canvas.drawn[1].y - c.canvas.drawn[0].y, c.h);

    c.canvas.drawn.clear();
    const int w2 = c.width(QStringLiteral("x-"));
    rect = {0, 0, w2, 10 * c.h};
    CTessarin::DrawMultiText(&c.dc, QStringLiteral("x-y"), rect, TA_LEFT, 0, 2, nullptr, nullptr,
                             false);
    EXPECT_EQ(c.texts(), (std::vector<QString>{QStringLiteral("x-"), QStringLiteral("y")}));

    c.canvas.drawn.clear();
    rect = {0, 0, w2, 10 * c.h};
    CTessarin::DrawMultiText(&c.dc, QStringLiteral("x-y"), rect, TA_LEFT, 0, 0, nullptr, nullptr,
                             false);
    EXPECT_EQ(c.texts().front(), QStringLiteral("x-")) << "after the last character that fits";
}

TEST(MultiText, ShortRectangleDrawsOneLine)
{
    Context c;
    for (int style : {0, 1, 2}) {
        c.canvas.drawn.clear();
        zt::platform::Rect rect{0, 0, c.width(QStringLiteral("aaa")), c.h * 3 / 2};
        CTessarin::DrawMultiText(&c.dc, QStringLiteral("aaa bbb\r\nccc"), rect, TA_LEFT, 0, style,
                                 nullptr, nullptr, false);
        ASSERT_EQ(c.canvas.drawn.size(), 1u) << style;
        EXPECT_EQ(c.canvas.drawn[0].text, QStringLiteral("aaa bbb"));
    }
}

TEST(MultiText, BottomAlignedTextStartsWhereItsLinesEnd)
{
    Context c;
    zt::platform::Rect rect{0, 0, 1000, 10 * c.h};
    CTessarin::DrawMultiText(&c.dc, QStringLiteral("a\nb\nc"), rect, TA_BOTTOM, 0, 0, nullptr,
                             nullptr, false);
    EXPECT_EQ(rect.top, 7 * c.h);
    ASSERT_EQ(c.canvas.drawn.size(), 3u);
    // The lines are drawn bottom-aligned in their line rectangles, from the eighth line on.
    EXPECT_NEAR(c.canvas.drawn[0].y, 7 * c.h, 1.0);
    EXPECT_EQ(c.dc.GetTextAlign(), TA_LEFT) << "the alignment is put back";

    Context centred;
    zt::platform::Rect middle{0, 0, 1000, 10 * centred.h};
    CTessarin::DrawMultiText(&centred.dc, QStringLiteral("a\nb"), middle, TA_BASELINE, 0, 0,
                             nullptr, nullptr, false);
    EXPECT_EQ(middle.top, 4 * centred.h);
}

TEST(MultiText, ShadowCopiesAtWholeSteps)
{
    Context c;
    CShadowStyle shadow(CShadowStyle::AllMembers);
    shadow.m_style = ssCont;
    shadow.m_color = 0x808080;
    const CDSize offset(2.5, -1.2);
    CTessarin::DrawWithShadow(&c.dc, {10, 10}, {0, 0, 200, 100}, QStringLiteral("x"), &shadow,
                              &offset, false);
    ASSERT_EQ(c.canvas.drawn.size(), 4u);
    const double ox = c.canvas.drawn[3].x;
    const double oy = c.canvas.drawn[3].y;
    const std::pair<double, double> steps[] = {{1, 0}, {2, 0}, {3, -1}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(c.canvas.drawn[i].x - ox, steps[i].first);
        EXPECT_DOUBLE_EQ(c.canvas.drawn[i].y - oy, steps[i].second);
        EXPECT_EQ(c.canvas.drawn[i].argb, 0xFF808080u);
    }
    EXPECT_EQ(c.canvas.drawn[3].argb, 0xFF000000u);

    Context raised;
    shadow.m_style = ssRaised;
    shadow.m_highlight = 0xFFFFFF;
    CTessarin::DrawWithShadow(&raised.dc, {10, 10}, {0, 0, 200, 100}, QStringLiteral("x"), &shadow,
                              &offset, false);
    ASSERT_EQ(raised.canvas.drawn.size(), 7u);
    EXPECT_EQ(raised.canvas.drawn[3].argb, 0xFFFFFFFFu);
    EXPECT_DOUBLE_EQ(raised.canvas.drawn[3].x - raised.canvas.drawn[6].x, -1);
}

TEST(MultiText, UpwardTextAlignedRightEndsAtTheTop)
{
    Context c;
    zt::platform::Rect rect{0, 0, c.h, 400};
    CTessarin::DrawMultiText(&c.dc, QStringLiteral("up"), rect, TA_RIGHT, 2, 0, nullptr, nullptr,
                             false);
    ASSERT_EQ(c.canvas.drawn.size(), 1u);
    // Upward text runs from its origin toward the top; right alignment puts its far end at the
    // top of the rectangle, so the origin is there.
    EXPECT_EQ(c.texts().front(), QStringLiteral("up"));
    EXPECT_LE(c.canvas.drawn[0].y, 0.0 + 1e-9);
}

} // namespace kvx::test::MultiTextTest
