#include "Marquelle/Reader/LineReader.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Marquelle/Reader/ArrowReader.h"
#include "Marquelle/Reader/ReadContext.h"

namespace ZT4 {

namespace {

/// The join value every read line gets; the format does not carry it.
constexpr std::int32_t lineReaderJoin = 2;

} // namespace

bool CLin::PenStyleOfName(const QString &name, std::int32_t &penStyle)
{
    if (name == QLatin1String("none"))
        penStyle = kvx::lineStyleNoLine;
    else if (name == QLatin1String("solid"))
        penStyle = kvx::lsSolid;
    else if (name == QLatin1String("dotted"))
        penStyle = kvx::lsDotted;
    else if (name == QLatin1String("dashed"))
        penStyle = kvx::lsDashed;
    else
        return false;
    return true;
}

void CLin::Read(CReadContext &context)
{
    _xmlNode *element = Element();
    if (!element) {
        m_members = AllMembers;
        m_pattern = kvx::lsSolid;
        m_direction = 0;
        m_color = 0;
        m_width = 1.0 / 144.0;
        m_connectorCode = lineReaderJoin;
        m_shadow = context.Shadows().GetDefault();
        const CArw *arrow = context.Arrows().GetDefault();
        m_startArrow = m_endArrow = arrow ? arrow->Arrow() : kvx::CArrowSpec();
        return;
    }
    CLin *base = context.Lines().GetDefault();
    if (base == this)
        base = nullptr;
    m_shadow = context.Shadows().Find(context.AttrText(element, "@shadowInfoRef"), true);
    const QString direction = context.AttrText(element, "@direction");
    if (!direction.isEmpty()) {
        m_direction = direction == QLatin1String("lb2rt") ? 2 : 1;
        m_members |= mDirection;
    }
    if (PenStyleOfName(context.AttrText(element, "@style"), m_pattern))
        m_members |= mPattern;
    m_width = -1.0;
    context.ReadReal(element, "@width", m_width);
    if (m_width >= 0.0)
        m_members |= mWidth;
    const std::uint32_t unsetColour = 0x80000000u;
    m_color = unsetColour;
    context.ReadColor(element, "ztml:color", m_color);
    if (m_color != unsetColour)
        m_members |= mColor;
    const std::pair<const char *, kvx::CArrowSpec *> ends[2] = {
        {"@startArrowInfoRef", &m_startArrow}, {"@endArrowInfoRef", &m_endArrow}};
    const std::int32_t endBits[2] = {mStartArrow, mEndArrow};
    for (int i = 0; i < 2; ++i) {
        const QString reference = context.AttrText(element, ends[i].first);
        if (reference.isEmpty())
            continue;
        const CArw *arrow = context.Arrows().Find(reference, true);
        *ends[i].second = arrow ? arrow->Arrow() : kvx::CArrowSpec();
        m_members |= endBits[i];
    }
    m_connectorCode = lineReaderJoin;
    if (base)
        CompleteFrom(*base, 0);
}

} // namespace ZT4
