// Profiles in a real project: the four kinds and their changes under undo, items found and
// placed, the looks a new profile takes, a profile withdrawn from the charts, and the stored
// form by file version read back into a fresh profile. Composite members are
// ProfileCompositeTest's.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Profiles/Profile.h"
#include "Corvalin/Profiles/ProfileItem.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "ProfileSupport.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "StoredTree.h"
#include "TestModel.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::ProfileTest {

using namespace ProfileSupport;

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

void SetHtml(CProject &project, CProfile &profile, const QString &text)
{
    CDoingScope step(&project);
    profile.SetFieldValue(CProfile::tagHtml, text.utf16(), static_cast<int>(text.size()));
}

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
