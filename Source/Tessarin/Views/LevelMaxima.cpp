#include "Tessarin/Views/LevelMaxima.h"

#include <algorithm>

namespace kvx {

void CLevelMaxima::Reset(int count, double initial)
{
    m_values.assign(static_cast<std::size_t>(std::max(count, 0)), initial);
    m_initial = initial;
    m_pendingFrom = -1;
}

void CLevelMaxima::Raise(int index, double value)
{
    if (index < 0 || index >= GetCount())
        return;
    double &own = m_values[static_cast<std::size_t>(index)];
    own = std::max(own, value);
    m_pendingFrom = std::max(m_pendingFrom, index);
}

double CLevelMaxima::Get(int index)
{
    if (index < 0 || index >= GetCount())
        return m_initial;
    if (index < m_pendingFrom)
        carryUp();
    return m_values[static_cast<std::size_t>(index)];
}

void CLevelMaxima::carryUp()
{
    // The levels below the deepest raised one were carried up before and have changed since
    // only where they were raised themselves, which the sweep takes along.
    for (int level = m_pendingFrom - 1; level >= 0; --level) {
        auto at = static_cast<std::size_t>(level);
        m_values[at] = std::max(m_values[at], m_values[at + 1]);
    }
    m_pendingFrom = -1;
}

} // namespace kvx
