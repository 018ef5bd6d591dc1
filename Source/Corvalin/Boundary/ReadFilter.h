#pragma once

// kvx::CReadFilter: a look-ahead of at least 1 KiB over a byte source (which the caller keeps
// alive). The source is read in whole kilobytes; large requests go straight into the caller's
// buffer. A short or failed source shows only as smaller counts.

#include "Corvalin/Boundary/XReadFilter.h"

#include <vector>

class XReadBytes;

namespace kvx {

class CReadFilter final : public XReadFilter, public CObj
{
public:
    static constexpr long kBlock = 1024;

    /// Reads `lookAhead` bytes (at least kBlock) from `source` at once.
    CReadFilter(XReadBytes *source, long lookAhead);

    long Peek(const char **bytes) override;
    long Read(void *buffer, long count) override;
    /// Over a stream held in memory: its bytes, at the position of the first byte held.
    bool SharedBytes(QByteArray &bytes, long &position) override;

    /// Whether the source has no more bytes.
    bool AtEnd() const { return m_ended; }

private:
    ~CReadFilter() override = default;

    /// Reads up to `count` bytes of the source into `into`; a short answer ends the source.
    long Fill(char *into, long count);

    XReadBytes *m_source;
    std::vector<char> m_buffer;
    long m_held = 0;
    bool m_ended = false;
};

} // namespace kvx
