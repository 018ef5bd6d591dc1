#include "Tessarin/BoxContent/ZTCellTextKeep.h"

#include <utility>

namespace kvx {

const CZTCellTextKeep::SRead &CZTCellTextKeep::Keep(SRead &&read, std::uint32_t epoch)
{
    m_read = std::move(read);
    m_epoch = m_read.keepable ? epoch : 0;
    return m_read;
}

} // namespace kvx
