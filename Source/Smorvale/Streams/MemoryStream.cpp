#include "Smorvale/Streams/MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace sm {

namespace {

// QByteArray cannot hold more than this; a stream that would pass it refuses instead.
constexpr std::uint64_t kMaxMemorySize =
    static_cast<std::uint64_t>(std::numeric_limits<qsizetype>::max() / 2);

} // namespace

CMemoryStream::CMemoryStream(QByteArray content)
    : m_data(std::move(content))
{}

bool CMemoryStream::seek(std::int64_t offset, SeekOrigin origin, std::uint64_t *newPosition)
{
    std::int64_t base = 0;
    switch (origin) {
    case SeekOrigin::Begin:
        base = 0;
        break;
    case SeekOrigin::Current:
        base = static_cast<std::int64_t>(m_position);
        break;
    case SeekOrigin::End:
        base = static_cast<std::int64_t>(m_data.size());
        break;
    }
    std::int64_t target = 0;
    if (__builtin_add_overflow(base, offset, &target) || target < 0)
        return false;
    m_position = static_cast<std::uint64_t>(target);
    if (newPosition)
        *newPosition = m_position;
    return true;
}

std::int64_t CMemoryStream::read(void *data, std::int64_t size)
{
    if (size < 0 || (size > 0 && !data))
        return -1;
    const auto length = static_cast<std::uint64_t>(m_data.size());
    if (m_position >= length || size == 0)
        return 0;
    const std::uint64_t count =
        std::min<std::uint64_t>(static_cast<std::uint64_t>(size), length - m_position);
    std::memcpy(data, m_data.constData() + m_position, count);
    m_position += count;
    return static_cast<std::int64_t>(count);
}

std::int64_t CMemoryStream::write(const void *data, std::int64_t size)
{
    if (size < 0 || (size > 0 && !data))
        return -1;
    if (size == 0)
        return 0;
    const std::uint64_t end = m_position + static_cast<std::uint64_t>(size);
    if (end > kMaxMemorySize)
        return -1;
    if (end > static_cast<std::uint64_t>(m_data.size()))
        m_data.resize(static_cast<qsizetype>(end), '\0');
    // The array may share its bytes with a copy; data() detaches before the copy in.
    std::memcpy(m_data.data() + m_position, data, static_cast<std::size_t>(size));
    m_position = end;
    return size;
}

bool CMemoryStream::setSize(std::uint64_t size)
{
    if (size > kMaxMemorySize)
        return false;
    m_data.resize(static_cast<qsizetype>(size), '\0');
    return true;
}

void CMemoryStream::replaceData(QByteArray content)
{
    m_data = std::move(content);
    m_position = static_cast<std::uint64_t>(m_data.size());
}

QByteArray CMemoryStream::takeData()
{
    m_position = 0;
    return std::exchange(m_data, QByteArray());
}

} // namespace sm
