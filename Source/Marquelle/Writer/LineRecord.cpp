#include "Marquelle/Writer/LineRecord.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Marquelle/Values/ValueForms.h"
#include "Marquelle/Writer/BodyWriter.h"

#include <QtCore/QHash>

#include <libxml/tree.h>

namespace ZT4_WRITE {

ChCopLineInfo::ChCopLineInfo(const kvx::CLineStyle &line, const QString &shadowReference,
                             const QString &startArrowReference,
                             const QString &endArrowReference)
    // Held as the document writes them, so looks that write the same record are one record.
    : m_direction(DirectionName(line.m_direction) == QStringLiteral("lb2rt") ? 2 : 1)
    , m_penStyle(PenStyleName(line.m_pattern) == QStringLiteral("none") ? -1 : line.m_pattern)
    , m_width(line.m_width)
    , m_color(line.m_color)
    , m_shadow(shadowReference)
    , m_startArrow(startArrowReference)
    , m_endArrow(endArrowReference)
{}

QString ChCopLineInfo::PenStyleName(std::int32_t penStyle)
{
    switch (penStyle) {
    case kvx::lsSolid: return QStringLiteral("solid");
    case kvx::lsDashed: return QStringLiteral("dashed");
    case kvx::lsDotted: return QStringLiteral("dotted");
    default: return QStringLiteral("none");
    }
}

QString ChCopLineInfo::DirectionName(std::int32_t direction)
{
    const bool rising = direction == 2 || direction == 4 || direction == 6 || direction == 8;
    return rising ? QStringLiteral("lb2rt") : QStringLiteral("lt2rb");
}

bool ChCopLineInfo::IsEqual(const ChCop &other) const
{
    const auto *line = dynamic_cast<const ChCopLineInfo *>(&other);
    return line && line->m_penStyle == m_penStyle && line->m_direction == m_direction &&
           kvx::NearlyEqual(line->m_width, m_width) && line->m_color == m_color &&
           line->m_shadow == m_shadow && line->m_startArrow == m_startArrow &&
           line->m_endArrow == m_endArrow;
}

std::size_t ChCopLineInfo::ExactHash() const
{
    std::size_t hash = std::size_t(std::uint32_t(m_penStyle));
    for (std::uint64_t value :
         {std::uint64_t(std::uint32_t(m_direction)), std::uint64_t(m_color),
          std::uint64_t(qHash(m_shadow)), std::uint64_t(qHash(m_startArrow)),
          std::uint64_t(qHash(m_endArrow))})
        hash = hash * 0x100000001b3ull ^ value;
    return hash;
}

bool ChCopLineInfo::Write(ZT4::CBodyWriter &writer, xmlNodePtr list, const QString &indent) const
{
    xmlNodePtr item = BeginItem(writer, list, indent, "lineInfo");
    if (!item || !writer.SetAttribute(item, "direction", DirectionName(m_direction)) ||
        !writer.SetAttribute(item, "style", PenStyleName(m_penStyle)) ||
        !writer.SetAttribute(item, "width", ZTML::CValueForms::FormatReal(float(m_width))) ||
        !writer.AppendChild(item, writer.WriteColor("color", m_color)))
        return false;
    const std::pair<const char *, const QString *> references[] = {
        {"shadowInfoRef", &m_shadow},
        {"startArrowInfoRef", &m_startArrow},
        {"endArrowInfoRef", &m_endArrow}};
    for (const auto &[name, reference] : references) {
        if (!reference->isEmpty() && !writer.SetAttribute(item, name, *reference))
            return false;
    }
    return true;
}

} // namespace ZT4_WRITE
