// Compression of chart streams: stored forms, round trips, and the rule that every failure
// leaves the stream's content as it was; the frame both transformations share.

#include "CompressionTestSupport.h"
#include "Platform/Crypto/Rc4.h"
#include "Smorvale/Compression/ChartStreamCipher.h"
#include "Smorvale/Compression/StoredFormDeflater.h"
#include "Smorvale/Compression/StreamCompression.h"
#include "Smorvale/Compression/StreamProtection.h"
#include "Smorvale/Streams/MemoryStream.h"

#include <QtCore/QByteArray>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string_view>

namespace kvx::test::CompressionTest {

using namespace sm;
using namespace kvx::test::CompressionTestSupport;

// ---- Compression ----------------------------------------------------------------------

TEST(StreamCompression, RoundTripsContentOfEverySize)
{
    struct Row
    {
        qsizetype size;
        bool random;
    };
    const Row rows[] = {
        {1, false},
        {2, true},
        {32 * 1024 - 1, false},
        {32 * 1024, true},
        {32 * 1024 + 1, false},
        {32 * 1024 + 1, true},
        {10'000'000, false},
        {3'000'000, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.size);
        const QByteArray content = row.random ? randomBytes(row.size) : chartLikeBytes(row.size);
        CMemoryStream stream(content);
        ASSERT_EQ(XCompressStream(&stream, kCompress), kStreamDone);
        EXPECT_TRUE(stream.data().startsWith(kStoredHeader));
        if (!row.random && row.size > 1000) {
            EXPECT_LT(stream.data().size(), content.size() / 2);
        }
        ASSERT_EQ(XCompressStream(&stream, kDecompress), kStreamDone);
        EXPECT_TRUE(stream.data() == content);
    }
}

TEST(StreamCompression, EmptyContentRoundTripsInMemory)
{
    // A stream of nothing is refused, but the stored form of nothing is still well formed.
    QByteArray storedForm;
    ASSERT_TRUE(deflateToStoredForm(QByteArrayView(), storedForm));
    EXPECT_TRUE(storedForm.startsWith(kStoredHeader));
    const InflateOutcome outcome = inflateStoredForm(storedForm);
    EXPECT_EQ(outcome.status, InflateOutcome::Status::Inflated);
    EXPECT_TRUE(outcome.output.isEmpty());
}

TEST(StreamCompression, ContentDeflatedInPiecesGivesTheBytesOfTheWholeDeflated)
{
    // The embedded copy of a chart file is deflated block by block as it is held: the stored
    // form must be the one of the content deflated in one call, whatever the pieces.
    struct Row
    {
        qsizetype size;
        bool random;
        qsizetype piece; ///< the length of every piece but the last
    };
    const Row rows[] = {
        {1, false, 1},
        {100'000, false, 1},
        {100'000, false, 7},
        {3'000'000, false, 1 << 20},
        {3'000'000, true, 1 << 20},
        {3'000'000, false, 32 * 1024 - 3},
        {2'000'000, false, 2'000'000},
        {0, false, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(
            QStringLiteral("%1 bytes in pieces of %2").arg(row.size).arg(row.piece).toStdString());
        const QByteArray content = row.random ? randomBytes(row.size) : chartLikeBytes(row.size);
        QByteArray whole;
        ASSERT_TRUE(deflateToStoredForm(content, whole));
        CStoredFormDeflater deflater(std::uint64_t(content.size()));
        for (qsizetype at = 0; at < content.size(); at += row.piece)
            ASSERT_TRUE(deflater.Add(
                QByteArrayView(content).sliced(at, std::min(row.piece, content.size() - at))));
        QByteArray pieces;
        ASSERT_TRUE(deflater.Finish(pieces));
        EXPECT_TRUE(pieces == whole);
        EXPECT_FALSE(deflater.Add(QByteArrayView("more", 4))); // nothing taken once finished
        const InflateOutcome outcome = inflateStoredForm(pieces);
        ASSERT_EQ(outcome.status, InflateOutcome::Status::Inflated);
        EXPECT_TRUE(outcome.output == content);
    }
}

TEST(StreamCompression, StoredFormEndsWithEmptyStoredBlockAndNoTrailer)
{
    const QByteArray content = chartLikeBytes(100'000);
    const QByteArray stored = compressed(content);
    ASSERT_GT(stored.size(), 14);
    EXPECT_TRUE(stored.startsWith(kStoredHeader));
    // A full flush ends with an empty stored block: LEN 0000, NLEN FFFF, byte-aligned.
    EXPECT_TRUE(stored.endsWith(bytesOf({0x00, 0x00, 0xff, 0xff})));
    // No final block was written: a stock gzip reader finds the data cut short.
    QProcess gunzip;
    gunzip.start(QStringLiteral("gzip"), {QStringLiteral("-d"), QStringLiteral("-c")});
    ASSERT_TRUE(gunzip.waitForStarted());
    gunzip.write(stored);
    gunzip.closeWriteChannel();
    ASSERT_TRUE(gunzip.waitForFinished(60000));
    EXPECT_NE(gunzip.exitCode(), 0);
    EXPECT_TRUE(gunzip.readAllStandardOutput() == content);
}

TEST(StreamCompression, ReadsStockGzipMembersAndIgnoresTheirTrailer)
{
    const QByteArray content = chartLikeBytes(200'000, 3);
    QByteArray member = gzipWithTool(content);
    ASSERT_TRUE(member.startsWith("\x1f\x8b"));
    {
        CMemoryStream stream(member);
        ASSERT_EQ(XCompressStream(&stream, kDecompress), kStreamDone);
        EXPECT_TRUE(stream.data() == content);
    }
    // Damage the CRC and length trailer: it is never checked.
    for (qsizetype i = member.size() - 8; i < member.size(); ++i)
        member[i] = static_cast<char>(member[i] ^ 0x5a);
    CMemoryStream stream(member);
    ASSERT_EQ(XCompressStream(&stream, kDecompress), kStreamDone);
    EXPECT_TRUE(stream.data() == content);
}

TEST(StreamCompression, SkipsOptionalHeaderFields)
{
    // A final stored block holding "chart", behind every optional header field.
    const QByteArray deflate = bytesOf({0x01, 5, 0, 0xfa, 0xff}) + QByteArray("chart");
    const QByteArray trailer(8, '\x00');
    struct Row
    {
        const char *why;
        int flags;
        QByteArray fields;
    };
    const Row rows[] = {
        {"extra field", 0x04, bytesOf({3, 0, 'a', 'b', 'c'})},
        {"name", 0x08, QByteArray("org.ztc", 8)},
        {"comment", 0x10, QByteArray("made by hand", 13)},
        {"header crc", 0x02, bytesOf({0x12, 0x34})},
        {"all of them", 0x1e,
         bytesOf({1, 0, 'x'}) + QByteArray("n", 2) + QByteArray("c", 2) + bytesOf({0, 0})},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const QByteArray stream =
            bytesOf({0x1f, 0x8b, 8, row.flags, 0, 0, 0, 0, 0, 3}) + row.fields + deflate + trailer;
        CMemoryStream memory(stream);
        ASSERT_EQ(XCompressStream(&memory, kDecompress), kStreamDone);
        EXPECT_EQ(memory.data(), QByteArray("chart"));
    }
}

TEST(StreamCompression, ContentWithoutGzipMagicIsLeftAsItWas)
{
    const QByteArray rows[] = {QByteArray("plain chart bytes"), bytesOf({0x1f}),
                               bytesOf({0x8b, 0x1f, 8, 0}), bytesOf({0x1f, 0x8c, 8, 0, 0})};
    for (const QByteArray &content : rows) {
        CMemoryStream stream(content);
        EXPECT_EQ(XCompressStream(&stream, kDecompress), kStreamDone);
        EXPECT_EQ(stream.data(), content);
    }
}

TEST(StreamCompression, DamagedCompressedDataFailsAndKeepsTheStream)
{
    const QByteArray good = compressed(chartLikeBytes(5000));
    QByteArray corrupt = good;
    corrupt[10] = static_cast<char>(0xff); // block type 3 does not exist
    struct Row
    {
        const char *why;
        QByteArray stream;
    };
    const Row rows[] = {
        {"method other than deflate", bytesOf({0x1f, 0x8b, 7, 0, 0, 0, 0, 0, 0, 11, 1, 2, 3})},
        {"reserved flag bits", bytesOf({0x1f, 0x8b, 8, 0x20, 0, 0, 0, 0, 0, 11, 1, 2, 3})},
        {"header cut short", bytesOf({0x1f, 0x8b, 8, 0, 0})},
        {"header and nothing after it", kStoredHeader},
        {"name without its end", bytesOf({0x1f, 0x8b, 8, 0x08, 0, 0, 0, 0, 0, 11, 'a', 'b'})},
        {"extra field longer than the stream",
         bytesOf({0x1f, 0x8b, 8, 0x04, 0, 0, 0, 0, 0, 11, 0xff, 0x00, 1, 2})},
        {"invalid deflate data", corrupt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        CMemoryStream stream(row.stream);
        EXPECT_EQ(XCompressStream(&stream, kDecompress), kStreamFailed);
        EXPECT_EQ(stream.data(), row.stream);
    }
}

TEST(StreamCompression, StoredFormCutShortGivesWhatItHolds)
{
    // The stored form has no end marker; a reader stops where the input stops.
    const QByteArray content = randomBytes(200'000, 5);
    const QByteArray stored = compressed(content);
    CMemoryStream stream(stored.left(stored.size() / 2));
    ASSERT_EQ(XCompressStream(&stream, kDecompress), kStreamDone);
    EXPECT_GT(stream.data().size(), 0);
    EXPECT_LT(stream.data().size(), content.size());
    EXPECT_TRUE(content.startsWith(stream.data()));
}

TEST(StreamCompression, DecompressedSizeIsCapped)
{
    const QByteArray content(4'000'000, 'z');
    const QByteArray stored = compressed(content);
    ASSERT_LT(stored.size(), 10'000); // a small stream that expands a lot
    struct Row
    {
        std::uint64_t cap;
        int result;
    };
    const Row rows[] = {{4'000'000, kStreamDone},
                        {3'999'999, kStreamFailed},
                        {1'000, kStreamFailed},
                        {0, kStreamFailed}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.cap);
        CMemoryStream stream(stored);
        ASSERT_EQ(compressStream(stream, kDecompress, row.cap), row.result);
        EXPECT_TRUE(stream.data() == (row.result == kStreamDone ? content : stored));
    }
    EXPECT_EQ(inflateStoredForm(stored, 100).status, InflateOutcome::Status::TooLarge);
}

// ---- Both transformations: the common frame --------------------------------------------

TEST(StreamTransforms, EmptyAndTooLongStreamsAreNotTouched)
{
    CMemoryStream empty;
    EXPECT_EQ(XCompressStream(&empty, kCompress), kStreamEmptyOrTooLarge);
    EXPECT_EQ(XCompressStream(&empty, kDecompress), kStreamEmptyOrTooLarge);
    EXPECT_EQ(protectWith(empty, kProtect, kKey), kStreamEmptyOrTooLarge);
    EXPECT_EQ(protectWith(empty, kUnprotect, kKey), kStreamEmptyOrTooLarge);
    EXPECT_TRUE(empty.data().isEmpty());

    for (std::uint64_t claimed : {std::uint64_t(1) << 32, (std::uint64_t(1) << 32) + 5}) {
        FaultyStream huge(QByteArray("x"));
        huge.claimedSize = claimed;
        EXPECT_EQ(XCompressStream(&huge, kCompress), kStreamEmptyOrTooLarge);
        EXPECT_EQ(XProtectStream(&huge, kProtect, reinterpret_cast<const unsigned char *>("k"), 1),
                  kStreamEmptyOrTooLarge);
        EXPECT_EQ(huge.reads, 0);
        EXPECT_EQ(huge.writes, 0);
        EXPECT_EQ(huge.data(), QByteArray("x"));
    }
}

TEST(StreamTransforms, UnknownModeOrNoStreamFailsAndKeepsContent)
{
    const QByteArray content = chartLikeBytes(1000);
    for (int mode : {2, -1, 100}) {
        CMemoryStream stream(content);
        EXPECT_EQ(XCompressStream(&stream, mode), kStreamFailed);
        EXPECT_EQ(protectWith(stream, mode, kKey), kStreamFailed);
        EXPECT_EQ(stream.data(), content);
    }
    EXPECT_EQ(XCompressStream(nullptr, kCompress), kStreamFailed);
    EXPECT_EQ(XProtectStream(nullptr, kProtect, reinterpret_cast<const unsigned char *>("k"), 1),
              kStreamFailed);
}

TEST(StreamTransforms, FailuresOfTheStreamKeepItsContent)
{
    // Random bytes do not shrink, so writing back takes several pieces of 1 MiB.
    const QByteArray content = randomBytes(3 * 1024 * 1024 + 17, 23);
    const QByteArray stored = compressed(content);
    struct Row
    {
        const char *why;
        int failingWrite;
        bool throws;
        std::int64_t extraSize;
    };
    const Row rows[] = {
        {"first write fails", 1, false, 0},
        {"write fails half-way", 2, false, 0},
        {"write throws half-way", 3, true, 0},
        {"first write throws", 1, true, 0},
        {"stream ends before its size", 0, false, 100},
    };
    using Transform = std::function<int(IStream &)>;
    const std::pair<const char *, Transform> transforms[] = {
        {"compress", [](IStream &s) { return compressStream(s, kCompress); }},
        {"decompress", [](IStream &s) { return compressStream(s, kDecompress); }},
        {"protect",
         [](IStream &s) {
             return protectStream(s, kProtect,
                                  reinterpret_cast<const std::uint8_t *>(kKey.constData()),
                                  static_cast<int>(kKey.size()));
         }},
    };
    for (const auto &[name, transform] : transforms) {
        const QByteArray &input = std::string_view(name) == "decompress" ? stored : content;
        for (const Row &row : rows) {
            SCOPED_TRACE(std::string(name) + ": " + row.why);
            FaultyStream stream(input);
            stream.failingWrite = row.failingWrite;
            stream.throwOnFailure = row.throws;
            stream.extraSize = row.extraSize;
            EXPECT_EQ(transform(stream), kStreamFailed);
            EXPECT_TRUE(stream.data() == input);
        }
    }
}

TEST(StreamTransforms, MemoryStreamsShareNothingWithTheirCallersBytes)
{
    // A memory stream's bytes are taken and handed back without copies; the caller's own
    // array of the same bytes must never see a change.
    const QByteArray content = chartLikeBytes(200'000);
    const QByteArray callersCopy = content;
    const unsigned char key[] = {9, 8, 7, 6, 5};
    CMemoryStream stream(content);
    stream.seek(7, IStream::SeekOrigin::Begin);
    ASSERT_EQ(XCompressStream(&stream, kCompress), kStreamDone);
    EXPECT_EQ(stream.position(), std::uint64_t(stream.data().size()));
    const QByteArray compressed = stream.data();
    ASSERT_EQ(XProtectStream(&stream, kProtect, key, 5), kStreamDone);
    const QByteArray protectedForm = stream.data();
    ASSERT_EQ(XProtectStream(&stream, kUnprotect, key, 5), kStreamDone);
    EXPECT_TRUE(stream.data() == compressed);
    ASSERT_EQ(protectedForm.size(), compressed.size() + 10);
    EXPECT_FALSE(protectedForm.sliced(10) == compressed) << "still the protected bytes";
    ASSERT_EQ(XCompressStream(&stream, kDecompress), kStreamDone);
    EXPECT_EQ(stream.position(), std::uint64_t(content.size()));
    EXPECT_TRUE(stream.data() == content);
    EXPECT_TRUE(content == callersCopy);

    // The stream keeps working on the bytes it was handed.
    ASSERT_TRUE(stream.seek(0, IStream::SeekOrigin::Begin));
    ASSERT_EQ(stream.write("X", 1), 1);
    EXPECT_EQ(content.front(), callersCopy.front());
    EXPECT_EQ(stream.data().front(), 'X');
}

} // namespace kvx::test::CompressionTest
