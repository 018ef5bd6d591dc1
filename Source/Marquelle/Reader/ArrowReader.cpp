#include "Marquelle/Reader/ArrowReader.h"

#include "Marquelle/Reader/ReadContext.h"

namespace ZT4 {

void CArw::Read(CReadContext &context)
{
    m_arrow = kvx::CArrowSpec();
    if (!Element())
        return;
    m_arrow.m_kind = kvx::CArrowSpec::akArrow;
    context.ReadReal(Element(), "@height", m_arrow.m_height);
    context.ReadReal(Element(), "@length", m_arrow.m_length);
    context.ReadReal(Element(), "@offset", m_arrow.m_offset);
}

} // namespace ZT4
