// The texts and pictures of the down-level body: units of 1/144 inch, text attribute lists,
// formatted texts flattened with their run queue, texts too long for a record, and pictures
// in chunks with their frame.

#include "ChartFileFixture.h"
#include "Corvalin/ChartDownLevel/DownLevelPictureSource.h"
#include "Corvalin/ChartDownLevel/DownLevelStyleTable.h"
#include "Corvalin/ChartDownLevel/DownLevelTexts.h"
#include "Corvalin/ChartDownLevel/DownLevelValues.h"
#include "Corvalin/ChartDownLevel/DownLevelWriter.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Platform/CompoundFile/CompoundFile.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace kvx::test::DownLevelTextTest {

using namespace chart_file;

struct Attribute
{
    int id;
    std::uint32_t value;
    int position;
    bool operator==(const Attribute &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Attribute &a)
{
    return out << "(" << a.id << ", " << a.value << ", @" << a.position << ")";
}

/// Records written by one test through a stream of its own.
struct Written
{
    std::vector<Record> records;
    explicit Written(const QByteArray &bytes)
    {
        int at = 0;
        while (at + 2 <= bytes.size()) {
            const std::uint16_t tag = wordAt(bytes, at);
            at += 2;
            if (tag >= 0x4000) {
                records.push_back({tag, QByteArray(), 0});
                continue;
            }
            const int length = wordAt(bytes, at);
            records.push_back({tag, bytes.mid(at + 2, length), 0});
            at += 2 + length;
        }
    }
    std::vector<Attribute> Attributes() const
    {
        std::vector<Attribute> out;
        for (const Record &record : records) {
            if (record.tag == 0x0061)
                out.push_back({wordAt(record.data, 0), longAt(record.data, 2),
                               wordAt(record.data, 6)});
        }
        return out;
    }
    std::vector<std::uint16_t> Tags() const
    {
        std::vector<std::uint16_t> tags;
        for (const Record &record : records)
            tags.push_back(record.tag);
        return tags;
    }
};

/// A rich-text builder whose loaded text is given out with a colour per character.
class RunsRichText final : public XRichText
{
public:
    void SetTextW(const QString &text, const CTextStyle &style) override
    {
        m_text = text;
        m_style = style;
    }
    void GetRichTextAndRelease(CTextStyle &style, QString &out) override
    {
        style = m_style;
        out = m_text;
    }
    bool SetRichText(const CTextStyle &style, const QString &text, XObj *) override
    {
        SetTextW(text, style);
        ++loads;
        return true;
    }
    bool GetCharOrRelease(int index, CTextStyle &style, QString &character) override
    {
        if (index >= m_text.size())
            return false;
        style = m_style;
        if (index < int(colours.size()))
            style.m_color = colours[std::size_t(index)];
        character = m_text.mid(index, 1);
        return true;
    }

    std::vector<std::uint32_t> colours;
    int loads = 0;

private:
    QString m_text;
    CTextStyle m_style{0};
};

/// A picture of `size` bytes of format `format` that saves as `savesAs`.
class BytesPicture final : public ZTX::IDownLevelPicture
{
public:
    BytesPicture(int size, int format, int savesAs)
        : m_size(size), m_format(format), m_savesAs(savesAs)
    {}
    int Format() override { return m_format; }
    bool Save(zt::platform::Stream &stream, int &format) override
    {
        asked = format;
        QByteArray bytes(m_size, '\0');
        for (int i = 0; i < m_size; ++i)
            bytes[i] = char(i * 7 + 3);
        format = m_savesAs;
        return stream.write(bytes) == m_size;
    }
    void PixelSize(int &width, int &height) override
    {
        width = 640;
        height = 480;
    }
    bool SizeInches(double &width, double &height) override
    {
        width = 2.0;
        height = 1.5;
        return true;
    }
    int asked = 0;

private:
    int m_size, m_format, m_savesAs;
};

class DownLevelText : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.app.richText = &richText;
        project = organisation(host, 4);
        ASSERT_TRUE(project);
        CDataUnknown *own = project->Document().OwnSubChart();
        subChart = own ? dynamic_cast<CSubChart *>(own) : nullptr;
        ASSERT_NE(subChart, nullptr);
        sink = NewFilter();
        records = std::make_unique<ZTX::CRecordStream>(sink.Get());
        writer = std::make_unique<ZTX::CDownLevelWriter>(*records, *project, *subChart);
    }
    void TearDown() override
    {
        writer.reset();
        records.reset();
        if (project)
            project->ClearHistory(true, true);
    }

    static CTextStyle style()
    {
        CTextStyle text(CTextStyle::AllMembers);
        text.SetFaceName(QStringLiteral("Arial"));
        text.m_font.lfHeight = -12;
        text.m_font.lfWeight = 700;
        text.m_font.lfItalic = 1;
        text.m_color = 0x112233;
        text.m_alignment = CTextStyle::alignRight;
        text.m_wordWrap = 1;
        return text;
    }

    Host host;
    RunsRichText richText;
    XPtr<CProject> project;
    CSubChart *subChart = nullptr;
    XPtr<KeepingFilter> sink;
    std::unique_ptr<ZTX::CRecordStream> records;
    std::unique_ptr<ZTX::CDownLevelWriter> writer;
};

TEST(DownLevelUnits, InchesBecomeWholeUnitsOfAHundredFortyFourth)
{
    EXPECT_EQ(ZTX::CDownLevelWriter::ToDownLevelUnits(0.6), 86);
    EXPECT_EQ(ZTX::CDownLevelWriter::ToDownLevelUnits(1.0 / 288.0), 1) << "half rounds up";
    EXPECT_EQ(ZTX::CDownLevelWriter::ToDownLevelUnits(1.0), 144);
    EXPECT_EQ(ZTX::CDownLevelWriter::ToDownLevelUnits(0.0), 0);
    EXPECT_EQ(ZTX::CDownLevelWriter::ToDownLevelUnits(-0.5), -72);
}

TEST(DownLevelUnits, LengthsPastThirtyTwoBitsAreClampedAndNotANumberIsNone)
{
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
    const struct
    {
        double inches;
        std::int32_t units;
    } cases[] = {
        {double(most) / 144.0, most},
        {3.0e7, most},
        {1.0e300, most},
        {std::numeric_limits<double>::infinity(), most},
        {double(least) / 144.0, least},
        {-3.0e7, least},
        {-std::numeric_limits<double>::infinity(), least},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ZTX::CDownLevelWriter::ToDownLevelUnits(c.inches), c.units) << c.inches;
        EXPECT_EQ(ZTX::ToDownLevelUnits(c.inches), c.units) << c.inches;
    }
}

TEST_F(DownLevelText, AnAttributeListHoldsTheStyleAndTheShadowOnlyWhenThereIsOne)
{
    const CTextStyle text = style();
    EXPECT_EQ(writer->FindOrAddFont(text, false), -1) << "a lookup adds nothing";
    ASSERT_EQ(writer->FindOrAddFont(text, true), 0);
    CTextStyle bigger = text;
    bigger.m_font.lfHeight = -30;
    EXPECT_EQ(writer->FindOrAddFont(bigger, true), 0) << "fonts agree on face and character set";
    CShadowStyle none(CShadowStyle::AllMembers);
    none.m_style = 0;
    writer->WriteTextAttributes(text, none);
    CShadowStyle drop(CShadowStyle::AllMembers);
    drop.m_style = 1;
    drop.m_offsetX = 0.5;
    drop.m_offsetY = 0.25;
    drop.m_direction = 2;
    drop.m_color = 0x000000;
    drop.m_highlight = 0xFFFFFF;
    writer->WriteTextAttributes(text, drop);
    const Written written(sink->bytes);
    const std::vector<Attribute> plain = {{6, 1, 0}, {7, 2, 0},      {2, 0, 0}, {9, 12, 0},
                                          {1, 3, 0}, {3, 0x112233, 0}, {14, 0, 0}};
    std::vector<Attribute> shadowed = plain;
    shadowed.back() = {14, 1, 0};
    for (const Attribute &a : std::vector<Attribute>{{13, std::uint32_t(-72), 0},
                                                      {12, std::uint32_t(-36), 0},
                                                      {11, 0xFFFFFF, 0},
                                                      {10, 0, 0}})
        shadowed.push_back(a);
    std::vector<Attribute> both = plain;
    both.insert(both.end(), shadowed.begin(), shadowed.end());
    EXPECT_EQ(written.Attributes(), both);
    EXPECT_EQ(written.Tags().front(), 0x4010);
}

TEST_F(DownLevelText, AFormattedTextIsFlattenedWithItsRunQueue)
{
    const CTextStyle text = style();
    ASSERT_EQ(writer->FindOrAddFont(text, true), 0);
    CShadowStyle none(CShadowStyle::AllMembers);
    none.m_style = 0;
    // One run of five characters, then a second that changes the colour only.
    richText.colours = {0x112233, 0x112233, 0x112233, 0x112233, 0x112233, 0x445566, 0x445566};
    richText.loads = 0;
    writer->WriteFormattedText(text, QStringLiteral("HelloAb"), none);
    const Written written(sink->bytes);
    ASSERT_FALSE(written.records.empty());
    EXPECT_EQ(written.records.front().tag, 0x0060);
    EXPECT_EQ(written.records.front().data, QByteArray("HelloAb") + '\0');
    const std::vector<Attribute> expected = {
        {6, 1, 0}, {14, 0, 0}, {7, 2, 0},        {2, 0, 0},
        {9, 12, 0}, {1, 3, 0}, {3, 0x112233, 0}, {3, 0x445566, 5},
    };
    EXPECT_EQ(written.Attributes(), expected);
    EXPECT_EQ(richText.loads, 1);

    // The fonts a formatted text uses enter the table once each.
    CTextStyle other = text;
    other.SetFaceName(QStringLiteral("Courier"));
    writer->CollectTextFonts(other, QStringLiteral("abc"));
    EXPECT_EQ(writer->Fonts().Count(), 2);
    EXPECT_EQ(writer->FindOrAddFont(other, false), 1);
}

TEST_F(DownLevelText, TabsAndBackspacesBecomeLineBreaksAndSpaces)
{
    const CTextStyle text = style();
    CShadowStyle none(CShadowStyle::AllMembers);
    none.m_style = 0;
    richText.colours = {1, 1, 1, 2};
    writer->WriteFormattedText(text, QStringLiteral("a\x0B\x08z"), none);
    const Written written(sink->bytes);
    ASSERT_FALSE(written.records.empty());
    EXPECT_EQ(written.records.front().data, QByteArray("a\r        z") + '\0');
    const std::vector<Attribute> attributes = written.Attributes();
    ASSERT_FALSE(attributes.empty());
    EXPECT_EQ(attributes.back(), (Attribute{3, 2, 10})) << "after the eight spaces";
}

TEST_F(DownLevelText, ATextTooLongForItsRecordIsCutToFit)
{
    const CTextStyle text = style();
    CShadowStyle none(CShadowStyle::AllMembers);
    writer->WritePlainTextRun(QString(70000, QLatin1Char('x')), text, none);
    EXPECT_TRUE(records->Holds()) << "the record is written, not refused";
    const Written written(sink->bytes);
    ASSERT_FALSE(written.records.empty());
    ASSERT_EQ(written.records.front().data.size(), 65535);
    EXPECT_EQ(written.records.front().data.back(), '\0');
    EXPECT_EQ(written.records[1].tag, 0x4010);
}

TEST_F(DownLevelText, FontsFromTheThirtyFirstOnStandInAGroupOfTheirOwn)
{
    for (int i = 0; i < 31; ++i) {
        CTextStyle font = style();
        font.SetFaceName(QStringLiteral("Face %1").arg(i));
        font.m_font.lfCharSet = std::uint8_t(i == 30 ? 161 : 0);
        ASSERT_EQ(writer->FindOrAddFont(font, true), i);
    }
    ZTX::CDownLevelTexts(*writer).WriteFonts();
    const Written written(sink->bytes);
    std::vector<std::uint16_t> expected = {0x400B};
    for (int i = 0; i < 30; ++i) {
        expected.push_back(0x009C);
        expected.push_back(0x0025);
    }
    for (std::uint16_t tag : {0x600B, 0x4019, 0x009C, 0x0025, 0x6019})
        expected.push_back(tag);
    EXPECT_EQ(written.Tags(), expected);
    const Record &lastSet = written.records[written.records.size() - 3];
    EXPECT_EQ(lastSet.data, hex("1e 00 a1 00")) << "font 30 and its character set";
    const Record &lastFace = written.records[written.records.size() - 2];
    EXPECT_EQ(lastFace.data, hex("1e 00") + QByteArray("Face 30") + '\0');
}

TEST_F(DownLevelText, EveryTitleIsWrittenWithItsNumberEvenWithoutText)
{
    ZTX::CDownLevelTexts texts(*writer);
    texts.WriteDefaultList();
    texts.WriteTitles();
    const Written written(sink->bytes);
    const std::vector<Attribute> defaults = {{8, 0, 0}, {5, 0, 0}, {6, 0, 0},  {7, 1, 0}, {2, 0, 0},
                                             {9, 10, 0}, {1, 0, 0}, {3, 0, 0}, {14, 0, 0}};
    const std::vector<Attribute> all = written.Attributes();
    ASSERT_GE(all.size(), defaults.size());
    EXPECT_EQ(std::vector<Attribute>(all.begin(), all.begin() + 9), defaults);
    std::vector<int> numbers;
    for (std::size_t i = 0; i < written.records.size(); ++i) {
        const Record &record = written.records[i];
        if (record.tag != 0x0026)
            continue;
        numbers.push_back(wordAt(record.data, 0));
        ASSERT_LT(i + 2, written.records.size());
        EXPECT_EQ(written.records[i + 1].tag, 0x0060);
        EXPECT_EQ(written.records[i + 2].tag, 0x4010);
    }
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(written.Tags().back(), 0x6009);
}

TEST_F(DownLevelText, APictureIsWrittenInChunksFromMemoryAndAlwaysHasItsFrame)
{
    CPictureStyle frame(CPictureStyle::AllMembers);
    frame.m_sizeX = 0.01;
    frame.m_sizeY = 0.01;
    frame.m_picture = CPictureStyle::bitStretched | 2;
    BytesPicture picture(130000, 4, 4);
    ASSERT_TRUE(writer->WritePicture(&picture, frame));
    EXPECT_EQ(picture.asked, 4);
    const Written written(sink->bytes);
    ASSERT_EQ(written.Tags(), (std::vector<std::uint16_t>{0x0085, 0x0085, 0x0080}));
    const QByteArray &first = written.records[0].data;
    const QByteArray &second = written.records[1].data;
    EXPECT_EQ(first.size(), 16 + 65280);
    EXPECT_EQ(second.size(), 16 + 64720);
    EXPECT_EQ(wordAt(first, 2), 65280);
    EXPECT_EQ(wordAt(first, 4), 2) << "the first chunk carries the count";
    EXPECT_EQ(wordAt(second, 2), 64720);
    EXPECT_EQ(wordAt(second, 4), 0);
    EXPECT_EQ(wordAt(first, 6), 0) << "format 4";
    EXPECT_EQ(wordAt(first, 12), 640);
    EXPECT_EQ(wordAt(first, 14), 480);
    EXPECT_EQ(std::uint8_t(second[16 + 64719]), std::uint8_t((130000 - 1) * 7 + 3));
    const QByteArray &record = written.records[2].data;
    ASSERT_EQ(record.size(), 40);
    for (int at : {2, 10, 26})
        EXPECT_EQ(longAt(record, at), 40u) << "a width below 4 units becomes 40";
    for (int at : {6, 14, 30})
        EXPECT_EQ(longAt(record, at), 50u) << "a height below 4 units becomes 50";
    EXPECT_EQ(wordAt(record, 34), 1);
    EXPECT_EQ(wordAt(record, 36), 1) << "stretched";
    EXPECT_EQ(wordAt(record, 38), 2) << "aligned right";
}

TEST_F(DownLevelText, APictureThatCannotBeSavedAsAskedLeavesTheFrameAlone)
{
    CPictureStyle own(CPictureStyle::AllMembers);
    own.m_picture = CPictureStyle::bitScaleMode;
    BytesPicture metafile(100, 6, 4); // asked for 7, saved as 4
    ASSERT_TRUE(writer->WritePicture(&metafile, own));
    EXPECT_EQ(metafile.asked, 7);
    const Written written(sink->bytes);
    ASSERT_EQ(written.Tags(), (std::vector<std::uint16_t>{0x0080}));
    EXPECT_EQ(longAt(written.records[0].data, 2), 288u) << "the picture's own size: 2 inches";
    EXPECT_EQ(longAt(written.records[0].data, 6), 216u);
    EXPECT_EQ(wordAt(written.records[0].data, 38), 0);

    BytesPicture wmf(10, 7, 7);
    ASSERT_TRUE(writer->WritePicture(&wmf, own));
    const Written both(sink->bytes);
    ASSERT_EQ(both.Tags(), (std::vector<std::uint16_t>{0x0080, 0x0085, 0x0080}));
    EXPECT_EQ(wordAt(both.records[1].data, 6), 1) << "format 7";
    EXPECT_TRUE(writer->WritePicture(static_cast<ZTX::IDownLevelPicture *>(nullptr), own));
}

} // namespace kvx::test::DownLevelTextTest
