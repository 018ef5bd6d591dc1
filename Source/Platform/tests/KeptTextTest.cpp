// A text drawn from the layout a QtCanvas keeps has the pixels of the same text laid out at
// the call, for every alignment, wrapped and not, clipped and not, at two zooms; a later call that asks
// for another text, font or width draws that one; a recording logs a call with a slot as the
// same call without one, and what the canvas cannot keep (a turned text, a trimmed one) it
// draws laid out at the call; lines kept for one slot serve another only for the same text,
// font, width and resolution.

#include "Common/TestSupport/ImageCompare.h"
#include "Platform/Canvas/KeptText.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Platform/Canvas/RecordingCanvas.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <vector>

namespace zt::test::KeptTextTest {

using namespace zt::gfx;

struct SCase
{
    const char *what;
    QString text;
    TextAlign align;
    TextAlign lineAlign;
    int flags;
    RectF box; ///< inches
};

QImage keptTextPaper()
{
    QImage image(420, 200, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    return image;
}

/// The case drawn at `zoom`, through `keep` (none: laid out at the call) twice over when a
/// slot is given, so that the second call draws from what the first kept.
QImage keptTextDrawn(const SCase &c, double zoom, KeptText *keep, double points = 10)
{
    QImage image = keptTextPaper();
    QtCanvas canvas(image);
    canvas.setPageUnit(PageUnit::Inch);
    canvas.setWorldTransform(Matrix(zoom, 0, 0, zoom, 0, 0));
    TextFormat format;
    format.align = c.align;
    format.lineAlign = c.lineAlign;
    format.flags = c.flags;
    const FontSpec font{QStringLiteral("Arial"), points, 0};
    const Brush ink = Brush::solid(Color::fromArgb(255, 0, 0, 0));
    if (keep) {
        canvas.drawText(c.text, font, c.box, format, ink, keep);
        image.fill(Qt::white);
        canvas.drawText(c.text, font, c.box, format, ink, keep);
    } else {
        canvas.drawText(c.text, font, c.box, format, ink);
    }
    return image;
}

const SCase kKeptTextCases[] = {
    {"left top", QStringLiteral("Regional sales"), TextAlign::Near, TextAlign::Near,
     TextFormat::NoWrap, {0.2, 0.2, 2.0, 0.5}},
    {"centred", QStringLiteral("Regional sales"), TextAlign::Center, TextAlign::Center,
     TextFormat::NoWrap, {0.2, 0.2, 2.0, 0.5}},
    {"right bottom", QStringLiteral("Regional sales"), TextAlign::Far, TextAlign::Far,
     TextFormat::NoWrap, {0.2, 0.2, 2.0, 0.5}},
    {"wrapped, centred", QStringLiteral("Head of regional sales and marketing for the north"),
     TextAlign::Center, TextAlign::Center, 0, {0.2, 0.2, 1.3, 1.2}},
    {"wrapped, right", QStringLiteral("Head of regional sales and marketing for the north"),
     TextAlign::Far, TextAlign::Near, 0, {0.2, 0.2, 1.3, 1.2}},
    {"clipped to a small box", QStringLiteral("Office of the chief executive officer"),
     TextAlign::Center, TextAlign::Center, TextFormat::NoWrap, {0.5, 0.3, 1.0, 0.1}},
    {"running past its box", QStringLiteral("Office of the chief executive officer"),
     TextAlign::Near, TextAlign::Near, TextFormat::NoWrap | TextFormat::NoClip,
     {0.2, 0.3, 0.8, 0.2}},
};

TEST(KeptText, ATextDrawnFromItsKeptLayoutLooksAsOneLaidOutAtTheCall)
{
    for (const SCase &c : kKeptTextCases) {
        for (const double zoom : {1.0, 1.7}) {
            KeptText keep;
            const QImage kept = keptTextDrawn(c, zoom, &keep);
            const QImage plain = keptTextDrawn(c, zoom, nullptr);
            EXPECT_TRUE(keep.holdsLayout()) << c.what << " at " << zoom;
            // The same lines at the same places: the same pixels.
            EXPECT_EQ(kept, plain) << c.what << " at " << zoom;
            EXPECT_NE(kept, keptTextPaper()) << c.what << ": something drawn";
        }
    }
}

TEST(KeptText, ALaterCallForAnotherTextFontOrWidthDrawsThatOne)
{
    const SCase first = kKeptTextCases[3];
    SCase otherText = first;
    otherText.text = QStringLiteral("Planning office");
    SCase narrower = first;
    narrower.box.width = 0.7;
    const struct
    {
        const char *what;
        SCase then;
        double zoom;
        double points;
    } rows[] = {
        {"another text", otherText, 1.0, 10},
        {"a zoom", first, 1.7, 10},
        {"a larger font", first, 1.0, 14},
        {"a narrower box", narrower, 1.0, 10},
    };
    for (const auto &row : rows) {
        KeptText keep;
        keptTextDrawn(first, 1.0, &keep);
        const QImage kept = keptTextDrawn(row.then, row.zoom, &keep, row.points);
        const QImage plain = keptTextDrawn(row.then, row.zoom, nullptr, row.points);
        const QImage stale = keptTextDrawn(first, 1.0, nullptr, 10);
        EXPECT_EQ(kept, plain) << row.what;
        EXPECT_GT(compareImages(kept, stale).share(), 0.002) << row.what << ": not the first";
    }
}

// Kept texts of two fonts and two colours drawn between fills, strokes and clipped drawings
// (as a chart's boxes draw them) leave the pixels of the same texts laid out at each call:
// the font, pen and transform a kept text leaves on the painter change nothing after it.
TEST(KeptText, KeptTextsBetweenOtherDrawingsLeaveThePixelsOfTextsLaidOutAtTheCall)
{
    auto paint = [](bool keeping) {
        QImage image = keptTextPaper();
        std::vector<KeptText> keeps(12);
        QtCanvas canvas(image);
        canvas.setPageUnit(PageUnit::Inch);
        canvas.setWorldTransform(Matrix(1.3, 0, 0, 1.3, 0, 0));
        canvas.setSmoothing(SmoothingMode::AntiAlias);
        const FontSpec plain{QStringLiteral("Arial"), 8, 0};
        const FontSpec bold{QStringLiteral("Arial"), 9, 1};
        const Brush black = Brush::solid(Color::fromArgb(255, 0, 0, 0));
        const Brush blue = Brush::solid(Color::fromArgb(255, 0x10, 0x30, 0xA0));
        Pen frame;
        frame.color = Color::fromArgb(255, 0x40, 0x40, 0x40);
        frame.width = 1.0 / 96;
        Pen thick = frame;
        thick.width = 3.0 / 96;
        thick.dash = DashStyle::Dash;
        TextFormat format;
        format.align = TextAlign::Center;
        format.lineAlign = TextAlign::Center;
        format.flags = TextFormat::NoWrap;
        for (int i = 0; i < 12; ++i) {
            const RectF box{0.05 + (i % 4) * 0.8, 0.05 + (i / 4) * 0.48, 0.75, 0.42};
            canvas.fillRectangle(Brush::solid(Color::fromArgb(255, 0xC0, 0xF0, 0xC0)), box);
            canvas.drawRectangle(i % 3 ? frame : thick, box);
            const int token = canvas.save();
            if (i % 2)
                canvas.setClip(RectF{box.x, box.y, box.width * 0.7, box.height},
                               CombineMode::Intersect);
            const QString text = i % 2 ? QStringLiteral("Regional sales") : QStringLiteral("Head");
            const RectF line{box.x, box.y + 0.05, box.width, 0.15};
            canvas.drawText(text, i % 3 ? plain : bold, line, format, i % 2 ? black : blue,
                            keeping ? &keeps[std::size_t(i)] : nullptr);
            canvas.drawLine(frame, {box.x, box.y + 0.3}, {box.right(), box.y + 0.38});
            canvas.restore(token);
        }
        return image;
    };
    const QImage kept = paint(true);
    EXPECT_EQ(kept, paint(false));
    EXPECT_NE(kept, keptTextPaper());
}

/// A paper of `dotsPerMeter`, as large in inches as keptTextPaper's.
QImage keptTextPaperAt(int dotsPerMeter)
{
    const double k = dotsPerMeter / 3780.0;
    QImage image(int(420 * k), int(200 * k), QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    return image;
}

/// The case drawn once on `paper` through `keep` (none: laid out at the call).
void keptTextDrawnOn(QImage &paper, const SCase &c, KeptText *keep, double points)
{
    QtCanvas canvas(paper);
    canvas.setPageUnit(PageUnit::Inch);
    TextFormat format;
    format.align = c.align;
    format.lineAlign = c.lineAlign;
    format.flags = c.flags;
    canvas.drawText(c.text, {QStringLiteral("Arial"), points, 0}, c.box, format,
                    Brush::solid(Color::fromArgb(255, 0, 0, 0)), keep);
}

// A text's lines laid out for one slot serve another slot that asks for the same text, and a
// slot's lines serve its later calls, only in the same font, at the same width and on a
// device of the same resolution: every call draws what the same call laid out anew draws.
TEST(KeptText, KeptLinesServeOnlyTheSameTextFontWidthAndResolution)
{
    const SCase unwrapped = kKeptTextCases[0];
    const SCase wrapped = kKeptTextCases[3];
    SCase narrower = wrapped;
    narrower.box.width = 0.7;
    const struct
    {
        const char *what;
        SCase first, then;
        int dotsPerMeter; ///< of the later paper
        double points;    ///< of the later call
    } rows[] = {
        {"the same", wrapped, wrapped, 3780, 10},
        {"another resolution, unwrapped", unwrapped, unwrapped, 7560, 10},
        {"another resolution, wrapped", wrapped, wrapped, 5670, 10},
        {"a narrower box", wrapped, narrower, 3780, 10},
        {"a larger font", unwrapped, unwrapped, 3780, 14},
    };
    for (const auto &row : rows) {
        KeptText earlier, other;
        QImage paper = keptTextPaperAt(3780);
        keptTextDrawnOn(paper, row.first, &earlier, 10);
        ASSERT_TRUE(earlier.holdsLayout()) << row.what;
        QImage plain = keptTextPaperAt(row.dotsPerMeter);
        keptTextDrawnOn(plain, row.then, nullptr, row.points);
        QImage viaOther = keptTextPaperAt(row.dotsPerMeter);
        keptTextDrawnOn(viaOther, row.then, &other, row.points);
        QImage viaEarlier = keptTextPaperAt(row.dotsPerMeter);
        keptTextDrawnOn(viaEarlier, row.then, &earlier, row.points);
        EXPECT_EQ(viaOther, plain) << row.what << ", another slot";
        EXPECT_EQ(viaEarlier, plain) << row.what << ", the same slot";
        EXPECT_NE(plain, keptTextPaperAt(row.dotsPerMeter)) << row.what << ": something drawn";
    }
}

TEST(KeptText, ARecordingLogsACallWithASlotAsTheCallWithout)
{
    auto logOf = [](bool slot) {
        RecordingCanvas canvas(96, 96);
        KeptText keep;
        TextFormat format;
        format.align = TextAlign::Center;
        canvas.drawText(QStringLiteral("Name"), {QStringLiteral("Arial"), 10, 1}, {0, 0, 1, 0.2},
                        format, Brush::solid(Color::fromArgb(255, 0, 0, 0)),
                        slot ? &keep : nullptr);
        EXPECT_FALSE(keep.holdsLayout());
        return canvas.log();
    };
    EXPECT_EQ(logOf(true), logOf(false));
    EXPECT_FALSE(logOf(true).isEmpty());
}

TEST(KeptText, ATurnedOrTrimmedTextIsLaidOutAtTheCall)
{
    QImage image = keptTextPaper();
    QtCanvas canvas(image);
    canvas.setPageUnit(PageUnit::Inch);
    KeptText keep;
    const FontSpec font{QStringLiteral("Arial"), 10, 0};
    const Brush ink = Brush::solid(Color::fromArgb(255, 0, 0, 0));
    canvas.drawText(QStringLiteral("Kept"), font, {0.1, 0.1, 1, 0.3}, {}, ink, &keep);
    ASSERT_TRUE(keep.holdsLayout());
    TextFormat trimmed;
    trimmed.flags = TextFormat::NoWrap;
    trimmed.trimming = 3;
    canvas.drawText(QStringLiteral("Kept"), font, {0.1, 0.1, 1, 0.3}, trimmed, ink, &keep);
    EXPECT_FALSE(keep.holdsLayout()) << "trimmed";
    canvas.drawText(QStringLiteral("Kept"), font, {0.1, 0.1, 1, 0.3}, {}, ink, &keep);
    ASSERT_TRUE(keep.holdsLayout());
    canvas.setWorldTransform(Matrix(0, 1, -1, 0, 2, 0));
    canvas.drawText(QStringLiteral("Kept"), font, {0.1, 0.1, 1, 0.3}, {}, ink, &keep);
    EXPECT_FALSE(keep.holdsLayout()) << "turned";
}

} // namespace zt::test::KeptTextTest
