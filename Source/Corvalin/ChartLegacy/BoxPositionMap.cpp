#include "Corvalin/ChartLegacy/BoxPositionMap.h"

#include "Corvalin/ChartLegacy/BoxIndex.h"
#include "Smorvale/Model/XChPosition.h"

namespace ZTX {

CBoxPositionMap::CBoxPositionMap()
    : m_positions(std::size_t(CBoxIndex::boxLimit))
    , m_entered(std::size_t(CBoxIndex::boxLimit), false)
{}

CBoxPositionMap::~CBoxPositionMap() = default;

bool CBoxPositionMap::Enter(std::uint16_t number, kvx::XChPosition *position)
{
    if (m_entered[number])
        return false;
    m_entered[number] = true;
    m_positions[number] = kvx::XPtr<kvx::XChPosition>(position);
    return true;
}

kvx::XChPosition *CBoxPositionMap::Find(std::uint16_t number) const
{
    return m_positions[number].Get();
}

void CBoxPositionMap::Clear()
{
    for (kvx::XPtr<kvx::XChPosition> &position : m_positions)
        position.Release();
    m_entered.assign(m_entered.size(), false);
}

} // namespace ZTX
