#pragma once

// Two small records:
//
//   CLineLabelStyle (kind 60)  the label a line carries (auxiliary lines, connectors and line
//                              drawings): whether there is one, and its text;
//   CIncrementStyle (kind 61)  two flags and three integers that field definitions of amount
//                              fields carry; the flags are bits 0 and 1 of one word.

#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XProperty.h"

#include <QString>

#include <cstdint>

namespace kvx {

class CLineLabelStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x3;
    enum : std::int32_t {
        mLabelMode = 0x1,
        mLabelText = 0x2,
    };
    /// The label mode owners deliver for a line that has a label.
    static constexpr std::int32_t labelShown = 1;

    explicit CLineLabelStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CLineLabelStyle(const CLineLabelStyle &other)
        : CStyle(other)
        , m_members(0)
    {
        AssignMembers(other);
    }
    CLineLabelStyle &operator=(const CLineLabelStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    /// The texts compare case-sensitively.
    void IntersectMembers(const CLineLabelStyle &other);
    void AssignMembers(const CLineLabelStyle &other);
    void CompleteMembers(const CLineLabelStyle &other);
    bool EqualMembers(const CLineLabelStyle &other) const;
    void CopyMemberValues(const CLineLabelStyle &other, std::int32_t mask);

    std::int32_t m_members;
    std::int32_t m_labelMode = 0; ///< 0 no label; any other value a label
    QString m_labelText;
};

class CIncrementStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x1F;
    enum : std::int32_t {
        mFirstFlag = 0x1,  ///< bit 0 of the flags word
        mSecondFlag = 0x2, ///< bit 1 of the flags word
        mFirstValue = 0x4,
        mSecondValue = 0x8,
        mThirdValue = 0x10,
    };
    static constexpr std::uint32_t firstFlagBit = 0x1;
    static constexpr std::uint32_t secondFlagBit = 0x2;

    explicit CIncrementStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CIncrementStyle(const CIncrementStyle &other)
        : CStyle(other)
        , m_members(0)
    {
        AssignMembers(other);
    }
    CIncrementStyle &operator=(const CIncrementStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    /// Each flag compares and completes as its own bit; the rest of the word is no member.
    void IntersectMembers(const CIncrementStyle &other);
    /// Takes the whole flags word, the bits outside the two flags included.
    void AssignMembers(const CIncrementStyle &other);
    void CompleteMembers(const CIncrementStyle &other);
    bool EqualMembers(const CIncrementStyle &other) const;
    void CopyMemberValues(const CIncrementStyle &other, std::int32_t mask);

    std::int32_t m_members;
    std::uint32_t m_flags = 0;
    std::int32_t m_firstValue = 0;
    std::int32_t m_secondValue = 0;
    std::int32_t m_thirdValue = 0;
};

using CLineLabelStyleProp = CPropT<CLineLabelStyle, xpLineLabelStyle>;
using CIncrementStyleProp = CPropT<CIncrementStyle, xpIncrementStyle>;

} // namespace kvx
