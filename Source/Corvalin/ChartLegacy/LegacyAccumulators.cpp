#include "Corvalin/ChartLegacy/LegacyAccumulators.h"

#include "Corvalin/ChartLegacy/FontGroup.h"
#include "Corvalin/ChartLegacy/LegacyValues.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace ZTX {

namespace {

constexpr std::uint32_t accumulatorColourMask = 0xFFFFFF;
constexpr std::uint32_t defaultTextColour = 0x282828;
constexpr std::int32_t defaultTextHeight = -12;
constexpr std::int32_t weightBold = 700;
constexpr std::int32_t weightNormal = 400;

std::int32_t accumulatorHeight(std::int32_t value)
{
    // abs of the smallest int has no int; it is as large as a height gets.
    return value == std::numeric_limits<std::int32_t>::min() ? value : -std::abs(value);
}

} // namespace

bool CLegacyAccumulators::CollectText(const CReader &reader, const CLegacyAttribute &attribute,
                                      kvx::CTextStyle &style, bool defaultsOnly)
{
    using kvx::CTextStyle;
    zt::platform::LogFontW &font = style.m_font;
    switch (attribute.id) {
    case laFontStyle:
        font.lfWeight = (attribute.value & lfsBold) ? weightBold : weightNormal;
        font.lfItalic = (attribute.value & lfsItalic) ? 1 : 0;
        font.lfUnderline = (attribute.value & lfsUnderline) ? 1 : 0;
        font.lfStrikeOut = (attribute.value & lfsStrikeOut) ? 1 : 0;
        style.m_members |= CTextStyle::mWeight | CTextStyle::mItalic | CTextStyle::mUnderline |
                           CTextStyle::mStrikeOut;
        return true;
    case laFontId:
        if (const CLegacyFontFace *face = CFontGroup::Find(reader, attribute.value)) {
            style.SetFaceName(face->face);
            font.lfCharSet = face->charSet;
            style.m_members |= CTextStyle::mFaceName | CTextStyle::mCharSet;
        }
        return true;
    case laTextColour:
        style.m_color = attribute.value & accumulatorColourMask;
        style.m_members |= CTextStyle::mColor;
        return true;
    case laWordWrap:
        if (defaultsOnly)
            return false;
        style.m_wordWrap = attribute.value != 0 ? 1 : 0;
        style.m_members |= CTextStyle::mWordWrap;
        return true;
    case laAlignment:
        style.m_alignment = attribute.value == 0   ? CTextStyle::alignLeft
                            : attribute.value == 2 ? CTextStyle::alignRight
                                                   : CTextStyle::alignCenter;
        style.m_members |= CTextStyle::mAlignment;
        return true;
    case laFontHeight:
        font.lfHeight = accumulatorHeight(attribute.Signed());
        style.m_members |= CTextStyle::mHeight;
        return true;
    default:
        return false;
    }
}

bool CLegacyAccumulators::CollectShadow(const CReader &reader,
                                        const CLegacyAttribute &attribute,
                                        kvx::CShadowStyle &shadow)
{
    using kvx::CShadowStyle;
    switch (attribute.id) {
    case laShadowColour:
        shadow.m_color = attribute.value & accumulatorColourMask;
        shadow.m_members |= CShadowStyle::mColor;
        return true;
    case laShadowHighlight:
        shadow.m_highlight = attribute.value & accumulatorColourMask;
        shadow.m_members |= CShadowStyle::mHighlight;
        return true;
    case laShadowOffsetY:
        shadow.m_offsetY = LegacyDistance(reader, attribute.Signed());
        shadow.m_members |= CShadowStyle::mOffsetY;
        return true;
    case laShadowOffsetX:
        shadow.m_offsetX = LegacyDistance(reader, attribute.Signed());
        shadow.m_members |= CShadowStyle::mOffsetX;
        return true;
    case laShadowKind:
        shadow.m_style = ShadowKindFromLegacy(attribute.Signed());
        shadow.m_members |= CShadowStyle::mStyle;
        return true;
    default:
        return false;
    }
}

bool CLegacyAccumulators::Collect(const CReader &reader, const CLegacyAttribute &attribute)
{
    return CollectText(reader, attribute, m_text) || CollectShadow(reader, attribute, m_shadow) ||
           attribute.id == 5 || attribute.id == laNameFormat;
}

void CLegacyAccumulators::ClearMasks()
{
    m_text.m_members = 0;
    m_shadow.m_members = 0;
}

void CLegacyAccumulators::NormaliseShadow()
{
    if (m_shadow.m_members != 0)
        NormaliseOffsets(m_shadow);
}

void CLegacyAccumulators::NormaliseOffsets(kvx::CShadowStyle &shadow)
{
    const bool firstNegative = shadow.m_offsetX < 0;
    const bool secondNegative = shadow.m_offsetY < 0;
    if (firstNegative)
        shadow.m_offsetX = -shadow.m_offsetX;
    if (secondNegative)
        shadow.m_offsetY = -shadow.m_offsetY;
    shadow.m_direction = firstNegative && secondNegative ? kvx::sdBothNegated
                         : firstNegative                 ? kvx::sdHorzNegated
                         : secondNegative                ? kvx::sdVertNegated
                                                         : kvx::sdAsStored;
    shadow.m_members |= kvx::CShadowStyle::mDirection;
}

void CLegacyAccumulators::ResetDefaultText(kvx::CTextStyle &style)
{
    style.m_members = kvx::CTextStyle::AllMembers;
    style.m_font = zt::platform::LogFontW();
    style.SetFaceName(QStringLiteral("Calibri"));
    style.m_font.lfHeight = defaultTextHeight;
    style.m_font.lfWeight = weightNormal;
    style.m_color = defaultTextColour;
    style.m_wordWrap = 0;
    style.m_alignment = kvx::CTextStyle::alignCenter;
}

} // namespace ZTX
