#pragma once

// QY5::CLoadBuffer: the bytes an object stream is decoded from. Either a whole block read in
// place (what a viewer file's payload or a stored object becomes), or a byte source read
// through a small window that takes just the missing bytes whenever a request goes past it.
// Taken bytes stay valid until the next request.

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <vector>

class XReadFilter;

namespace QY5 {

class CLoadBuffer final
{
public:
    static constexpr std::size_t windowSize = 1024;

    CLoadBuffer() = default;
    CLoadBuffer(const CLoadBuffer &) = delete;
    CLoadBuffer &operator=(const CLoadBuffer &) = delete;

    /// Reads `block` in place from its first byte.
    void SetBlock(QByteArray block);
    /// Reads the `count` bytes of `block` from byte `from` in place (the block is kept whole,
    /// nothing is copied); what lies beyond the block's end is not read.
    void SetBlock(QByteArray block, std::size_t from, std::size_t count);
    /// Reads from `source` (not owned) through the window, which starts empty.
    void SetSource(XReadFilter *source);
    /// Empties the buffer: every request fails.
    void Clear();

    /// The next var-int; false when the bytes end first or the form is never written. The
    /// one- and two-byte forms, most of a stream's numbers, are read here.
    bool ReadVarInt(std::int32_t &out)
    {
        if (m_end - m_position >= 2) {
            const std::uint8_t first = m_data[m_position];
            if (first >= 0xC0) {
                out = -1 - std::int32_t(first & 0x3F);
                ++m_position;
                return true;
            }
            if (first >= 0x80) {
                out = std::int32_t(first & 0x3F) << 8 | m_data[m_position + 1];
                m_position += 2;
                return true;
            }
        }
        return readVarIntSlowly(out);
    }
    /// The next `count` bytes (null for a count of 0 as for a failure); null when fewer are
    /// left. `ok` tells the two apart.
    const std::uint8_t *Take(std::size_t count, bool &ok)
    {
        if (m_end - m_position < count)
            return takeSlowly(count, ok);
        ok = true;
        if (count == 0)
            return nullptr;
        const std::uint8_t *at = m_data + m_position;
        m_position += count;
        return at;
    }

    /// Bytes left in block mode (a source's are not known).
    std::size_t Remaining() const { return m_end - m_position; }

    /// The bytes at hand, from the next unread one (Next) to just past the last (Last), for a
    /// loop that reads them itself: it hands back where it stopped (MoveTo) before any other
    /// request, and asks both again after one (a source's window may have moved).
    const std::uint8_t *Next() const { return m_data + m_position; }
    const std::uint8_t *Last() const { return m_data + m_end; }
    /// Reads on from `at`, a place between Next and Last.
    void MoveTo(const std::uint8_t *at) { m_position = std::size_t(at - m_data); }

private:
    /// Whether `count` bytes are there, reading the missing ones from the source if need be.
    bool ensure(std::size_t count) { return m_end - m_position >= count || refill(count); }
    bool refill(std::size_t count);
    /// Any var-int, the window refilled first where the bytes run short.
    bool readVarIntSlowly(std::int32_t &out);
    /// Take, the window refilled first.
    const std::uint8_t *takeSlowly(std::size_t count, bool &ok);

    QByteArray m_block;
    const std::uint8_t *m_data = nullptr;
    std::size_t m_position = 0;
    std::size_t m_end = 0;
    XReadFilter *m_source = nullptr;
    std::vector<std::uint8_t> m_window;
};

} // namespace QY5
