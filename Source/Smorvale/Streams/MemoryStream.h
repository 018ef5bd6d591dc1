#pragma once
// A stream held in memory over a QByteArray: the working copy of a chart stream, the
// stand-in for a storage stream in tests, and the buffer that transformations stage into.

#include "Smorvale/Streams/Stream.h"

#include <QtCore/QByteArray>

namespace sm {

class CMemoryStream final : public IStream
{
public:
    CMemoryStream() = default;
    explicit CMemoryStream(QByteArray content);

    bool seek(std::int64_t offset, SeekOrigin origin,
              std::uint64_t *newPosition = nullptr) override;
    std::int64_t read(void *data, std::int64_t size) override;
    std::int64_t write(const void *data, std::int64_t size) override;
    bool setSize(std::uint64_t size) override;

    /// The whole content, independent of the position.
    const QByteArray &data() const { return m_data; }
    /// Hands the content out and leaves the stream empty at position 0.
    QByteArray takeData();
    /// Replaces the whole content by `content` without copying its bytes, the position at
    /// the new end (where writing the content from the start would leave it).
    void replaceData(QByteArray content);
    std::uint64_t position() const { return m_position; }

private:
    QByteArray m_data;
    std::uint64_t m_position = 0;
};

} // namespace sm
