// Compression and protection of chart streams: stored forms, round trips, and the rule
// that every failure leaves the stream's content as it was.

#include "Platform/Crypto/Rc4.h"
#include "Smorvale/Compression/ChartStreamCipher.h"
#include "Smorvale/Compression/StreamCompression.h"
#include "Smorvale/Compression/StreamProtection.h"
#include "Smorvale/Streams/MemoryStream.h"

#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string_view>

using namespace sm;

namespace {

/// Bytes that compress somewhat, like chart records: repeated words with random numbers.
QByteArray chartLikeBytes(qsizetype size, quint32 seed = 7)
{
    QRandomGenerator random(seed);
    static const char *const words[] = {"Position",         "Manager", "Department ", "Box",
                                        "\x01\x02\x00\x7f", "Field ",  "Sales"};
    QByteArray out;
    out.reserve(size + 32);
    while (out.size() < size) {
        out += words[random.bounded(7)];
        out += QByteArray::number(random.bounded(100000));
    }
    out.truncate(size);
    return out;
}

QByteArray randomBytes(qsizetype size, quint32 seed = 11)
{
    QRandomGenerator random(seed);
    QByteArray out(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        out[i] = static_cast<char>(random.bounded(256));
    return out;
}

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

const QByteArray kStoredHeader = bytesOf({0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 11});

QByteArray gzipWithTool(const QByteArray &content)
{
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-c"), QStringLiteral("-n")});
    if (!gzip.waitForStarted())
        return {};
    gzip.write(content);
    gzip.closeWriteChannel();
    gzip.waitForFinished(60000);
    return gzip.readAllStandardOutput();
}

/// A memory stream that misbehaves on request, to prove failures keep the content.
class FaultyStream final : public IStream
{
public:
    explicit FaultyStream(QByteArray content)
        : m_inner(std::move(content))
    {}

    int failingWrite = 0;          ///< the write call (1-based) that fails; 0 never
    bool throwOnFailure = false;   ///< throw instead of answering -1
    std::int64_t extraSize = 0;    ///< bytes the stream claims to have beyond its content
    std::uint64_t claimedSize = 0; ///< when not 0, the size it claims, holding nothing
    int writes = 0;
    int reads = 0;

    bool seek(std::int64_t offset, SeekOrigin origin, std::uint64_t *newPosition) override
    {
        if (origin == SeekOrigin::End && claimedSize) {
            if (newPosition)
                *newPosition = claimedSize;
            return true;
        }
        if (origin == SeekOrigin::End)
            return m_inner.seek(offset + extraSize, origin, newPosition);
        return m_inner.seek(offset, origin, newPosition);
    }
    std::int64_t read(void *data, std::int64_t size) override
    {
        ++reads;
        return m_inner.read(data, size);
    }
    std::int64_t write(const void *data, std::int64_t size) override
    {
        if (++writes == failingWrite) {
            if (throwOnFailure)
                throw std::runtime_error("disk full");
            return -1;
        }
        return m_inner.write(data, size);
    }
    bool setSize(std::uint64_t size) override { return m_inner.setSize(size); }

    const QByteArray &data() const { return m_inner.data(); }

private:
    CMemoryStream m_inner;
};

QByteArray compressed(const QByteArray &content)
{
    CMemoryStream stream(content);
    EXPECT_EQ(compressStream(stream, kCompress), kStreamDone);
    return stream.data();
}

const QByteArray kKey = bytesOf({0x3c, 0x91, 0x07, 0xee, 0x52, 0x18, 0xa4, 0x6d, 0xb0, 0x2f, 0x71,
                                 0xc8, 0x05, 0x9a, 0x44, 0xd3});

int protectWith(CMemoryStream &stream, int mode, const QByteArray &key)
{
    return XProtectStream(&stream, mode, reinterpret_cast<const unsigned char *>(key.constData()),
                          static_cast<int>(key.size()));
}

} // namespace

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

// ---- Protection -----------------------------------------------------------------------

TEST(StreamProtection, RoundTripsAndAddsTenBytes)
{
    const QByteArray keys[] = {kKey, QByteArray("k"), randomBytes(256, 1), randomBytes(1000, 2)};
    const qsizetype sizes[] = {1, 32 * 1024 - 1, 32 * 1024 + 1, 10'000'000};
    for (const QByteArray &key : keys) {
        for (qsizetype size : sizes) {
            if (size == 10'000'000 && key != kKey)
                continue;
            SCOPED_TRACE(testing::Message() << "key " << key.size() << " size " << size);
            const QByteArray content = chartLikeBytes(size, static_cast<quint32>(size));
            CMemoryStream stream(content);
            ASSERT_EQ(protectWith(stream, kProtect, key), kStreamDone);
            EXPECT_EQ(stream.data().size(), content.size() + 10);
            if (size >= 64) {
                EXPECT_FALSE(stream.data().contains(content.left(64)));
            }
            ASSERT_EQ(protectWith(stream, kUnprotect, key), kStreamDone);
            EXPECT_TRUE(stream.data() == content);
        }
    }
}

TEST(StreamProtection, WrongKeyAnswersAndKeepsTheProtectedContent)
{
    QByteArray longKey = randomBytes(300, 9);
    QByteArray longKeyChangedAtEnd = longKey;
    longKeyChangedAtEnd[299] = static_cast<char>(longKeyChangedAtEnd[299] ^ 1);
    QByteArray lastByteChanged = kKey;
    lastByteChanged[15] = static_cast<char>(lastByteChanged[15] ^ 0x80);
    struct Row
    {
        const char *why;
        QByteArray right;
        QByteArray wrong;
    };
    const Row rows[] = {
        {"other key of the same length", kKey, randomBytes(16, 4)},
        {"key differing in its last byte", kKey, lastByteChanged},
        {"prefix of the key", kKey, kKey.left(8)},
        {"key followed by more", kKey, kKey + "x"},
        {"long keys differing past 256 bytes", longKey, longKeyChangedAtEnd},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        CMemoryStream stream(chartLikeBytes(5000));
        ASSERT_EQ(protectWith(stream, kProtect, row.right), kStreamDone);
        const QByteArray protectedBytes = stream.data();
        EXPECT_EQ(protectWith(stream, kUnprotect, row.wrong), kStreamWrongKey);
        EXPECT_EQ(stream.data(), protectedBytes);
        // The caller may ask again and retry on the same stream.
        EXPECT_EQ(protectWith(stream, kUnprotect, row.right), kStreamDone);
    }
}

TEST(StreamProtection, OlderHeaderIsTakenWhateverTheKeyLength)
{
    const QByteArray content("older chart content");
    QByteArray plain = QByteArray("protected.") + content;
    CChartStreamCipher cipher;
    ASSERT_TRUE(cipher.setKey(reinterpret_cast<const std::uint8_t *>(kKey.constData()),
                              static_cast<std::size_t>(kKey.size())));
    cipher.setDirection(CChartStreamCipher::Direction::Protect);
    cipher.process(reinterpret_cast<std::uint8_t *>(plain.data()),
                   static_cast<std::size_t>(plain.size()));

    // The older header carries no key length, so nothing but the key's bytes is checked.
    CMemoryStream stream(plain);
    ASSERT_EQ(protectWith(stream, kUnprotect, kKey), kStreamDone);
    EXPECT_EQ(stream.data(), content);

    // The same bytes with a header naming another key length are refused.
    QByteArray wrongLength = QByteArray("crypt.") + bytesOf({17, 0, 0, 0}) + content;
    CChartStreamCipher again;
    ASSERT_TRUE(again.setKey(reinterpret_cast<const std::uint8_t *>(kKey.constData()), 16));
    again.process(reinterpret_cast<std::uint8_t *>(wrongLength.data()),
                  static_cast<std::size_t>(wrongLength.size()));
    CMemoryStream refused(wrongLength);
    EXPECT_EQ(protectWith(refused, kUnprotect, kKey), kStreamWrongKey);
    EXPECT_EQ(refused.data(), wrongLength);
}

TEST(StreamProtection, ShortStreamsAreRefusedAndKept)
{
    QByteArray headerOnly;
    {
        CMemoryStream stream(QByteArray("x"));
        ASSERT_EQ(protectWith(stream, kProtect, kKey), kStreamDone);
        headerOnly = stream.data().left(10); // a well-formed header with no content
    }
    const QByteArray rows[] = {QByteArray("a"), QByteArray("123456789"), headerOnly};
    for (const QByteArray &content : rows) {
        CMemoryStream stream(content);
        EXPECT_EQ(protectWith(stream, kUnprotect, kKey), kStreamFailed);
        EXPECT_EQ(stream.data(), content);
    }
}

TEST(StreamProtection, MissingKeyFailsAndKeepsContent)
{
    const QByteArray content("chart");
    CMemoryStream stream(content);
    EXPECT_EQ(XProtectStream(&stream, kProtect, nullptr, 4), kStreamFailed);
    EXPECT_EQ(XProtectStream(&stream, kProtect, reinterpret_cast<const unsigned char *>("k"), 0),
              kStreamFailed);
    EXPECT_EQ(XProtectStream(&stream, kProtect, reinterpret_cast<const unsigned char *>("k"), -3),
              kStreamFailed);
    EXPECT_EQ(stream.data(), content);
}

TEST(StreamProtection, CompressedThenProtectedStreamReadsBack)
{
    const QByteArray content = chartLikeBytes(300'000);
    CMemoryStream stream(content);
    ASSERT_EQ(XCompressStream(&stream, kCompress), kStreamDone);
    ASSERT_EQ(protectWith(stream, kProtect, kKey), kStreamDone);
    ASSERT_EQ(protectWith(stream, kUnprotect, kKey), kStreamDone);
    ASSERT_EQ(XCompressStream(&stream, kDecompress), kStreamDone);
    EXPECT_TRUE(stream.data() == content);
}

TEST(StreamProtection, StoredFormatStaysTheSame)
{
    // Protected charts on disk and at other installations must stay readable: these bytes
    // pin the cipher's constants (RC4 mixing of the key, 768 bytes skipped, sequences of
    // 251, 241 and 239 bytes, cipher-text feedback), worked out apart from this code.
    const QByteArray key = bytesOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    CMemoryStream stream(QByteArray("Zentrel chart"));
    ASSERT_EQ(protectWith(stream, kProtect, key), kStreamDone);
    EXPECT_EQ(stream.data().toHex(), QByteArray("49330099bd770ddb922e0bdaa0c584d95fac446669f1ac"));
}

// ---- The cipher ------------------------------------------------------------------------

TEST(ChartStreamCipher, PiecesContinueOneByteStream)
{
    const QByteArray plain = randomBytes(5000, 31);
    const auto keyBytes = reinterpret_cast<const std::uint8_t *>(kKey.constData());
    CChartStreamCipher whole;
    ASSERT_TRUE(whole.setKey(keyBytes, 16));
    QByteArray once = plain;
    whole.process(reinterpret_cast<std::uint8_t *>(once.data()), 5000);

    CChartStreamCipher pieces;
    ASSERT_TRUE(pieces.setKey(keyBytes, 16));
    QByteArray inPieces = plain;
    qsizetype offset = 0;
    for (qsizetype piece : {1, 7, 250, 251, 1000, 3491}) {
        pieces.process(reinterpret_cast<std::uint8_t *>(inPieces.data() + offset),
                       static_cast<std::size_t>(piece));
        offset += piece;
    }
    ASSERT_EQ(offset, 5000);
    EXPECT_EQ(once, inPieces);
    EXPECT_NE(once, plain);
}

TEST(ChartStreamCipher, CipherTextIsFedBack)
{
    // A changed cipher-text byte garbles its own plain byte and the next one, and no more.
    const auto keyBytes = reinterpret_cast<const std::uint8_t *>(kKey.constData());
    const QByteArray plain = chartLikeBytes(100);
    QByteArray cipherText = plain;
    CChartStreamCipher protector;
    ASSERT_TRUE(protector.setKey(keyBytes, 16));
    protector.process(reinterpret_cast<std::uint8_t *>(cipherText.data()), 100);
    cipherText[40] = static_cast<char>(cipherText[40] ^ 0x01);

    CChartStreamCipher reader;
    ASSERT_TRUE(reader.setKey(keyBytes, 16));
    reader.setDirection(CChartStreamCipher::Direction::Unprotect);
    reader.process(reinterpret_cast<std::uint8_t *>(cipherText.data()), 100);
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        if (i == 40) {
            EXPECT_EQ(cipherText[i], static_cast<char>(plain[i] ^ 0x01));
        } else if (i == 41) {
            EXPECT_NE(cipherText[i], plain[i]);
        } else {
            EXPECT_EQ(cipherText[i], plain[i]);
        }
    }
}

TEST(ChartStreamCipher, RefusesAnEmptyKey)
{
    CChartStreamCipher cipher;
    EXPECT_FALSE(cipher.setKey(reinterpret_cast<const std::uint8_t *>("k"), 0));
    EXPECT_FALSE(cipher.setKey(nullptr, 5));
    EXPECT_FALSE(cipher.hasKey());
}

TEST(Rc4, MatchesPublishedTestVectors)
{
    struct Row
    {
        const char *key;
        const char *plain;
        const char *cipherHex;
    };
    const Row rows[] = {
        {"Key", "Plaintext", "bbf316e8d940af0ad3"},
        {"Wiki", "pedia", "1021bf0420"},
        {"Secret", "Attack at dawn", "45a01f645fc35b383552544b9bf5"},
    };
    ASSERT_TRUE(zt::platform::Rc4::isAvailable());
    for (const Row &row : rows) {
        SCOPED_TRACE(row.key);
        zt::platform::Rc4 rc4(reinterpret_cast<const std::uint8_t *>(row.key),
                              std::strlen(row.key));
        ASSERT_TRUE(rc4.isValid());
        QByteArray data(row.plain);
        ASSERT_TRUE(rc4.apply(reinterpret_cast<std::uint8_t *>(data.data()),
                              static_cast<std::size_t>(data.size())));
        EXPECT_EQ(data.toHex(), QByteArray(row.cipherHex));
    }
    EXPECT_FALSE(zt::platform::Rc4(reinterpret_cast<const std::uint8_t *>("k"), 0).isValid());
    const QByteArray tooLong(257, 'k');
    EXPECT_FALSE(zt::platform::Rc4(reinterpret_cast<const std::uint8_t *>(tooLong.constData()), 257)
                     .isValid());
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
