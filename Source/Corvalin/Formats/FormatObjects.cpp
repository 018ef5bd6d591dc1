#include "Corvalin/Formats/FormatObjects.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Formats/BackgroundFormat.h"
#include "Corvalin/Formats/FormatSupport.h"
#include "Corvalin/Formats/PictureFormats.h"
#include "Corvalin/Formats/ValueFormats.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

using namespace formatsupport;

namespace {

// Record tags: field number times 16 plus the value type.
enum : int {
    tagFace = 0x13,
    tagCharSet = 0x20,
    tagHeight = 0x14,
    tagWeight = 0x24,
    tagTextColor = 0x34,
    tagEffects = 0x42,
    tagWordWrap = 0x50,
    tagPattern = 0x14,
    tagLineColor = 0x24,
    tagWidth = 0x38,
    tagDirection = 0x40,
    tagArrowSizes = 0x19,
    tagArrowKind = 0x20,
    tagShadowStyle = 0x10,
    tagShadowDirection = 0x20,
    tagShadowColor = 0x34,
    tagHighlight = 0x44,
    tagOffsetX = 0x58,
    tagOffsetY = 0x68,
    tagTop = 0x18,
    tagBottom = 0x28,
    tagHorizontal = 0x38,
    tagVertical = 0x48,
};

// The face of a font record: up to its terminating zero, at most 32 code units.
QString faceOf(const zt::platform::LogFontW &font)
{
    int length = 0;
    while (length < CLogFont::faceLimit && font.lfFaceName[length] != 0)
        ++length;
    return QString(reinterpret_cast<const QChar *>(font.lfFaceName), length);
}

std::int64_t formatMagnitude(std::int32_t value)
{
    return value < 0 ? -static_cast<std::int64_t>(value) : value;
}

// The stored height: -|height|, the one height without a negation clamped.
std::int32_t negativeHeight(std::int32_t height)
{
    if (height == INT_MIN)
        return -INT_MAX;
    return height > 0 ? -height : height;
}

std::uint16_t effectsOf(const CTextStyle &text)
{
    std::uint16_t effects = text.m_alignment;
    if (text.m_font.lfItalic)
        effects |= CTextFmt::effItalic;
    if (text.m_font.lfUnderline)
        effects |= CTextFmt::effUnderline;
    if (text.m_font.lfStrikeOut)
        effects |= CTextFmt::effStrikeOut;
    if (text.m_wordWrap)
        effects |= CTextFmt::effWordWrap;
    return effects;
}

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

// Shadow styles beyond the known ones are drawn as no shadow and are kept as such.
std::uint8_t shadowStyle(std::int32_t style)
{
    return style >= ssNone && style <= ssLine ? static_cast<std::uint8_t>(style) : 0;
}

bool shadowHasHighlight(std::uint8_t style)
{
    return style >= ssRLine && style <= ssSunken;
}

std::size_t shadowHash(std::uint8_t style, std::uint8_t direction, std::uint32_t color,
                       std::uint32_t highlight)
{
    std::size_t hash = mix(0, style);
    if (style == ssNone)
        return hash;
    hash = mix(mix(hash, direction), color);
    return shadowHasHighlight(style) ? mix(hash, highlight) : hash;
}

std::size_t lineHash(std::int32_t pattern, std::int8_t direction, std::uint32_t color)
{
    std::size_t hash =
        mix(mix(0, static_cast<std::uint32_t>(pattern)), static_cast<std::uint8_t>(direction));
    return pattern == CLineFmt::noLinePattern ? hash : mix(hash, color);
}

std::size_t textHash(std::int64_t height, std::int32_t weight, std::uint32_t color,
                     std::uint16_t effects)
{
    return mix(
        mix(mix(mix(0, static_cast<std::size_t>(height)), static_cast<std::uint32_t>(weight)),
            color),
        effects);
}

} // namespace

// Base ------------------------------------------------------------------------------------

void CFormatObject::reportTakeError()
{
    if (CDataHolder *factory = GetFactory())
        factory->SetResult(formatTakeError, false);
}

int CFormatObject::versionOf(XAction &action)
{
    const int *version = action.GetVersion();
    return version ? *version : currentFileVersion;
}

// Font face -------------------------------------------------------------------------------

bool CLogFont::CanTake(const XProperty *property)
{
    const CTextStyle *text = styleOf<CTextStyle>(property);
    return text && (text->m_members & Covered) == Covered;
}

bool CLogFont::HashProperty(XObj *prototype, int classId, std::size_t &hash)
{
    if (const auto own = ownHash<CLogFont>(prototype, classId, hash))
        return *own;
    const CTextStyle *text = styleOf<CTextStyle>(prototype);
    if (!text)
        return false;
    hash = mix(qHash(faceOf(text->m_font).toCaseFolded()), text->m_font.lfCharSet);
    return true;
}

bool CLogFont::IsEqual(XObj *other)
{
    if (auto *format = formatOf<CLogFont>(other))
        return matchesFormat<CTextStyleProp>(*this, *format, Covered);
    const CTextStyle *text = styleOf<CTextStyle>(other);
    return text && text->m_font.lfCharSet == m_charSet &&
           faceOf(text->m_font).toCaseFolded() == m_face.left(faceLimit).toCaseFolded();
}

std::size_t CLogFont::HashKey()
{
    return mix(qHash(m_face.left(faceLimit).toCaseFolded()), m_charSet);
}

void CLogFont::WriteOwnFields(XAction &action)
{
    action.OnField(tagFace, m_face.utf16(), static_cast<int>(m_face.size()));
    action.OnField(tagCharSet, &m_charSet, 0);
}

void CLogFont::ReadField(int tag, const void *data, int count)
{
    if (!data)
        return;
    if (tag == tagFace) {
        m_face = textOf(data, count, faceLimit).left(faceLimit);
    } else if (tag == tagCharSet) {
        m_charSet = scalar<std::uint8_t>(data);
    }
}

void CLogFont::SetValue(const XVariant &value)
{
    const CTextStyle *text = styleOf<CTextStyle>(value);
    if (!text || (text->m_members & Covered) != Covered) {
        reportTakeError();
        return;
    }
    m_face = faceOf(text->m_font);
    m_charSet = text->m_font.lfCharSet;
}

bool CLogFont::GetValue(XVariant &out)
{
    XProperty *property = propertyOf(out);
    CTextStyle *text = styleOf<CTextStyle>(out);
    if (!text)
        return false;
    const std::int32_t asked = text->m_members & Covered;
    text->m_members = (text->m_members & 0x3be) | asked;
    if (asked & CTextStyle::mFaceName) {
        std::memset(text->m_font.lfFaceName, 0, sizeof(text->m_font.lfFaceName));
        const QString face = m_face.left(faceLimit);
        std::memcpy(text->m_font.lfFaceName, face.utf16(), sizeof(char16_t) * face.size());
    }
    if (asked & CTextStyle::mCharSet)
        text->m_font.lfCharSet = m_charSet;
    property->SetApplicableMembers((property->GetApplicableMembers() & 0x3be) | Covered);
    return true;
}

// Text format -----------------------------------------------------------------------------

bool CTextFmt::CanTake(const XProperty *property)
{
    const CTextStyle *text = styleOf<CTextStyle>(property);
    return text && (text->m_members & Covered) == Covered;
}

bool CTextFmt::HashProperty(XObj *prototype, int classId, std::size_t &hash)
{
    if (const auto own = ownHash<CTextFmt>(prototype, classId, hash))
        return *own;
    const CTextStyle *text = styleOf<CTextStyle>(prototype);
    if (!text)
        return false;
    hash = textHash(formatMagnitude(negativeHeight(text->m_font.lfHeight)), text->m_font.lfWeight,
                    text->m_color, effectsOf(*text));
    return true;
}

bool CTextFmt::IsEqual(XObj *other)
{
    if (auto *format = formatOf<CTextFmt>(other))
        return matchesFormat<CTextStyleProp>(*this, *format, Covered);
    const CTextStyle *text = styleOf<CTextStyle>(other);
    if (!text)
        return false;
    if (formatMagnitude(negativeHeight(text->m_font.lfHeight)) != formatMagnitude(m_height) ||
        text->m_font.lfWeight != m_weight || text->m_color != m_color ||
        effectsOf(*text) != m_effects)
        return false;
    return text->m_wordWrap == 0 || text->m_wordWrap == m_wordWrap;
}

std::size_t CTextFmt::HashKey()
{
    return textHash(formatMagnitude(m_height), m_weight, m_color, m_effects);
}

void CTextFmt::WriteOwnFields(XAction &action)
{
    action.OnField(tagHeight, &m_height, 0);
    action.OnField(tagWeight, &m_weight, 0);
    action.OnField(tagTextColor, &m_color, 0);
    action.OnField(tagEffects, &m_effects, 0);
    if (versionOf(action) > textWordWrapVersion)
        action.OnField(tagWordWrap, &m_wordWrap, 0);
}

void CTextFmt::ReadField(int tag, const void *data, int)
{
    if (!data)
        return;
    switch (tag) {
    case tagHeight:
        m_height = negativeHeight(scalar<std::int32_t>(data));
        break;
    case tagWeight:
        m_weight = scalar<std::int32_t>(data);
        break;
    case tagTextColor:
        m_color = scalar<std::uint32_t>(data);
        break;
    case tagEffects:
        m_effects = scalar<std::uint16_t>(data);
        m_wordWrap = (m_effects & effWordWrap) ? 1 : 0;
        break;
    case tagWordWrap:
        m_wordWrap = scalar<std::uint8_t>(data);
        break;
    default:
        break;
    }
}

void CTextFmt::SetValue(const XVariant &value)
{
    const CTextStyle *text = styleOf<CTextStyle>(value);
    if (!text || (text->m_members & Covered) != Covered) {
        reportTakeError();
        return;
    }
    m_height = negativeHeight(text->m_font.lfHeight);
    m_weight = text->m_font.lfWeight;
    m_color = text->m_color;
    m_effects = effectsOf(*text);
    m_wordWrap = text->m_wordWrap;
}

bool CTextFmt::GetValue(XVariant &out)
{
    XProperty *property = propertyOf(out);
    CTextStyle *text = styleOf<CTextStyle>(out);
    if (!text)
        return false;
    const std::int32_t asked = text->m_members & Covered;
    text->m_members = (text->m_members & 0x41) | asked;
    if (asked & CTextStyle::mHeight)
        text->m_font.lfHeight = m_height;
    if (asked & CTextStyle::mWeight)
        text->m_font.lfWeight = m_weight;
    if (asked & CTextStyle::mItalic)
        text->m_font.lfItalic = (m_effects & effItalic) ? 1 : 0;
    if (asked & CTextStyle::mUnderline)
        text->m_font.lfUnderline = (m_effects & effUnderline) ? 1 : 0;
    if (asked & CTextStyle::mStrikeOut)
        text->m_font.lfStrikeOut = (m_effects & effStrikeOut) ? 1 : 0;
    if (asked & CTextStyle::mColor)
        text->m_color = m_color;
    if (asked & CTextStyle::mAlignment)
        text->m_alignment = static_cast<std::uint8_t>(m_effects & 0xff);
    if (asked & CTextStyle::mWordWrap)
        text->m_wordWrap = (m_effects & effWordWrap) ? m_wordWrap : 0;
    property->SetApplicableMembers((property->GetApplicableMembers() & 0x41) | Covered);
    return true;
}

// Line format -----------------------------------------------------------------------------

bool CLineFmt::CanTake(const XProperty *property)
{
    const CLineStyle *line = styleOf<CLineStyle>(property);
    return line && (line->m_members & Covered) == Covered;
}

bool CLineFmt::HashProperty(XObj *prototype, int classId, std::size_t &hash)
{
    if (const auto own = ownHash<CLineFmt>(prototype, classId, hash))
        return *own;
    const CLineStyle *line = styleOf<CLineStyle>(prototype);
    if (!line)
        return false;
    hash = lineHash(line->m_pattern & ~0xf00, static_cast<std::int8_t>(line->m_direction),
                    line->m_color);
    return true;
}

bool CLineFmt::IsEqual(XObj *other)
{
    if (auto *format = formatOf<CLineFmt>(other))
        return matchesFormat<CLineStyleProp>(*this, *format, Covered);
    const CLineStyle *line = styleOf<CLineStyle>(other);
    // The direction code is kept in eight bits; a wider code is compared as it is kept, so
    // that it finds the object made for it.
    if (!line || (line->m_pattern & ~0xf00) != m_pattern ||
        static_cast<std::int8_t>(line->m_direction) != m_direction)
        return false;
    if (m_pattern == noLinePattern)
        return true;
    return line->m_color == m_color && NearlyEqual(finite(line->m_width), m_width);
}

std::size_t CLineFmt::HashKey()
{
    return lineHash(m_pattern, m_direction, m_color);
}

void CLineFmt::WriteOwnFields(XAction &action)
{
    action.OnField(tagPattern, &m_pattern, 0);
    if (m_pattern != noLinePattern) {
        action.OnField(tagLineColor, &m_color, 0);
        action.OnField(tagWidth, &m_width, 0);
    }
    action.OnField(tagDirection, &m_direction, 0);
}

void CLineFmt::ReadField(int tag, const void *data, int)
{
    if (!data)
        return;
    switch (tag) {
    case tagPattern:
        m_pattern = scalar<std::int32_t>(data) & ~0xf00;
        if (m_pattern == noLinePattern) {
            m_color = 0;
            m_width = noLineWidth;
        }
        break;
    case tagLineColor:
        if (m_pattern != noLinePattern)
            m_color = scalar<std::uint32_t>(data);
        break;
    case tagWidth:
        if (m_pattern != noLinePattern)
            m_width = finite(scalar<double>(data));
        break;
    case tagDirection:
        m_direction = scalar<std::int8_t>(data);
        break;
    default:
        break;
    }
}

void CLineFmt::SetValue(const XVariant &value)
{
    const CLineStyle *line = styleOf<CLineStyle>(value);
    if (!line || (line->m_members & Covered) != Covered) {
        reportTakeError();
        return;
    }
    m_pattern = line->m_pattern & ~0xf00;
    if (m_pattern == noLinePattern) {
        m_color = 0;
        m_width = noLineWidth;
    } else {
        m_color = line->m_color;
        m_width = finite(line->m_width);
    }
    m_direction = static_cast<std::int8_t>(line->m_direction);
}

bool CLineFmt::GetValue(XVariant &out)
{
    XProperty *property = propertyOf(out);
    CLineStyle *line = styleOf<CLineStyle>(out);
    if (!line)
        return false;
    const std::int32_t asked = line->m_members & Covered;
    line->m_members = (line->m_members & 0x70) | asked;
    if (asked & CLineStyle::mPattern)
        line->m_pattern = m_pattern;
    if (asked & CLineStyle::mDirection)
        line->m_direction = m_direction;
    if (asked & CLineStyle::mColor)
        line->m_color = m_color;
    if (asked & CLineStyle::mWidth)
        line->m_width = m_width;
    property->SetApplicableMembers((property->GetApplicableMembers() & 0x30) | Covered);
    return true;
}

// Arrow format ----------------------------------------------------------------------------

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
    const double sizes[3] = {m_height, m_length, m_offset};
    action.OnField(tagArrowKind, &m_kind, 0);
    action.OnField(tagArrowSizes, sizes, 3);
}

void CArrowFmt::ReadField(int tag, const void *data, int count)
{
    if (!data)
        return;
    if (tag == tagArrowKind) {
        m_kind = arrowKind(scalar<std::uint8_t>(data));
        if (m_kind != CArrowSpec::akArrow)
            m_height = m_length = m_offset = 0.0;
    } else if (tag == tagArrowSizes && m_kind != CArrowSpec::akNone && count >= 3) {
        const auto *sizes = static_cast<const char *>(data);
        m_height = finite(scalar<double>(sizes));
        m_length = finite(scalar<double>(sizes + sizeof(double)));
        m_offset = finite(scalar<double>(sizes + 2 * sizeof(double)));
    }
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

// Shadow ----------------------------------------------------------------------------------

bool CShadow::CanTake(const XProperty *property)
{
    const CShadowStyle *shadow = styleOf<CShadowStyle>(property);
    return shadow && (shadow->m_members & Covered) == Covered;
}

bool CShadow::HashProperty(XObj *prototype, int classId, std::size_t &hash)
{
    if (const auto own = ownHash<CShadow>(prototype, classId, hash))
        return *own;
    const CShadowStyle *shadow = styleOf<CShadowStyle>(prototype);
    if (!shadow)
        return false;
    hash = shadowHash(shadowStyle(shadow->m_style), static_cast<std::uint8_t>(shadow->m_direction),
                      shadow->m_color, shadow->m_highlight);
    return true;
}

bool CShadow::IsEqual(XObj *other)
{
    if (auto *format = formatOf<CShadow>(other))
        return matchesFormat<CBoxShadowProp>(*this, *format, Covered);
    const CShadowStyle *shadow = styleOf<CShadowStyle>(other);
    if (!shadow || shadowStyle(shadow->m_style) != m_style)
        return false;
    if (m_style == ssNone)
        return true;
    if (static_cast<std::uint8_t>(shadow->m_direction) != m_direction ||
        shadow->m_color != m_color || !NearlyEqual(finite(shadow->m_offsetX), m_offsetX) ||
        !NearlyEqual(finite(shadow->m_offsetY), m_offsetY))
        return false;
    return !shadowHasHighlight(m_style) || shadow->m_highlight == m_highlight;
}

std::size_t CShadow::HashKey()
{
    return shadowHash(m_style, m_direction, m_color, m_highlight);
}

void CShadow::WriteOwnFields(XAction &action)
{
    action.OnField(tagShadowStyle, &m_style, 0);
    action.OnField(tagHighlight, &m_highlight, 0);
    action.OnField(tagShadowColor, &m_color, 0);
    action.OnField(tagOffsetX, &m_offsetX, 0);
    action.OnField(tagOffsetY, &m_offsetY, 0);
    action.OnField(tagShadowDirection, &m_direction, 0);
}

void CShadow::resetToNoShadow()
{
    m_highlight = defaultHighlight;
    m_color = 0;
    m_offsetX = m_offsetY = defaultOffset;
    m_direction = 0;
}

void CShadow::ReadField(int tag, const void *data, int)
{
    if (!data)
        return;
    switch (tag) {
    case tagShadowStyle:
        m_style = shadowStyle(scalar<std::uint8_t>(data));
        resetToNoShadow();
        break;
    case tagHighlight:
        m_highlight = scalar<std::uint32_t>(data);
        break;
    case tagShadowColor:
        m_color = scalar<std::uint32_t>(data);
        break;
    case tagOffsetX:
        m_offsetX = std::fabs(finite(scalar<double>(data)));
        break;
    case tagOffsetY:
        m_offsetY = std::fabs(finite(scalar<double>(data)));
        break;
    case tagShadowDirection:
        m_direction = scalar<std::uint8_t>(data);
        break;
    default:
        break;
    }
}

void CShadow::SetValue(const XVariant &value)
{
    const CShadowStyle *shadow = styleOf<CShadowStyle>(value);
    if (!shadow || (shadow->m_members & Covered) != Covered) {
        reportTakeError();
        return;
    }
    m_style = shadowStyle(shadow->m_style);
    if (m_style == ssNone) {
        resetToNoShadow();
        return;
    }
    m_offsetX = finite(shadow->m_offsetX);
    m_offsetY = finite(shadow->m_offsetY);
    m_highlight = shadowHasHighlight(m_style) ? shadow->m_highlight : defaultHighlight;
    m_color = shadow->m_color;
    m_direction = static_cast<std::uint8_t>(shadow->m_direction);
}

bool CShadow::GetValue(XVariant &out)
{
    XProperty *property = propertyOf(out);
    CShadowStyle *shadow = styleOf<CShadowStyle>(out);
    if (!shadow)
        return false;
    const std::int32_t asked = shadow->m_members & Covered;
    shadow->m_members = asked;
    if (asked & CShadowStyle::mStyle)
        shadow->m_style = m_style;
    if (asked & CShadowStyle::mOffsetX)
        shadow->m_offsetX = m_offsetX;
    if (asked & CShadowStyle::mOffsetY)
        shadow->m_offsetY = m_offsetY;
    if (asked & CShadowStyle::mDirection)
        shadow->m_direction = m_direction;
    if (asked & CShadowStyle::mColor)
        shadow->m_color = m_color;
    if (asked & CShadowStyle::mHighlight)
        shadow->m_highlight = m_highlight;
    property->SetApplicableMembers(Covered);
    return true;
}

// Spacing format --------------------------------------------------------------------------

bool CSpacingFmt::CanTake(const XProperty *property)
{
    const CSpacingStyle *spacing = styleOf<CSpacingStyle>(property);
    return spacing && (spacing->m_members & Covered) == Covered;
}

bool CSpacingFmt::HashProperty(XObj *prototype, int classId, std::size_t &hash)
{
    if (const auto own = ownHash<CSpacingFmt>(prototype, classId, hash))
        return *own;
    if (!styleOf<CSpacingStyle>(prototype))
        return false;
    hash = 0; // every member is compared within a tolerance
    return true;
}

bool CSpacingFmt::IsEqual(XObj *other)
{
    if (auto *format = formatOf<CSpacingFmt>(other))
        return matchesFormat<CSpacingStyleProp>(*this, *format, Covered);
    const CSpacingStyle *spacing = styleOf<CSpacingStyle>(other);
    return spacing && NearlyEqual(finite(spacing->m_top), m_top) &&
           NearlyEqual(finite(spacing->m_bottom), m_bottom) &&
           NearlyEqual(finite(spacing->m_horizontal), m_horizontal) &&
           NearlyEqual(finite(spacing->m_vertical), m_vertical);
}

std::size_t CSpacingFmt::HashKey()
{
    return 0;
}

void CSpacingFmt::WriteOwnFields(XAction &action)
{
    action.OnField(tagTop, &m_top, 0);
    action.OnField(tagBottom, &m_bottom, 0);
    action.OnField(tagHorizontal, &m_horizontal, 0);
    action.OnField(tagVertical, &m_vertical, 0);
}

void CSpacingFmt::ReadField(int tag, const void *data, int)
{
    if (!data)
        return;
    switch (tag) {
    case tagTop:
        m_top = finite(scalar<double>(data));
        break;
    case tagBottom:
        m_bottom = finite(scalar<double>(data));
        break;
    case tagHorizontal:
        m_horizontal = finite(scalar<double>(data));
        break;
    case tagVertical:
        m_vertical = finite(scalar<double>(data));
        break;
    default:
        break;
    }
}

void CSpacingFmt::SetValue(const XVariant &value)
{
    const CSpacingStyle *spacing = styleOf<CSpacingStyle>(value);
    if (!spacing || (spacing->m_members & Covered) != Covered) {
        reportTakeError();
        return;
    }
    m_top = finite(spacing->m_top);
    m_bottom = finite(spacing->m_bottom);
    m_horizontal = finite(spacing->m_horizontal);
    m_vertical = finite(spacing->m_vertical);
}

bool CSpacingFmt::GetValue(XVariant &out)
{
    XProperty *property = propertyOf(out);
    CSpacingStyle *spacing = styleOf<CSpacingStyle>(out);
    if (!spacing)
        return false;
    const std::int32_t asked = spacing->m_members & Covered;
    spacing->m_members = (spacing->m_members & 0x10) | asked;
    if (asked & CSpacingStyle::mTop)
        spacing->m_top = m_top;
    if (asked & CSpacingStyle::mBottom)
        spacing->m_bottom = m_bottom;
    if (asked & CSpacingStyle::mHorizontal)
        spacing->m_horizontal = m_horizontal;
    if (asked & CSpacingStyle::mVertical)
        spacing->m_vertical = m_vertical;
    property->SetApplicableMembers((property->GetApplicableMembers() & 0x10) | Covered);
    return true;
}

// Creators and interning ------------------------------------------------------------------

ZT_FORMAT_CREATOR(CLogFont, fciLogFont)
ZT_FORMAT_CREATOR(CTextFmt, fciTextFmt)
ZT_FORMAT_CREATOR(CLineFmt, fciLineFmt)
ZT_FORMAT_CREATOR(CArrowFmt, fciArrowFmt)
ZT_FORMAT_CREATOR(CShadow, fciShadow)
ZT_FORMAT_CREATOR(CSpacingFmt, fciSpacingFmt)

namespace {

CLogFont::Creator g_logFontCreator;
CTextFmt::Creator g_textFmtCreator;
CLineFmt::Creator g_lineFmtCreator;
CArrowFmt::Creator g_arrowFmtCreator;
CShadow::Creator g_shadowCreator;
CSpacingFmt::Creator g_spacingFmtCreator;

struct FormatClass
{
    int classId;
    bool (*canTake)(const XProperty *property);
    CDataCacher::PrototypeHashFn hash;
};

const FormatClass kFormatClasses[] = {
    {fciLogFont, &CLogFont::CanTake, &CLogFont::HashProperty},
    {fciTextFmt, &CTextFmt::CanTake, &CTextFmt::HashProperty},
    {fciLineFmt, &CLineFmt::CanTake, &CLineFmt::HashProperty},
    {fciArrowFmt, &CArrowFmt::CanTake, &CArrowFmt::HashProperty},
    {fciShadow, &CShadow::CanTake, &CShadow::HashProperty},
    {fciSpacingFmt, &CSpacingFmt::CanTake, &CSpacingFmt::HashProperty},
    {fciPictureFmt, &CPictureFmt::CanTake, &CPictureFmt::HashProperty},
    {fciPictureUrl, &CPictureUrl::CanTake, &CPictureUrl::HashProperty},
    {fciBckFmt, &CBckFmt::CanTake, &CBckFmt::HashProperty},
    {fciBoxFmt, &CBoxFmt::CanTake, &CBoxFmt::HashProperty},
    {fciAmountFmt, &CAmountFmt::CanTake, &CAmountFmt::HashProperty},
    {fciMoneyFmt, &CMoneyFmt::CanTake, &CMoneyFmt::HashProperty},
    {fciSubChartFmt, &CSubChartFmt::CanTake, &CSubChartFmt::HashProperty},
};

// Every project's cache hashes properties of these classes the way the classes hash their
// objects; installed once per cache, when it is made.
struct PrototypeHashes
{
    PrototypeHashes()
    {
        for (const FormatClass &entry : kFormatClasses)
            CDataCacher::RegisterPrototypeHash(entry.classId, entry.hash);
    }
} g_prototypeHashes;

const FormatClass *formatClass(int classId)
{
    for (const FormatClass &entry : kFormatClasses) {
        if (entry.classId == classId)
            return &entry;
    }
    return nullptr;
}

} // namespace

XPtr<CDataCached> InternFormat(CDataHolder &project, XProperty &property, int classId)
{
    const FormatClass *entry = formatClass(classId);
    CDataCacher *cache = project.GetCache();
    if (!entry || !cache || !cache->IsCachedClass(classId))
        return {};
    // A property that cannot give the class its value would leave a new object at its
    // initial state, shared under a value it does not hold: make nothing instead.
    if (!entry->canTake(&property)) {
        project.SetResult(formatTakeError, false);
        return {};
    }
    XPtr<CDataUnknown> found = cache->GetCached(&property, classId);
    return XPtr<CDataCached>(found ? dynamic_cast<CDataCached *>(found.Get()) : nullptr);
}

int InternFormatId(CDataHolder &project, XProperty &property, int classId)
{
    XPtr<CDataCached> found = InternFormat(project, property, classId);
    return found ? found->GetId() : -1;
}

} // namespace kvx
