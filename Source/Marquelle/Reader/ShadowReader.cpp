#include "Marquelle/Reader/ShadowReader.h"

#include "Marquelle/Reader/ReadContext.h"
#include "Marquelle/Writer/ShadowRecord.h"

#include <cmath>

namespace ZT4 {

namespace {

constexpr double shadowReaderDefaultOffset = 1.0 / 18.0;
constexpr double shadowReaderUnset = 101.0;

double shadowReaderOffset(const CReadContext &context, _xmlNode *element, const char *path)
{
    double value = shadowReaderUnset;
    context.ReadReal(element, path, value);
    if (!(std::fabs(value) <= 100.0))
        return value < 0 ? -shadowReaderDefaultOffset : shadowReaderDefaultOffset;
    return value;
}

} // namespace

std::int32_t CShd::StyleOfName(const QString &name)
{
    for (std::int32_t style = 0; style < 10; ++style) {
        if (name == ZT4_WRITE::ChCopShadowInfo::StyleName(style))
            return style;
    }
    return 0;
}

void CShd::Read(CReadContext &context)
{
    _xmlNode *element = Element();
    if (!element) {
        m_members = AllMembers;
        m_style = kvx::ssNone;
        m_offsetX = m_offsetY = shadowReaderDefaultOffset;
        m_direction = kvx::sdAsStored;
        m_color = 0;
        m_highlight = 0xFFFFFF;
        return;
    }
    const QString style = context.AttrText(element, "@style");
    if (!style.isEmpty()) {
        m_style = StyleOfName(style);
        m_members |= mStyle;
    }
    double x = shadowReaderOffset(context, element, "ztml:offset/@x");
    double y = shadowReaderOffset(context, element, "ztml:offset/@y");
    if (x < 0) {
        x = -x;
        m_direction = y < 0 ? kvx::sdBothNegated : kvx::sdHorzNegated;
    } else {
        m_direction = y < 0 ? kvx::sdVertNegated : kvx::sdAsStored;
    }
    if (y < 0)
        y = -y;
    m_offsetX = x;
    m_offsetY = y;
    m_members |= mOffsetX | mOffsetY | mDirection;
    const std::uint32_t unset = 0x80000000u;
    m_color = unset;
    context.ReadColor(element, "ztml:shadowColor", m_color);
    if (m_color != unset)
        m_members |= mColor;
    m_highlight = unset;
    context.ReadColor(element, "ztml:hiliteColor", m_highlight);
    if (m_highlight != unset)
        m_members |= mHighlight;
    if (CShd *base = context.Shadows().GetDefault(); base && base != this)
        CompleteFrom(*base, 0);
}

} // namespace ZT4
