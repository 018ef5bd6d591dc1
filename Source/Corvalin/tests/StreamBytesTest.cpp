// Stream byte sources and sinks, the buffered sink, the read filter and the Ascii85 codec.

#include "Corvalin/Boundary/Ascii85.h"
#include "Corvalin/Boundary/BufferSaveBytes.h"
#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/Boundary/StreamReadBytes.h"
#include "Corvalin/Boundary/StreamSaveBytes.h"
#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Streams/MemoryStream.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace kvx::test::StreamBytesTest {

// A memory stream that records the size of every write, and fails from a given write on.
class RecordingStream final : public sm::IStream
{
public:
    bool seek(std::int64_t offset, SeekOrigin origin, std::uint64_t *newPosition) override
    {
        return memory.seek(offset, origin, newPosition);
    }
    std::int64_t read(void *data, std::int64_t size) override
    {
        reads.push_back(size);
        return failReads ? -1 : memory.read(data, size);
    }
    std::int64_t write(const void *data, std::int64_t size) override
    {
        writes.push_back(size);
        if (int(writes.size()) >= failFromWrite)
            return -1;
        return memory.write(data, size);
    }
    bool setSize(std::uint64_t size) override { return memory.setSize(size); }

    sm::CMemoryStream memory;
    std::vector<std::int64_t> writes;
    std::vector<std::int64_t> reads;
    int failFromWrite = 1 << 30;
    bool failReads = false;
};

QByteArray pattern(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + i / 251);
    return bytes;
}

TEST(StreamBytesTest, StreamSourceReadsAndKeepsItsFirstError)
{
    auto stream = std::make_shared<sm::CMemoryStream>(QByteArray("0123456789"));
    CStreamReadBytes source(stream);
    EXPECT_EQ(source.GetStatus(), btNotUsed);
    char buffer[16] = {};
    EXPECT_EQ(source.Read(0, buffer), 0);
    EXPECT_EQ(source.GetStatus(), btNoError);
    EXPECT_EQ(source.Read(4, buffer), 4);
    EXPECT_EQ(source.Read(10, buffer), 6);
    EXPECT_EQ(QByteArray(buffer, 6), "456789");
    EXPECT_EQ(source.GetStatus(), btShortRead);
    EXPECT_EQ(source.Read(1, buffer), 0);
    EXPECT_FALSE(source.Rewind());
    EXPECT_TRUE(source.Close(0)) << "the end of the source is no error";
    EXPECT_EQ(stream.use_count(), 1) << "Close releases the stream";

    auto failing = std::make_shared<RecordingStream>();
    failing->failReads = true;
    CStreamReadBytes broken(failing);
    EXPECT_EQ(broken.Read(4, buffer), 0);
    EXPECT_FALSE(broken.Close(0));

    CStreamReadBytes unused(std::make_shared<sm::CMemoryStream>());
    EXPECT_FALSE(unused.Close(0)) << "a source never read is still 'not used'";
    EXPECT_EQ(unused.GetStatus(), btNotUsed);
}

TEST(StreamBytesTest, StreamSinkWritesEverythingOrFails)
{
    auto stream = std::make_shared<RecordingStream>();
    stream->failFromWrite = 3;
    CStreamSaveBytes sink(stream);
    EXPECT_TRUE(sink.Write(0, nullptr));
    EXPECT_TRUE(sink.Write(3, "abc"));
    EXPECT_TRUE(sink.Write(2, "de"));
    EXPECT_FALSE(sink.Write(2, "fg"));
    EXPECT_EQ(sink.GetStatus(), btShortWrite);
    EXPECT_FALSE(sink.Write(2, "hi")) << "nothing is written after a failure";
    EXPECT_EQ(stream->writes.size(), 3u);
    EXPECT_FALSE(sink.Close(0));
    EXPECT_EQ(stream->memory.data(), "abcde");

    CStreamSaveBytes unused(std::make_shared<sm::CMemoryStream>());
    EXPECT_FALSE(unused.Close(0));
    CStreamSaveBytes none(nullptr);
    EXPECT_FALSE(none.Write(1, "x"));
}

struct BufferedCase
{
    const char *why;
    std::vector<long> writes;
    std::vector<std::int64_t> streamWrites; ///< what the stream sees, closing included
};

TEST(StreamBytesTest, BufferedSinkReachesTheStreamInBlocks)
{
    const std::vector<BufferedCase> cases = {
        {"100 bytes then close", {100}, {100}},
        {"two writes of 20000", {20000, 20000}, {20000, 20000}},
        {"small writes fill one block", {16384, 16384, 1}, {32768, 1}},
        {"a large write bypasses the buffer", {10, 40000, 5}, {10, 40000, 5}},
        {"a large write into an empty buffer", {32768}, {32768}},
        {"nothing written", {}, {}},
    };
    for (const BufferedCase &row : cases) {
        SCOPED_TRACE(row.why);
        auto stream = std::make_shared<RecordingStream>();
        QByteArray expected;
        bool closed = false;
        {
            kvx::CBufferSaveBytes sink(stream);
            for (long count : row.writes) {
                const QByteArray chunk = pattern(int(count));
                EXPECT_TRUE(sink.Write(count, chunk.constData()));
                expected += chunk;
            }
            closed = sink.Close(0);
        }
        EXPECT_EQ(closed, !row.writes.empty());
        EXPECT_EQ(stream->writes, row.streamWrites);
        EXPECT_EQ(stream->memory.data(), expected);
    }
}

// A byte source over a fixed array that records the counts it was asked for.
class ArraySource final : public XReadBytes
{
public:
    explicit ArraySource(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {}
    long Read(long count, void *buffer) override
    {
        asked.push_back(count);
        const long n = std::min<long>(count, long(m_bytes.size()) - m_position);
        std::memcpy(buffer, m_bytes.constData() + m_position, std::size_t(n));
        m_position += n;
        return n;
    }
    bool Close(int) override { return true; }
    bool Rewind() override { return false; }

    std::vector<long> asked;

private:
    QByteArray m_bytes;
    long m_position = 0;
};

TEST(StreamBytesTest, ReadFilterPeeksAndDeliversEverythingInOrder)
{
    ArraySource tiny(QByteArray("0123456789"));
    XPtr<CReadFilter> filter(new CReadFilter(&tiny, 10));
    const char *peeked = nullptr;
    EXPECT_EQ(filter->Peek(&peeked), 10);
    EXPECT_EQ(QByteArray(peeked, 10), "0123456789");
    EXPECT_TRUE(filter->AtEnd());
    EXPECT_EQ(tiny.asked, std::vector<long>({1024}));
    char out[32] = {};
    EXPECT_EQ(filter->Read(out, 20), 10);
    EXPECT_EQ(QByteArray(out, 10), "0123456789");
    EXPECT_EQ(filter->Read(out, 20), 0);

    // Over a larger source, reads of every size give the source's bytes in order.
    const QByteArray bytes = pattern(10000);
    for (long step : {1L, 7L, 1023L, 1024L, 1500L, 4096L, 9999L}) {
        SCOPED_TRACE(step);
        ArraySource source(bytes);
        XPtr<CReadFilter> reader(new CReadFilter(&source, 2000));
        EXPECT_EQ(reader->Peek(nullptr), 2000);
        QByteArray seen;
        std::vector<char> chunk(static_cast<std::size_t>(step));
        for (;;) {
            const long got = reader->Read(chunk.data(), step);
            seen.append(chunk.data(), got);
            if (got < step)
                break;
        }
        EXPECT_EQ(seen, bytes);
        ASSERT_FALSE(source.asked.empty());
        EXPECT_EQ(source.asked.front(), 2000) << "the look-ahead is read at once";
        for (std::size_t i = 1; i < source.asked.size(); ++i)
            EXPECT_EQ(source.asked[i] % 1024, 0) << "then the source is read in whole kilobytes";
    }
}

TEST(StreamBytesTest, ReadFilterOverAMemoryStreamSharesItsBytesAtTheReadingPosition)
{
    const QByteArray bytes = pattern(10000);
    // After the look-ahead alone, and after reads inside it, at its end and beyond it.
    for (long consumed : {0L, 5L, 2000L, 3333L}) {
        SCOPED_TRACE(consumed);
        auto stream = std::make_shared<sm::CMemoryStream>(bytes);
        CStreamReadBytes source(stream);
        XPtr<CReadFilter> filter(new CReadFilter(&source, 2000));
        std::vector<char> taken(static_cast<std::size_t>(consumed) + 1);
        ASSERT_EQ(filter->Read(taken.data(), consumed), consumed);
        QByteArray shared;
        long position = -1;
        ASSERT_TRUE(filter->SharedBytes(shared, position));
        EXPECT_EQ(position, consumed);
        EXPECT_EQ(shared.constData(), stream->data().constData()) << "nothing was copied";
        // What the filter reads next is what lies at that position.
        char next[16] = {};
        ASSERT_EQ(filter->Read(next, 16), 16);
        EXPECT_EQ(QByteArray(next, 16), bytes.mid(consumed, 16));
    }

    // Other sources share nothing: a stream that is not in memory, one that failed, bytes
    // handed out by a plain byte source.
    auto recording = std::make_shared<RecordingStream>();
    recording->memory.replaceData(bytes);
    recording->memory.seek(0, sm::IStream::SeekOrigin::Begin);
    CStreamReadBytes fromRecording(recording);
    XPtr<CReadFilter> overRecording(new CReadFilter(&fromRecording, 100));
    auto failing = std::make_shared<RecordingStream>();
    failing->failReads = true;
    CStreamReadBytes fromFailing(failing);
    XPtr<CReadFilter> overFailing(new CReadFilter(&fromFailing, 100));
    ArraySource plain(bytes);
    XPtr<CReadFilter> overPlain(new CReadFilter(&plain, 100));
    for (CReadFilter *filter : {overRecording.Get(), overFailing.Get(), overPlain.Get()}) {
        QByteArray shared;
        long position = -1;
        EXPECT_FALSE(filter->SharedBytes(shared, position));
        EXPECT_TRUE(shared.isEmpty());
    }
}

TEST(StreamBytesTest, Ascii85KnownTexts)
{
    struct Row
    {
        QByteArray bytes;
        QByteArray text;
    };
    const std::vector<Row> rows = {
        {QByteArray(4, '\0'), "z"},
        {QByteArray("\0\0\0\1", 4), "!!!!\""},
        {QByteArray("\1", 1), "!\""},
        {QByteArray(8, '\0'), "zz"},
        {QByteArray("\xFF\xFF\xFF\xFF", 4), "s8W-!"},
        {QByteArray("Man ", 4), "9jqo^"},
        {QByteArray("Man \0\0\0\0\xFF\xFF", 10), "9jqo^z*'!"},
        {QByteArray(), ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        QByteArray text;
        ASSERT_TRUE(nsPID::Ascii85Encode(reinterpret_cast<const std::uint8_t *>(row.bytes.data()),
                                         long(row.bytes.size()), text));
        EXPECT_EQ(text, row.text);
        const long estimate = nsPID::Ascii85Decode(row.text.constData(), 0, nullptr);
        EXPECT_EQ(estimate, long(row.bytes.size()));
        std::vector<std::uint8_t> back(std::size_t(estimate) + 1, 0xAA);
        EXPECT_EQ(nsPID::Ascii85Decode(row.text.constData(), long(back.size()), back.data()),
                  estimate);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(back.data()), estimate), row.bytes);
        EXPECT_EQ(back[std::size_t(estimate)], 0xAA) << "nothing written past the bytes";
    }

    // A single last digit gives nothing; a small capacity drops what does not fit.
    std::uint8_t two[2] = {0, 0};
    EXPECT_EQ(nsPID::Ascii85Decode("!!!!\"!", 2, two), 2);
    EXPECT_EQ(nsPID::Ascii85Decode("!!!!\"!", 0, nullptr), 4);
}

} // namespace kvx::test::StreamBytesTest
