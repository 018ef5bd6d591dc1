#include "Corvalin/Boundary/BufferSaveBytes.h"

#include <cstring>

namespace kvx {

CBufferSaveBytes::CBufferSaveBytes(std::shared_ptr<sm::IStream> stream)
    : CStreamSaveBytes(std::move(stream))
    , m_buffer(std::size_t(kCapacity))
{}

CBufferSaveBytes::~CBufferSaveBytes()
{
    CBufferSaveBytes::Close(0);
}

bool CBufferSaveBytes::Flush()
{
    const long pending = m_position;
    m_position = 0;
    return pending == 0 ? CStreamSaveBytes::Write(0, nullptr)
                        : CStreamSaveBytes::Write(pending, m_buffer.data());
}

bool CBufferSaveBytes::Write(long count, const void *data)
{
    if (count < 0)
        count = 0;
    if (count > kCapacity - m_position)
        Flush();
    if (count >= kCapacity)
        return CStreamSaveBytes::Write(count, data);
    if (count > 0 && !data)
        return CStreamSaveBytes::Write(count, data);
    if (count > 0) {
        std::memcpy(m_buffer.data() + m_position, data, std::size_t(count));
        m_position += count;
    }
    // The first transfer turns a sink's "not used" into "no error".
    if (GetStatus() == std::int32_t(btNotUsed))
        return CStreamSaveBytes::Write(0, nullptr);
    return CanTransfer();
}

bool CBufferSaveBytes::Close(int code)
{
    if (m_position > 0)
        Flush();
    return CStreamSaveBytes::Close(code);
}

} // namespace kvx
