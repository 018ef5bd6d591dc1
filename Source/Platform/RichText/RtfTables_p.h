#pragma once
// The font and colour tables of an RTF document as RtfReader builds them, and the decoding of
// text bytes in a code page. Private to the RTF reader.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace zt::platform {

struct RtfFontEntry
{
    QString name;
    std::uint8_t charSet = 0;
};

/// Text bytes in `codePage` (0: `documentCodePage`); ASCII as it is, and bytes no converter
/// takes as Latin-1.
QString rtfDecode(const QByteArray &bytes, unsigned codePage, unsigned documentCodePage);

class RtfTables
{
public:
    // Fonts: entries by number, the name read up to ";" or the end of the entry's group.
    void beginFontTable() { m_fontOpen = false; }
    bool fontOpen() const { return m_fontOpen; }
    /// Starts entry `id`, finishing one still open.
    void beginFont(int id, unsigned documentCodePage);
    void setFontCharSet(int charSet);
    void addFontByte(char byte) { m_fontBytes.append(byte); }
    void addFontChar(char16_t c, unsigned documentCodePage);
    void finishFont(unsigned documentCodePage);
    void setDefaultFont(int id) { m_defaultFont = id; }
    /// The entry of `font`, or of the default font for -1; null when there is none.
    const RtfFontEntry *fontOf(int font) const;

    // Colours: entries in order, index 0 the automatic colour whatever it says.
    void beginColorTable();
    /// 0 red, 1 green, 2 blue.
    void setColorComponent(int which, int value);
    void finishColor();
    std::optional<std::uint32_t> colorOf(int index) const;

private:
    std::unordered_map<int, RtfFontEntry> m_fonts;
    int m_defaultFont = -1;
    bool m_fontOpen = false;
    int m_fontId = 0;
    RtfFontEntry m_font;
    QByteArray m_fontBytes;

    std::vector<std::optional<std::uint32_t>> m_colors;
    std::array<int, 3> m_rgb{-1, -1, -1};
};

} // namespace zt::platform
