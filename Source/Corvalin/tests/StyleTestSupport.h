#pragma once
// Helpers shared by the style record tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "Corvalin/Styles/PUPicture.h"
#include "Smorvale/Model/XObj.h"

namespace kvx::test {

// A picture source that only counts its references.
class TestPicture : public kvxpu::IPUPicture, public CObj
{};

// One member changed on the other record: the intersection loses exactly `lostBit` (0 keeps
// all) and equality answers `equalAfter`, both ways round.
template <class Style> struct MemberRow
{
    const char *why;
    std::function<void(Style &)> change;
    std::int32_t lostBit;
    bool equalAfter;
};

template <class Style>
void runMemberTable(const Style &base, const std::vector<MemberRow<Style>> &rows)
{
    ASSERT_TRUE(base.EqualMembers(base));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.why);
        Style own(base);
        Style other(base);
        row.change(other);
        EXPECT_EQ(own.EqualMembers(other), row.equalAfter);
        EXPECT_EQ(other.EqualMembers(own), row.equalAfter);
        own.IntersectMembers(other);
        EXPECT_EQ(own.m_members, base.m_members & ~row.lostBit);
        // A record that defines everything is not changed by completing it.
        Style completed(base);
        completed.CompleteMembers(other);
        EXPECT_TRUE(completed.EqualMembers(base));
    }
}

} // namespace kvx::test
