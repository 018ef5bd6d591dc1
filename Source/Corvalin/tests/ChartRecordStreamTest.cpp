// The chart record stream: the running check and its trailer (an empty stream is the 18 bytes
// every reader knows), the record primitives and the fixed-layout records, records too long
// for their length word refused, chunks of 65,280 bytes, a stream that yields too few bytes,
// a sink that fails midway, and the walk every reader shares.

#include "ChartRecordSink.h"
#include "Corvalin/ChartFile/FileInformation.h"
#include "Corvalin/ChartFile/FixedRecord.h"
#include "Corvalin/ChartFile/RecordCheck.h"
#include "Corvalin/ChartFile/RecordStream.h"
#include "Corvalin/ChartFile/RecordWalk.h"
#include "Smorvale/Streams/MemoryStream.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>

#include <vector>

namespace kvx::test::ChartRecordStreamTest {

using chart_file::KeepingFilter;
using chart_file::NewFilter;
using ZTX::CFixedRecord;
using ZTX::CRecordStream;
using ZTX::CStreamRecord;
using ZTX::EWalkStatus;

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

struct Collected final : ZTX::IRecordVisitor
{
    void OnRecord(const CStreamRecord &record) override
    {
        tags.push_back(record.tag);
        data.push_back(record.data ? QByteArray(record.data, record.length) : QByteArray());
        depths.push_back(record.depth);
    }
    std::vector<std::uint16_t> tags;
    std::vector<QByteArray> data;
    std::vector<int> depths;
};

/// A stream over bytes that yields at most `limit` of them in all.
class ShortStream final : public sm::IStream
{
public:
    ShortStream(QByteArray bytes, std::int64_t limit)
        : m_bytes(std::move(bytes))
        , m_limit(limit)
    {}
    bool seek(std::int64_t offset, SeekOrigin, std::uint64_t *newPosition) override
    {
        m_position = offset;
        if (newPosition)
            *newPosition = std::uint64_t(offset);
        return true;
    }
    std::int64_t read(void *data, std::int64_t size) override
    {
        const std::int64_t n = std::max<std::int64_t>(
            0, std::min({size, m_limit - m_position, std::int64_t(m_bytes.size()) - m_position}));
        std::memcpy(data, m_bytes.constData() + m_position, std::size_t(n));
        m_position += n;
        return n;
    }
    std::int64_t write(const void *, std::int64_t) override { return -1; }
    bool setSize(std::uint64_t) override { return false; }

private:
    QByteArray m_bytes;
    std::int64_t m_limit;
    std::int64_t m_position = 0;
};

TEST(ChartRecordStream, AnEmptyStreamIsTheMagicAndItsTrailer)
{
    XPtr<KeepingFilter> filter = NewFilter();
    CRecordStream stream(filter.Get());
    ASSERT_TRUE(stream.Begin());
    ASSERT_TRUE(stream.End());
    EXPECT_EQ(filter->bytes, QByteArray("UOCF") + hex("FF 0F 0A 00 0A 00 2D 01 A8 06 04 00 00 00"));
    EXPECT_EQ(stream.Check().Sum(), 0x012D);
    EXPECT_EQ(stream.Check().Xor(), 0x06A8);
    EXPECT_EQ(stream.Check().Count(), 18u) << "the count goes on with the trailer";

    const ZTX::CWalkResult walk =
        ZTX::WalkRecordStream(filter->bytes.constData(), long(filter->bytes.size()), nullptr);
    EXPECT_EQ(walk.status, EWalkStatus::Walked);
    EXPECT_TRUE(walk.magic);
    EXPECT_TRUE(walk.trailer);
    EXPECT_TRUE(walk.checkAgrees);
    EXPECT_EQ(walk.records, 0);
}

TEST(ChartRecordStream, PrimitivesWriteTheirRecordsAndTheCheckFollowsEveryByte)
{
    XPtr<KeepingFilter> filter = NewFilter();
    CRecordStream stream(filter.Get());
    stream.Begin();
    EXPECT_TRUE(stream.WriteMarker(0x4001));
    EXPECT_TRUE(stream.WriteMarker(0x6001));
    EXPECT_EQ(stream.Check().Count(), 8u) << "two markers are four bytes";
    EXPECT_TRUE(stream.WriteTextRecord(0x0060, nullptr));
    EXPECT_TRUE(stream.WriteText(0x0060, u"Name"));
    EXPECT_TRUE(stream.WriteText(0x0060, u"Named", 3));
    EXPECT_TRUE(stream.WriteValue16(0x0010, 0x1234));
    EXPECT_TRUE(stream.WriteValue32(0x0011, 0xA1B2C3D4));
    EXPECT_TRUE(stream.WriteValue64(0x0012, 0x0102030405060708ull));
    EXPECT_TRUE(stream.WriteRecord(0x0013, "", 0)) << "a record of no data";
    const QByteArray expected = QByteArray("UOCF") + hex("01 40 01 60") +
                                hex("60 00 01 00 00") + hex("60 00 05 00") + "Name" + hex("00") +
                                hex("60 00 04 00") + "Nam" + hex("00") +
                                hex("10 00 02 00 34 12") + hex("11 00 04 00 D4 C3 B2 A1") +
                                hex("12 00 08 00 08 07 06 05 04 03 02 01") + hex("13 00 00 00");
    EXPECT_EQ(filter->bytes, expected);
    ZTX::CRunningCheck check;
    check.Add(expected.constData(), std::uint32_t(expected.size()));
    EXPECT_EQ(stream.Check().Sum(), check.Sum());
    EXPECT_EQ(stream.Check().Xor(), check.Xor());
    EXPECT_EQ(stream.Check().Count(), std::uint32_t(expected.size()));

    // The rotation by hand for two bytes: x = ((0 ^ 0x80) rol 1) = 0x0100, then
    // ((0x0100 ^ 0x01) rol 1) = 0x0202; the sum is 0x81.
    ZTX::CRunningCheck two;
    two.Add("\x80\x01", 2);
    EXPECT_EQ(two.Xor(), 0x0202);
    EXPECT_EQ(two.Sum(), 0x81);
    ZTX::CRunningCheck top;
    top.Add("\x00\x80", 1); // nothing set: stays 0
    EXPECT_EQ(top.Xor(), 0);
}

TEST(ChartRecordStream, FixedRecordsHoldTheirLengthAndTails)
{
    CFixedRecord self = CFixedRecord::SelfSized(0x0003, 8);
    self.Set16(2, 1001);
    self.Set8(4, 26);
    self.Set8(5, 12);
    self.Set16(6, 92);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(self.Bytes()), self.ByteCount()),
              hex("03 00 08 00 08 00 E9 03 1A 0C 5C 00"));
    self.Set32(6, 7); // a field past the structure is not written
    EXPECT_EQ(self.ByteCount(), 12);

    XPtr<KeepingFilter> filter = NewFilter();
    CRecordStream stream(filter.Get());
    CFixedRecord plain = CFixedRecord::Plain(0x0025, 2);
    EXPECT_TRUE(plain.WriteWithTail(stream, "Calibri", 8));
    EXPECT_EQ(filter->bytes, hex("25 00 0A 00 00 00") + QByteArray("Calibri", 8));
    EXPECT_EQ(plain.Length(), 2) << "the tail counts only while it is written";

    for (int size : {4, 6, 8, 10, 14, 16, 17, 18, 20, 22, 26, 34, 36, 40, 45})
        EXPECT_TRUE(CFixedRecord::IsFamilySize(size, true)) << size;
    for (int size : {2, 4, 8, 10, 16, 24})
        EXPECT_TRUE(CFixedRecord::IsFamilySize(size, false)) << size;
    EXPECT_FALSE(CFixedRecord::IsFamilySize(12, true));
    EXPECT_FALSE(CFixedRecord::IsFamilySize(6, false));
}

TEST(ChartRecordStream, ARecordTooLongForItsLengthWordFailsTheStream)
{
    struct Case
    {
        const char *name;
        std::uint32_t length;
        bool written;
    };
    const Case cases[] = {{"the longest record", 65535, true}, {"one byte more", 65536, false}};
    for (const Case &c : cases) {
        XPtr<KeepingFilter> filter = NewFilter();
        CRecordStream stream(filter.Get());
        stream.Begin();
        const QByteArray data(qsizetype(c.length), 'x');
        EXPECT_EQ(stream.WriteRecord(0x0060, data.constData(), c.length), c.written) << c.name;
        EXPECT_EQ(stream.WriteMarker(0x4001), c.written) << "everything after fails too";
        EXPECT_EQ(stream.End(), c.written) << c.name;
        if (!c.written) {
            EXPECT_EQ(filter->bytes, QByteArray("UOCF")) << "nothing of it was written";
        }
    }
    // A tail that takes a fixed record past the limit is refused alike.
    XPtr<KeepingFilter> filter = NewFilter();
    CRecordStream stream(filter.Get());
    const QByteArray tail(65534, 'x');
    EXPECT_FALSE(CFixedRecord::Plain(0x0004, 2).WriteWithTail(stream, tail.constData(), 65534));
    EXPECT_FALSE(stream.Holds());
}

TEST(ChartRecordStream, StreamsGoInChunksOf65280Bytes)
{
    struct Case
    {
        qsizetype size;
        std::vector<int> chunks;
    };
    const Case cases[] = {{0, {}}, {1, {1}}, {65280, {65280}}, {65281, {65280, 1}},
                          {130560, {65280, 65280}}, {130000, {65280, 64720}}};
    for (const Case &c : cases) {
        QByteArray payload(c.size, Qt::Uninitialized);
        for (qsizetype i = 0; i < c.size; ++i)
            payload[i] = char(i * 7 % 251);
        for (bool picture : {false, true}) {
            XPtr<KeepingFilter> filter = NewFilter();
            CRecordStream stream(filter.Get());
            stream.Begin();
            sm::CMemoryStream source(payload);
            source.seek(0, sm::IStream::SeekOrigin::End); // the writer rewinds it
            const bool written =
                picture ? stream.WritePictureChunks(source, std::uint64_t(c.size), 1, 176, 132)
                        : stream.WriteStreamChunks(0x00AA, source, std::uint64_t(c.size));
            ASSERT_TRUE(written) << c.size;
            ASSERT_TRUE(stream.End());
            Collected records;
            const ZTX::CWalkResult walk = ZTX::WalkRecordStream(
                filter->bytes.constData(), long(filter->bytes.size()), &records);
            ASSERT_EQ(walk.status, EWalkStatus::Walked);
            EXPECT_TRUE(walk.checkAgrees);
            ASSERT_EQ(records.tags.size(), c.chunks.size()) << c.size;
            QByteArray joined;
            for (std::size_t i = 0; i < c.chunks.size(); ++i) {
                const QByteArray &data = records.data[i];
                if (!picture) {
                    EXPECT_EQ(records.tags[i], 0x00AA);
                    EXPECT_EQ(data.size(), c.chunks[i]);
                    joined += data;
                    continue;
                }
                EXPECT_EQ(records.tags[i], 0x0085);
                ASSERT_EQ(data.size(), 16 + c.chunks[i]);
                const auto word = [&](int at) {
                    return int(std::uint8_t(data[at]) | std::uint8_t(data[at + 1]) << 8);
                };
                EXPECT_EQ(word(2), c.chunks[i]);
                EXPECT_EQ(word(4), i == 0 ? int(c.chunks.size()) : 0) << "count in the first";
                EXPECT_EQ(word(6), 1);
                EXPECT_EQ(word(12), 176);
                EXPECT_EQ(word(14), 132);
                joined += data.mid(16);
            }
            EXPECT_EQ(joined, payload) << c.size;
        }
    }
}

TEST(ChartRecordStream, AStreamThatYieldsTooFewBytesFailsTheSave)
{
    const QByteArray payload(70000, 'p');
    for (std::int64_t limit : {std::int64_t(0), std::int64_t(100), std::int64_t(65280),
                               std::int64_t(69999)}) {
        XPtr<KeepingFilter> filter = NewFilter();
        CRecordStream stream(filter.Get());
        stream.Begin();
        ShortStream source(payload, limit);
        EXPECT_FALSE(stream.WriteStreamChunks(0x00AA, source, 70000)) << limit;
        EXPECT_FALSE(stream.WriteMarker(0x6023)) << "the group is not closed as if whole";
        EXPECT_FALSE(stream.End()) << limit;
    }
}

TEST(ChartRecordStream, ASinkThatFailsMidwayFailsEveryLaterWrite)
{
    XPtr<KeepingFilter> filter = NewFilter();
    filter->failAfter = 10;
    CRecordStream stream(filter.Get());
    EXPECT_TRUE(stream.Begin());
    EXPECT_TRUE(stream.WriteValue16(0x0010, 1));
    EXPECT_FALSE(stream.WriteValue16(0x0010, 2));
    filter->failAfter = -1;
    EXPECT_FALSE(stream.WriteValue16(0x0010, 3)) << "the sink was let go";
    EXPECT_FALSE(stream.End());
    EXPECT_EQ(filter->bytes.size(), 10);
}

TEST(ChartRecordStream, TheWalkFollowsTheRulesEveryReaderShares)
{
    const QByteArray magic("UOCF");
    const auto withTrailer = [](const QByteArray &body) {
        ZTX::CRunningCheck check;
        check.Add(body.constData(), std::uint32_t(body.size()));
        return body + check.TrailerBytes();
    };
    struct Case
    {
        const char *name;
        QByteArray bytes;
        EWalkStatus status;
        std::vector<std::uint16_t> tags;
        bool trailer;
        bool endedAtDocument;
        int closedSilently;
    };
    const QByteArray document = magic + hex("01 40 10 00 02 00 01 00 01 60");
    QByteArray highTrailer = withTrailer(document);
    highTrailer[highTrailer.size() - 13] = char(0xFF); // tag word 0xFFFF: still the trailer
    const Case cases[] = {
        {"too short", magic + hex("FF 0F 0A 00 0A 00 00 00 00 00 00 00"), EWalkStatus::NotAChartStream,
         {}, false, false, 0},
        {"a document", withTrailer(document), EWalkStatus::Walked, {0x4001, 0x0010, 0x6001}, true,
         true, 0},
        {"the walk ends with the document group",
         withTrailer(document + hex("0B 0D 02 00 41 00")), EWalkStatus::Walked,
         {0x4001, 0x0010, 0x6001}, true, true, 0},
        {"a trailer tag with high bits", highTrailer, EWalkStatus::Walked,
         {0x4001, 0x0010, 0x6001}, true, true, 0},
        {"no trailer: walked whole", document + hex("10 00 02 00 07 00 10 00 02 00 08 00"),
         EWalkStatus::Walked, {0x4001, 0x0010, 0x6001}, false, true, 0},
        {"another outermost group goes on",
         withTrailer(magic + hex("03 40 03 60 10 00 00 00")), EWalkStatus::Walked,
         {0x4003, 0x6003, 0x0010}, true, false, 0},
        {"0x6020 is taken while 0x6016 is open",
         withTrailer(magic + hex("16 40 20 60 16 60")), EWalkStatus::Walked,
         {0x4016, 0x6020, 0x6016}, true, false, 0},
        {"an end that matches nothing", withTrailer(magic + hex("03 40 05 60")),
         EWalkStatus::Unreadable, {0x4003}, true, false, 0},
        {"an end with nothing open", withTrailer(magic + hex("01 60")), EWalkStatus::Unreadable,
         {}, true, false, 0},
        {"a record cut short", withTrailer(magic + hex("10 00 08 00 01 02")),
         EWalkStatus::Unreadable, {}, true, false, 0},
        {"a lone byte", withTrailer(magic + hex("10 00 00 00 10")), EWalkStatus::Unreadable,
         {0x0010}, true, false, 0},
        {"open groups close silently", withTrailer(magic + hex("02 40 05 40")),
         EWalkStatus::Walked, {0x4002, 0x4005}, true, false, 2},
    };
    for (const Case &c : cases) {
        Collected records;
        const ZTX::CWalkResult walk =
            ZTX::WalkRecordStream(c.bytes.constData(), long(c.bytes.size()), &records);
        EXPECT_EQ(walk.status, c.status) << c.name;
        EXPECT_EQ(records.tags, c.tags) << c.name;
        if (c.status == EWalkStatus::NotAChartStream)
            continue;
        EXPECT_EQ(walk.trailer, c.trailer) << c.name;
        EXPECT_EQ(walk.endedAtDocument, c.endedAtDocument) << c.name;
        EXPECT_EQ(walk.closedSilently, c.closedSilently) << c.name;
        if (c.trailer) {
            EXPECT_TRUE(walk.countMatches && walk.checkAgrees) << c.name;
        }
    }

    // A damaged byte shows in the check, and the walk still goes on.
    QByteArray damaged = withTrailer(document);
    damaged[7] = char(damaged[7] ^ 0x01);
    const ZTX::CWalkResult walk =
        ZTX::WalkRecordStream(damaged.constData(), long(damaged.size()), nullptr);
    EXPECT_EQ(walk.status, EWalkStatus::Walked);
    EXPECT_TRUE(walk.countMatches);
    EXPECT_FALSE(walk.checkAgrees);
}

TEST(ChartRecordStream, InformationalTextsAreCutToFitOneRecord)
{
    const QString a(40000, QChar('a'));
    const QString b(10, QChar('b'));
    const QString c(30000, QChar('c'));
    const QString *texts[] = {&a, &b, &c};
    const qsizetype length = ZTX::FittingTextLength(texts, 3, 60000);
    EXPECT_EQ(length, 14995) << "10 + 2 * 14995 units fill 60,000 bytes";
    const QString *small[] = {&b};
    EXPECT_EQ(ZTX::FittingTextLength(small, 1, 100), 10) << "nothing to cut";

    ZTX::CFileInformation info;
    info.texts[0] = QString(70000, QChar('t'));
    info.texts[1] = QStringLiteral("kept");
    info.authorName = QString(30000, QChar(0xD83D)) + QChar(0xDE00);
    info.productName = QStringLiteral("Zentrel 11.0");
    const QByteArray tail = info.Tail();
    EXPECT_LE(tail.size() + 24, 65535);
    EXPECT_GT(tail.size() + 24, 65535 - 8) << "the texts keep what fits";
    XPtr<KeepingFilter> filter = NewFilter();
    CRecordStream stream(filter.Get());
    stream.Begin();
    EXPECT_TRUE(info.Write(stream));
    EXPECT_TRUE(stream.End());

    QByteArray counted;
    ZTX::AppendCountedText(counted, u"");
    EXPECT_EQ(counted, hex("01 00")) << "an empty text is the word 1";
    ZTX::AppendCountedText(counted, u"Ab");
    EXPECT_EQ(counted, hex("01 00 03 00 41 00 62 00"));
}

} // namespace kvx::test::ChartRecordStreamTest
