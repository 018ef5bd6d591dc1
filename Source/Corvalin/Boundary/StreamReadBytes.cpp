#include "Corvalin/Boundary/StreamReadBytes.h"

#include "Smorvale/Streams/MemoryStream.h"
#include "Smorvale/Streams/Stream.h"

CStreamReadBytes::CStreamReadBytes(std::shared_ptr<sm::IStream> stream)
    : m_stream(std::move(stream))
{}

CStreamReadBytes::~CStreamReadBytes()
{
    Close(0);
}

long CStreamReadBytes::Read(long count, void *buffer)
{
    if (m_status == std::int32_t(btNotUsed))
        m_status = btNoError;
    if (m_status != btNoError || !m_stream || count <= 0 || !buffer)
        return 0;
    const std::int64_t got = m_stream->read(buffer, count);
    if (got < 0) {
        m_status = std::int32_t(btReadFault);
        return 0;
    }
    if (got < count)
        m_status = btShortRead;
    return long(got);
}

bool CStreamReadBytes::SharedBytes(QByteArray &bytes, std::int64_t &position) const
{
    const bool usable = m_status == std::int32_t(btNotUsed) || m_status == btNoError;
    const auto *memory = usable ? dynamic_cast<const sm::CMemoryStream *>(m_stream.get()) : nullptr;
    if (!memory || memory->position() > std::uint64_t(memory->data().size()))
        return false;
    bytes = memory->data();
    position = std::int64_t(memory->position());
    return true;
}

bool CStreamReadBytes::Close(int code)
{
    if (m_status == btShortRead)
        m_status = btNoError;
    if (m_status == btNoError)
        m_status = code;
    m_stream.reset();
    return m_status == btNoError;
}

bool CStreamReadBytes::Rewind()
{
    return false;
}
