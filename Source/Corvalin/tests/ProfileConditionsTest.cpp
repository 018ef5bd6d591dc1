// A profile's condition sets: made when the profile is, asked for the members a box hides, and
// kept in step when a member leaves its composite. The condition sets stand in for the rule
// sets of the engine: each holds conditions that all hold for every box and hide the profiles
// they list.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Profiles/Profile.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "FakePosition.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChClamping.h"
#include "Smorvale/Model/XIterator.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace kvx::test::ProfileConditionsTest {

namespace {

// A condition that hides the profiles of its set.
class HidingCondition final : public TestNode
{
public:
    HidingCondition(CDataUnknown *holder, int id)
        : TestNode(holder, id)
    {
        reportedClassId = ciClampingItem;
    }
    using TestNode::GetProp;
    bool GetProp(XProperty *property, bool) override
    {
        auto *style = dynamic_cast<CProfileStyle *>(property);
        if (!style)
            return false;
        style->m_idSet = hidden;
        property->SetMembers(property->GetMembers() | CProfileStyle::mIdSet);
        return true;
    }
    void SetProp(XProperty *property) override
    {
        auto *style = dynamic_cast<CProfileStyle *>(property);
        if (style && (property->GetMembers() & CProfileStyle::mIdSet))
            hidden = style->m_idSet;
    }

    std::set<std::int32_t> hidden;
};

// A condition set whose conditions all hold.
class HidingConditions final : public TestNode, public XChClamping
{
public:
    HidingConditions(CDataUnknown *holder, int id)
        : TestNode(holder, id)
    {
        reportedClassId = ciClamping;
    }
    CDataUnknown *AsDataUnknown() override { return this; }
    unsigned long AddRef() override { return TestNode::AddRef(); }
    unsigned long Release() override { return TestNode::Release(); }

    bool HoldsNoRules() override { return conditions.empty(); }
    int ApplyConditions(XProperty *property, XChPosition *, long, EConditionMode) override
    {
        auto *style = dynamic_cast<CProfileStyle *>(property);
        if (!style)
            return 0;
        for (const XPtr<HidingCondition> &condition : conditions)
            style->m_idSet.insert(condition->hidden.begin(), condition->hidden.end());
        property->SetMembers(property->GetMembers() | CProfileStyle::mIdSet);
        return 1;
    }
    void GetChildren(int classId, XPtr<XIterator> *out) override
    {
        XPtr<CStdListIterator> list;
        list.Assign(new CStdListIterator);
        for (const XPtr<HidingCondition> &condition : conditions) {
            if (classId == ciClampingItem)
                list->append(static_cast<XDataUnknown *>(condition.Get()));
        }
        list->xiRestart();
        if (out)
            *out = XPtr<XIterator>(list.Get());
    }
    void Finalize() override
    {
        conditions.clear();
        TestNode::Finalize();
    }

    std::vector<XPtr<HidingCondition>> conditions;
};

class HidingConditionsCreator final : public CDataHolder::Creator
{
public:
    HidingConditionsCreator()
        : Creator(ciClamping, sizeof(HidingConditions), "HidingConditions", EJoin::StandIn)
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        return Deliver(new HidingConditions(holder, id), out);
    }
};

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

} // namespace

TEST(ProfileConditions, MembersHiddenForABoxAreLeftOutAndALeavingMemberIsUnhidden)
{
    HidingConditionsCreator standIn;
    XPtr<CProject> project = AttachedProject();
    CProfile *composite = NewProfile(*project);
    CProfile *x = NewProfile(*project);
    CProfile *y = NewProfile(*project);
    ASSERT_TRUE(composite && x && y);
    XPtr<XChClamping> caption;
    XPtr<XChClamping> value;
    EXPECT_EQ(composite->GetCaptionConditions(&caption), 0);
    EXPECT_EQ(composite->GetValueConditions(&value), 1);
    auto *valueSet = dynamic_cast<HidingConditions *>(value.Get());
    ASSERT_TRUE(valueSet && caption);
    XPtr<HidingCondition> hidesX;
    hidesX.Assign(new HidingCondition(valueSet, 7));
    hidesX->hidden = {x->GetId()};
    valueSet->conditions.push_back(hidesX);

    composite->AddCompositeProfile(false, x);
    composite->AddCompositeProfile(false, y);
    EXPECT_EQ(Shown(*composite, nullptr), (std::vector<int>{x->GetId(), y->GetId()}));
    EXPECT_EQ(Shown(*composite, BoxOfKind(4).Get()), (std::vector<int>{y->GetId()}));
    EXPECT_TRUE(Shown(*composite, BoxOfKind(1).Get()).empty()) << "only boxes of a record";

    EXPECT_TRUE(composite->AddCompositeProfile(true, x)) << "x leaves the primary list";
    EXPECT_TRUE(hidesX->hidden.empty()) << "the condition no longer lists it";
    valueSet->conditions.clear();
    hidesX.Release();
    value.Release();
    caption.Release();
    project->Detach();
}

} // namespace kvx::test::ProfileConditionsTest
