#pragma once

// The arrangement of a branch (a manager box with the boxes below it) and the spacing of its
// boxes: the branch layout (kind 16) and the spacing style (kind 17).

#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XProperty.h"

#include <cstdint>

namespace kvx {

// How the subordinates or assistants of a manager are arranged. The assistant arrangements
// are 21 + 32 * k: their low five bits hold 21.
enum EBranchStyle : std::int32_t {
    bsTreeCenter = 0,
    bsTreeRight = 1,
    bsTreeLeft = 2,
    bsStaggerCenter = 3,
    bsStaggerRight = 4,
    bsStaggerLeft = 5,
    bsTwoColumns = 6,
    bsTwoColumnsTree = 7,
    bsFourColumns = 8,
    bsFourColumnsTree = 9,
    bsOneColumn = 10,
    bsOneColumnLeft = 11,
    bsOneColumnCenter = 12,
    bsOneColumnCenterLeft = 13,
    bsList = 14,
    bsListLeft = 15,
    bsBoxCenter = 16,
    bsBoxRight = 17,
    bsBoxLeft = 18,
    bsSuperiorBox = 19,
    bsCoManagers = 20,
    bsAssistOneColumn = 21,
    bsOneColumnAlt = 23,
    bsOneColumnLeftAlt = 24,
    bsAssistOneColumnLeft = 53,
    bsAssistTwoColumns = 85,
    bsAssistSuperiorBox = 117,
    bsAssistHorzRight = 149,
    bsAssistHorzLeft = 181,
    bsAssistHorzCenter = 213,
    bsAssistBox = 245,
};

/// Whether `style` is one of the assistant arrangements.
constexpr bool IsAssistantStyle(std::int32_t style)
{
    return (style & 0x1f) == 0x15;
}

/// The word under which the XML chart format writes a branch style (alignment aside); null
/// for a value outside the table.
const char *BranchStyleXmlWord(std::int32_t style);

struct CBranchPoint
{
    double x = 0.0; ///< inches
    double y = 0.0; ///< inches
};

class CBranchLayout : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x7;
    enum : std::int32_t {
        mAssistantStyle = 0x1,
        mBranchStyle = 0x2,
        mDisplacement = 0x4,
    };

    explicit CBranchLayout(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CBranchLayout(const CBranchLayout &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CBranchLayout &operator=(const CBranchLayout &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CBranchLayout &other);
    void AssignMembers(const CBranchLayout &other);
    void CompleteMembers(const CBranchLayout &other);
    bool EqualMembers(const CBranchLayout &other) const;
    void CopyMemberValues(const CBranchLayout &other, std::int32_t mask);

    std::int32_t m_members;
    std::int32_t m_assistantStyle = bsTreeCenter;
    std::int32_t m_branchStyle = bsTreeCenter;
    CBranchPoint m_displacement;

};

class CSpacingStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x1f;
    enum : std::int32_t {
        mTop = 0x01,
        mBottom = 0x02,
        mHorizontal = 0x04,
        mVertical = 0x08,
        mGroupDistance = 0x10,
    };

    explicit CSpacingStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CSpacingStyle(const CSpacingStyle &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CSpacingStyle &operator=(const CSpacingStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CSpacingStyle &other);
    void AssignMembers(const CSpacingStyle &other);
    void CompleteMembers(const CSpacingStyle &other);
    bool EqualMembers(const CSpacingStyle &other) const;
    void CopyMemberValues(const CSpacingStyle &other, std::int32_t mask);

    std::int32_t m_members;
    double m_top = 0.0;           ///< inches
    double m_bottom = 0.0;        ///< inches
    double m_horizontal = 0.0;    ///< inches
    double m_vertical = 0.0;      ///< inches
    double m_groupDistance = 0.0; ///< inches

};

using CBranchLayoutProp = CPropT<CBranchLayout, xpBranchLayout>;
using CSpacingStyleProp = CPropT<CSpacingStyle, xpSpacingStyle>;

} // namespace kvx
