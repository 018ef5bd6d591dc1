// A profile's condition sets: made when the profile is, asked for the members a box hides, and
// kept in step when a member leaves its composite. The rule that hides has no condition, so it
// holds for every box.

#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Profiles/Profile.h"
#include "Corvalin/Profiles/ProfileLooks.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "FakePosition.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XChClamping.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace kvx::test::ProfileConditionsTest {

namespace {

// A box that shows a record (kind 4) or not.
class KindBox final : public CObj, public FakePosition<XChPosition>
{
public:
    long GetID() override { return 1; }
};

XPtr<KindBox> BoxOfKind(int kind)
{
    XPtr<KindBox> box;
    box.Assign(new KindBox);
    box->kind = kind;
    return box;
}

CProfile *NewProfile(CProject &project)
{
    XPtr<XChProfile> made;
    project.NewProfile(&made);
    return dynamic_cast<CProfile *>(made.Get());
}

std::vector<int> Shown(CProfile &profile, XChPosition *box)
{
    XPtr<XIterator> members;
    profile.GetCompositeProfiles(false, &members, box);
    std::vector<int> ids;
    XPtr<XObj> next;
    while (members && members->Next(next))
        ids.push_back(next->AsDataUnknown()->GetId());
    return ids;
}

/// The profile look of the rule's whole-box list; null when it has none.
XPtr<CDesignItem> WholeProfileLook(CClampingItem &rule)
{
    XPtr<XChBoxDesign> design;
    XPtr<CDesignList> whole;
    XPtr<CDesignItem> look;
    auto *own = rule.GetBoxDesign(&design) ? dynamic_cast<CBoxDesign *>(design.Get()) : nullptr;
    if (own && own->CDesignMap::FindList(CDesignList::defaultListId, &whole) && whole)
        whole->FindItem(xpProfileStyle, &look);
    return look;
}

std::set<std::int32_t> HiddenBy(CDesignItem &look)
{
    XPtr<XProperty> read = profile_looks::MakeLook(xpProfileStyle, CProfileStyle::mProfileType |
                                                                       CProfileStyle::mIdSet);
    auto *style = dynamic_cast<CProfileStyle *>(read.Get());
    if (!style || !look.GetProp(read.Get(), false) || !(style->m_members & CProfileStyle::mIdSet))
        return {};
    return style->m_idSet;
}

} // namespace

TEST(ProfileConditions, MembersHiddenForABoxAreLeftOutAndALeavingMemberIsUnhidden)
{
    XPtr<CProject> project = AttachedProject();
    CProfile *composite = NewProfile(*project);
    CProfile *x = NewProfile(*project);
    CProfile *y = NewProfile(*project);
    ASSERT_TRUE(composite && x && y);
    XPtr<XChCriteria> criteria;
    ASSERT_EQ(project->NewCriteria(&criteria, 1), 1);
    XPtr<XChClamping> caption;
    XPtr<XChClamping> value;
    EXPECT_EQ(composite->GetCaptionConditions(&caption), 0);
    EXPECT_EQ(composite->GetValueConditions(&value), 1);
    auto *valueSet = dynamic_cast<CClamping *>(value.Get());
    XPtr<CClampingItem> rule;
    ASSERT_TRUE(valueSet && caption && valueSet->GetItem(1, &rule) && rule);
    XPtr<CDesignItem> look = WholeProfileLook(*rule);
    ASSERT_TRUE(look);
    {
        CDoingScope step(project.Get());
        XVariant on;
        on.SetBool(true);
        rule->SetValue(on);
        // Profile looks take values only from a look of their own profile type.
        const std::int32_t mask = CProfileStyle::mProfileType | CProfileStyle::mIdSet;
        look->SetFieldValue(CDesignItem::membersTag, &mask, 0);
        XPtr<XProperty> hides = profile_looks::MakeLook(xpProfileStyle, mask);
        dynamic_cast<CProfileStyle &>(*hides).m_idSet = {x->GetId()};
        look->SetProp(hides.Get());
    }
    ASSERT_EQ(HiddenBy(*look), (std::set<std::int32_t>{x->GetId()}));

    composite->AddCompositeProfile(false, x);
    composite->AddCompositeProfile(false, y);
    EXPECT_EQ(Shown(*composite, nullptr), (std::vector<int>{x->GetId(), y->GetId()}));
    EXPECT_EQ(Shown(*composite, BoxOfKind(4).Get()), (std::vector<int>{y->GetId()}));
    EXPECT_TRUE(Shown(*composite, BoxOfKind(1).Get()).empty()) << "only boxes of a record";

    EXPECT_TRUE(composite->AddCompositeProfile(true, x)) << "x leaves the primary list";
    EXPECT_TRUE(HiddenBy(*look).empty()) << "the rule no longer lists it";
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(HiddenBy(*look), (std::set<std::int32_t>{x->GetId()})) << "undone with the move";
    look.Release();
    rule.Release();
    value.Release();
    caption.Release();
    criteria.Release();
    project->Detach();
}

} // namespace kvx::test::ProfileConditionsTest
