#include "Corvalin/Styles/BranchStyles.h"

#include "Corvalin/Styles/StyleRecord_p.h"

namespace kvx {

const char *BranchStyleXmlWord(std::int32_t style)
{
    switch (style) {
    case bsTreeCenter:
    case bsTreeRight:
    case bsTreeLeft:
        return "tree";
    case bsStaggerCenter:
    case bsStaggerRight:
    case bsStaggerLeft:
        return "stagger_tree";
    case bsTwoColumns:
        return "two_columns";
    case bsTwoColumnsTree:
        return "two_columns_tree";
    case bsFourColumns:
        return "four_columns";
    case bsFourColumnsTree:
        return "four_columns_tree";
    case bsOneColumn:
    case bsOneColumnAlt:
        return "one_column";
    case bsOneColumnLeft:
    case bsOneColumnLeftAlt:
        return "one_column_left";
    case bsOneColumnCenter:
        return "one_column_center";
    case bsOneColumnCenterLeft:
        return "one_column_center_left";
    case bsList:
        return "list";
    case bsListLeft:
        return "list_left";
    case bsBoxCenter:
        return "box_center";
    case bsBoxRight:
        return "box_right";
    case bsBoxLeft:
        return "box_left";
    case bsSuperiorBox:
        return "superior_box";
    case bsCoManagers:
        return "comanagers";
    case bsAssistOneColumn:
        return "one_column_assistants";
    case bsAssistOneColumnLeft:
        return "one_column_left_assistants";
    case bsAssistTwoColumns:
        return "two_column_assistants";
    case bsAssistSuperiorBox:
        return "superior_box_assistants";
    case bsAssistHorzRight:
        return "horiz_right_assistants";
    case bsAssistHorzLeft:
        return "horiz_left_assistants";
    case bsAssistHorzCenter:
        return "horiz_center_assistants";
    case bsAssistBox:
        return "box_assistants";
    default:
        return nullptr;
    }
}

// Branch layout ---------------------------------------------------------------------------

std::int32_t CBranchLayout::differingMembers(const CBranchLayout &other, std::int32_t mask) const
{
    std::int32_t differing = 0;
    if ((mask & mAssistantStyle) && m_assistantStyle != other.m_assistantStyle)
        differing |= mAssistantStyle;
    if ((mask & mBranchStyle) && m_branchStyle != other.m_branchStyle)
        differing |= mBranchStyle;
    if ((mask & mDisplacement) && !(NearlyEqual(m_displacement.x, other.m_displacement.x) &&
                                    NearlyEqual(m_displacement.y, other.m_displacement.y)))
        differing |= mDisplacement;
    return differing;
}

void CBranchLayout::IntersectMembers(const CBranchLayout &other)
{
    IntersectRecord(*this, other, &CBranchLayout::differingMembers);
}

void CBranchLayout::AssignMembers(const CBranchLayout &other)
{
    AssignRecord(*this, other);
}

void CBranchLayout::CompleteMembers(const CBranchLayout &other)
{
    CompleteRecord(*this, other);
}

bool CBranchLayout::EqualMembers(const CBranchLayout &other) const
{
    return EqualRecords(*this, other, &CBranchLayout::differingMembers);
}

void CBranchLayout::CopyMemberValues(const CBranchLayout &other, std::int32_t mask)
{
    if (mask & mAssistantStyle)
        m_assistantStyle = other.m_assistantStyle;
    if (mask & mBranchStyle)
        m_branchStyle = other.m_branchStyle;
    if (mask & mDisplacement)
        m_displacement = other.m_displacement;
}

// Spacing style ---------------------------------------------------------------------------

std::int32_t CSpacingStyle::differingMembers(const CSpacingStyle &other, std::int32_t mask) const
{
    std::int32_t differing = 0;
    if ((mask & mTop) && !NearlyEqual(m_top, other.m_top))
        differing |= mTop;
    if ((mask & mBottom) && !NearlyEqual(m_bottom, other.m_bottom))
        differing |= mBottom;
    if ((mask & mHorizontal) && !NearlyEqual(m_horizontal, other.m_horizontal))
        differing |= mHorizontal;
    if ((mask & mVertical) && !NearlyEqual(m_vertical, other.m_vertical))
        differing |= mVertical;
    if ((mask & mGroupDistance) && !NearlyEqual(m_groupDistance, other.m_groupDistance))
        differing |= mGroupDistance;
    return differing;
}

void CSpacingStyle::IntersectMembers(const CSpacingStyle &other)
{
    IntersectRecord(*this, other, &CSpacingStyle::differingMembers);
}

void CSpacingStyle::AssignMembers(const CSpacingStyle &other)
{
    AssignRecord(*this, other);
}

void CSpacingStyle::CompleteMembers(const CSpacingStyle &other)
{
    CompleteRecord(*this, other);
}

bool CSpacingStyle::EqualMembers(const CSpacingStyle &other) const
{
    return EqualRecords(*this, other, &CSpacingStyle::differingMembers);
}

void CSpacingStyle::CopyMemberValues(const CSpacingStyle &other, std::int32_t mask)
{
    if (mask & mTop)
        m_top = other.m_top;
    if (mask & mBottom)
        m_bottom = other.m_bottom;
    if (mask & mHorizontal)
        m_horizontal = other.m_horizontal;
    if (mask & mVertical)
        m_vertical = other.m_vertical;
    if (mask & mGroupDistance)
        m_groupDistance = other.m_groupDistance;
}

} // namespace kvx
