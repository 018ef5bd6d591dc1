#pragma once

// What the tests of stream compression and protection share: chart-like and random bytes, a
// stream that fails on request, gzip's own output, and a key.

#include "Smorvale/Compression/StreamCompression.h"
#include "Smorvale/Compression/StreamProtection.h"
#include "Smorvale/Streams/MemoryStream.h"

#include <QtCore/QByteArray>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace kvx::test::CompressionTestSupport {

using namespace sm;

/// Bytes that compress somewhat, like chart records: repeated words with random numbers.
inline QByteArray chartLikeBytes(qsizetype size, quint32 seed = 7)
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

inline QByteArray randomBytes(qsizetype size, quint32 seed = 11)
{
    QRandomGenerator random(seed);
    QByteArray out(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        out[i] = static_cast<char>(random.bounded(256));
    return out;
}

inline QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

inline const QByteArray kStoredHeader = bytesOf({0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 11});

inline QByteArray gzipWithTool(const QByteArray &content)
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

inline QByteArray compressed(const QByteArray &content)
{
    CMemoryStream stream(content);
    EXPECT_EQ(compressStream(stream, kCompress), kStreamDone);
    return stream.data();
}

inline const QByteArray kKey = bytesOf({0x3c, 0x91, 0x07, 0xee, 0x52, 0x18, 0xa4, 0x6d, 0xb0, 0x2f,
                                        0x71, 0xc8, 0x05, 0x9a, 0x44, 0xd3});

inline int protectWith(CMemoryStream &stream, int mode, const QByteArray &key)
{
    return XProtectStream(&stream, mode, reinterpret_cast<const unsigned char *>(key.constData()),
                          static_cast<int>(key.size()));
}

} // namespace kvx::test::CompressionTestSupport
