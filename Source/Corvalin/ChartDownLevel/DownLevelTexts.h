#pragma once

// ZTX::CDownLevelTexts: the texts of a down-level body. A text attribute list (group 0x4010 of
// attribute records 0x0061: id, 32-bit value, run position) describes how a text looks; a text
// run is a text record 0x0060 followed by its list. A formatted text (a rich text value) is
// flattened character by character through the host's rich-text builder: the list then holds
// the fixed attributes and, after them, one entry per change of font, size, style bits or
// colour at the byte position where the change starts.
//
// Also the font table (group 0x400B, its fonts from the 31st on in group 0x4019) and the six
// titles (group 0x4009).

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace kvx {
class CShadowStyle;
class CTextStyle;
} // namespace kvx

namespace ZTX {

class CDownLevelWriter;

/// One attribute record of a list.
struct CDownLevelAttribute
{
    std::uint16_t id;
    std::uint32_t value;
    std::uint16_t position;
};

class CDownLevelTexts
{
public:
    explicit CDownLevelTexts(CDownLevelWriter &writer);

    /// The list of a text style and a shadow style: 6, 7, 2, 9, 1, 3, 14 and, with a shadow,
    /// 13, 12, 11, 10.
    std::vector<CDownLevelAttribute> AttributesOf(const kvx::CTextStyle &text,
                                                  const kvx::CShadowStyle &shadow);
    /// The attributes a formatted text's characters give (run positions included), and its
    /// flat text into `flat`. `style` is the default text style the text is loaded over.
    std::vector<CDownLevelAttribute> RunsOf(const kvx::CTextStyle &style, const QString &text,
                                            QByteArray &flat);

    /// Enters the font of every character of a formatted text (loaded over `style`) in the
    /// font table: the pre-pass does so for titles and text drawings.
    void CollectFonts(const kvx::CTextStyle &style, const QString &text);

    /// Group 0x4010 of `attributes`.
    void WriteList(const std::vector<CDownLevelAttribute> &attributes);
    /// Text record 0x0060 of `text`, then the list of `style` and `shadow`.
    void WritePlainRun(const QString &text, const kvx::CTextStyle &style,
                       const kvx::CShadowStyle &shadow);
    /// A formatted text as one flat text record and its list: 6, 14 (and the shadow's four
    /// with a shadow type), then the run entries.
    void WriteFormattedText(const kvx::CTextStyle &style, const QString &text,
                            const kvx::CShadowStyle &shadow);
    /// The default list of the chart group.
    void WriteDefaultList();
    /// Group 0x400B (and 0x4019): the font table.
    void WriteFonts();
    /// Group 0x4009: the six titles of the sub-chart.
    void WriteTitles();

    /// Attribute 1's bits of a style: 0x1 bold (weight 550 and up), 0x2 italic, 0x4
    /// underline, 0x400 strike-through.
    static std::uint32_t StyleBits(const kvx::CTextStyle &style);
    /// Attribute 7: 0 left, 2 right, 1 centre.
    static std::uint32_t AlignmentCode(const kvx::CTextStyle &style);

private:
    void shadowAttributes(const kvx::CShadowStyle &shadow, std::vector<CDownLevelAttribute> &out);

    CDownLevelWriter &m_writer;
};

} // namespace ZTX
