#pragma once
// What the style list tests share: text looks and shadows made as values, a generated set of
// many looks (seeded, with repeats and near repeats), and chart documents whose style lists
// hold given items.

#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <random>
#include <vector>

namespace ZTML::test {

inline kvx::CTextStyle TextLook(const QString &face, int height, int weight = 400,
                                std::uint8_t charSet = 0)
{
    kvx::CTextStyle look(kvx::CTextStyle::AllMembers);
    look.SetFaceName(face);
    look.m_font.lfHeight = height;
    look.m_font.lfWeight = weight;
    look.m_font.lfCharSet = charSet;
    look.m_alignment = kvx::CTextStyle::alignCenter;
    return look;
}

inline kvx::CShadowStyle Shadow(std::int32_t style, double x = 0.0, double y = 0.0,
                                std::int32_t direction = 0, std::uint32_t colour = 0,
                                std::uint32_t highlight = 0)
{
    kvx::CShadowStyle shadow(kvx::CShadowStyle::AllMembers);
    shadow.m_style = style;
    shadow.m_offsetX = x;
    shadow.m_offsetY = y;
    shadow.m_direction = direction;
    shadow.m_color = colour;
    shadow.m_highlight = highlight;
    return shadow;
}

struct Look
{
    kvx::CTextStyle text{kvx::CTextStyle::AllMembers};
    kvx::CShadowStyle shadow{kvx::CShadowStyle::AllMembers};
    bool showLabel = false;
};

/// `count` looks from a seeded engine: few faces, sizes and colours, so that many repeat;
/// shadow offsets on a grid, some moved by less than the merging tolerance and some by more.
inline std::vector<Look> GeneratedLooks(int count, std::uint32_t seed = 20261230)
{
    std::mt19937 random(seed);
    const QString faces[] = {QStringLiteral("Arial"), QStringLiteral("arial"),
                             QStringLiteral("Tahoma"), QStringLiteral("Times New Roman"),
                             QStringLiteral("Verdana")};
    const std::uint8_t charSets[] = {0, 161, 204, 238, 128};
    const std::uint8_t alignments[] = {0x00, 0x02, 0x06, 0x04, 0x1A, 0x08, 0x0E, 0x10};
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    std::vector<Look> looks;
    looks.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        Look look;
        look.text = TextLook(faces[pick(5)], (pick(2) ? -1 : 1) * (8 + pick(6)),
                             pick(3) ? 400 : 600 + pick(200), charSets[pick(5)]);
        look.text.m_font.lfItalic = std::uint8_t(pick(4) == 0);
        look.text.m_font.lfUnderline = std::uint8_t(pick(6) == 0);
        look.text.m_font.lfStrikeOut = std::uint8_t(pick(8) == 0);
        look.text.m_color = std::uint32_t(pick(4)) * 0x3F3F3Fu;
        look.text.m_wordWrap = std::uint8_t(pick(5));
        look.text.m_alignment = alignments[pick(8)];
        const int style = pick(3) == 0 ? 0 : 1 + pick(9);
        double x = 0.05 * (1 + pick(3));
        double y = 0.03 * (1 + pick(2));
        switch (pick(6)) {
        case 0: x += 1e-10; break;               // within the tolerance: merges
        case 1: y -= 5e-10; break;               // within the tolerance: merges
        case 2: x += 0.01; break;                // a look of its own
        case 3: y += 2.0 * 8.28e-10; break;      // just beyond the tolerance
        default: break;
        }
        look.shadow = Shadow(style, x, y, 1 + pick(3), std::uint32_t(pick(2)) * 0x808080u,
                             0xFFFFFFu);
        look.showLabel = pick(5) == 0;
        looks.push_back(look);
    }
    return looks;
}

/// A chart document whose shadows, fonts and texts lists hold the given items (the lists'
/// attributes in `shadowsAttributes` and so on).
inline QByteArray StylesDocument(const QByteArray &shadows, const QByteArray &fonts,
                                 const QByteArray &texts, const QByteArray &shadowsAttributes = {},
                                 const QByteArray &fontsAttributes = {},
                                 const QByteArray &textsAttributes = {})
{
    return "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
           "<ztml:chart xmlns:ztml=\"urn:tarnwick:ztml\"><ztml:parameters/><ztml:fieldDefs/>"
           "<ztml:hierarchy/><ztml:people/><ztml:titles/><ztml:layouts/><ztml:styles>"
           "<ztml:files/><ztml:backgrounds/><ztml:photos/><ztml:shadows " +
           shadowsAttributes + ">" + shadows +
           "</ztml:shadows><ztml:arrows/><ztml:lines/><ztml:boxes/><ztml:fonts " +
           fontsAttributes + ">" + fonts + "</ztml:fonts><ztml:texts " + textsAttributes + ">" +
           texts +
           "</ztml:texts><ztml:spaces/><ztml:branches/><ztml:prints/><ztml:charts/>"
           "<ztml:amounts/></ztml:styles></ztml:chart>\n";
}

} // namespace ZTML::test
