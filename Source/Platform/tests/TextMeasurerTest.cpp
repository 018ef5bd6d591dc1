#include "Platform/Canvas/TextMeasurer.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace zt::test::TextMeasurerTest {

using namespace zt::gfx;

const FontSpec kArial{QStringLiteral("Arial"), 10, 0};

TEST(TextMeasurer, MeasuresAtItsResolutionAndKeepsResults)
{
    TextMeasurer screen(96, 96);
    const TextMetrics one = screen.measure(QStringLiteral("Organisation"), kArial, {});
    EXPECT_EQ(one.lines, 1);
    EXPECT_EQ(one.codePoints, 12);
    // A 10-point line at 96 dpi is about 13 pixels high (the font's ascent and descent).
    EXPECT_GT(one.bounds.height, 10);
    EXPECT_LT(one.bounds.height, 17);
    EXPECT_GT(one.bounds.width, 50);
    EXPECT_EQ(screen.keptCount(), 1u);
    EXPECT_EQ(screen.measure(QStringLiteral("Organisation"), kArial, {}), one);
    EXPECT_EQ(screen.keptCount(), 1u) << "answered from the kept result";

    TextMeasurer printer(600, 600);
    const TextMetrics fine = printer.measure(QStringLiteral("Organisation"), kArial, {});
    EXPECT_NEAR(fine.bounds.width / one.bounds.width, 600.0 / 96, 0.3);
    screen.clear();
    EXPECT_EQ(screen.keptCount(), 0u);
}

TEST(TextMeasurer, StandInFacesMeasureLikeTheFacesTheyStandIn)
{
    TextMeasurer m(96, 96);
    const QString text = QStringLiteral("Head of Finance");
    EXPECT_DOUBLE_EQ(m.measure(text, kArial, {}).bounds.width,
                     m.measure(text, {QStringLiteral("Liberation Sans"), 10, 0}, {}).bounds.width);
    EXPECT_DOUBLE_EQ(m.measure(text, {QStringLiteral("Calibri"), 10, 0}, {}).bounds.width,
                     m.measure(text, {QStringLiteral("Carlito"), 10, 0}, {}).bounds.width);
    EXPECT_TRUE(TextMeasurer::offersStyle(QStringLiteral("Liberation Sans"), true, true));
    EXPECT_FALSE(TextMeasurer::hasFamily(QStringLiteral("No Such Face Here")));
    const double bold = m.measure(text, {QStringLiteral("Arial"), 10, 1}, {}).bounds.width;
    EXPECT_GT(bold, m.measure(text, kArial, {}).bounds.width);
}

TEST(TextMeasurer, WrappingBreaksAlignmentAndTrailingSpaces)
{
    TextMeasurer m(96, 96);
    const QString words = QStringLiteral("one two three four five six");
    const TextMetrics wide = m.measure(words, kArial, {}, 1000);
    const TextMetrics narrow = m.measure(words, kArial, {}, 60);
    EXPECT_EQ(wide.lines, 1);
    EXPECT_GT(narrow.lines, 2);
    EXPECT_LE(narrow.bounds.width, 60);
    TextFormat noWrap;
    noWrap.flags = TextFormat::NoWrap;
    EXPECT_EQ(m.measure(words, kArial, noWrap, 60).lines, 1);
    EXPECT_EQ(m.measure(QStringLiteral("a\r\nb\nc\rd"), kArial, {}).lines, 4);

    TextFormat right;
    right.align = TextAlign::Far;
    right.lineAlign = TextAlign::Center;
    const TextMetrics placed = m.measure(QStringLiteral("x"), kArial, right, 200, 100);
    EXPECT_NEAR(placed.bounds.x + placed.bounds.width, 200, 1e-9);
    EXPECT_NEAR(placed.bounds.y * 2 + placed.bounds.height, 100, 1e-9);

    TextFormat trailing;
    trailing.flags = TextFormat::MeasureTrailingSpaces;
    EXPECT_GT(m.measure(QStringLiteral("ab   "), kArial, trailing).bounds.width,
              m.measure(QStringLiteral("ab   "), kArial, {}).bounds.width);

    const std::vector<RectF> range = m.rangeRects(QStringLiteral("abcdef"), kArial, {}, 0, 0, 2, 2);
    ASSERT_EQ(range.size(), 1u);
    EXPECT_GT(range[0].x, 0);
    EXPECT_GT(range[0].width, 0);
    EXPECT_TRUE(m.rangeRects(QStringLiteral("abc"), kArial, {}, 0, 0, 5, 2).empty());
}

TEST(TextMeasurer, EmptyAndNonFiniteMeasureAsNothing)
{
    TextMeasurer m(96, 96);
    EXPECT_EQ(m.measure({}, kArial, {}), TextMetrics{});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(m.measure(QStringLiteral("x"), kArial, {}, nan), TextMetrics{});
    EXPECT_EQ(m.measure(QStringLiteral("x"), {QStringLiteral("Arial"), nan, 0}, {}), TextMetrics{});
}

} // namespace zt::test::TextMeasurerTest

namespace zt::test::TextMeasurerTest {

TEST(TextMeasurer, OneLineFromTheOriginMeasuresAsTheLayoutDoes)
{
    TextMeasurer m(96, 96);
    TextFormat trailing;
    trailing.flags = TextFormat::MeasureTrailingSpaces;
    for (const char *text : {"Head of Finance", "Mitarbeiterin Öffentlichkeitsarbeit", "x", "ab  "}) {
        for (const FontSpec &font : {kArial, FontSpec{QStringLiteral("Calibri"), 11, 1}}) {
            for (const TextFormat &format : {TextFormat{}, trailing}) {
                const TextMetrics fast = m.measure(QString::fromUtf8(text), font, format);
                const TextMetrics laid = m.measure(QString::fromUtf8(text), font, format, 5000);
                EXPECT_NEAR(fast.bounds.width, laid.bounds.width, 1e-6) << text;
                EXPECT_NEAR(fast.bounds.height, laid.bounds.height, 1e-6) << text;
                EXPECT_EQ(fast.lines, laid.lines);
            }
        }
    }
}

TEST(TextMeasurer, AFontOfAnySizeMeasuresAsItsSizeScales)
{
    // Far beyond what the font engine's metrics hold (a 30,000-point line is over 400 inches
    // high): lines, wrapping and character ranges grow with the font.
    TextMeasurer m(96, 96);
    const QString words = QStringLiteral("Maximilian Alexander Featherstonehaugh");
    const FontSpec base{QStringLiteral("Arial"), 300, 0};
    const TextMetrics line = m.measure(words, base, {});
    const TextMetrics wrapped = m.measure(words, base, {}, 4000);
    const std::vector<RectF> range = m.rangeRects(words, base, {}, 4000, 0, 11, 9);
    ASSERT_GE(wrapped.lines, 2);
    ASSERT_EQ(range.size(), 1u);
    ASSERT_GT(range[0].x, 0);
    for (const double points : {3000.0, 30000.0, 300000.0}) {
        SCOPED_TRACE(points);
        const double k = points / base.points;
        const FontSpec huge{base.face, points, 0};
        const TextMetrics one = m.measure(words, huge, {});
        EXPECT_EQ(one.lines, 1);
        EXPECT_NEAR(one.bounds.height / line.bounds.height, k, k * 0.01);
        EXPECT_NEAR(one.bounds.width / line.bounds.width, k, k * 0.01);
        const TextMetrics three = m.measure(words, huge, {}, 4000 * k);
        EXPECT_EQ(three.lines, wrapped.lines);
        EXPECT_NEAR(three.bounds.height / wrapped.bounds.height, k, k * 0.01);
        const std::vector<RectF> part = m.rangeRects(words, huge, {}, 4000 * k, 0, 11, 9);
        ASSERT_EQ(part.size(), 1u);
        EXPECT_NEAR(part[0].x / range[0].x, k, k * 0.01);
        EXPECT_NEAR(part[0].height / range[0].height, k, k * 0.01);
        EXPECT_NEAR(part[0].width / range[0].width, k, k * 0.01);
    }
}

} // namespace zt::test::TextMeasurerTest
