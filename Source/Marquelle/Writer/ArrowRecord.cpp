#include "Marquelle/Writer/ArrowRecord.h"

#include "Corvalin/Styles/LineStyle.h"
#include "Marquelle/Values/ValueForms.h"
#include "Marquelle/Writer/BodyWriter.h"

#include <libxml/tree.h>

namespace ZT4_WRITE {

ChCopArrowInfo::ChCopArrowInfo(const kvx::CArrowSpec &arrow)
    : m_height(arrow.m_height)
    , m_length(arrow.m_length)
    , m_offset(arrow.m_offset)
{}

double ChCopArrowInfo::NearlyCompared(int index) const
{
    return index == 0 ? m_height : index == 1 ? m_length : m_offset;
}

bool ChCopArrowInfo::IsEqual(const ChCop &other) const
{
    const auto *arrow = dynamic_cast<const ChCopArrowInfo *>(&other);
    return arrow && kvx::NearlyEqual(arrow->m_height, m_height) &&
           kvx::NearlyEqual(arrow->m_length, m_length) &&
           kvx::NearlyEqual(arrow->m_offset, m_offset);
}

bool ChCopArrowInfo::Write(ZT4::CBodyWriter &writer, xmlNodePtr list, const QString &indent) const
{
    using ZTML::CValueForms;
    xmlNodePtr item = BeginItem(writer, list, indent, "arrowInfo");
    return item && writer.SetAttribute(item, "height", CValueForms::FormatReal(float(m_height))) &&
           writer.SetAttribute(item, "length", CValueForms::FormatReal(float(m_length))) &&
           writer.SetAttribute(item, "offset", CValueForms::FormatReal(float(m_offset)));
}

} // namespace ZT4_WRITE
