#include "Corvalin/Formats/TextFmt.h"

#include "Corvalin/Formats/FormatFields.h"
#include "Corvalin/Formats/FormatSupport.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XVariant.h"

#include <climits>

namespace kvx {

using namespace formatsupport;

namespace {

// Record tags: field number times 16 plus the value type.
enum : int {
    tagHeight = 0x14,
    tagWeight = 0x24,
    tagTextColor = 0x34,
    tagEffects = 0x42,
    tagWordWrap = 0x50,
};

std::int64_t magnitude(std::int32_t value)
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

std::size_t textHash(std::int64_t height, std::int32_t weight, std::uint32_t color,
                     std::uint16_t effects)
{
    return mix(
        mix(mix(mix(0, static_cast<std::size_t>(height)), static_cast<std::uint32_t>(weight)),
            color),
        effects);
}

constexpr FormatField<CTextFmt> kTextFmtFields[] = {
    field<&CTextFmt::m_height>(tagHeight),
    field<&CTextFmt::m_weight>(tagWeight),
    field<&CTextFmt::m_color>(tagTextColor),
    field<&CTextFmt::m_effects>(tagEffects),
    field<&CTextFmt::m_wordWrap>(tagWordWrap, textWordWrapVersion),
};

} // namespace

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
    hash = textHash(magnitude(negativeHeight(text->m_font.lfHeight)), text->m_font.lfWeight,
                    text->m_color, effectsOf(*text));
    return true;
}

bool CTextFmt::IsEqual(XObj *other)
{
    // Two formats compare field by field: an effects word read from a file that no text style
    // could carry must still equal itself, or every look-up of it would add one more.
    if (auto *format = formatOf<CTextFmt>(other)) {
        return magnitude(format->m_height) == magnitude(m_height) && format->m_weight == m_weight &&
               format->m_color == m_color && format->m_effects == m_effects &&
               (!(m_effects & effWordWrap) || format->m_wordWrap == m_wordWrap);
    }
    const CTextStyle *text = styleOf<CTextStyle>(other);
    if (!text)
        return false;
    if (magnitude(negativeHeight(text->m_font.lfHeight)) != magnitude(m_height) ||
        text->m_font.lfWeight != m_weight || text->m_color != m_color ||
        effectsOf(*text) != m_effects)
        return false;
    return text->m_wordWrap == 0 || text->m_wordWrap == m_wordWrap;
}

std::size_t CTextFmt::HashKey()
{
    return textHash(magnitude(m_height), m_weight, m_color, m_effects);
}

void CTextFmt::WriteOwnFields(XAction &action)
{
    WriteFieldRecords(kTextFmtFields, *this, action, versionOf(action));
}

void CTextFmt::ReadField(int tag, const void *data, int count)
{
    if (!ReadFieldRecord(kTextFmtFields, *this, tag, data, count))
        return;
    if (tag == tagHeight) {
        m_height = negativeHeight(m_height);
    } else if (tag == tagEffects) {
        // Files without a word-wrap record keep the setting in the effects word only.
        m_wordWrap = (m_effects & effWordWrap) ? 1 : 0;
    } else if (tag == tagWordWrap && (m_wordWrap == 0) != ((m_effects & effWordWrap) == 0)) {
        // The effects word tells whether the text wraps, the word-wrap byte how. A damaged
        // record where they disagree gives a text style no word wrap, so that is the value
        // held: otherwise the format would match no text style, or one that another format
        // matches as well, and its records would not read back as itself.
        m_wordWrap = 0;
        m_effects &= static_cast<std::uint16_t>(~effWordWrap);
    }
}

ERecordFault CTextFmt::CheckField(int tag, const void *data, int count)
{
    return fieldtable::CheckFieldRecord<CTextFmt>(kTextFmtFields, tag, data, count);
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

} // namespace kvx
