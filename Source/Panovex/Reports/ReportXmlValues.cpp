#include "Panovex/Reports/ReportXmlValues.h"

#include "Corvalin/Styles/ProfileStyles.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Reports/XMLReportCreator.h"

#include <cstdint>
#include <string>

namespace Report::XmlValues {

Xml::Node *Required(Xml::Node *parent, const char *name)
{
    Xml::Node *child = Xml::FirstChild(parent, name);
    if (!child)
        throw CXMLReportCreator::CXMLRCError(std::string("missing element ") + name);
    return child;
}

QString Text(Xml::Node *element)
{
    QString text;
    if (!Xml::TextOf(element, text))
        throw CXMLReportCreator::CXMLRCError("a value past the size limit");
    return text;
}

long Integer(Xml::Node *element)
{
    return Xml::ReadInteger(Text(element));
}

QString RequiredId(Xml::Node *element)
{
    QString id;
    if (!Xml::Attribute(element, "id", id))
        throw CXMLReportCreator::CXMLRCError("missing attribute id");
    return id;
}

void ReadTextStyle(Xml::Node *element, kvx::CTextStyle &style)
{
    style.m_members = 0;
    style.m_font = zt::platform::LogFontW();
    zt::platform::LogFontW &font = style.m_font;
    const auto flag = [](Xml::Node *value) { return Integer(value) != 0 ? 1 : 0; };
    if (Xml::Node *value = Xml::FirstChild(element, "family")) {
        style.SetFaceName(Text(value));
        style.m_members |= kvx::CTextStyle::mFaceName;
    }
    const struct
    {
        const char *name;
        std::int32_t bit;
    } values[] = {{"height", kvx::CTextStyle::mHeight},       {"weight", kvx::CTextStyle::mWeight},
                  {"italic", kvx::CTextStyle::mItalic},       {"underline", kvx::CTextStyle::mUnderline},
                  {"strikeout", kvx::CTextStyle::mStrikeOut}, {"color", kvx::CTextStyle::mColor},
                  {"alignment", kvx::CTextStyle::mAlignment}, {"wordwrap", kvx::CTextStyle::mWordWrap}};
    for (const auto &entry : values) {
        Xml::Node *value = Xml::FirstChild(element, entry.name);
        if (!value)
            continue;
        switch (entry.bit) {
        case kvx::CTextStyle::mHeight:
            font.lfHeight = static_cast<std::int32_t>(Integer(value));
            break;
        case kvx::CTextStyle::mWeight:
            font.lfWeight = static_cast<std::int32_t>(Integer(value));
            break;
        case kvx::CTextStyle::mItalic:
            font.lfItalic = static_cast<std::uint8_t>(flag(value));
            break;
        case kvx::CTextStyle::mUnderline:
            font.lfUnderline = static_cast<std::uint8_t>(flag(value));
            break;
        case kvx::CTextStyle::mStrikeOut:
            font.lfStrikeOut = static_cast<std::uint8_t>(flag(value));
            break;
        case kvx::CTextStyle::mColor:
            style.m_color = static_cast<std::uint32_t>(Integer(value));
            break;
        case kvx::CTextStyle::mAlignment:
            style.m_alignment = static_cast<std::uint8_t>(Integer(value) & 0xFF);
            break;
        default:
            style.m_wordWrap = static_cast<std::uint8_t>(flag(value));
            break;
        }
        style.m_members |= entry.bit;
    }
}

void ReadGroupStyle(Xml::Node *element, kvx::CRepGroupStyle &style)
{
    style.m_members = 0;
    const struct
    {
        const char *name;
        std::int32_t bit;
        std::int32_t kvx::CRepGroupStyle::*value;
    } values[] = {{"flags", kvx::CRepGroupStyle::mGroupFlags, &kvx::CRepGroupStyle::m_groupFlags},
                  {"type", kvx::CRepGroupStyle::mGroupType, &kvx::CRepGroupStyle::m_groupType},
                  {"options", kvx::CRepGroupStyle::mGroupOptions,
                   &kvx::CRepGroupStyle::m_groupOptions},
                  {"width", kvx::CRepGroupStyle::mGroupWidth, &kvx::CRepGroupStyle::m_groupWidth}};
    for (const auto &entry : values)
        if (Xml::Node *value = Xml::FirstChild(element, entry.name)) {
            style.*entry.value = static_cast<std::int32_t>(Integer(value));
            style.m_members |= entry.bit;
        }
}

} // namespace Report::XmlValues
