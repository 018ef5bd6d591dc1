#include "Tessarin/BoxContent/ZTCellTextKeep.h"

#include <utility>

namespace kvx {

const CZTCellTextKeep::SRead &CZTCellTextKeep::Keep(SRead &&read, std::uint32_t epoch)
{
    m_read = std::move(read);
    m_epoch = m_read.keepable ? epoch : 0;
    m_hasStarts = false;
    return m_read;
}

const std::vector<int> &CZTCellTextKeep::KeepLineStarts(const QString &text, double width,
                                                        std::vector<int> &&starts)
{
    m_startsText = text;
    m_startsWidth = width;
    m_starts = std::move(starts);
    m_hasStarts = true;
    return m_starts;
}

} // namespace kvx
