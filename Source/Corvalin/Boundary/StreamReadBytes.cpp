#include "Corvalin/Boundary/StreamReadBytes.h"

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
