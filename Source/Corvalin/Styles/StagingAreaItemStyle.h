#pragma once

// CStagingAreaItemStyle (kind 62): the two values the staging-area panel keeps with each item
// of the staging area. The engine stores them and undoes their changes; their meaning is the
// panel's.

#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XProperty.h"

#include <cstdint>

namespace kvx {

class CStagingAreaItemStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x3;
    enum : std::int32_t {
        mFirstValue = 0x1,
        mSecondValue = 0x2,
    };

    explicit CStagingAreaItemStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CStagingAreaItemStyle(const CStagingAreaItemStyle &other)
        : CStyle(other)
        , m_members(0)
    {
        AssignMembers(other);
    }
    CStagingAreaItemStyle &operator=(const CStagingAreaItemStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CStagingAreaItemStyle &other);
    void AssignMembers(const CStagingAreaItemStyle &other);
    void CompleteMembers(const CStagingAreaItemStyle &other);
    bool EqualMembers(const CStagingAreaItemStyle &other) const;
    void CopyMemberValues(const CStagingAreaItemStyle &other, std::int32_t mask);

    std::int32_t m_members;
    std::int32_t m_firstValue = 0;
    std::int32_t m_secondValue = 0;
};

using CStagingAreaItemStyleProp = CPropT<CStagingAreaItemStyle, xpStagingAreaItemStyle>;

} // namespace kvx
