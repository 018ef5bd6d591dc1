#include "Corvalin/Formats/ArrowFmt.h"

#include "Corvalin/Formats/FormatFields.h"
#include "Corvalin/Formats/FormatSupport.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

using namespace formatsupport;

namespace {

// Record tags: field number times 16 plus the value type.
enum : int {
    tagArrowSizes = 0x19,
    tagArrowKind = 0x20,
};

// Arrow kinds other than none and the square head read as the plain arrow.
std::uint8_t arrowKind(std::int32_t kind)
{
    return kind == CArrowSpec::akNone || kind == CArrowSpec::akSquare
               ? static_cast<std::uint8_t>(kind)
               : static_cast<std::uint8_t>(CArrowSpec::akArrow);
}

const CArrowSpec *arrowOf(const CLineStyle &line)
{
    if (line.m_members & CLineStyle::mStartArrow)
        return &line.m_startArrow;
    if (line.m_members & CLineStyle::mEndArrow)
        return &line.m_endArrow;
    return nullptr;
}

// The kind comes first: reading it resets the sizes, which only a head with a size keeps.
constexpr FormatField<CArrowFmt> kArrowFmtFields[] = {
    {tagArrowKind, 0, nullptr,
     [](const CArrowFmt &arrow, int tag, XAction &action) {
         action.OnField(tag, &arrow.m_kind, 0);
     },
     [](CArrowFmt &arrow, int, const void *data, int) {
         arrow.m_kind = arrowKind(scalar<std::uint8_t>(data));
         if (arrow.m_kind != CArrowSpec::akArrow)
             arrow.m_height = arrow.m_length = arrow.m_offset = 0.0;
         return true;
     }},
    {tagArrowSizes, 0, nullptr,
     [](const CArrowFmt &arrow, int tag, XAction &action) {
         const double sizes[3] = {arrow.m_height, arrow.m_length, arrow.m_offset};
         action.OnField(tag, sizes, 3);
     },
     [](CArrowFmt &arrow, int, const void *data, int count) {
         if (arrow.m_kind == CArrowSpec::akNone || count < 3)
             return false;
         const auto *sizes = static_cast<const char *>(data);
         arrow.m_height = finite(scalar<double>(sizes));
         arrow.m_length = finite(scalar<double>(sizes + sizeof(double)));
         arrow.m_offset = finite(scalar<double>(sizes + 2 * sizeof(double)));
         return true;
     }},
};

} // namespace

bool CArrowFmt::CanTake(const XProperty *property)
{
    const CLineStyle *line = styleOf<CLineStyle>(property);
    return line && arrowOf(*line);
}

bool CArrowFmt::HashProperty(XObj *prototype, int classId, std::size_t &hash)
{
    if (const auto own = ownHash<CArrowFmt>(prototype, classId, hash))
        return *own;
    const CLineStyle *line = styleOf<CLineStyle>(prototype);
    const CArrowSpec *arrow = line ? arrowOf(*line) : nullptr;
    if (!arrow)
        return false;
    hash = mix(0, arrowKind(arrow->m_kind));
    return true;
}

bool CArrowFmt::IsEqual(XObj *other)
{
    if (auto *format = formatOf<CArrowFmt>(other))
        return matchesFormat<CLineStyleProp>(*this, *format, CLineStyle::mStartArrow);
    const CLineStyle *line = styleOf<CLineStyle>(other);
    const CArrowSpec *arrow = line ? arrowOf(*line) : nullptr;
    if (!arrow || arrowKind(arrow->m_kind) != m_kind)
        return false;
    return m_kind == CArrowSpec::akNone || (NearlyEqual(finite(arrow->m_height), m_height) &&
                                            NearlyEqual(finite(arrow->m_length), m_length) &&
                                            NearlyEqual(finite(arrow->m_offset), m_offset));
}

std::size_t CArrowFmt::HashKey()
{
    return mix(0, m_kind);
}

void CArrowFmt::WriteOwnFields(XAction &action)
{
    WriteFieldRecords(kArrowFmtFields, *this, action, versionOf(action));
}

void CArrowFmt::ReadField(int tag, const void *data, int count)
{
    ReadFieldRecord(kArrowFmtFields, *this, tag, data, count);
}

ERecordFault CArrowFmt::CheckField(int tag, const void *data, int count)
{
    return fieldtable::CheckFieldRecord<CArrowFmt>(kArrowFmtFields, tag, data, count);
}

void CArrowFmt::SetValue(const XVariant &value)
{
    const CLineStyle *line = styleOf<CLineStyle>(value);
    const CArrowSpec *arrow = line ? arrowOf(*line) : nullptr;
    if (!arrow) {
        reportTakeError();
        return;
    }
    m_kind = arrowKind(arrow->m_kind);
    if (m_kind == CArrowSpec::akNone) {
        m_height = m_length = m_offset = 0.0;
    } else {
        m_height = finite(arrow->m_height);
        m_length = finite(arrow->m_length);
        m_offset = finite(arrow->m_offset);
    }
}

bool CArrowFmt::GetValue(XVariant &out)
{
    XProperty *property = propertyOf(out);
    CLineStyle *line = styleOf<CLineStyle>(out);
    if (!line)
        return false;
    const std::int32_t asked = line->m_members & Covered;
    line->m_members &= 0x4f;
    std::int32_t applicable = property->GetApplicableMembers() & 0x4f;
    for (std::int32_t bit : {CLineStyle::mStartArrow, CLineStyle::mEndArrow}) {
        if (!(asked & bit))
            continue;
        CArrowSpec &arrow = bit == CLineStyle::mStartArrow ? line->m_startArrow : line->m_endArrow;
        arrow.m_kind = m_kind;
        arrow.m_height = m_height;
        arrow.m_length = m_length;
        arrow.m_offset = m_offset;
        line->m_members |= bit;
        applicable |= bit;
    }
    property->SetApplicableMembers(applicable);
    return true;
}

} // namespace kvx
