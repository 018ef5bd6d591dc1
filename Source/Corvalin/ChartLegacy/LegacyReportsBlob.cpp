#include "Corvalin/ChartLegacy/LegacyReportsBlob.h"

#include "Corvalin/ChartLegacy/LegacyValues.h"

namespace ZTX {

void CLegacyReportsBlob::reset()
{
    m_collecting = false;
    m_total = 0;
    m_bytes = QByteArray();
}

void CLegacyReportsBlob::OnSize(std::uint16_t length, const char *data, long remaining)
{
    LegacyNeed(length, 4);
    reset();
    const std::uint32_t total = LegacyU32(data, 0);
    if (remaining < 0 || total > std::uint64_t(remaining))
        return; // more than the file holds: no chunk can complete it
    m_collecting = true;
    m_total = total;
    m_bytes.reserve(qsizetype(total));
}

std::optional<QByteArray> CLegacyReportsBlob::OnChunk(std::uint16_t length, const char *data)
{
    if (!m_collecting)
        return std::nullopt;
    if (std::uint64_t(m_bytes.size()) + length > m_total) {
        reset();
        return std::nullopt;
    }
    m_bytes.append(data, length);
    if (std::uint32_t(m_bytes.size()) != m_total)
        return std::nullopt;
    QByteArray complete = std::move(m_bytes);
    reset();
    return complete;
}

} // namespace ZTX
