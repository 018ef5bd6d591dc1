#include "Marquelle/Writer/FontRecord.h"

#include "Corvalin/Styles/TextStyle.h"
#include "Marquelle/Values/CharSets.h"
#include "Marquelle/Writer/BodyWriter.h"

#include <QtCore/QHash>

#include <libxml/tree.h>

namespace ZT4_WRITE {

ChCopFontInfo::ChCopFontInfo(const kvx::CTextStyle &text)
    : m_faceName(text.FaceName())
    , m_charSet(text.m_font.lfCharSet)
{}

ChCopFontInfo::ChCopFontInfo(const QString &faceName, std::int32_t charSet)
    : m_faceName(faceName)
    , m_charSet(charSet)
{}

bool ChCopFontInfo::IsEqual(const ChCop &other) const
{
    const auto *font = dynamic_cast<const ChCopFontInfo *>(&other);
    return font && font->m_faceName == m_faceName && font->m_charSet == m_charSet;
}

std::size_t ChCopFontInfo::ExactHash() const
{
    return qHash(m_faceName) ^ (std::size_t(m_charSet) * 0x100000001b3ull);
}

bool ChCopFontInfo::Write(ZT4::CBodyWriter &writer, xmlNodePtr list, const QString &indent) const
{
    xmlNodePtr item = BeginItem(writer, list, indent, "fontInfo");
    if (!item || !writer.SetAttribute(item, "faceName", m_faceName))
        return false;
    xmlNodePtr charSet = writer.CreateElement("winCharset");
    if (!charSet)
        return false;
    if (!writer.AppendText(charSet, ZT4::CharsetName(m_charSet))) {
        xmlFreeNode(charSet);
        return false;
    }
    return AppendOwnLine(writer, item, charSet, indent);
}

} // namespace ZT4_WRITE
