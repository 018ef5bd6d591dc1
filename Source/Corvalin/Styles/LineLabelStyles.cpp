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

} // namespace

void CIncrementStyle::IntersectMembers(const CIncrementStyle &other)
{
    IntersectRecord(kIncrementMembers, *this, other);
}

void CIncrementStyle::AssignMembers(const CIncrementStyle &other)
{
    AssignRecord(kIncrementMembers, *this, other);
    m_flags = other.m_flags;
}

void CIncrementStyle::CompleteMembers(const CIncrementStyle &other)
{
    CompleteRecord(kIncrementMembers, *this, other);
}

bool CIncrementStyle::EqualMembers(const CIncrementStyle &other) const
{
    return EqualRecords(kIncrementMembers, *this, other);
}

void CIncrementStyle::CopyMemberValues(const CIncrementStyle &other, std::int32_t mask)
{
    CopyRecordValues(kIncrementMembers, *this, other, mask);
}

} // namespace kvx
