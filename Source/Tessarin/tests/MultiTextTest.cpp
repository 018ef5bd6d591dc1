#include "Corvalin/Styles/ShadowStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/GdiDc.h"
#include "Tessarin/Drawing/TextOutDc.h"
#include "Tessarin/Painting/ChartTextOut.h"
#include "Tessarin/Views/ChartUnits.h"
#include "goldens/GoldenScenes.h"

#include "Common/TestSupport/ImageCompare.h"
#include "Platform/Canvas/QtCanvas.h"

#include <QtCore/QFile>
#include <QtGui/QImage>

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
        zt::gfx::Matrix world; ///< device pixels from the layout's units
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
        drawn.push_back({text, layout.x, layout.y, brush.color.argb, deviceTransform()});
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
        EXPECT_EQ(CChartTextOut::GetCountString(&c.dc, QString::fromUtf16(row.text), 1000, 0),
                  row.lines)
            << QString::fromUtf16(row.text).toStdString();
    // A paragraph whose first character alone does not fit is not counted.
    EXPECT_EQ(CChartTextOut::GetCountString(&c.dc, QStringLiteral("W\nx"), 1, 0), 0);
}

TEST(MultiText, BreakStyles)
{
    Context c;
    const QString spaced = QStringLiteral("aaa bbb");
    const int w1 = c.width(QStringLiteral("aaa b"));
    EXPECT_EQ(CChartTextOut::GetCountString(&c.dc, spaced, w1, 1), 2);
    zt::platform::Rect rect{0, 0, w1, 10 * c.h};
    CChartTextOut::DrawMultiText(&c.dc, spaced, rect, TA_LEFT, 0, 1, nullptr, nullptr, false);
    EXPECT_EQ(c.texts(), (std::vector<QString>{QStringLiteral("aaa"), QStringLiteral("bbb")}));
    EXPECT_DOUBLE_EQ(c.canvas.drawn[1].y - c.canvas.drawn[0].y, c.h);

    c.canvas.drawn.clear();
    const int w2 = c.width(QStringLiteral("x-"));
    rect = {0, 0, w2, 10 * c.h};
    CChartTextOut::DrawMultiText(&c.dc, QStringLiteral("x-y"), rect, TA_LEFT, 0, 2, nullptr, nullptr,
                             false);
    EXPECT_EQ(c.texts(), (std::vector<QString>{QStringLiteral("x-"), QStringLiteral("y")}));

    c.canvas.drawn.clear();
    rect = {0, 0, w2, 10 * c.h};
    CChartTextOut::DrawMultiText(&c.dc, QStringLiteral("x-y"), rect, TA_LEFT, 0, 0, nullptr, nullptr,
                             false);
    EXPECT_EQ(c.texts().front(), QStringLiteral("x-")) << "after the last character that fits";
}

TEST(MultiText, ShortRectangleDrawsOneLine)
{
    Context c;
    for (int style : {0, 1, 2}) {
        c.canvas.drawn.clear();
        zt::platform::Rect rect{0, 0, c.width(QStringLiteral("aaa")), c.h * 3 / 2};
        CChartTextOut::DrawMultiText(&c.dc, QStringLiteral("aaa bbb\r\nccc"), rect, TA_LEFT, 0, style,
                                 nullptr, nullptr, false);
        ASSERT_EQ(c.canvas.drawn.size(), 1u) << style;
        EXPECT_EQ(c.canvas.drawn[0].text, QStringLiteral("aaa bbb"));
    }
}

TEST(MultiText, BottomAlignedTextStartsWhereItsLinesEnd)
{
    Context c;
    zt::platform::Rect rect{0, 0, 1000, 10 * c.h};
    CChartTextOut::DrawMultiText(&c.dc, QStringLiteral("a\nb\nc"), rect, TA_BOTTOM, 0, 0, nullptr,
                             nullptr, false);
    EXPECT_EQ(rect.top, 7 * c.h);
    ASSERT_EQ(c.canvas.drawn.size(), 3u);
    // The lines are drawn bottom-aligned in their line rectangles, from the eighth line on.
    EXPECT_NEAR(c.canvas.drawn[0].y, 7 * c.h, 1.0);
    EXPECT_EQ(c.dc.GetTextAlign(), TA_LEFT) << "the alignment is put back";

    Context centred;
    zt::platform::Rect middle{0, 0, 1000, 10 * centred.h};
    CChartTextOut::DrawMultiText(&centred.dc, QStringLiteral("a\nb"), middle, TA_BASELINE, 0, 0,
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
    CChartTextOut::DrawWithShadow(&c.dc, {10, 10}, {0, 0, 200, 100}, QStringLiteral("x"), &shadow,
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
    CChartTextOut::DrawWithShadow(&raised.dc, {10, 10}, {0, 0, 200, 100}, QStringLiteral("x"), &shadow,
                              &offset, false);
    ASSERT_EQ(raised.canvas.drawn.size(), 7u);
    EXPECT_EQ(raised.canvas.drawn[3].argb, 0xFFFFFFFFu);
    EXPECT_DOUBLE_EQ(raised.canvas.drawn[3].x - raised.canvas.drawn[6].x, -1);
}

TEST(MultiText, UpwardTextAlignedRightEndsAtTheTop)
{
    Context c;
    zt::platform::Rect rect{0, 0, c.h, 400};
    CChartTextOut::DrawMultiText(&c.dc, QStringLiteral("up"), rect, TA_RIGHT, 2, 0, nullptr, nullptr,
                             false);
    ASSERT_EQ(c.canvas.drawn.size(), 1u);
    // Upward text runs from its origin toward the top; right alignment puts its far end at the
    // top of the rectangle, so the origin is there.
    EXPECT_EQ(c.texts().front(), QStringLiteral("up"));
    EXPECT_LE(c.canvas.drawn[0].y, 0.0 + 1e-9);
}

TEST(MultiText, VerticalTextIsTurnedAndPlacedLineByLine)
{
    struct Row
    {
        int direction;
        unsigned align;
        double alongX, alongY; ///< where the text runs on the device
        double downX, downY;   ///< where its glyphs stand down
    } const rows[] = {
        {1, TA_LEFT, 0, 1, -1, 0},
        {2, TA_LEFT, 0, -1, 1, 0},
        {2, TA_RIGHT | TA_BOTTOM, 0, -1, 1, 0},
    };
    for (const Row &row : rows) {
        Context c;
        c.dc.SetEscapement(CTextOutDc::EscapementOfDirection(row.direction));
        zt::platform::Rect rect{100, 100, 100 + 5 * c.h, 100 + c.width(QStringLiteral("aaa b"))};
        CChartTextOut::DrawMultiText(&c.dc, QStringLiteral("aaa bbb"), rect, row.align, row.direction,
                                 1, nullptr, nullptr, false);
        ASSERT_EQ(c.texts(), (std::vector<QString>{QStringLiteral("aaa"), QStringLiteral("bbb")}))
            << row.direction;
        EXPECT_EQ(c.dc.GetEscapement(), CTextOutDc::EscapementOfDirection(row.direction));
        for (const auto &d : c.canvas.drawn) {
            const auto &e = d.world.elements();
            EXPECT_NEAR(e[0], row.alongX, 1e-12);
            EXPECT_NEAR(e[1], row.alongY, 1e-12);
            EXPECT_NEAR(e[2], row.downX, 1e-12);
            EXPECT_NEAR(e[3], row.downY, 1e-12);
        }
        // Every glyph box lies inside the rectangle: the text's corner and its far corners.
        for (const auto &d : c.canvas.drawn) {
            const int length = c.width(d.text);
            for (const auto &[along, down] :
                 {std::pair{0, 0}, std::pair{length, 0}, std::pair{0, c.h}, std::pair{length, c.h}}) {
                const zt::gfx::PointF p = d.world.map({d.x + along, d.y + down});
                EXPECT_GE(p.x, rect.left - 1e-9) << row.direction << " " << d.text.toStdString();
                EXPECT_LE(p.x, rect.right + 1e-9) << row.direction << " " << d.text.toStdString();
                EXPECT_GE(p.y, rect.top - 1e-9) << row.direction << " " << d.text.toStdString();
                EXPECT_LE(p.y, rect.bottom + 1e-9) << row.direction << " " << d.text.toStdString();
            }
        }
        // Lines follow one another across the text: leftward downward, rightward upward.
        const zt::gfx::PointF first = c.canvas.drawn[0].world.map({c.canvas.drawn[0].x, c.canvas.drawn[0].y});
        const zt::gfx::PointF second = c.canvas.drawn[1].world.map({c.canvas.drawn[1].x, c.canvas.drawn[1].y});
        EXPECT_DOUBLE_EQ(second.x - first.x, row.downX * c.h) << row.direction;
        if (row.direction == 1) {
            EXPECT_DOUBLE_EQ(first.x, rect.right) << "the first line at the right edge";
        } else if (row.align == TA_LEFT) {
            EXPECT_DOUBLE_EQ(first.x, rect.left) << "the first line at the left edge";
        }
        // Upward text aligned right ends at the top; left-aligned it starts at the bottom.
        const double end = first.y + row.alongY * c.width(c.canvas.drawn[0].text);
        if (row.align & TA_RIGHT) {
            EXPECT_NEAR(end, rect.top, 1.0);
        } else if (row.direction == 2) {
            EXPECT_DOUBLE_EQ(first.y, rect.bottom);
        }
    }
}

TEST(MultiText, TurnedTextsMatchTheirGoldens)
{
    const QString folder = QStringLiteral(ZT_TEST_DATA_DIR "/goldens/");
    for (const auto &scene : goldens::TurnedTextScenes()) {
        QFile file(folder + QString::fromLatin1(scene.name) + QStringLiteral(".log"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << scene.name << ": no golden log";
        const QString log = goldens::RecordScene(scene);
        EXPECT_EQ(log.toStdString(), QString::fromUtf8(file.readAll()).toStdString()) << scene.name;
        EXPECT_TRUE(log.contains(QLatin1String("escapement 2700")) &&
                    log.contains(QLatin1String("escapement 900")))
            << scene.name;
        QImage image(scene.pixels, QImage::Format_ARGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        image.fill(Qt::white);
        {
            zt::gfx::QtCanvas canvas(image);
            scene.draw(canvas);
        }
        QString why;
        EXPECT_TRUE(zt::test::matchesGolden(
            image, folder + QString::fromLatin1(scene.name) + QStringLiteral(".png"), why))
            << scene.name << ": " << why.toStdString();
    }
}

} // namespace kvx::test::MultiTextTest
