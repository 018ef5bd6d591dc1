#include "Corvalin/Factory/ReportOnceMemo.h"

namespace kvx {

bool CReportOnceMemo::Holds(const CDataUnknown *object, int mask)
{
    if (m_filedRound != m_round)
        return false;
    for (const Filed &filed : m_filed) {
        if (filed.object == object && (filed.mask & mask) == mask)
            return true;
    }
    return false;
}

void CReportOnceMemo::Note(CDataUnknown *object, int mask)
{
    if (m_filedRound != m_round) {
        for (Filed &filed : m_filed)
            filed = Filed{};
        m_filedRound = m_round;
        m_next = 0;
    }
    m_filed[m_next] = Filed{object, mask};
    m_next = (m_next + 1) % filedSlots;
}

} // namespace kvx
