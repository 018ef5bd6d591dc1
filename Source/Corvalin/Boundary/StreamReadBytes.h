#pragma once

// CStreamReadBytes: a byte source over a stream, read from its current position. The status
// starts as btNotUsed (a source never read closes with false) and keeps the first failure.

#include "Corvalin/Boundary/XReadBytes.h"

#include <cstdint>
#include <memory>

class QByteArray;

namespace sm {
class IStream;
}

class CStreamReadBytes final : public XReadBytes
{
public:
    explicit CStreamReadBytes(std::shared_ptr<sm::IStream> stream);
    ~CStreamReadBytes() override;
    CStreamReadBytes(const CStreamReadBytes &) = delete;
    CStreamReadBytes &operator=(const CStreamReadBytes &) = delete;

    long Read(long count, void *buffer) override;
    /// Releases the stream.
    bool Close(int code) override;
    /// A stream source cannot go back: always false.
    bool Rewind() override;

    std::int32_t GetStatus() const { return m_status; }
    /// Over a stream held in memory that has not failed: its whole content (shared, not
    /// copied) and the stream's position in it; false for any other stream.
    bool SharedBytes(QByteArray &bytes, std::int64_t &position) const;

private:
    std::shared_ptr<sm::IStream> m_stream;
    std::int32_t m_status = btNotUsed;
};
