#include "Corvalin/Formats/Shadow.h"

#include "Corvalin/Formats/FormatFields.h"
#include "Corvalin/Formats/FormatSupport.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

using namespace formatsupport;

namespace {

// Record tags: field number times 16 plus the value type.
enum : int {
    tagShadowStyle = 0x10,
    tagShadowDirection = 0x20,
    tagShadowColor = 0x34,
    tagHighlight = 0x44,
    tagOffsetX = 0x58,
    tagOffsetY = 0x68,
};

// Shadow styles beyond the known ones are drawn as no shadow and are kept as such.
std::uint8_t shadowStyle(std::int32_t style)
{
    return style >= ssNone && style <= ssLine ? static_cast<std::uint8_t>(style) : 0;
}

bool shadowHasHighlight(std::uint8_t style)
{
    return style >= ssRLine && style <= ssSunken;
}

std::size_t shadowHash(std::uint8_t style, std::uint8_t direction, std::uint32_t color,
                       std::uint32_t highlight)
{
    std::size_t hash = mix(0, style);
    if (style == ssNone)
        return hash;
    hash = mix(mix(hash, direction), color);
    return shadowHasHighlight(style) ? mix(hash, highlight) : hash;
}

constexpr FormatField<CShadow> kShadowFields[] = {
    field<&CShadow::m_style>(tagShadowStyle),
    field<&CShadow::m_highlight>(tagHighlight),
    field<&CShadow::m_color>(tagShadowColor),
    field<&CShadow::m_offsetX, EFieldRead::FiniteMagnitude>(tagOffsetX),
    field<&CShadow::m_offsetY, EFieldRead::FiniteMagnitude>(tagOffsetY),
    field<&CShadow::m_direction>(tagShadowDirection),
};

} // namespace

bool CShadow::CanTake(const XProperty *property)
{
    const CShadowStyle *shadow = styleOf<CShadowStyle>(property);
    return shadow && (shadow->m_members & Covered) == Covered;
}

bool CShadow::HashProperty(XObj *prototype, int classId, std::size_t &hash)
{
    if (const auto own = ownHash<CShadow>(prototype, classId, hash))
        return *own;
    const CShadowStyle *shadow = styleOf<CShadowStyle>(prototype);
    if (!shadow)
        return false;
    hash = shadowHash(shadowStyle(shadow->m_style), static_cast<std::uint8_t>(shadow->m_direction),
                      shadow->m_color, shadow->m_highlight);
    return true;
}

bool CShadow::IsEqual(XObj *other)
{
    if (auto *format = formatOf<CShadow>(other))
        return matchesFormat<CBoxShadowProp>(*this, *format, Covered);
    const CShadowStyle *shadow = styleOf<CShadowStyle>(other);
    if (!shadow || shadowStyle(shadow->m_style) != m_style)
        return false;
    if (m_style == ssNone)
        return true;
    if (static_cast<std::uint8_t>(shadow->m_direction) != m_direction ||
        shadow->m_color != m_color || !NearlyEqual(finite(shadow->m_offsetX), m_offsetX) ||
        !NearlyEqual(finite(shadow->m_offsetY), m_offsetY))
        return false;
    return !shadowHasHighlight(m_style) || shadow->m_highlight == m_highlight;
}

std::size_t CShadow::HashKey()
{
    return shadowHash(m_style, m_direction, m_color, m_highlight);
}

void CShadow::resetToNoShadow()
{
    m_highlight = defaultHighlight;
    m_color = 0;
    m_offsetX = m_offsetY = defaultOffset;
    m_direction = 0;
}

void CShadow::WriteOwnFields(XAction &action)
{
    WriteFieldRecords(kShadowFields, *this, action, versionOf(action));
}

void CShadow::ReadField(int tag, const void *data, int count)
{
    // The style comes first in a file: reading it starts the value afresh.
    if (ReadFieldRecord(kShadowFields, *this, tag, data, count) && tag == tagShadowStyle) {
        m_style = shadowStyle(m_style);
        resetToNoShadow();
    }
}

ERecordFault CShadow::CheckField(int tag, const void *data, int count)
{
    return fieldtable::CheckFieldRecord<CShadow>(kShadowFields, tag, data, count);
}

void CShadow::SetValue(const XVariant &value)
{
    const CShadowStyle *shadow = styleOf<CShadowStyle>(value);
    if (!shadow || (shadow->m_members & Covered) != Covered) {
        reportTakeError();
        return;
    }
    m_style = shadowStyle(shadow->m_style);
    if (m_style == ssNone) {
        resetToNoShadow();
        return;
    }
    m_offsetX = finite(shadow->m_offsetX);
    m_offsetY = finite(shadow->m_offsetY);
    m_highlight = shadowHasHighlight(m_style) ? shadow->m_highlight : defaultHighlight;
    m_color = shadow->m_color;
    m_direction = static_cast<std::uint8_t>(shadow->m_direction);
}

bool CShadow::GetValue(XVariant &out)
{
    XProperty *property = propertyOf(out);
    CShadowStyle *shadow = styleOf<CShadowStyle>(out);
    if (!shadow)
        return false;
    const std::int32_t asked = shadow->m_members & Covered;
    shadow->m_members = asked;
    if (asked & CShadowStyle::mStyle)
        shadow->m_style = m_style;
    if (asked & CShadowStyle::mOffsetX)
        shadow->m_offsetX = m_offsetX;
    if (asked & CShadowStyle::mOffsetY)
        shadow->m_offsetY = m_offsetY;
    if (asked & CShadowStyle::mDirection)
        shadow->m_direction = m_direction;
    if (asked & CShadowStyle::mColor)
        shadow->m_color = m_color;
    if (asked & CShadowStyle::mHighlight)
        shadow->m_highlight = m_highlight;
    property->SetApplicableMembers(Covered);
    return true;
}

} // namespace kvx
