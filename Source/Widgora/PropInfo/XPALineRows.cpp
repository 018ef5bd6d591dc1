#include "Widgora/PropInfo/XPALineRows.h"

#include "Corvalin/Styles/LineStyle.h"

namespace kvx {

namespace {

struct SArrowPair
{
    std::int32_t begin;
    std::int32_t end;
};

// The pairs of the values 0 to 6.
constexpr SArrowPair kPairs[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {0, 2}, {2, 2}};

} // namespace

CXPALnArrow::CXPALnArrow(CLineStyle &style, long flag)
    : CXPropAttr(flag)
    , m_style(style)
{}

std::int32_t CXPALnArrow::valueOf(std::int32_t begin, std::int32_t end)
{
    for (std::int32_t value = 0; value < 7; ++value)
        if (kPairs[value].begin == begin && kPairs[value].end == end)
            return value;
    return 0;
}

bool CXPALnArrow::pairOf(std::int32_t value, std::int32_t &begin, std::int32_t &end)
{
    begin = 0;
    end = 0;
    if (value < 1 || value > 6)
        return false;
    begin = kPairs[value].begin;
    end = kPairs[value].end;
    return true;
}

void CXPALnArrow::doExchange(bool load)
{
    if (load) {
        m_value = valueOf(m_style.m_startArrow.m_kind, m_style.m_endArrow.m_kind);
        return;
    }
    std::int32_t begin = 0;
    std::int32_t end = 0;
    pairOf(m_value, begin, end);
    m_style.m_startArrow.m_kind = begin;
    m_style.m_endArrow.m_kind = end;
}

void CXPALnArrow::SetArrowStyle(std::int32_t arrows)
{
    m_value = arrows;
    onStoreCtl();
}

} // namespace kvx
