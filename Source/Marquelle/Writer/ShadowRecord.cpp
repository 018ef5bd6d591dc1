#include "Marquelle/Writer/ShadowRecord.h"

#include "Corvalin/Styles/ShadowStyle.h"
#include "Marquelle/Values/ValueForms.h"
#include "Marquelle/Writer/BodyWriter.h"

#include <libxml/tree.h>

namespace ZT4_WRITE {

namespace {

const char *const shadowRecordStyles[10] = {"none",  "drop",  "cont",   "diff",   "point",
                                            "rline", "sline", "raised", "sunken", "line"};

} // namespace

ChCopShadowInfo::ChCopShadowInfo(const kvx::CShadowStyle &shadow)
{
    if (shadow.m_style == kvx::ssNone)
        return;
    m_style = shadow.m_style;
    m_offsetX = shadow.m_offsetX;
    m_offsetY = shadow.m_offsetY;
    m_direction = shadow.m_direction;
    m_color = shadow.m_color;
    m_highlight = shadow.m_highlight;
}

QString ChCopShadowInfo::StyleName(std::int32_t style)
{
    return QString::fromLatin1(style >= 0 && style < 10 ? shadowRecordStyles[style] : "none");
}

bool ChCopShadowInfo::IsEqual(const ChCop &other) const
{
    const auto *shadow = dynamic_cast<const ChCopShadowInfo *>(&other);
    return shadow && shadow->m_style == m_style && shadow->m_direction == m_direction &&
           shadow->m_color == m_color && shadow->m_highlight == m_highlight &&
           kvx::NearlyEqual(shadow->m_offsetX, m_offsetX) &&
           kvx::NearlyEqual(shadow->m_offsetY, m_offsetY);
}

std::size_t ChCopShadowInfo::ExactHash() const
{
    std::size_t hash = std::size_t(std::uint32_t(m_style));
    for (std::uint64_t value : {std::uint64_t(std::uint32_t(m_direction)), std::uint64_t(m_color),
                                std::uint64_t(m_highlight)})
        hash = hash * 0x100000001b3ull ^ value;
    return hash;
}

bool ChCopShadowInfo::Write(ZT4::CBodyWriter &writer, xmlNodePtr list, const QString &indent) const
{
    xmlNodePtr item = BeginItem(writer, list, indent, "shadowInfo");
    if (!item || !writer.SetAttribute(item, "style", StyleName(m_style)))
        return false;
    const bool negateX = m_direction == 1 || m_direction == 2;
    const bool negateY = m_direction == 2 || m_direction == 3;
    if (!writer.AppendChild(item, writer.WriteColor("shadowColor", m_color)) ||
        !writer.AppendChild(item, writer.WriteColor("hiliteColor", m_highlight)))
        return false;
    xmlNodePtr offset = writer.CreateElement("offset");
    if (!writer.AppendChild(item, offset))
        return false;
    const float x = float(negateX ? -m_offsetX : m_offsetX);
    const float y = float(negateY ? -m_offsetY : m_offsetY);
    return writer.SetAttribute(offset, "x", ZTML::CValueForms::FormatReal(x)) &&
           writer.SetAttribute(offset, "y", ZTML::CValueForms::FormatReal(y));
}

} // namespace ZT4_WRITE
