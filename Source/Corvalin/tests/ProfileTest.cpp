// Profiles in a real project: the four kinds and their changes under undo, composite members
// (never a composition that contains itself), the looks a new profile takes, and the stored
// form by file version read back into a fresh profile.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Profiles/Profile.h"
#include "Corvalin/Profiles/ProfileItem.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "FieldTestSupport.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "StoredTree.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace kvx::test::ProfileTest {

namespace {

constexpr std::int32_t textSchema = 0x101;

CProfile *NewProfile(CProject &project)
{
    XPtr<XChProfile> made;
    project.NewProfile(&made);
    return dynamic_cast<CProfile *>(made.Get());
}

/// The ids an iterator yields, in order.
std::vector<int> IdsOf(XPtr<XIterator> iterator)
{
    std::vector<int> ids;
    XPtr<XObj> next;
    while (iterator && iterator->Next(next))
        ids.push_back(next->AsDataUnknown()->GetId());
    return ids;
}

std::vector<int> ItemIds(CProfile &profile)
{
    XPtr<XIterator> items;
    profile.GetItems(&items);
    return IdsOf(items);
}

std::vector<int> MemberIds(CProfile &profile, bool second)
{
    XPtr<XIterator> members;
    profile.GetCompositeProfiles(second, &members, nullptr);
    return IdsOf(members);
}

int AddItem(CProfile &profile, int fieldId, XObj *before = nullptr)
{
    XPtr<XChProfileItem> item;
    EXPECT_TRUE(profile.AddItem(&item, fieldId, before));
    return item ? item->GetId() : -2;
}

// A scenario or a hierarchy that lists its children by class, as the charts' holders do.
class ListingNode final : public TestNode
{
public:
    ListingNode(CDataUnknown *holder, int id, int classId)
        : TestNode(holder, id)
    {
        reportedClassId = classId;
    }
    void GetChildren(int classId, XPtr<XIterator> *out) override
    {
        XPtr<CStdListIterator> list;
        list.Assign(new CStdListIterator);
        for (const XPtr<CDataUnknown> &child : children) {
            if (child->GetClassId() == classId)
                list->append(static_cast<XDataUnknown *>(child.Get()));
        }
        list->xiRestart();
        if (out)
            *out = XPtr<XIterator>(list.Get());
    }
};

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

void SetHtml(CProject &project, CProfile &profile, const QString &text)
{
    CDoingScope step(&project);
    profile.SetFieldValue(CProfile::tagHtml, text.utf16(), static_cast<int>(text.size()));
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

} // namespace

TEST(Profile, ANewProfileIsEmptyWithEveryLookSetAndListsNothing)
{
    ProfileBoard board(0, 1);
    CProfile *profile = board.profiles[0];
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->GetProfileKind(), CProfile::pkEmpty);
    EXPECT_TRUE(ItemIds(*profile).empty());
    EXPECT_TRUE(MemberIds(*profile, false).empty());
    for (int slot = 0; slot < CProfile::pfCount; ++slot)
        EXPECT_NE(profile->Format(CProfile::EFormat(slot)), nullptr) << slot;
    CProfileStyle style(CProfileStyle::mProfileType);
    EXPECT_TRUE(profile->GetStyle(style));
    EXPECT_EQ(style.m_profileType, 0);
    EXPECT_EQ(profile->GetKey64() >> 32, ciProfile);
}

TEST(Profile, KindsFollowItemsAndHtmlTextAndUndoRestoresEachStep)
{
    ProfileBoard board(3, 1);
    CProject &project = board.project;
    CProfile *profile = board.profiles[0];
    ASSERT_TRUE(profile);

    AddItem(*profile, board.fields[0]);
    AddItem(*profile, board.fields[1]);
    EXPECT_EQ(profile->Kind(), CProfile::pkStandard);
    EXPECT_EQ(ItemIds(*profile), (std::vector<int>{board.fields[0], board.fields[1]}));

    SetHtml(project, *profile, QStringLiteral("<p>%name%</p>"));
    EXPECT_EQ(profile->Kind(), CProfile::pkHtml);
    EXPECT_TRUE(ItemIds(*profile).empty()) << "the items stay but are not listed";
    EXPECT_EQ(profile->ItemList().size(), 2u);

    AddItem(*profile, board.fields[2]);
    EXPECT_EQ(profile->Kind(), CProfile::pkStandard) << "an item clears the text";
    EXPECT_TRUE(profile->HtmlText().isEmpty());
    EXPECT_EQ(ItemIds(*profile).size(), 3u);

    project.UndoRedo(-1);
    EXPECT_EQ(profile->Kind(), CProfile::pkHtml);
    EXPECT_EQ(profile->HtmlText(), QStringLiteral("<p>%name%</p>"));
    project.UndoRedo(-1);
    EXPECT_EQ(profile->Kind(), CProfile::pkStandard);
    EXPECT_EQ(ItemIds(*profile), (std::vector<int>{board.fields[0], board.fields[1]}));
    project.UndoRedo(1);
    EXPECT_EQ(profile->Kind(), CProfile::pkHtml);
}

TEST(Profile, ItemsAreFoundByFieldAndPlacedBeforeTheirNeighbourWithUndo)
{
    ProfileBoard board(3, 1);
    CProject &project = board.project;
    CProfile *profile = board.profiles[0];
    ASSERT_TRUE(profile);
    const int a = board.fields[0], b = board.fields[1], c = board.fields[2];
    AddItem(*profile, a);
    AddItem(*profile, b);
    AddItem(*profile, c);
    XPtr<XObj> first;
    ASSERT_TRUE(profile->FindChild(ciProfileItem, a, &first));

    EXPECT_EQ(AddItem(*profile, c, first.Get()), c) << "the existing item, moved";
    EXPECT_EQ(ItemIds(*profile), (std::vector<int>{c, a, b}));
    EXPECT_EQ(profile->ItemList().size(), 3u);
    project.UndoRedo(-1);
    EXPECT_EQ(ItemIds(*profile), (std::vector<int>{a, b, c}));
    project.UndoRedo(1);
    EXPECT_EQ(ItemIds(*profile), (std::vector<int>{c, a, b}));

    const int fresh = AddItem(*profile, -1);
    EXPECT_NE(fresh, -1);
    EXPECT_EQ(ItemIds(*profile).back(), fresh) << "an item of no field gets a fresh id";
}

TEST(Profile, DeletingAFieldDefinitionDeletesItsItem)
{
    ProfileBoard board(3, 1);
    CProject &project = board.project;
    CProfile *profile = board.profiles[0];
    ASSERT_TRUE(profile);
    AddItem(*profile, board.fields[0]);
    AddItem(*profile, board.fields[1]);
    XPtr<XChFieldDef> doomed;
    ASSERT_TRUE(project.GetFieldDef(board.fields[0], &doomed));
    project.ExecuteCommand(XCommand::ForObject(doomed.Get()));
    EXPECT_EQ(ItemIds(*profile), (std::vector<int>{board.fields[1]}));
    project.UndoRedo(-1);
    EXPECT_EQ(ItemIds(*profile), (std::vector<int>{board.fields[1], board.fields[0]}))
        << "the item comes back (at the end, where its deletion put it)";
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

TEST(Profile, TheProfileStyleReportsAndSetsOptionsTextAndWidths)
{
    ProfileBoard board(0, 3);
    CProject &project = board.project;
    CProfile *composite = board.profiles[0], *x = board.profiles[1], *y = board.profiles[2];
    ASSERT_TRUE(composite && x && y);
    composite->AddCompositeProfile(false, x);
    composite->AddCompositeProfile(false, y);
    // The options a new profile starts with, from the project's defaults.
    const auto startingOptions = composite->Flags() & (poShowGrid | poShowName);

    XPropAuto<CProfileStyleProp> change(CProfileStyle::mShowGrid | CProfileStyle::mShowName |
                                        CProfileStyle::mProfileData | CProfileStyle::mProfileType);
    change.m_options = poShowGrid | poShowName;
    change.m_profileType = 1; // never applied
    const std::int32_t widths[] = {30, 70, 99};
    change.m_profileData.SetBytes(sizeof widths, widths);
    {
        CDoingScope step(&project);
        composite->SetProp(&change);
    }
    EXPECT_EQ(composite->Kind(), CProfile::pkComposite);
    EXPECT_EQ(composite->Flags() & (poShowGrid | poShowName), poShowGrid | poShowName);
    EXPECT_EQ(composite->MemberWidth(x->GetId()), 30);
    EXPECT_EQ(composite->MemberWidth(y->GetId()), 70);

    CProfileStyle read(0);
    ASSERT_TRUE(composite->GetStyle(read));
    EXPECT_EQ(read.m_profileType, CProfile::pkComposite);
    EXPECT_TRUE(read.m_members & CProfileStyle::mProfileData);
    ASSERT_EQ(read.m_profileData.GetBytesLength(), 8u);

    project.UndoRedo(-1);
    EXPECT_EQ(composite->Flags() & (poShowGrid | poShowName), startingOptions);
    EXPECT_EQ(composite->MemberWidth(x->GetId()), 0);
}

TEST(Profile, AProfileWithdrawnFromChartsLeavesTheChartsThatShowIt)
{
    ProfileBoard board(0, 2);
    CProject &project = board.project;
    CProfile *shown = board.profiles[0], *other = board.profiles[1];
    ASSERT_TRUE(shown && other);
    XPtr<ListingNode> scenario;
    scenario.Assign(new ListingNode(&project, 1, ciScenario));
    ASSERT_TRUE(project.InsertObject(scenario.Get()));
    XPtr<ListingNode> hierarchy;
    hierarchy.Assign(new ListingNode(scenario.Get(), 2, ciHierarchy));
    ASSERT_TRUE(project.InsertObject(hierarchy.Get()));
    XPtr<CDataUnknown> chart = project.CreateObject(hierarchy.Get(), ciChart, 3, nullptr);
    auto *typed = dynamic_cast<CChart *>(chart.Get());
    ASSERT_TRUE(typed);
    auto current = [typed] {
        XPtr<XObj> profile;
        typed->GetProfile(&profile);
        return profile ? profile->AsDataUnknown() : nullptr;
    };
    ASSERT_EQ(current(), shown);

    XPropAuto<CProfileStyleProp> withdraw(CProfileStyle::mExcludeFromSelector);
    withdraw.m_options = poExcludeFromSelector;
    {
        CDoingScope step(&project);
        shown->SetProp(&withdraw);
    }
    EXPECT_EQ(shown->Flags() & poExcludeFromSelector, poExcludeFromSelector);
    EXPECT_EQ(current(), other);
    {
        // A chart made now never starts with the withdrawn profile, though it comes first.
        XPtr<CDataUnknown> later = project.CreateObject(hierarchy.Get(), ciChart, 4, nullptr);
        auto *laterChart = dynamic_cast<CChart *>(later.Get());
        ASSERT_TRUE(laterChart);
        XPtr<XObj> profile;
        laterChart->GetProfile(&profile);
        EXPECT_EQ(profile ? profile->AsDataUnknown() : nullptr, other);
        project.DeleteObject(later.Get());
    }
    project.UndoRedo(-1);
    EXPECT_EQ(shown->Flags() & poExcludeFromSelector, 0);
    EXPECT_EQ(current(), shown);
    hierarchy.Release();
    scenario.Release();
    project.Detach();
}

// ---- the stored form -------------------------------------------------------------------------

TEST(ProfileStoredForm, EachVersionWritesItsOwnFields)
{
    ProfileBoard board(1, 3);
    CProject &project = board.project;
    CProfile *standard = board.profiles[0], *html = board.profiles[1],
             *composite = board.profiles[2];
    ASSERT_TRUE(standard && html && composite);
    AddItem(*standard, board.fields[0]);
    SetHtml(project, *html, QString());
    {
        CDoingScope step(&project);
        const std::uint8_t kind = CProfile::pkHtml;
        html->SetFieldValue(CProfile::tagKind, &kind, 0);
    }
    composite->AddCompositeProfile(false, standard);
    composite->AddCompositeProfile(true, html);

    using T = CProfile::ETag;
    struct Row
    {
        CProfile *profile;
        int version;
        std::vector<int> tags;
    };
    const Row rows[] = {
        {standard, 0x500F2, {T::tagBackground, T::tagLowFlags}},
        {standard, 0x600F2, {T::tagBackground, T::tagLowFlags, T::tagBoxFormat}},
        {standard,
         0x700F2,
         {T::tagBackground, T::tagLowFlags, T::tagBoxFormat, T::tagShadow, T::tagHighFlags}},
        {html,
         0xB00F2,
         {T::tagBackground, T::tagHtml, T::tagLowFlags, T::tagBoxFormat, T::tagShadow,
          T::tagHighFlags}},
        {composite,
         0xB00F2,
         {T::tagBackground, T::tagLowFlags, T::tagBoxFormat, T::tagShadow, T::tagHighFlags,
          T::tagPrimaryMember, T::tagMemberWidth, T::tagSecondaryMember, T::tagFont,
          T::tagTextFormat, T::tagTextShadow}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.version);
        StoredTreeNode written = WriteStoredTree(*row.profile, row.version);
        std::vector<int> tags = StoredTags(written);
        // The name and key number records are the named base's.
        std::erase(tags, int(CDataTNamed::nameTag));
        std::erase(tags, int(CDataTNamed::keyNumberTag));
        EXPECT_EQ(tags, row.tags);
        const bool items = row.profile == standard;
        // Besides its rule sets, a standard profile writes its items.
        std::vector<int> children = StoredChildClasses(written);
        std::erase(children, int(ciClamping));
        EXPECT_EQ(children.size(), items ? 1u : 0u);
    }
}

TEST(ProfileStoredForm, WhatIsWrittenReadsBackIntoAFreshProfile)
{
    ProfileBoard board(2, 3);
    CProject &project = board.project;
    CProfile *standard = board.profiles[0], *member = board.profiles[1],
             *composite = board.profiles[2];
    ASSERT_TRUE(standard && member && composite);
    AddItem(*standard, board.fields[1]);
    AddItem(*standard, board.fields[0]);
    composite->AddCompositeProfile(false, member);
    composite->AddCompositeProfile(true, standard);

    for (CProfile *original : {standard, composite}) {
        const StoredTreeNode written = WriteStoredTree(*original);
        CProfile *fresh = NewProfile(project);
        ASSERT_TRUE(fresh);
        {
            CDoingScope step(&project);
            ReadStoredTree(project, *fresh, written);
        }
        EXPECT_EQ(fresh->Kind(), original->Kind());
        EXPECT_EQ(ItemIds(*fresh), ItemIds(*original));
        EXPECT_EQ(MemberIds(*fresh, false), MemberIds(*original, false));
        EXPECT_EQ(MemberIds(*fresh, true), MemberIds(*original, true));
        StoredTreeNode again = WriteStoredTree(*fresh);
        again.id = written.id;
        EXPECT_EQ(again, written);
    }
}

TEST(ProfileStoredForm, AnEmptyHtmlTextIsWrittenAndReadsBackAsAnEmptyProfile)
{
    ProfileBoard board(0, 1);
    CProject &project = board.project;
    CProfile *html = board.profiles[0];
    ASSERT_TRUE(html);
    SetHtml(project, *html, QStringLiteral("x"));
    SetHtml(project, *html, QString());
    ASSERT_EQ(html->Kind(), CProfile::pkHtml);
    const StoredTreeNode written = WriteStoredTree(*html);
    EXPECT_NE(std::find(written.records.begin(), written.records.end(),
                        fuzz_support::StoredRecordOf(CProfile::tagHtml, u"", 0)),
              written.records.end());
    CProfile *fresh = NewProfile(project);
    ReadStoredTree(project, *fresh, written);
    EXPECT_EQ(fresh->Kind(), CProfile::pkEmpty);
}

} // namespace kvx::test::ProfileTest
