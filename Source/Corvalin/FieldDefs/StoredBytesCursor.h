#pragma once

// CStoredBytesCursor: reads fixed-size values and UTF-16 texts from a stored byte block, each
// read checked against the end of the block, so that a cut or forged block is found out
// rather than read past.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kvx {

class CStoredBytesCursor
{
public:
    CStoredBytesCursor(const char *data, int length)
        : m_at(data)
        , m_end(data + (length > 0 ? length : 0))
    {}
    /// The next value into `out`; false, and nothing read, when the block ends first.
    template <class T> bool Take(T &out)
    {
        if (m_end - m_at < static_cast<std::ptrdiff_t>(sizeof(T)))
            return false;
        std::memcpy(&out, m_at, sizeof(T));
        m_at += sizeof(T);
        return true;
    }
    /// `units` UTF-16 code units into `out`; false when the block ends first.
    bool TakeText(std::uint32_t units, QString &out)
    {
        const auto bytes = static_cast<std::uint64_t>(units) * 2u;
        if (static_cast<std::uint64_t>(m_end - m_at) < bytes)
            return false;
        out.resize(static_cast<qsizetype>(units));
        std::memcpy(out.data(), m_at, static_cast<std::size_t>(bytes));
        m_at += bytes;
        return true;
    }
    bool AtEnd() const { return m_at == m_end; }
    /// The bytes not read yet.
    std::ptrdiff_t Left() const { return m_end - m_at; }

private:
    const char *m_at;
    const char *m_end;
};

} // namespace kvx
