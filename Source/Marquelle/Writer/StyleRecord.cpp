#include "Marquelle/Writer/StyleRecord.h"

#include "Marquelle/Writer/BodyWriter.h"

#include <libxml/tree.h>

namespace ZT4_WRITE {

void ChCop::SetNumber(std::int32_t number)
{
    m_number = number;
    m_identifier = GetPrefix() + QString::number(number);
}

xmlNodePtr ChCop::BeginItem(ZT4::CBodyWriter &writer, xmlNodePtr list, const QString &indent,
                            const char *name) const
{
    xmlNodePtr item = writer.CreateElement(name);
    if (!writer.AppendIndented(list, item, indent))
        return nullptr;
    if (!writer.SetAttribute(item, "id", m_identifier))
        return nullptr;
    return item;
}

bool ChCop::AppendOwnLine(ZT4::CBodyWriter &writer, xmlNodePtr item, xmlNodePtr child,
                          const QString &indent) const
{
    return writer.AppendIndented(item, child, indent + m_indentUnit);
}

} // namespace ZT4_WRITE
