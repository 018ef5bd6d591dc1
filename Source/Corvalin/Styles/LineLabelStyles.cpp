#include "Corvalin/Styles/LineLabelStyles.h"

#include "Corvalin/Styles/StyleMembers.h"

namespace kvx {

// Line label ----------------------------------------------------------------------------------

namespace {

constexpr StyleMember<CLineLabelStyle> kLineLabelMembers[] = {
    member<&CLineLabelStyle::m_labelMode>(CLineLabelStyle::mLabelMode),
    member<&CLineLabelStyle::m_labelText>(CLineLabelStyle::mLabelText),
};

} // namespace

ZT_STYLE_RECORD_OPERATIONS(CLineLabelStyle, kLineLabelMembers)

// Increment -----------------------------------------------------------------------------------

namespace {

constexpr StyleMember<CIncrementStyle> kIncrementMembers[] = {
    bits<&CIncrementStyle::m_flags, CIncrementStyle::firstFlagBit>(CIncrementStyle::mFirstFlag),
    bits<&CIncrementStyle::m_flags, CIncrementStyle::secondFlagBit>(CIncrementStyle::mSecondFlag),
    member<&CIncrementStyle::m_firstValue>(CIncrementStyle::mFirstValue),
    member<&CIncrementStyle::m_secondValue>(CIncrementStyle::mSecondValue),
    member<&CIncrementStyle::m_thirdValue>(CIncrementStyle::mThirdValue),
};

/// Assigning takes the whole flags word, the bits outside the two flags included.
void assignIncrementRecord(TableOf<CIncrementStyle> table, CIncrementStyle &own,
                           const CIncrementStyle &other)
{
    AssignRecord(table, own, other);
    own.m_flags = other.m_flags;
}

} // namespace

ZT_STYLE_RECORD_OPERATIONS_ASSIGNING(CIncrementStyle, kIncrementMembers, assignIncrementRecord)

} // namespace kvx
