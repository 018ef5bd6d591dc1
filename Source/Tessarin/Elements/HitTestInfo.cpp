// The hit-test answer records.

#include "Tessarin/Elements/HitTestInfo.h"

#include "Tessarin/Elements/ElHitTestInfo.h"

namespace kvx {

CHitTestInfo::~CHitTestInfo()
{
    delete m_detail;
}

void CHitTestInfo::Clear()
{
    delete m_detail;
    m_detail = nullptr;
    m_element = nullptr;
}

void CHitTestInfo::SetDetail(CElHitTestInfo *detail)
{
    if (detail == m_detail)
        return;
    delete m_detail;
    m_detail = detail;
}

int CHitTestInfo::GetHitType() const
{
    return m_detail ? int(m_detail->GetType()) : 0;
}

} // namespace kvx
