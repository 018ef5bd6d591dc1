#pragma once

// A byte source over a fixed array, for the tests of readers and of the registry's open.

#include "Corvalin/Boundary/XReadBytes.h"

#include <QtCore/QByteArray>

#include <algorithm>
#include <cstring>
#include <utility>

namespace kvx::test {

class BytesSource final : public XReadBytes
{
public:
    explicit BytesSource(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {}
    long Read(long count, void *buffer) override
    {
        const long got = std::min(count, static_cast<long>(m_bytes.size()) - m_position);
        std::memcpy(buffer, m_bytes.constData() + m_position, static_cast<std::size_t>(got));
        m_position += got;
        return got;
    }
    bool Close(int) override { return true; }
    bool Rewind() override
    {
        m_position = 0;
        return true;
    }

private:
    QByteArray m_bytes;
    long m_position = 0;
};

} // namespace kvx::test
