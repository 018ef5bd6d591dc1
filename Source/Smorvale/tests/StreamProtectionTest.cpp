// Protection of chart streams and the cipher under it: round trips, wrong and missing keys,
// older headers, and the rule that every failure leaves the stream's content as it was.

#include "CompressionTestSupport.h"
#include "Platform/Crypto/Rc4.h"
#include "Smorvale/Compression/ChartStreamCipher.h"
#include "Smorvale/Compression/StreamCompression.h"
#include "Smorvale/Compression/StreamProtection.h"
#include "Smorvale/Streams/MemoryStream.h"

#include <QtCore/QByteArray>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string_view>

namespace kvx::test::StreamProtectionTest {

using namespace sm;
using namespace kvx::test::CompressionTestSupport;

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

} // namespace kvx::test::StreamProtectionTest
