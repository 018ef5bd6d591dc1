// A kept text drawn again over the pixels its last drawing found is put down as that drawing
// left them (once it was asked for twice: a text drawn once keeps nothing), and only then: at the
// same place or moved by whole device pixels, by the same pen, under the same clip at the same
// place. Moved by a fraction of a pixel, over other pixels, in another colour, under another clip
// or moved under its clip, it is drawn anew. Every second drawing has the pixels of the same scene
// drawn with no kept text at all.

#include "Platform/Canvas/KeptText.h"
#include "Platform/Canvas/KeptTextPixels.h"
#include "Platform/Canvas/QtCanvas.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zt::test::KeptTextPixelsTest {

using namespace zt::gfx;

/// One paint of a box with two lines of text in it, as a chart's box paints its title.
struct SScene
{
    double zoom = 0.25;
    double shift = 0.0; ///< inches the whole scene moves right
    Color background = Color::fromArgb(255, 0xC0, 0xF0, 0xC0);
    Color ink = Color::fromArgb(255, 0x28, 0x28, 0x28);
    std::optional<RectF> clip; ///< inches, before the shift
};

QImage keptTextPixelsPaint(const SScene &scene, KeptText *keep)
{
    QImage image(420, 200, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QtCanvas canvas(image);
    canvas.setPageUnit(PageUnit::Inch);
    canvas.setSmoothing(SmoothingMode::AntiAlias);
    canvas.setWorldTransform(Matrix(scene.zoom, 0, 0, scene.zoom, scene.shift, 0));
    const RectF box{0.5, 0.5, 2.5, 1.0};
    canvas.fillRectangle(Brush::solid(scene.background), box);
    if (scene.clip)
        canvas.setClip(*scene.clip, CombineMode::Intersect);
    TextFormat format;
    format.align = TextAlign::Center;
    format.lineAlign = TextAlign::Center;
    canvas.drawText(QStringLiteral("Head of regional sales, north"),
                    {QStringLiteral("Arial"), 10, 0}, {0.6, 0.55, 1.3, 0.8}, format,
                    Brush::solid(scene.ink), keep);
    return image;
}

/// Paints `first` twice through one slot, then `then` through it and without it: the two
/// pictures of `then` must be equal, and the slot must have put its text down where `putDown`.
void keptTextPixelsExpect(const SScene &first, const SScene &then, bool putDown,
                          const std::string &what)
{
    KeptText keep;
    keptTextPixelsPaint(first, &keep);
    keptTextPixelsPaint(first, &keep);
    const std::uint64_t before = KeptTextPixels::putDownCount();
    const QImage kept = keptTextPixelsPaint(then, &keep);
    const QImage drawn = keptTextPixelsPaint(then, nullptr);
    EXPECT_EQ(KeptTextPixels::putDownCount() - before, putDown ? 1u : 0u) << what;
    EXPECT_EQ(kept, drawn) << what;
}

TEST(KeptTextPixels, ATextIsPutDownOnlyWhereItsDrawingWouldPutTheSame)
{
    const RectF boxClip{0.55, 0.6, 2.2, 0.5};
    const SScene plain;
    const struct
    {
        const char *what;
        double shift;
        Color background, ink;
        bool putDown;
    } rows[] = {
        {"the same", 0.0, plain.background, plain.ink, true},
        {"moved by three device pixels", 3.0 / 96, plain.background, plain.ink, true},
        {"moved by a third of a pixel", 1.0 / (3 * 96), plain.background, plain.ink, false},
        {"over another background", 0.0, Color::fromArgb(255, 0xF0, 0xE0, 0xA0), plain.ink, false},
        {"in another colour", 0.0, plain.background, Color::fromArgb(255, 0x10, 0x30, 0xA0), false},
    };
    for (const double zoom : {0.25, 1.0}) {
        for (const auto &row : rows) {
            SScene first, then;
            first.zoom = then.zoom = zoom;
            then.shift = row.shift;
            then.background = row.background;
            then.ink = row.ink;
            keptTextPixelsExpect(first, then, row.putDown,
                                 std::string(row.what) + " at " + std::to_string(zoom));
        }
    }
    // Under a clip: put down again at the same place under the same clip, drawn anew under a
    // clip that cuts the lines elsewhere or with the clip moved by whole pixels.
    const struct
    {
        const char *what;
        RectF clipThen;
        double shift;
        bool putDown;
    } clipped[] = {
        {"the same clip", boxClip, 0.0, true},
        {"a narrower clip", {0.55, 0.6, 1.0, 0.5}, 0.0, false},
        {"the clip moved with the text", boxClip, 3.0 / 96, false},
    };
    for (const auto &row : clipped) {
        SScene first, then;
        first.clip = boxClip;
        then.clip = row.clipThen;
        then.shift = row.shift;
        keptTextPixelsExpect(first, then, row.putDown, row.what);
    }
}

// A text drawn once keeps no pixels; drawn again it does, and what it holds is given back
// when the text goes.
TEST(KeptTextPixels, KeptPixelsComeWithTheSecondDrawingAndGoWithTheirText)
{
    const long held = KeptTextPixels::keptPixels();
    {
        KeptText keep;
        keptTextPixelsPaint({}, &keep);
        EXPECT_EQ(KeptTextPixels::keptPixels(), held);
        keptTextPixelsPaint({}, &keep);
        EXPECT_GT(KeptTextPixels::keptPixels(), held);
    }
    EXPECT_EQ(KeptTextPixels::keptPixels(), held);
}

} // namespace zt::test::KeptTextPixelsTest
