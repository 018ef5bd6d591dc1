#include "Corvalin/Formats/SpacingFmt.h"

#include "Corvalin/Formats/FormatFields.h"
#include "Corvalin/Formats/FormatSupport.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

using namespace formatsupport;

namespace {

// Record tags: field number times 16 plus the value type.
enum : int {
    tagTop = 0x18,
    tagBottom = 0x28,
    tagHorizontal = 0x38,
    tagVertical = 0x48,
};

constexpr FormatField<CSpacingFmt> kSpacingFmtFields[] = {
    field<&CSpacingFmt::m_top, EFieldRead::Finite>(tagTop),
    field<&CSpacingFmt::m_bottom, EFieldRead::Finite>(tagBottom),
    field<&CSpacingFmt::m_horizontal, EFieldRead::Finite>(tagHorizontal),
    field<&CSpacingFmt::m_vertical, EFieldRead::Finite>(tagVertical),
};

} // namespace

bool CSpacingFmt::CanTake(const XProperty *property)
{
    const CSpacingStyle *spacing = styleOf<CSpacingStyle>(property);
    return spacing && (spacing->m_members & Covered) == Covered;
}

bool CSpacingFmt::HashProperty(XObj *prototype, int classId, std::size_t &hash)
{
    if (const auto own = ownHash<CSpacingFmt>(prototype, classId, hash))
        return *own;
    if (!styleOf<CSpacingStyle>(prototype))
        return false;
    hash = 0; // every member is compared within a tolerance
    return true;
}

bool CSpacingFmt::IsEqual(XObj *other)
{
    if (auto *format = formatOf<CSpacingFmt>(other))
        return matchesFormat<CSpacingStyleProp>(*this, *format, Covered);
    const CSpacingStyle *spacing = styleOf<CSpacingStyle>(other);
    return spacing && NearlyEqual(finite(spacing->m_top), m_top) &&
           NearlyEqual(finite(spacing->m_bottom), m_bottom) &&
           NearlyEqual(finite(spacing->m_horizontal), m_horizontal) &&
           NearlyEqual(finite(spacing->m_vertical), m_vertical);
}

std::size_t CSpacingFmt::HashKey()
{
    return 0;
}

void CSpacingFmt::WriteOwnFields(XAction &action)
{
    WriteFieldRecords(kSpacingFmtFields, *this, action, versionOf(action));
}

void CSpacingFmt::ReadField(int tag, const void *data, int count)
{
    ReadFieldRecord(kSpacingFmtFields, *this, tag, data, count);
}

ERecordFault CSpacingFmt::CheckField(int tag, const void *data, int count)
{
    return fieldtable::CheckFieldRecord<CSpacingFmt>(kSpacingFmtFields, tag, data, count);
}

void CSpacingFmt::SetValue(const XVariant &value)
{
    const CSpacingStyle *spacing = styleOf<CSpacingStyle>(value);
    if (!spacing || (spacing->m_members & Covered) != Covered) {
        reportTakeError();
        return;
    }
    m_top = finite(spacing->m_top);
    m_bottom = finite(spacing->m_bottom);
    m_horizontal = finite(spacing->m_horizontal);
    m_vertical = finite(spacing->m_vertical);
}

bool CSpacingFmt::GetValue(XVariant &out)
{
    XProperty *property = propertyOf(out);
    CSpacingStyle *spacing = styleOf<CSpacingStyle>(out);
    if (!spacing)
        return false;
    const std::int32_t asked = spacing->m_members & Covered;
    spacing->m_members = (spacing->m_members & 0x10) | asked;
    if (asked & CSpacingStyle::mTop)
        spacing->m_top = m_top;
    if (asked & CSpacingStyle::mBottom)
        spacing->m_bottom = m_bottom;
    if (asked & CSpacingStyle::mHorizontal)
        spacing->m_horizontal = m_horizontal;
    if (asked & CSpacingStyle::mVertical)
        spacing->m_vertical = m_vertical;
    property->SetApplicableMembers((property->GetApplicableMembers() & 0x10) | Covered);
    return true;
}

} // namespace kvx
