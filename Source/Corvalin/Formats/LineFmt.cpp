#include "Corvalin/Formats/LineFmt.h"

#include "Corvalin/Formats/FormatFields.h"
#include "Corvalin/Formats/FormatSupport.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

using namespace formatsupport;

namespace {

// Record tags: field number times 16 plus the value type.
enum : int {
    tagPattern = 0x14,
    tagLineColor = 0x24,
    tagWidth = 0x38,
    tagDirection = 0x40,
};

std::size_t lineHash(std::int32_t pattern, std::int8_t direction, std::uint32_t color)
{
    std::size_t hash =
        mix(mix(0, static_cast<std::uint32_t>(pattern)), static_cast<std::uint8_t>(direction));
    return pattern == CLineFmt::noLinePattern ? hash : mix(hash, color);
}

bool lineHasColour(const CLineFmt &line)
{
    return line.m_pattern != CLineFmt::noLinePattern;
}

// Without a line, colour and width are neither written nor read.
constexpr FormatField<CLineFmt> kLineFmtFields[] = {
    field<&CLineFmt::m_pattern>(tagPattern),
    field<&CLineFmt::m_color>(tagLineColor, 0, &lineHasColour),
    field<&CLineFmt::m_width, EFieldRead::Finite>(tagWidth, 0, &lineHasColour),
    field<&CLineFmt::m_direction>(tagDirection),
};

} // namespace

bool CLineFmt::CanTake(const XProperty *property)
{
    const CLineStyle *line = styleOf<CLineStyle>(property);
    return line && (line->m_members & Covered) == Covered;
}

bool CLineFmt::HashProperty(XObj *prototype, int classId, std::size_t &hash)
{
    if (const auto own = ownHash<CLineFmt>(prototype, classId, hash))
        return *own;
    const CLineStyle *line = styleOf<CLineStyle>(prototype);
    if (!line)
        return false;
    hash = lineHash(line->m_pattern & ~0xf00, static_cast<std::int8_t>(line->m_direction),
                    line->m_color);
    return true;
}

bool CLineFmt::IsEqual(XObj *other)
{
    if (auto *format = formatOf<CLineFmt>(other))
        return matchesFormat<CLineStyleProp>(*this, *format, Covered);
    const CLineStyle *line = styleOf<CLineStyle>(other);
    // The direction code is kept in eight bits; a wider code is compared as it is kept, so
    // that it finds the object made for it.
    if (!line || (line->m_pattern & ~0xf00) != m_pattern ||
        static_cast<std::int8_t>(line->m_direction) != m_direction)
        return false;
    if (m_pattern == noLinePattern)
        return true;
    return line->m_color == m_color && NearlyEqual(finite(line->m_width), m_width);
}

std::size_t CLineFmt::HashKey()
{
    return lineHash(m_pattern, m_direction, m_color);
}

void CLineFmt::WriteOwnFields(XAction &action)
{
    WriteFieldRecords(kLineFmtFields, *this, action, versionOf(action));
}

void CLineFmt::ReadField(int tag, const void *data, int count)
{
    if (!ReadFieldRecord(kLineFmtFields, *this, tag, data, count) || tag != tagPattern)
        return;
    m_pattern &= ~0xf00;
    if (m_pattern == noLinePattern) {
        m_color = 0;
        m_width = noLineWidth;
    }
}

ERecordFault CLineFmt::CheckField(int tag, const void *data, int count)
{
    return fieldtable::CheckFieldRecord<CLineFmt>(kLineFmtFields, tag, data, count);
}

void CLineFmt::SetValue(const XVariant &value)
{
    const CLineStyle *line = styleOf<CLineStyle>(value);
    if (!line || (line->m_members & Covered) != Covered) {
        reportTakeError();
        return;
    }
    m_pattern = line->m_pattern & ~0xf00;
    if (m_pattern == noLinePattern) {
        m_color = 0;
        m_width = noLineWidth;
    } else {
        m_color = line->m_color;
        m_width = finite(line->m_width);
    }
    m_direction = static_cast<std::int8_t>(line->m_direction);
}

bool CLineFmt::GetValue(XVariant &out)
{
    XProperty *property = propertyOf(out);
    CLineStyle *line = styleOf<CLineStyle>(out);
    if (!line)
        return false;
    const std::int32_t asked = line->m_members & Covered;
    line->m_members = (line->m_members & 0x70) | asked;
    if (asked & CLineStyle::mPattern)
        line->m_pattern = m_pattern;
    if (asked & CLineStyle::mDirection)
        line->m_direction = m_direction;
    if (asked & CLineStyle::mColor)
        line->m_color = m_color;
    if (asked & CLineStyle::mWidth)
        line->m_width = m_width;
    property->SetApplicableMembers((property->GetApplicableMembers() & 0x30) | Covered);
    return true;
}

} // namespace kvx
