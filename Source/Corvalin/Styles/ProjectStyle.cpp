#include "Corvalin/Styles/ProjectStyle.h"

#include "Corvalin/Styles/StyleMembers.h"

#include <array>
#include <iterator>
#include <utility>

namespace kvx {

namespace {

struct ByteMember
{
    std::int32_t bit;
    std::uint8_t CProjectStyle::*field;
};

constexpr ByteMember kByteMembers[] = {
    {CProjectStyle::mShowSymbols, &CProjectStyle::m_showSymbols},
    {CProjectStyle::mSetting2, &CProjectStyle::m_setting2},
    {CProjectStyle::mShowHiddenBoxes, &CProjectStyle::m_showHiddenBoxes},
    {CProjectStyle::mShowHiddenLines, &CProjectStyle::m_showHiddenLines},
    {CProjectStyle::mShowPageLines, &CProjectStyle::m_showPageLines},
    {CProjectStyle::mShowHiddenFields, &CProjectStyle::m_showHiddenFields},
    {CProjectStyle::mAutoRecalc, &CProjectStyle::m_autoRecalc},
    {CProjectStyle::mPlainEmbedded, &CProjectStyle::m_plainEmbedded},
    {CProjectStyle::mSetting9, &CProjectStyle::m_setting9},
    {CProjectStyle::mSetting10, &CProjectStyle::m_setting10},
    {CProjectStyle::mShowRuler, &CProjectStyle::m_showRuler},
    {CProjectStyle::mShowGrid, &CProjectStyle::m_showGrid},
    {CProjectStyle::mShowComments, &CProjectStyle::m_showComments},
    {CProjectStyle::mFieldDefsLocked, &CProjectStyle::m_fieldDefsLocked},
};

struct ValueMember
{
    std::int32_t bit;
    XVariant CProjectStyle::*field;
};

constexpr ValueMember kValueMembers[] = {
    {CProjectStyle::mText1, &CProjectStyle::m_text1},
    {CProjectStyle::mReportTitle, &CProjectStyle::m_reportTitle},
    {CProjectStyle::mText3, &CProjectStyle::m_text3},
    {CProjectStyle::mText4, &CProjectStyle::m_text4},
    {CProjectStyle::mText5, &CProjectStyle::m_text5},
    {CProjectStyle::mIdentifyingFields, &CProjectStyle::m_identifyingFields},
    {CProjectStyle::mText7, &CProjectStyle::m_text7},
};

// The record table: every byte member, the drawing mode and every text member, made from the
// lists above so that each member is still named once.
template <std::size_t... B, std::size_t... V>
constexpr auto projectMembers(std::index_sequence<B...>, std::index_sequence<V...>)
{
    return std::array<StyleMember<CProjectStyle>, sizeof...(B) + 1 + sizeof...(V)>{
        member<kByteMembers[B].field>(kByteMembers[B].bit)...,
        member<&CProjectStyle::m_embeddedDrawingMode>(CProjectStyle::mEmbeddedDrawingMode),
        member<kValueMembers[V].field>(kValueMembers[V].bit)...};
}

constexpr auto kProjectMembers =
    projectMembers(std::make_index_sequence<std::size(kByteMembers)>(),
                   std::make_index_sequence<std::size(kValueMembers)>());

} // namespace

std::uint8_t *CProjectStyle::ByteOf(std::int32_t member)
{
    for (const ByteMember &entry : kByteMembers)
        if (entry.bit == member)
            return &(this->*entry.field);
    return nullptr;
}

const std::uint8_t *CProjectStyle::ByteOf(std::int32_t member) const
{
    return const_cast<CProjectStyle *>(this)->ByteOf(member);
}

XVariant *CProjectStyle::ValueOf(std::int32_t member)
{
    for (const ValueMember &entry : kValueMembers)
        if (entry.bit == member)
            return &(this->*entry.field);
    return nullptr;
}

const XVariant *CProjectStyle::ValueOf(std::int32_t member) const
{
    return const_cast<CProjectStyle *>(this)->ValueOf(member);
}

ZT_STYLE_RECORD_OPERATIONS(CProjectStyle, kProjectMembers)

void CProjectStyle::SetNewProjectValues()
{
    m_members = AllMembers;
    constexpr std::int32_t switchedOn = mShowSymbols | mSetting2 | mSetting10 | mShowComments;
    for (const ByteMember &entry : kByteMembers)
        this->*entry.field = (entry.bit & switchedOn) ? 1 : 0;
    m_embeddedDrawingMode = -1;
    for (const ValueMember &entry : kValueMembers) {
        if (entry.bit == mIdentifyingFields)
            (this->*entry.field).SetBytes(0, nullptr);
        else
            (this->*entry.field).SetText(u"");
    }
}

static_assert(CProjectStyle::byteMembers == (0x7f | 0x1000 | 0x2000 | 0x4000 | 0xf0000));
static_assert((CProjectStyle::byteMembers | CProjectStyle::valueMembers |
               CProjectStyle::mEmbeddedDrawingMode) == CProjectStyle::AllMembers);
static_assert((CProjectStyle::byteMembers & CProjectStyle::valueMembers) == 0);
static_assert(std::size(kByteMembers) == 14 && std::size(kValueMembers) == 7);

} // namespace kvx
