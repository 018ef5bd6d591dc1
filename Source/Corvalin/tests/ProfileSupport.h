#pragma once

// A project with text fields and new profiles for the profile tests, with helpers that add an
// item and list a profile's items and composite members by id.

#include "Corvalin/Profiles/Profile.h"
#include "Corvalin/Profiles/ProfileItem.h"
#include "Corvalin/Project/Project.h"
#include "FieldTestSupport.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kvx::test::ProfileSupport {

constexpr std::int32_t textSchema = 0x101;

inline CProfile *NewProfile(CProject &project)
{
    XPtr<XChProfile> made;
    project.NewProfile(&made);
    return dynamic_cast<CProfile *>(made.Get());
}

/// The ids an iterator yields, in order.
inline std::vector<int> IdsOf(XPtr<XIterator> iterator)
{
    std::vector<int> ids;
    XPtr<XObj> next;
    while (iterator && iterator->Next(next))
        ids.push_back(next->AsDataUnknown()->GetId());
    return ids;
}

inline std::vector<int> ItemIds(CProfile &profile)
{
    XPtr<XIterator> items;
    profile.GetItems(&items);
    return IdsOf(items);
}

inline std::vector<int> MemberIds(CProfile &profile, bool second)
{
    XPtr<XIterator> members;
    profile.GetCompositeProfiles(second, &members, nullptr);
    return IdsOf(members);
}

inline int AddItem(CProfile &profile, int fieldId, XObj *before = nullptr)
{
    XPtr<XChProfileItem> item;
    EXPECT_TRUE(profile.AddItem(&item, fieldId, before));
    return item ? item->GetId() : -2;
}

/// A project with `fieldCount` text fields and `profileCount` new profiles.
struct ProfileBoard
{
    XPtr<CProject> holder = AttachedProject();
    CProject &project = *holder;
    std::vector<int> fields;
    std::vector<CProfile *> profiles;

    ProfileBoard(int fieldCount, int profileCount)
    {
        for (int made = 0; made < fieldCount; ++made)
            fields.push_back(field_test_support::NewFieldDef(project, textSchema)->GetId());
        for (int made = 0; made < profileCount; ++made) {
            profiles.push_back(NewProfile(project));
            EXPECT_TRUE(profiles.back()) << made;
        }
    }
};

} // namespace kvx::test::ProfileSupport
