#include "Corvalin/ObjectStream/LoadBuffer.h"

#include "Corvalin/Boundary/XReadFilter.h"
#include "Corvalin/ObjectStream/StreamCoding.h"

#include <algorithm>
#include <cstring>

namespace QY5 {

namespace {

/// A long value read from a source arrives in pieces of this size, so that a length the
/// source cannot back never allocates more than what arrived.
constexpr std::size_t loadBufferPiece = 0x10000;

} // namespace

void CLoadBuffer::SetBlock(QByteArray block)
{
    Clear();
    m_block = std::move(block);
    m_data = reinterpret_cast<const std::uint8_t *>(m_block.constData());
    m_end = std::size_t(m_block.size());
}

void CLoadBuffer::SetBlock(QByteArray block, std::size_t from, std::size_t count)
{
    Clear();
    m_block = std::move(block);
    const auto size = std::size_t(m_block.size());
    from = std::min(from, size);
    m_data = reinterpret_cast<const std::uint8_t *>(m_block.constData()) + from;
    m_end = std::min(count, size - from);
}

void CLoadBuffer::SetSource(XReadFilter *source)
{
    Clear();
    m_source = source;
    m_window.reserve(windowSize);
}

void CLoadBuffer::Clear()
{
    m_block.clear();
    m_data = nullptr;
    m_position = 0;
    m_end = 0;
    m_source = nullptr;
    m_window.clear();
}

bool CLoadBuffer::refill(std::size_t count)
{
    if (!m_source)
        return false;
    // Keep what is left at the front of the window and read just the missing bytes.
    const std::size_t left = m_end - m_position;
    if (left && m_position)
        std::memmove(m_window.data(), m_window.data() + m_position, left);
    m_window.resize(left);
    m_position = 0;
    m_end = left;
    while (m_end < count) {
        const std::size_t piece = std::min(count - m_end, loadBufferPiece);
        m_window.resize(m_end + piece);
        const long got = m_source->Read(m_window.data() + m_end, long(piece));
        if (got <= 0) {
            m_window.resize(m_end);
            break;
        }
        m_end += std::size_t(std::min<long>(got, long(piece)));
        m_window.resize(m_end);
    }
    m_data = m_window.data();
    return m_end >= count;
}

bool CLoadBuffer::readVarIntSlowly(std::int32_t &out)
{
    if (!ensure(1))
        return false;
    const std::uint8_t first = m_data[m_position];
    switch (first >> 6) {
    case 3:
        out = -1 - std::int32_t(first & 0x3F);
        ++m_position;
        return true;
    case 2:
        if (!ensure(2))
            return false;
        out = std::int32_t(first & 0x3F) << 8 | m_data[m_position + 1];
        m_position += 2;
        return true;
    case 0: {
        if (!ensure(4))
            return false;
        out = VarIntFourByteValue(m_data + m_position);
        m_position += 4;
        return true;
    }
    default:
        return false; // 01xxxxxx: never written
    }
}

const std::uint8_t *CLoadBuffer::takeSlowly(std::size_t count, bool &ok)
{
    ok = ensure(count);
    if (!ok || count == 0)
        return nullptr;
    const std::uint8_t *at = m_data + m_position;
    m_position += count;
    return at;
}

} // namespace QY5
