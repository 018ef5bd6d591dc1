#include "Platform/RichText/RtfTables_p.h"

#include "Platform/CodePage/CharSets.h"
#include "Platform/CodePage/CodePage.h"

#include <algorithm>

namespace zt::platform {

QString rtfDecode(const QByteArray &bytes, unsigned codePage, unsigned documentCodePage)
{
    if (bytes.isEmpty())
        return QString();
    if (std::all_of(bytes.begin(), bytes.end(), [](char b) { return (unsigned char)b < 0x80; }))
        return QString::fromLatin1(bytes);
    QString text = codePageToUnicode(bytes, codePage ? codePage : documentCodePage);
    if (text.isNull())
        text = QString::fromLatin1(bytes);
    return text;
}

void RtfTables::beginFont(int id, unsigned documentCodePage)
{
    if (m_fontOpen)
        finishFont(documentCodePage);
    m_fontOpen = true;
    m_fontId = id;
    m_font = {};
    m_fontBytes.clear();
}

void RtfTables::setFontCharSet(int charSet)
{
    m_font.charSet = std::uint8_t(std::clamp(charSet, 0, 255));
}

void RtfTables::addFontChar(char16_t c, unsigned documentCodePage)
{
    m_font.name += rtfDecode(m_fontBytes, codePageOfCharSet(m_font.charSet), documentCodePage);
    m_fontBytes.clear();
    if (c >= 0x20)
        m_font.name += QChar(c);
}

void RtfTables::finishFont(unsigned documentCodePage)
{
    m_font.name += rtfDecode(m_fontBytes, codePageOfCharSet(m_font.charSet), documentCodePage);
    m_fontBytes.clear();
    m_font.name.removeIf([](QChar c) { return c.unicode() < 0x20; });
    m_font.name = m_font.name.trimmed();
    m_fonts[m_fontId] = m_font;
    m_fontOpen = false;
}

const RtfFontEntry *RtfTables::fontOf(int font) const
{
    const auto it = m_fonts.find(font >= 0 ? font : m_defaultFont);
    return it == m_fonts.end() ? nullptr : &it->second;
}

void RtfTables::beginColorTable()
{
    m_colors.clear();
    m_rgb = {-1, -1, -1};
}

void RtfTables::setColorComponent(int which, int value)
{
    m_rgb[std::size_t(std::clamp(which, 0, 2))] = std::clamp(value, 0, 255);
}

void RtfTables::finishColor()
{
    if (m_rgb[0] < 0 && m_rgb[1] < 0 && m_rgb[2] < 0)
        m_colors.emplace_back(std::nullopt);
    else
        m_colors.emplace_back(std::uint32_t(std::max(m_rgb[0], 0)) |
                              std::uint32_t(std::max(m_rgb[1], 0)) << 8 |
                              std::uint32_t(std::max(m_rgb[2], 0)) << 16);
    m_rgb = {-1, -1, -1};
}

std::optional<std::uint32_t> RtfTables::colorOf(int index) const
{
    if (index <= 0 || std::size_t(index) >= m_colors.size())
        return std::nullopt;
    return m_colors[std::size_t(index)];
}

} // namespace zt::platform
