#include "Tessarin/Contours/ZTKeptConnectors.h"

namespace kvx {

CZTKeptConnectors::Table &CZTKeptConnectors::Of(const void *node, std::uint32_t epoch, bool &made)
{
    if (epoch != m_epoch) {
        m_tables.clear();
        m_epoch = epoch;
    }
    auto [at, inserted] = m_tables.try_emplace(node);
    made = inserted;
    return at->second;
}

} // namespace kvx
