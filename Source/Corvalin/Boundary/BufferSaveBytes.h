#pragma once

// kvx::CBufferSaveBytes: a stream sink that gathers small writes in a 32 KiB buffer, so that
// the stream sees blocks of up to 32 KiB; a write of 32 KiB or more that does not fit goes
// straight to the stream.

#include "Corvalin/Boundary/StreamSaveBytes.h"

#include <vector>

namespace kvx {

class CBufferSaveBytes final : public CStreamSaveBytes
{
public:
    static constexpr long kCapacity = 0x8000;

    explicit CBufferSaveBytes(std::shared_ptr<sm::IStream> stream);
    ~CBufferSaveBytes() override;

    bool Write(long count, const void *data) override;
    /// Writes out what the buffer holds, then closes the stream sink.
    bool Close(int code) override;

private:
    bool Flush();

    std::vector<char> m_buffer;
    long m_position = 0;
};

} // namespace kvx
