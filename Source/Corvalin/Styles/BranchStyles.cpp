#include "Corvalin/Styles/BranchStyles.h"

#include "Corvalin/Styles/StyleMembers.h"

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

namespace {

constexpr StyleMember<CBranchLayout> kBranchLayoutMembers[] = {
    member<&CBranchLayout::m_assistantStyle>(CBranchLayout::mAssistantStyle),
    member<&CBranchLayout::m_branchStyle>(CBranchLayout::mBranchStyle),
    member<&CBranchLayout::m_displacement, &CBranchPoint::x>(CBranchLayout::mDisplacement,
                                                             ECompare::Nearly),
    member<&CBranchLayout::m_displacement, &CBranchPoint::y>(CBranchLayout::mDisplacement,
                                                             ECompare::Nearly),
};

} // namespace

ZT_STYLE_RECORD_OPERATIONS(CBranchLayout, kBranchLayoutMembers)

// Spacing style ---------------------------------------------------------------------------

namespace {

constexpr StyleMember<CSpacingStyle> kSpacingMembers[] = {
    member<&CSpacingStyle::m_top>(CSpacingStyle::mTop, ECompare::Nearly),
    member<&CSpacingStyle::m_bottom>(CSpacingStyle::mBottom, ECompare::Nearly),
    member<&CSpacingStyle::m_horizontal>(CSpacingStyle::mHorizontal, ECompare::Nearly),
    member<&CSpacingStyle::m_vertical>(CSpacingStyle::mVertical, ECompare::Nearly),
    member<&CSpacingStyle::m_groupDistance>(CSpacingStyle::mGroupDistance, ECompare::Nearly),
};

} // namespace

ZT_STYLE_RECORD_OPERATIONS(CSpacingStyle, kSpacingMembers)

} // namespace kvx
