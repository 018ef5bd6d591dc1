// The enhanced metafiles we write turned into old-format ones: every sample converts into a
// file our reader accepts, points go through the world transform into the picture's units,
// paths become polygons and polylines, dashes become their dashes, pictures under a shaped
// clip are masked to it, and text takes the character set its comment names.

#include "EmfSamples.h"

#include "Common/Emf/EmfInStream.h"
#include "Common/Emf/EmfReader.h"
#include "Common/Emf/EmfRecordTypes.h"
#include "Common/Emf/EmfToWmf.h"
#include "Common/Emf/EmfWriter.h"
#include "Common/Emf/WmfReader.h"
#include "Common/Emf/WmfRecordTypes.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace kvx::test::EmfToWmfTest {

using namespace zt::emf;

std::vector<WmfRecord> RecordsOf(const QByteArray &wmf, uint16_t function)
{
    const WmfReadResult read = WmfReader::read(wmf);
    EXPECT_TRUE(read.ok()) << emfStatusName(read.status) << " at " << read.offset;
    std::vector<WmfRecord> out;
    for (const WmfRecord &r : read.records)
        if (r.function == function)
            out.push_back(r);
    return out;
}

std::vector<int> WordsOf(const WmfRecord &r)
{
    EmfInStream in(r.params);
    std::vector<int> words;
    while (in.remaining() >= 2)
        words.push_back(in.i16());
    return words;
}

/// A writer as the chart's canvas sets it up: sixteenths of a pixel under the world transform.
EmfWriter CanvasLikeWriter()
{
    EmfWriter w(96, 96, 960, 480);
    w.setWorldTransform({1.0f / 16, 0, 0, 1.0f / 16, 0, 0});
    w.setBounds({0, 0, 959, 479}); // ten inches across: 15 units a pixel
    return w;
}

QByteArray Converted(const EmfWriter &w, const EmfToWmf::TextEncoder &encoder = {})
{
    return EmfToWmf::convert(w.finish(), encoder);
}

TEST(EmfToWmf, EverySampleBecomesAFileOurReaderAccepts)
{
    for (const auto &sample : EmfSamples::Samples()) {
        const QByteArray emf = EmfSamples::Write(sample);
        const QByteArray wmf = EmfToWmf::convert(emf);
        if (QByteArray(sample.name) == "empty") {
            EXPECT_TRUE(wmf.isEmpty()) << "nothing drawn: no picture";
            continue;
        }
        const WmfReadResult read = WmfReader::read(wmf);
        ASSERT_TRUE(read.ok()) << sample.name << ": " << emfStatusName(read.status);
        EXPECT_TRUE(read.placeable);
        EXPECT_GT(read.records.size(), 4u) << sample.name;
        const ENHMETAHEADER header = EmfReader::read(emf).header;
        const double inches = (header.rclBounds.right - header.rclBounds.left + 1) / 96.0;
        EXPECT_NEAR(read.bounds.right / double(read.unitsPerInch), inches, 0.01) << sample.name;
    }
}

TEST(EmfToWmf, UnitsAreAsFineAsSixteenBitsAllow)
{
    EXPECT_EQ(EmfToWmf::unitsPerInchFor(10.0), 1440);
    EXPECT_EQ(EmfToWmf::unitsPerInchFor(400.0), 75);
    EXPECT_EQ(EmfToWmf::unitsPerInchFor(1.0e6), 1);

    // A chart 400 inches wide keeps every coordinate inside 16 bits.
    EmfWriter w(96, 96, 38400, 960);
    w.setWorldTransform({1.0f / 16, 0, 0, 1.0f / 16, 0, 0});
    w.setBounds({0, 0, 38399, 959});
    w.selectStockObject(NULL_PEN);
    w.selectBrush({BS_SOLID, RGB(1, 2, 3), 0});
    w.beginPath();
    w.rectangle({0, 0, 38400 * 16, 960 * 16});
    w.endPath();
    w.fillPath();
    const QByteArray wmf = Converted(w);
    const WmfReadResult read = WmfReader::read(wmf);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.unitsPerInch, 75);
    const auto polygons = RecordsOf(wmf, META_POLYGON);
    ASSERT_EQ(polygons.size(), 1u);
    const std::vector<int> words = WordsOf(polygons[0]);
    EXPECT_EQ(words, (std::vector<int>{4, 0, 0, 30000, 0, 30000, 750, 0, 750}));
}

TEST(EmfToWmf, AFilledPathIsAPolygonWithoutOutline)
{
    EmfWriter w = CanvasLikeWriter();
    w.selectStockObject(NULL_PEN);
    w.selectBrush({BS_SOLID, RGB(10, 20, 30), 0});
    w.beginPath();
    w.polygon({{160, 160}, {1600, 160}, {1600, 800}});
    w.endPath();
    w.fillPath();
    const QByteArray wmf = Converted(w);
    // 960 pixels at 96 to the inch: 10 inches, 1440 units to the inch, 15 units a pixel.
    const auto polygons = RecordsOf(wmf, META_POLYGON);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(WordsOf(polygons[0]), (std::vector<int>{3, 150, 150, 1500, 150, 1500, 750}));
    const auto pens = RecordsOf(wmf, META_CREATEPENINDIRECT);
    ASSERT_EQ(pens.size(), 1u);
    EXPECT_EQ(WordsOf(pens[0])[0], int(PS_NULL));
    const auto brushes = RecordsOf(wmf, META_CREATEBRUSHINDIRECT);
    ASSERT_EQ(brushes.size(), 1u);
    EXPECT_EQ(WordsOf(brushes[0]), (std::vector<int>{0, 0x140A, 0x1E, 0}));
}

TEST(EmfToWmf, AGeometricDashedLineIsDrawnAsItsDashes)
{
    EmfWriter w = CanvasLikeWriter();
    // Two pixels wide, dashes of 6 and gaps of 2 pixels, along 64 pixels: eight dashes.
    w.selectExtPen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 32, {BS_SOLID, 0, 0},
                   {96, 32});
    w.beginPath();
    w.polyline({{0, 160}, {1024, 160}});
    w.endPath();
    w.strokePath();
    const QByteArray wmf = Converted(w);
    const auto lines = RecordsOf(wmf, META_POLYLINE);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(WordsOf(lines[1]), (std::vector<int>{2, 120, 150, 210, 150}));
    const auto pens = RecordsOf(wmf, META_CREATEPENINDIRECT);
    ASSERT_EQ(pens.size(), 1u);
    EXPECT_EQ(WordsOf(pens[0])[0], int(PS_SOLID | PS_ENDCAP_FLAT)) << "solid: dashes drawn";
    EXPECT_EQ(WordsOf(pens[0])[1], 30) << "two pixels of 15 units";
}

TEST(EmfToWmf, TextTakesTheCharacterSetItsCommentNames)
{
    EmfWriter w = CanvasLikeWriter();
    LOGFONTW font;
    font.lfHeight = -16 * 16;
    font.setFaceName(QStringLiteral("DejaVu Sans"));
    w.selectFont(font);
    const QString cyrillic = QString::fromUtf8("Жук");
    w.comment("Text Charset=204");
    w.extTextOutW({160, 320}, cyrillic, {160, 160, 160}, {160, 60, 640, 340}, ETO_CLIPPED,
                  {160, 60, 640, 340});
    // The same font again (the writer selects it without making it anew), another set.
    w.comment("Text Charset=0");
    w.extTextOutW({160, 640}, QStringLiteral("Abc"), {160, 160, 160}, {160, 380, 640, 660});
    // No comment: the font's own set.
    w.extTextOutW({160, 960}, QStringLiteral("Abc"), {}, {160, 700, 640, 980});
    // A Cyrillic code page as the platform's conversion would give it.
    const auto encoder = [](QStringView text, uint8_t charSet) {
        QByteArray out;
        for (QChar c : text) {
            if (charSet == 204 && c.unicode() >= 0x410 && c.unicode() <= 0x44F)
                out.append(char(0xC0 + (c.unicode() - 0x410)));
            else
                out.append(c.unicode() < 0x80 ? char(c.unicode()) : '?');
        }
        return out;
    };
    const QByteArray wmf = Converted(w, encoder);
    const auto fonts = RecordsOf(wmf, META_CREATEFONTINDIRECT);
    ASSERT_EQ(fonts.size(), 3u);
    auto charSetOf = [](const WmfRecord &r) { return uint8_t(r.params[13]); };
    EXPECT_EQ(charSetOf(fonts[0]), 204);
    EXPECT_EQ(charSetOf(fonts[1]), 0);
    EXPECT_EQ(charSetOf(fonts[2]), DEFAULT_CHARSET);
    EXPECT_EQ(WordsOf(fonts[0])[0], -240) << "16 pixels of 15 units";
    EXPECT_EQ(fonts[0].params.mid(18, 11), QByteArray("DejaVu Sans"));

    const auto texts = RecordsOf(wmf, META_EXTTEXTOUT);
    ASSERT_EQ(texts.size(), 3u);
    const std::vector<int> words = WordsOf(texts[0]);
    EXPECT_EQ(words[0], 300) << "y";
    EXPECT_EQ(words[1], 150) << "x";
    EXPECT_EQ(words[2], 3) << "three bytes";
    EXPECT_EQ(words[3], int(ETO_CLIPPED));
    EXPECT_EQ(texts[0].params.mid(16, 3), QByteArray("\xC6\xF3\xEA")) << "Жук in the code page";
    EXPECT_EQ(std::vector<int>(words.end() - 3, words.end()), (std::vector<int>{150, 150, 150}));
}

TEST(EmfToWmf, APictureUnderAShapedClipIsMaskedToIt)
{
    EmfWriter w = CanvasLikeWriter();
    w.saveDC();
    w.beginPath();
    w.ellipse({0, 0, 640, 640});
    w.endPath();
    w.selectClipPath(RGN_COPY);
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    w.stretchDIBits({0, 0, 640, 640}, red, SRCCOPY);
    w.restoreDC();
    w.stretchDIBits({640, 0, 1280, 640}, red, SRCCOPY);
    const QByteArray wmf = Converted(w);
    const auto pictures = RecordsOf(wmf, META_STRETCHDIB);
    ASSERT_EQ(pictures.size(), 3u) << "mask and colours under the ellipse, the second as it is";
    EmfInStream first(pictures[0].params), second(pictures[1].params), third(pictures[2].params);
    EXPECT_EQ(first.u32(), SRCAND);
    EXPECT_EQ(second.u32(), SRCPAINT);
    EXPECT_EQ(third.u32(), SRCCOPY);
    const auto clips = RecordsOf(wmf, META_INTERSECTCLIPRECT);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(WordsOf(clips[0]), (std::vector<int>{600, 600, 0, 0})) << "the ellipse's box";
    EXPECT_EQ(RecordsOf(wmf, META_SAVEDC).size(), RecordsOf(wmf, META_RESTOREDC).size());
}

TEST(EmfToWmf, ManyObjectsKeepTheTableSmall)
{
    const auto &samples = EmfSamples::Samples();
    const auto many = std::find_if(samples.begin(), samples.end(), [](const auto &s) {
        return QByteArray(s.name) == "many-objects";
    });
    ASSERT_NE(many, samples.end());
    const WmfReadResult read = WmfReader::read(EmfToWmf::convert(EmfSamples::Write(*many)));
    ASSERT_TRUE(read.ok()) << emfStatusName(read.status);
    EXPECT_LE(read.objects, WmfWriter::kMaxObjects);
    EXPECT_GT(std::count_if(read.records.begin(), read.records.end(),
                            [](const WmfRecord &r) { return r.function == META_DELETEOBJECT; }),
              0);
}

TEST(EmfToWmf, RefusedInputGivesNothing)
{
    EXPECT_TRUE(EmfToWmf::convert(QByteArray("not a metafile")).isEmpty());
}

} // namespace kvx::test::EmfToWmfTest

namespace kvx::test::EmfToWmfTest {

TEST(EmfToWmf, ALimitGivesTheSameFileOrNothing)
{
    for (const auto &sample : EmfSamples::Samples()) {
        if (QByteArray(sample.name) == "empty")
            continue;
        const EmfReadResult emf = EmfReader::read(EmfSamples::Write(sample));
        const QByteArray whole = EmfToWmf::convert(emf);
        ASSERT_FALSE(whole.isEmpty()) << sample.name;
        EXPECT_EQ(EmfToWmf::convert(emf, {}, whole.size()), whole) << sample.name;
        EXPECT_EQ(EmfToWmf::convert(emf, {}, whole.size() + 100), whole) << sample.name;
        EXPECT_TRUE(EmfToWmf::convert(emf, {}, whole.size() - 1).isEmpty()) << sample.name;
        EXPECT_TRUE(EmfToWmf::convert(emf, {}, 0).isEmpty()) << sample.name;
    }
}

} // namespace kvx::test::EmfToWmfTest
