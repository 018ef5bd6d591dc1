#include "Corvalin/Styles/PosLayout.h"

#include "Corvalin/Styles/StyleMembers.h"

namespace kvx {

namespace {

// The multi-record value only counts while the option that shows several records is set.
bool posLayoutSameMultiRecord(const CPosLayout &a, const CPosLayout &b, ECompare rule)
{
    if (rule == ECompare::Ignored)
        return true;
    if (((a.m_options ^ b.m_options) & poMultiRecord) != 0)
        return false;
    return !(a.m_options & poMultiRecord) || a.m_multiRecord == b.m_multiRecord;
}

void posLayoutCopyMultiRecord(CPosLayout &to, const CPosLayout &from)
{
    to.m_options =
        (to.m_options & ~std::uint32_t(poMultiRecord)) | (from.m_options & poMultiRecord);
    to.m_multiRecord = from.m_multiRecord;
}

constexpr StyleMember<CPosLayout> kPosLayoutMembers[] = {
    member<&CPosLayout::m_posKind>(CPosLayout::mPosKind),
    bits<&CPosLayout::m_options, std::uint32_t(poMarks)>(CPosLayout::mMarks),
    bits<&CPosLayout::m_options, std::uint32_t(poOption13)>(CPosLayout::mOption13),
    bits<&CPosLayout::m_options, std::uint32_t(poHidden)>(CPosLayout::mHidden),
    bits<&CPosLayout::m_options, std::uint32_t(poPictureHidden)>(CPosLayout::mPictureHidden),
    bits<&CPosLayout::m_options, std::uint32_t(poAutoWidth)>(CPosLayout::mAutoWidth),
    bits<&CPosLayout::m_options, std::uint32_t(poAutoHeight)>(CPosLayout::mAutoHeight),
    bits<&CPosLayout::m_options, std::uint32_t(poCollapsed)>(CPosLayout::mCollapsed),
    member<&CPosLayout::m_boxSize, &CDSize::cx>(CPosLayout::mBoxSize, ECompare::Nearly),
    member<&CPosLayout::m_boxSize, &CDSize::cy>(CPosLayout::mBoxSize, ECompare::Nearly),
    member<&CPosLayout::m_maxWidth>(CPosLayout::mBoxSize),
    member<&CPosLayout::m_offset, &CDPoint::x>(CPosLayout::mOffset, ECompare::Nearly),
    member<&CPosLayout::m_offset, &CDPoint::y>(CPosLayout::mOffset, ECompare::Nearly),
    member<&CPosLayout::m_further>(CPosLayout::mFurther),
    bits<&CPosLayout::m_options, std::uint32_t(poOption21)>(CPosLayout::mOption21),
    bits<&CPosLayout::m_options, std::uint32_t(poFreeForm)>(CPosLayout::mFreeForm),
    StyleMember<CPosLayout>{CPosLayout::mMultiRecord, ECompare::Exact, ECompare::Exact,
                            &posLayoutCopyMultiRecord, &posLayoutSameMultiRecord},
    bits<&CPosLayout::m_options, std::uint32_t(poFixedSize)>(CPosLayout::mFixedSize),
    bits<&CPosLayout::m_options, std::uint32_t(poOption25)>(CPosLayout::mOption25),
};

} // namespace

void CPosLayout::IntersectMembers(const CPosLayout &other)
{
    IntersectRecord(kPosLayoutMembers, *this, other);
}

void CPosLayout::AssignMembers(const CPosLayout &other)
{
    AssignRecord(kPosLayoutMembers, *this, other);
    m_options = other.m_options;
}

void CPosLayout::CompleteMembers(const CPosLayout &other)
{
    CompleteRecord(kPosLayoutMembers, *this, other);
}

bool CPosLayout::EqualMembers(const CPosLayout &other) const
{
    return EqualRecords(kPosLayoutMembers, *this, other);
}

void CPosLayout::CopyMemberValues(const CPosLayout &other, std::int32_t mask)
{
    CopyRecordValues(kPosLayoutMembers, *this, other, mask);
}

CPosLayout CPosLayout::DesignDefault()
{
    CPosLayout layout(AllMembers & ~(mFurther | mNoValue));
    layout.m_posKind = designPosKind;
    layout.m_options = poAutoWidth | poAutoHeight;
    layout.m_boxSize = {0.625, 0.125};
    layout.m_maxWidth = 0.625;
    layout.m_offset = {};
    return layout;
}

} // namespace kvx
