#pragma once

// CStreamSaveBytes: a byte sink over a stream, written at its current position. The status
// starts as btNotUsed (a sink never written closes with false) and keeps the first failure.

#include "Corvalin/Boundary/XSaveBytes.h"

#include <memory>

namespace sm {
class IStream;
}

class CStreamSaveBytes : public XSaveBytes
{
public:
    explicit CStreamSaveBytes(std::shared_ptr<sm::IStream> stream);
    ~CStreamSaveBytes() override;
    CStreamSaveBytes(const CStreamSaveBytes &) = delete;
    CStreamSaveBytes &operator=(const CStreamSaveBytes &) = delete;

    bool Write(long count, const void *data) override;
    /// Releases the stream.
    bool Close(int code) override;

    std::int32_t GetStatus() const { return m_status; }

protected:
    /// Whether a transfer may still happen (no error, a stream held).
    bool CanTransfer() const { return m_status == btNoError && m_stream; }

private:
    std::shared_ptr<sm::IStream> m_stream;
    std::int32_t m_status = btNotUsed;
};
