#include "Corvalin/Boundary/ReadFilter.h"

#include "Corvalin/Boundary/StreamReadBytes.h"
#include "Corvalin/Boundary/XReadBytes.h"

#include <QtCore/QByteArray>

#include <algorithm>
#include <cstring>

namespace kvx {

CReadFilter::CReadFilter(XReadBytes *source, long lookAhead)
    : m_source(source)
    , m_buffer(std::size_t(std::max(lookAhead, kBlock)))
{
    m_held = Fill(m_buffer.data(), long(m_buffer.size()));
}

long CReadFilter::Fill(char *into, long count)
{
    long got = m_source && !m_ended ? m_source->Read(count, into) : 0;
    got = std::clamp(got, 0L, count);
    if (got < count)
        m_ended = true;
    return got;
}

long CReadFilter::Peek(const char **bytes)
{
    if (bytes)
        *bytes = m_buffer.data();
    return m_held;
}

long CReadFilter::Read(void *buffer, long count)
{
    if (!buffer || count <= 0)
        return 0;
    char *out = static_cast<char *>(buffer);
    long delivered = 0;
    auto takeHeld = [&] {
        const long n = std::min(m_held, count - delivered);
        std::memcpy(out + delivered, m_buffer.data(), std::size_t(n));
        std::memmove(m_buffer.data(), m_buffer.data() + n, std::size_t(m_held - n));
        m_held -= n;
        delivered += n;
    };
    takeHeld();
    const long wanted = count - delivered;
    if (wanted >= kBlock && !m_ended)
        delivered += Fill(out + delivered, wanted / kBlock * kBlock);
    while (delivered < count && !m_ended) {
        // The buffer is empty here: everything held was handed out above.
        m_held = Fill(m_buffer.data(), kBlock);
        takeHeld();
    }
    return delivered;
}

bool CReadFilter::SharedBytes(QByteArray &bytes, long &position)
{
    auto *stream = dynamic_cast<CStreamReadBytes *>(m_source);
    std::int64_t at = 0;
    QByteArray all;
    if (!stream || !stream->SharedBytes(all, at) || at < m_held || at > all.size())
        return false;
    // The bytes held ahead were the last ones taken from the stream.
    bytes = std::move(all);
    position = long(at - m_held);
    return true;
}

} // namespace kvx
