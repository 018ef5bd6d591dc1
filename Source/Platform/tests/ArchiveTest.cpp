// The archive: numbers little-endian at their widths, texts with their length prefixes in the
// UTF-16 and 8-bit forms, and a read that ends early raising the end-of-file exception
// without reading or reserving past the bytes.

#include "Platform/Archive/Archive.h"
#include "Platform/CodePage/CodePage.h"

#include <QtCore/QBuffer>

#include <gtest/gtest.h>

namespace ArchiveTest {

using zt::platform::Archive;
using zt::platform::ArchiveException;

QByteArray storedBy(const std::function<void(Archive &)> &store)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    Archive archive(out, Archive::Mode::Store);
    store(archive);
    return bytes;
}

QString textOf(const QByteArray &bytes, qint64 *endsAt = nullptr)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    Archive archive(in, Archive::Mode::Load);
    QString text;
    archive >> text;
    if (endsAt)
        *endsAt = in.pos();
    return text;
}

TEST(Archive, NumbersAreLittleEndianAtTheirWidths)
{
    const QByteArray bytes = storedBy([](Archive &a) {
        a << std::uint8_t(0x12) << std::uint16_t(0x3456) << std::int32_t(-2)
          << std::uint32_t(0x01020304) << std::int64_t(0x0102030405060708) << 1.0;
    });
    EXPECT_EQ(bytes, QByteArray("\x12\x56\x34\xFE\xFF\xFF\xFF\x04\x03\x02\x01"
                                "\x08\x07\x06\x05\x04\x03\x02\x01"
                                "\x00\x00\x00\x00\x00\x00\xF0\x3F",
                                27));
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    Archive archive(in, Archive::Mode::Load);
    std::uint8_t b = 0;
    std::uint16_t w = 0;
    std::int32_t i = 0;
    std::uint32_t u = 0;
    std::int64_t q = 0;
    double d = 0;
    archive >> b >> w >> i >> u >> q >> d;
    EXPECT_EQ(b, 0x12);
    EXPECT_EQ(w, 0x3456);
    EXPECT_EQ(i, -2);
    EXPECT_EQ(u, 0x01020304u);
    EXPECT_EQ(q, 0x0102030405060708);
    EXPECT_EQ(d, 1.0);
    EXPECT_TRUE(archive.isLoading());
    EXPECT_THROW(archive >> b, ArchiveException);
}

TEST(Archive, TextLengthPrefixesAtEveryEscape)
{
    struct Row
    {
        qsizetype length;
        QByteArray prefix; ///< after the UTF-16 mark FF FE FF
    };
    const Row rows[] = {
        {0, QByteArray("\x00", 1)},
        {254, QByteArray("\xFE", 1)},
        {255, QByteArray("\xFF\xFF\x00", 3)},
        {0xFFFD, QByteArray("\xFF\xFD\xFF", 3)},
        {0xFFFE, QByteArray("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
        {0x10000, QByteArray("\xFF\xFF\xFF\x00\x00\x01\x00", 7)},
    };
    for (const Row &row : rows) {
        const QString text(row.length, QChar(u'\u00E9'));
        const QByteArray bytes = storedBy([&](Archive &a) { a << text; });
        EXPECT_EQ(bytes.left(3), QByteArray("\xFF\xFE\xFF", 3)) << row.length;
        EXPECT_EQ(bytes.mid(3, row.prefix.size()), row.prefix) << row.length;
        EXPECT_EQ(bytes.size(), 3 + row.prefix.size() + 2 * row.length) << row.length;
        qint64 end = 0;
        EXPECT_EQ(textOf(bytes, &end), text) << row.length;
        EXPECT_EQ(end, bytes.size()) << row.length;
    }
}

TEST(Archive, EightBitTextsReadThroughTheAnsiCodePage)
{
    struct Row
    {
        QByteArray bytes;
        const char16_t *text;
    };
    const QByteArray longText(300, 'x');
    const Row rows[] = {
        {QByteArray("\x03"
                    "abc",
                    4),
         u"abc"},
        {QByteArray("\x04"
                    "Gr\xFC\xDF",
                    5),
         u"Grüß"},
        {QByteArray("\x00", 1), u""},
        {QByteArray("\xFF\x2C\x01", 3) + longText, nullptr},
        {QByteArray("\xFF\xFF\xFF\x02\x00\x00\x00"
                    "ok",
                    9),
         u"ok"},
    };
    for (const Row &row : rows) {
        const QString expected = row.text ? QString::fromUtf16(row.text) : QString(longText);
        qint64 end = 0;
        EXPECT_EQ(textOf(row.bytes, &end), expected);
        EXPECT_EQ(end, row.bytes.size());
    }
}

TEST(Archive, ATextCutShortRaisesTheEndOfFileWithoutReadingPastTheBytes)
{
    const QByteArray rows[] = {
        QByteArray(),
        QByteArray("\x05"
                   "abc",
                   4),
        QByteArray("\xFF\xFE\xFF\x02"
                   "a",
                   5),
        QByteArray("\xFF\xFE", 2),
        // Eight-byte lengths far beyond the bytes, in either form.
        QByteArray::fromHex("ff"
                            "ffff"
                            "ffffffff"
                            "ffffffffffffff7f"
                            "6162"),
        QByteArray::fromHex("fffeff"
                            "ff"
                            "ffff"
                            "ffffffff"
                            "ffffffffffffff7f"
                            "6162"),
        QByteArray::fromHex("fffeff"
                            "ff"
                            "ffff"
                            "ffffffff"
                            "0100000000000000"),
    };
    for (const QByteArray &bytes : rows) {
        try {
            textOf(bytes);
            ADD_FAILURE() << "read " << bytes.toHex().constData();
        } catch (const ArchiveException &e) {
            EXPECT_EQ(e.cause(), ArchiveException::EndOfFile) << bytes.toHex().constData();
        }
    }
}

/// A device that gives its bytes one read at a time and does not know its size.
class TrickleDevice final : public QIODevice
{
public:
    explicit TrickleDevice(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = std::min<qint64>({maxSize, 7, m_bytes.size() - m_at});
        std::copy_n(m_bytes.constData() + m_at, n, data);
        m_at += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_at = 0;
};

TEST(Archive, ASequentialDeviceIsReadInPiecesUpToItsEnd)
{
    TrickleDevice whole(QByteArray("\xFF\xFE\xFF\x03"
                                   "a\0b\0c\0",
                                   10));
    Archive archive(whole, Archive::Mode::Load);
    QString text;
    archive >> text;
    EXPECT_EQ(text, QStringLiteral("abc"));

    // A length of four thousand million units over three bytes: the end of file, not an
    // attempt to reserve eight gigabytes.
    TrickleDevice cut(QByteArray::fromHex("fffeff"
                                          "ff"
                                          "ffff"
                                          "000000f0"
                                          "616263"));
    Archive cutArchive(cut, Archive::Mode::Load);
    EXPECT_THROW(cutArchive >> text, ArchiveException);
    EXPECT_EQ(text, QStringLiteral("abc")) << "a failed read leaves the text";
}

TEST(Archive, AWriteTheDeviceRefusesRaises)
{
    QBuffer closed;
    Archive archive(closed, Archive::Mode::Store);
    EXPECT_TRUE(archive.isStoring());
    try {
        archive << QStringLiteral("x");
        ADD_FAILURE() << "stored into a closed device";
    } catch (const ArchiveException &e) {
        EXPECT_EQ(e.cause(), ArchiveException::WriteFault);
    }
}

} // namespace ArchiveTest
