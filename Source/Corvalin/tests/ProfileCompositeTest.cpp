// Composite profiles: members moved between the two lists and toggled under undo, an item
// that makes a composite standard, a composition that would contain itself refused, and
// members that leave every composite when deleted by any way, in the step that deleted them.

#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Profiles/Profile.h"
#include "Corvalin/Project/Project.h"
#include "ProfileSupport.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XCommand.h"
#include "StoredTree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace kvx::test::ProfileCompositeTest {

using namespace ProfileSupport;

/// Whether one of the profile's members holds the profile again.
bool ContainsItself(CProfile &profile)
{
    for (bool second : {false, true}) {
        for (const XPtr<CProfile> &member : profile.Members(second)) {
            if (member->Contains(&profile))
                return true;
        }
    }
    return false;
}

TEST(Profile, CompositeMembersMoveBetweenListsAndToggleUnderUndo)
{
    ProfileBoard board(0, 3);
    CProject &project = board.project;
    CProfile *composite = board.profiles[0], *x = board.profiles[1], *y = board.profiles[2];
    ASSERT_TRUE(composite && x && y);

    EXPECT_TRUE(composite->AddCompositeProfile(false, x));
    EXPECT_TRUE(composite->AddCompositeProfile(false, y));
    EXPECT_EQ(composite->Kind(), CProfile::pkComposite);
    EXPECT_EQ(MemberIds(*composite, false), (std::vector<int>{x->GetId(), y->GetId()}));

    EXPECT_TRUE(composite->AddCompositeProfile(false, x)) << "again: moved to the end";
    EXPECT_EQ(MemberIds(*composite, false), (std::vector<int>{y->GetId(), x->GetId()}));
    EXPECT_TRUE(composite->AddCompositeProfile(true, y)) << "to the other list";
    EXPECT_EQ(MemberIds(*composite, false), (std::vector<int>{x->GetId()}));
    EXPECT_EQ(MemberIds(*composite, true), (std::vector<int>{y->GetId()}));

    EXPECT_FALSE(x->AddCompositeProfile(false, composite)) << "a composite is no member";
    EXPECT_EQ(x->Kind(), CProfile::pkEmpty);

    project.UndoRedo(-1);
    EXPECT_EQ(MemberIds(*composite, false), (std::vector<int>{y->GetId(), x->GetId()}));
    EXPECT_TRUE(MemberIds(*composite, true).empty());
    project.UndoRedo(1);
    EXPECT_EQ(MemberIds(*composite, true), (std::vector<int>{y->GetId()}));

    composite->MoveCompositeProfile(nullptr, x);
    EXPECT_EQ(MemberIds(*composite, false), (std::vector<int>{x->GetId()}));
    composite->AddCompositeProfile(false, y);
    composite->MoveCompositeProfile(x, y);
    EXPECT_EQ(MemberIds(*composite, false), (std::vector<int>{y->GetId(), x->GetId()}));
    project.UndoRedo(-1);
    EXPECT_EQ(MemberIds(*composite, false), (std::vector<int>{x->GetId(), y->GetId()}))
        << "the move undone";
}

TEST(Profile, AnItemMakesACompositeStandardAndItsMembersAreNoLongerListed)
{
    ProfileBoard board(1, 2);
    CProject &project = board.project;
    CProfile *composite = board.profiles[0], *member = board.profiles[1];
    ASSERT_TRUE(composite->AddCompositeProfile(false, member));
    AddItem(*composite, board.fields[0]);
    EXPECT_EQ(composite->Kind(), CProfile::pkStandard);
    EXPECT_TRUE(MemberIds(*composite, false).empty());
    EXPECT_EQ(composite->Members(false).size(), 1u) << "kept, not listed";
    const StoredTreeNode written = WriteStoredTree(*composite);
    for (const StoredTreeRecord &record : written.records)
        EXPECT_NE(record.tag, CProfile::tagPrimaryMember) << "nor written";
    project.UndoRedo(-1);
    EXPECT_EQ(composite->Kind(), CProfile::pkComposite);
    EXPECT_EQ(MemberIds(*composite, false), (std::vector<int>{member->GetId()}));
}

TEST(Profile, ACompositionThatWouldContainItselfIsRefused)
{
    ProfileBoard board(0, 3);
    CProject &project = board.project;
    CProfile *a = board.profiles[0], *b = board.profiles[1], *c = board.profiles[2];
    ASSERT_TRUE(a && b && c);
    EXPECT_FALSE(a->AddCompositeProfile(false, a)) << "directly";
    EXPECT_EQ(a->Kind(), CProfile::pkEmpty);

    ASSERT_TRUE(a->AddCompositeProfile(false, b));
    // Stored records may compose further than the dialogs: b takes c as a member.
    {
        CDoingScope step(&project);
        const std::int32_t cId = c->GetId();
        b->SetFieldValue(CProfile::tagPrimaryMember, &cId, 0);
    }
    ASSERT_EQ(MemberIds(*b, false), (std::vector<int>{c->GetId()}));
    const long steps = UndoSteps(project);

    struct Row
    {
        CProfile *holder;
        CProfile *member;
        int tag;
        const char *why;
    };
    const Row rows[] = {
        {a, a, CProfile::tagPrimaryMember, "itself"},
        {b, a, CProfile::tagSecondaryMember, "its own composite"},
        {c, a, CProfile::tagPrimaryMember, "through a member of a member"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const std::vector<int> before =
            MemberIds(*row.holder, row.tag == CProfile::tagSecondaryMember);
        {
            CDoingScope step(&project);
            const std::int32_t id = row.member->GetId();
            row.holder->SetFieldValue(row.tag, &id, 0);
        }
        EXPECT_EQ(MemberIds(*row.holder, row.tag == CProfile::tagSecondaryMember), before);
        for (CProfile *profile : {a, b, c})
            EXPECT_FALSE(ContainsItself(*profile)) << profile->GetId();
    }
    EXPECT_EQ(UndoSteps(project), steps) << "nothing was recorded";
    EXPECT_FALSE(c->AddCompositeProfile(false, a));
}

TEST(Profile, ADeletedMemberLeavesEveryCompositeAndComesBackWithUndo)
{
    ProfileBoard board(0, 4);
    CProject &project = board.project;
    CProfile *first = board.profiles[0], *second = board.profiles[1], *member = board.profiles[2],
             *other = board.profiles[3];
    ASSERT_TRUE(first && second && member && other);
    first->AddCompositeProfile(false, member);
    first->AddCompositeProfile(false, other);
    second->AddCompositeProfile(true, member);
    {
        CDoingScope step(&project);
        const std::int64_t width = CProfile::WidthRecord(member->GetId(), 40);
        first->SetFieldValue(CProfile::tagMemberWidth, &width, 0);
    }
    EXPECT_EQ(first->MemberWidth(member->GetId()), 40);

    project.ExecuteCommand(XCommand::ForObject(static_cast<XDataUnknown *>(member)));
    EXPECT_TRUE(member->IsDeleted());
    EXPECT_EQ(MemberIds(*first, false), (std::vector<int>{other->GetId()}));
    EXPECT_TRUE(MemberIds(*second, true).empty());

    project.UndoRedo(-1);
    EXPECT_FALSE(member->IsDeleted());
    EXPECT_EQ(MemberIds(*first, false), (std::vector<int>{member->GetId(), other->GetId()}))
        << "back in its place";
    EXPECT_EQ(first->MemberWidth(member->GetId()), 40) << "its width comes back too";
    EXPECT_EQ(MemberIds(*second, true), (std::vector<int>{member->GetId()}));
}

TEST(Profile, AMemberDeletedByAnyWayLeavesItsCompositeAndNothingRefersToIt)
{
    struct Row
    {
        const char *how;
        void (*remove)(CProject &, CProfile &);
    };
    const Row rows[] = {
        {"by the delete command",
         [](CProject &project, CProfile &member) {
             project.ExecuteCommand(XCommand::ForObject(static_cast<XDataUnknown *>(&member)));
         }},
        {"by the factory's checked deletion",
         [](CProject &project, CProfile &member) {
             CDoingScope step(&project);
             project.DeleteChecked(&member);
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.how);
        ProfileBoard board(0, 3);
        CProject &project = board.project;
        CProfile *composite = board.profiles[0], *member = board.profiles[1],
                 *other = board.profiles[2];
        ASSERT_TRUE(composite->AddCompositeProfile(false, member));
        ASSERT_TRUE(composite->AddCompositeProfile(true, other));
        ASSERT_TRUE(composite->AddCompositeProfile(false, other)) << "moved to the first list";
        ASSERT_TRUE(composite->AddCompositeProfile(true, member));
        ASSERT_EQ(MemberIds(*composite, true), (std::vector<int>{member->GetId()}));

        row.remove(project, *member);
        ASSERT_TRUE(member->IsDeleted());
        EXPECT_EQ(MemberIds(*composite, false), (std::vector<int>{other->GetId()}));
        EXPECT_TRUE(MemberIds(*composite, true).empty());
        EXPECT_EQ(composite->Members(true).size(), 0u) << "not kept either";
        const StoredTreeNode written = WriteStoredTree(*composite);
        for (const StoredTreeRecord &record : written.records) {
            std::int32_t id = -1;
            if ((record.tag == CProfile::tagPrimaryMember ||
                 record.tag == CProfile::tagSecondaryMember) &&
                record.data.size() >= static_cast<int>(sizeof id))
                std::memcpy(&id, record.data.constData(), sizeof id);
            EXPECT_NE(id, member->GetId()) << "a reference to the deleted member is written";
        }

        project.UndoRedo(-1);
        EXPECT_FALSE(member->IsDeleted());
        EXPECT_EQ(MemberIds(*composite, true), (std::vector<int>{member->GetId()}));
    }
}

/// The member ids that the records of `composite` name, both lists, in order.
std::vector<int> WrittenMemberIds(CProfile &composite)
{
    std::vector<int> ids;
    for (const StoredTreeRecord &record : WriteStoredTree(composite).records) {
        std::int32_t id = -1;
        if ((record.tag == CProfile::tagPrimaryMember ||
             record.tag == CProfile::tagSecondaryMember) &&
            record.data.size() >= static_cast<int>(sizeof id)) {
            std::memcpy(&id, record.data.constData(), sizeof id);
            ids.push_back(id);
        }
    }
    return ids;
}

TEST(Profile, AMemberMadeAndJoinedInOneStepLeavesWithThatStepsUndo)
{
    ProfileBoard board(0, 2);
    CProject &project = board.project;
    CProfile *composite = board.profiles[0], *kept = board.profiles[1];
    ASSERT_TRUE(composite->AddCompositeProfile(false, kept));
    CProfile *member = nullptr;
    {
        CDoingScope step(&project);
        member = NewProfile(project);
        ASSERT_NE(member, nullptr);
        ASSERT_TRUE(composite->AddCompositeProfile(true, member));
    }
    const int memberId = member->GetId();
    XPtr<CDataUnknown> keep(member);
    EXPECT_EQ(WrittenMemberIds(*composite), (std::vector<int>{kept->GetId(), memberId}));

    project.UndoRedo(-1);
    EXPECT_TRUE(member->IsDeleted());
    EXPECT_TRUE(MemberIds(*composite, true).empty());
    EXPECT_EQ(WrittenMemberIds(*composite), (std::vector<int>{kept->GetId()}))
        << "no reference to the profile the undo took away";

    project.UndoRedo(1);
    EXPECT_EQ(MemberIds(*composite, true), (std::vector<int>{memberId}));
    EXPECT_EQ(WrittenMemberIds(*composite), (std::vector<int>{kept->GetId(), memberId}));
}

} // namespace kvx::test::ProfileCompositeTest
