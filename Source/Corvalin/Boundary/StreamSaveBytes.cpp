#include "Corvalin/Boundary/StreamSaveBytes.h"

#include "Smorvale/Streams/Stream.h"

CStreamSaveBytes::CStreamSaveBytes(std::shared_ptr<sm::IStream> stream)
    : m_stream(std::move(stream))
{}

CStreamSaveBytes::~CStreamSaveBytes()
{
    CStreamSaveBytes::Close(0);
}

bool CStreamSaveBytes::Write(long count, const void *data)
{
    if (m_status == std::int32_t(btNotUsed))
        m_status = btNoError;
    if (!CanTransfer())
        return false;
    if (count <= 0)
        return true;
    if (!data || m_stream->write(data, count) != count) {
        m_status = btShortWrite;
        return false;
    }
    return true;
}

bool CStreamSaveBytes::Close(int code)
{
    if (m_status == btNoError)
        m_status = code;
    m_stream.reset();
    return m_status == btNoError;
}
