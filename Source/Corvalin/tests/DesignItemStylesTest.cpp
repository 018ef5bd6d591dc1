// The layout reference (kind 24), group layout (kind 25) and design-item style (kind 26):
// member operations, sharing of the layout object and the pairwise rules of the design item.

#include "Corvalin/Styles/DesignItemStyles.h"
#include "StyleTestSupport.h"

#include <gtest/gtest.h>

namespace kvx {

namespace {

// A stand-in for the shared version-5 box layout: only its identity and count matter here.
class TestLayout final : public CObj
{
public:
    int rows = 2;
};

XPtr<XObj> newLayout()
{
    return XPtr<XObj>(static_cast<XObj *>(new TestLayout));
}

} // namespace

// Version-5 position style -------------------------------------------------------------------

TEST(L5PosStyle, DistinctLayoutsWithEqualContentDiffer)
{
    CL5PosStyle a(CL5PosStyle::AllMembers);
    CL5PosStyle b(CL5PosStyle::AllMembers);
    a.m_layout = newLayout();
    b.m_layout = newLayout();
    EXPECT_FALSE(a.EqualMembers(b));
    a.IntersectMembers(b);
    EXPECT_EQ(a.m_members, 0);

    CL5PosStyle c(CL5PosStyle::AllMembers);
    c.m_layout = b.m_layout;
    EXPECT_TRUE(c.EqualMembers(b));
    c.IntersectMembers(b);
    EXPECT_EQ(c.m_members, 0x1);
    // Without the bit the layouts are not compared.
    CL5PosStyle d(0);
    CL5PosStyle e(0);
    d.m_layout = newLayout();
    EXPECT_TRUE(d.EqualMembers(e));
}

TEST(L5PosStyle, CopiesShareTheLayoutByCount)
{
    XPtr<XObj> layout = newLayout();
    auto *counted = dynamic_cast<TestLayout *>(layout.Get());
    ASSERT_EQ(counted->refCount(), 1);
    {
        CL5PosStyle source(CL5PosStyle::AllMembers);
        source.m_layout = layout;
        EXPECT_EQ(counted->refCount(), 2);
        {
            CL5PosStyle copy(source);
            EXPECT_EQ(counted->refCount(), 3);
            EXPECT_EQ(copy.m_layout.Get(), layout.Get());
            EXPECT_TRUE(copy.EqualMembers(source));
        }
        EXPECT_EQ(counted->refCount(), 2) << "destroying the copy gives exactly one back";

        // Assigning another record releases what the target held.
        CL5PosStyle other(CL5PosStyle::AllMembers);
        other.m_layout = newLayout();
        source = other;
        EXPECT_EQ(counted->refCount(), 1);
        EXPECT_EQ(source.m_layout.Get(), other.m_layout.Get());
    }
    EXPECT_EQ(counted->refCount(), 1);

    // Through the property: CopyFrom and masked completion share too.
    XPtr<XProperty> a;
    XPtr<XProperty> b;
    ASSERT_TRUE(XCreateProp(&a, xpL5PosStyle));
    ASSERT_TRUE(XCreateProp(&b, xpL5PosStyle));
    dynamic_cast<CL5PosStyle &>(*a).m_layout = layout;
    ASSERT_TRUE(b->CompleteFrom(*a, CL5PosStyle::mLayout));
    EXPECT_EQ(b->GetMembers(), 0x1);
    EXPECT_EQ(dynamic_cast<CL5PosStyle &>(*b).m_layout.Get(), layout.Get());
    EXPECT_EQ(counted->refCount(), 3);
    b = nullptr;
    a = nullptr;
    EXPECT_EQ(counted->refCount(), 1);
}

// Group layout -------------------------------------------------------------------------------

TEST(GroupLayout, MembersTable)
{
    CGroupLayout base(CGroupLayout::AllMembers);
    base.m_branchStyle = 2;
    base.m_groupAction = gaDemoteRight;
    base.m_demoteLevels = 2;
    test::runMemberTable<CGroupLayout>(
        base, {
                  {"branch style", [](CGroupLayout &s) { s.m_branchStyle = 256; },
                   CGroupLayout::mBranchStyle, false},
                  {"group action", [](CGroupLayout &s) { s.m_groupAction = gaDemoteLeft; },
                   CGroupLayout::mGroupAction, false},
                  {"demote levels", [](CGroupLayout &s) { s.m_demoteLevels = -1; },
                   CGroupLayout::mDemoteLevels, false},
              });
}

TEST(GroupLayout, ActionLabelsAndTheStylesAnActionGoesWith)
{
    const struct
    {
        std::int32_t action;
        const char *label;
    } labels[] = {{0, ""},
                  {1, "Group Left"},
                  {2, "Group Right"},
                  {3, "Demote Left"},
                  {4, "Demote Right"},
                  {5, nullptr},
                  {-1, nullptr}};
    for (const auto &c : labels) {
        if (c.label)
            EXPECT_STREQ(GroupActionLabel(c.action), c.label) << c.action;
        else
            EXPECT_EQ(GroupActionLabel(c.action), nullptr) << c.action;
    }
    const struct
    {
        std::int32_t style;
        bool allowed;
    } styles[] = {{0, true},  {19, true},  {20, false}, {21, false},  {22, false}, {23, true},
                  {24, true}, {25, false}, {53, false}, {255, false}, {256, true}, {-1, false}};
    for (const auto &c : styles)
        EXPECT_EQ(GroupActionAllowsBranchStyle(c.style), c.allowed) << c.style;
}

TEST(GroupLayout, AnotherStyleDropsAnActionThatCannotGoWithIt)
{
    CGroupLayout rule(CGroupLayout::AllMembers);
    rule.m_branchStyle = 0;
    rule.m_groupAction = gaDemoteLeft;
    rule.m_demoteLevels = 3;
    rule.SetBranchStyleKeepingActionValid(24);
    EXPECT_EQ(rule.m_groupAction, gaDemoteLeft);
    EXPECT_EQ(rule.m_demoteLevels, 3);
    rule.SetBranchStyleKeepingActionValid(20);
    EXPECT_EQ(rule.m_branchStyle, 20);
    EXPECT_EQ(rule.m_groupAction, gaNone);
    EXPECT_EQ(rule.m_demoteLevels, 1);
    EXPECT_EQ(rule.m_members, 0x7);

    CGroupLayout styleOnly(0);
    styleOnly.SetBranchStyleKeepingActionValid(21);
    EXPECT_EQ(styleOnly.m_members, CGroupLayout::mBranchStyle);
}

TEST(GroupLayout, DifferentDemoteLevelsLoseOnlyTheirBit)
{
    XPropAuto<CGroupLayoutProp> a(CGroupLayout::AllMembers);
    XPropAuto<CGroupLayoutProp> b(CGroupLayout::AllMembers);
    for (CGroupLayout *s : {static_cast<CGroupLayout *>(&a), static_cast<CGroupLayout *>(&b)}) {
        s->m_branchStyle = 256;
        s->m_groupAction = gaDemoteLeft;
    }
    a.m_demoteLevels = 1;
    b.m_demoteLevels = 2;
    ASSERT_TRUE(a.Intersect(b));
    EXPECT_EQ(a.GetMembers(), 0x3);
}

// Design-item style --------------------------------------------------------------------------

namespace {

XPropAuto<CDesignItemStyleProp> designItem(std::int32_t members, std::int32_t kind,
                                           std::int32_t mask)
{
    XPropAuto<CDesignItemStyleProp> style(members);
    style.m_propKind = kind;
    style.m_memberMask = mask;
    return style;
}

} // namespace

TEST(DesignItemStyle, CompletingFillsThePairOnlyAsAWhole)
{
    const auto other = designItem(0x3, xpTextStyle, 0x3ff);
    struct Case
    {
        const char *why;
        std::int32_t ownWord;
        std::int32_t mask;
        std::int32_t wordAfter;
        bool takesKind;
        bool takesMemberMask;
    } cases[] = {
        {"kind defined: the member mask is not filled in", 0x1, 0, 0x1, false, false},
        {"member mask alone: the whole other record", 0x2, 0, 0x3, true, true},
        {"nothing defined: a full copy", 0x0, 0, 0x3, true, true},
        {"mask 0x2: cleared, not completed", 0x3, 0x2, 0x1, false, false},
        {"mask 0x2 on the member mask alone", 0x2, 0x2, 0x0, false, false},
        {"mask 0x1: both copied, only the kind defined", 0x3, 0x1, 0x1, true, true},
        {"mask 0x3: both copied and defined", 0x1, 0x3, 0x3, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        auto own = designItem(c.ownWord, xpBoxStyle, 0x5);
        ASSERT_TRUE(own.CompleteFrom(other, c.mask));
        EXPECT_EQ(own.GetMembers(), c.wordAfter);
        EXPECT_EQ(own.m_propKind, c.takesKind ? xpTextStyle : xpBoxStyle);
        EXPECT_EQ(own.m_memberMask, c.takesMemberMask ? 0x3ff : 0x5);
        EXPECT_EQ(other.GetMembers(), 0x3) << "the other record is left alone";
    }
}

TEST(DesignItemStyle, EqualityComparesTheMemberMaskOnlyWithTheKind)
{
    struct Case
    {
        const char *why;
        std::int32_t wordA;
        std::int32_t kindA;
        std::int32_t maskA;
        std::int32_t wordB;
        std::int32_t kindB;
        std::int32_t maskB;
        bool equal;
    } cases[] = {
        {"both 0x2, different masks", 0x2, 1, 0x1, 0x2, 2, 0x7, true},
        {"both 0x3, same kind and mask", 0x3, 4, 0x41, 0x3, 4, 0x41, true},
        {"both 0x3, different masks", 0x3, 4, 0x41, 0x3, 4, 0x40, false},
        {"no property: masks still compared", 0x3, -1, 0, 0x3, -1, 1, false},
        {"no property, equal masks", 0x3, -1, 0, 0x3, -1, 0, true},
        {"kind alone, different kinds", 0x1, 4, 0, 0x1, 5, 0, false},
        {"kind alone, different masks", 0x1, 4, 0, 0x1, 4, 7, false},
        {"different words", 0x1, 4, 0, 0x3, 4, 0, false},
        {"nothing defined", 0x0, 4, 0, 0x0, 5, 9, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const auto a = designItem(c.wordA, c.kindA, c.maskA);
        const auto b = designItem(c.wordB, c.kindB, c.maskB);
        EXPECT_EQ(a.IsEqual(b), c.equal);
        EXPECT_EQ(b.IsEqual(a), c.equal);
    }
}

TEST(DesignItemStyle, IntersectAndCopyTreatEachBitOnItsOwn)
{
    auto a = designItem(0x3, xpLineStyle, 0x7f);
    auto b = designItem(0x3, xpLineStyle, 0x0f);
    ASSERT_TRUE(a.Intersect(b));
    EXPECT_EQ(a.GetMembers(), 0x1);
    auto c = designItem(0x3, xpBoxStyle, 0x0f);
    ASSERT_TRUE(c.Intersect(b));
    EXPECT_EQ(c.GetMembers(), 0x2);

    auto target = designItem(0x1, 0, 0);
    const auto source = designItem(0x2, xpBoxShadow, 0x3f);
    ASSERT_TRUE(target.CopyFrom(source));
    EXPECT_EQ(target.GetMembers(), 0x2);
    EXPECT_EQ(target.m_propKind, xpBoxShadow) << "undefined values are copied too";
    EXPECT_EQ(target.m_memberMask, 0x3f);
}

} // namespace kvx
