// The chart style (kind 41) and the split style (kind 52): grouped bits, arrow colours that
// count only without box colours, the two tolerances of the uniform width and shared
// references compared by identity.

#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PropCreate.h"
#include "StyleTestSupport.h"

#include <gtest/gtest.h>

namespace kvx::test::ChartSplitStylesTest {

namespace {

class ReferencedObject final : public CObj
{};

XPtr<XObj> newObject()
{
    return XPtr<XObj>(static_cast<XObj *>(new ReferencedObject));
}

CChartStyle fullChartStyle(const XPtr<XObj> &first, const XPtr<XObj> &second)
{
    CChartStyle style(CChartStyle::AllMembers);
    style.m_flagA = 1;
    style.m_orientation = coRight;
    style.m_arrowStyle = casInside3;
    style.m_useBoxColors = 0;
    style.m_arrowFillColor = 0x00ff00;
    style.m_arrowBorderColor = 0x000000;
    style.m_drillLabelType = CChartStyle::dltNameThenNumber;
    style.m_dottedReportType = CChartStyle::drtAlphabetical;
    style.m_firstDottedReference = first;
    style.m_secondDottedReference = second;
    style.m_numberBase = 10;
    style.m_numberStep = 5;
    style.m_uniformBoxSize = 1;
    style.m_uniformMaxWidth = 1.5;
    style.m_layoutOptimisation = 0x13;
    style.m_chartValue.SetInt(7);
    return style;
}

} // namespace

TEST(ChartStyle, ConstructorDefaults)
{
    const CChartStyle style(0xffffffff);
    EXPECT_EQ(style.m_members, 0x17fff);
    EXPECT_EQ(style.m_orientation, coDown);
    EXPECT_EQ(style.m_boxAlignment, 5);
    EXPECT_EQ(style.m_arrowStyle, casOutside0);
    EXPECT_EQ(style.m_useBoxColors, 1);
    EXPECT_EQ(style.m_drillLabelType, CChartStyle::dltNone);
    EXPECT_EQ(style.m_drillLabelPlacement, 0);
    EXPECT_EQ(style.m_numberBase, 1);
    EXPECT_EQ(style.m_numberStep, 1);
    EXPECT_EQ(style.m_collapseBranches, 1);
    EXPECT_EQ(style.m_uniformMaxWidth, 0.625);
    EXPECT_TRUE(style.m_firstDottedReference.IsNull());
    EXPECT_TRUE(style.m_chartValue.IsEmpty());
}

TEST(ChartStyle, MembersTable)
{
    const XPtr<XObj> first = newObject();
    const XPtr<XObj> second = newObject();
    using Row = MemberRow<CChartStyle>;
    runMemberTable<CChartStyle>(
        fullChartStyle(first, second),
        {
            Row{"flag A", [](CChartStyle &s) { s.m_flagA = 0; }, CChartStyle::mFlagA, false},
            Row{"flag B", [](CChartStyle &s) { s.m_flagB = 2; }, CChartStyle::mFlagB, false},
            Row{"orientation", [](CChartStyle &s) { s.m_orientation = coUp; },
                CChartStyle::mOrientation, false},
            Row{"box alignment", [](CChartStyle &s) { s.m_boxAlignment = 4; },
                CChartStyle::mBoxAlignment, false},
            Row{"arrow style", [](CChartStyle &s) { s.m_arrowStyle = casOutside5; },
                CChartStyle::mArrowStyle, false},
            Row{"box colours switched on", [](CChartStyle &s) { s.m_useBoxColors = 1; },
                CChartStyle::mArrowColors, false},
            Row{"fill colour without box colours",
                [](CChartStyle &s) { s.m_arrowFillColor = 0xff; }, CChartStyle::mArrowColors,
                false},
            Row{"border colour without box colours",
                [](CChartStyle &s) { s.m_arrowBorderColor = 0xff; }, CChartStyle::mArrowColors,
                false},
            Row{"drill label type", [](CChartStyle &s) { s.m_drillLabelType = 1; },
                CChartStyle::mDrillLabelType, false},
            Row{"drill label placement", [](CChartStyle &s) { s.m_drillLabelPlacement = 1; },
                CChartStyle::mDrillLabelPlacement, false},
            Row{"dotted report type", [](CChartStyle &s) { s.m_dottedReportType = 0; },
                CChartStyle::mDottedReportType, false},
            Row{"second dotted reference another object",
                [](CChartStyle &s) { s.m_secondDottedReference = newObject(); },
                CChartStyle::mDottedReferences, false},
            Row{"number step", [](CChartStyle &s) { s.m_numberStep = 0; }, CChartStyle::mNumbering,
                false},
            Row{"number base", [](CChartStyle &s) { s.m_numberBase = -1; }, CChartStyle::mNumbering,
                false},
            Row{"layout optimisation", [](CChartStyle &s) { s.m_layoutOptimisation = 3; },
                CChartStyle::mLayoutOptimisation, false},
            Row{"collapse branches", [](CChartStyle &s) { s.m_collapseBranches = 0; },
                CChartStyle::mCollapseBranches, false},
            Row{"uniform maximum-width flag", [](CChartStyle &s) { s.m_uniformMaxWidthOn = 1; },
                CChartStyle::mUniformSize, false},
            Row{"uniform width off by 1e-7", [](CChartStyle &s) { s.m_uniformMaxWidth += 1e-7; }, 0,
                true},
            Row{"uniform width off by 1e-5", [](CChartStyle &s) { s.m_uniformMaxWidth += 1e-5; },
                CChartStyle::mUniformSize, false},
            Row{"merge fields", [](CChartStyle &s) { s.m_mergeFields = 1; },
                CChartStyle::mMergeFields, false},
            Row{"chart value", [](CChartStyle &s) { s.m_chartValue.SetInt(8); },
                CChartStyle::mChartValue, false},
        });
}

TEST(ChartStyle, ArrowColoursCountOnlyWithoutBoxColours)
{
    CChartStyle a(CChartStyle::mArrowColors);
    CChartStyle b(CChartStyle::mArrowColors);
    a.m_arrowFillColor = 0x1;
    b.m_arrowFillColor = 0x2;
    EXPECT_TRUE(a.EqualMembers(b)) << "both use their boxes' colours";
    a.m_useBoxColors = b.m_useBoxColors = 0;
    EXPECT_FALSE(a.EqualMembers(b));
    a.IntersectMembers(b);
    EXPECT_EQ(a.m_members, 0);
}

TEST(ChartStyle, UniformWidthOffByExactlyAMillionthIntersectsButIsUnequal)
{
    auto a = MakeStyleProp<CChartStyleProp>();
    auto b = MakeStyleProp<CChartStyleProp>();
    a->SetMembers(CChartStyle::mUniformSize);
    b->SetMembers(CChartStyle::mUniformSize);
    a->m_uniformMaxWidth = 0.0;
    b->m_uniformMaxWidth = 1e-6;
    EXPECT_FALSE(a->IsEqual(*b));
    ASSERT_TRUE(a->Intersect(*b));
    EXPECT_EQ(a->GetMembers(), CChartStyle::mUniformSize);
}

TEST(ChartStyle, CopyDropsTheBitOfNoMemberAndSharesReferences)
{
    auto source = MakeStyleProp<CChartStyleProp>();
    auto target = MakeStyleProp<CChartStyleProp>();
    EXPECT_EQ(source->GetAllMembers(), 0x17fff);
    auto *reference = new ReferencedObject;
    source->m_firstDottedReference = XPtr<XObj>(static_cast<XObj *>(reference));
    source->SetMembers(CChartStyle::mDottedReferences);
    target->SetMembers(CChartStyle::mDottedReferences);
    target->m_firstDottedReference = newObject();
    EXPECT_FALSE(target->IsEqual(*source)) << "different objects, however alike";

    source->SetMembers(0x8000 | CChartStyle::mDottedReferences);
    ASSERT_TRUE(target->CopyFrom(*source));
    EXPECT_EQ(target->GetMembers(), CChartStyle::mDottedReferences);
    EXPECT_EQ(target->m_firstDottedReference.Get(), source->m_firstDottedReference.Get());
    EXPECT_EQ(reference->refCount(), 2);
    source->SetMembers(CChartStyle::mDottedReferences);
    EXPECT_TRUE(target->IsEqual(*source));
}

TEST(ChartStyle, NumberingAndOptimisationAsTheChartLibraryReadsThem)
{
    struct Case
    {
        std::int16_t base, step, optimisation;
        std::int32_t effectiveBase, effectiveStep, mode;
    } cases[] = {
        {1, 1, 0, 1, 1, 0},
        {-3, 0, 0x25, 0, 1, 5},
        {7, -2, 0x0f, 7, 1, 15},
        {0, 4, 0x10, 0, 4, 0},
    };
    for (const Case &c : cases) {
        CChartStyle style(CChartStyle::mNumbering);
        style.m_numberBase = c.base;
        style.m_numberStep = c.step;
        style.m_layoutOptimisation = c.optimisation;
        EXPECT_EQ(style.EffectiveNumberBase(), c.effectiveBase);
        EXPECT_EQ(style.EffectiveNumberStep(), c.effectiveStep);
        EXPECT_EQ(style.OptimisationMode(), c.mode);
    }
    EXPECT_EQ(MirroredOrientation(coDown), coUp);
    EXPECT_EQ(MirroredOrientation(coRight), coLeft);
    EXPECT_EQ(MirroredOrientation(coLeft), coRight);
    EXPECT_EQ(MirroredOrientation(coUp), coDown);
    EXPECT_TRUE(IsArrowInsideBox(casInside4));
    EXPECT_FALSE(IsArrowInsideBox(casOutside5));
}

TEST(ChartStyle, CompleteTakesOnlyMissingGroups)
{
    CChartStyle own(CChartStyle::mOrientation);
    own.m_orientation = coLeft;
    CChartStyle other = fullChartStyle(newObject(), newObject());
    own.CompleteMembers(other);
    EXPECT_EQ(own.m_members, CChartStyle::AllMembers);
    EXPECT_EQ(own.m_orientation, coLeft);
    EXPECT_EQ(own.m_numberBase, 10);
    EXPECT_EQ(own.m_firstDottedReference.Get(), other.m_firstDottedReference.Get());
}

// Split style ---------------------------------------------------------------------------------

TEST(SplitStyle, MembersTable)
{
    CSplitStyle base(CSplitStyle::AllMembers);
    base.m_splitKind = skListedLevels;
    base.m_criterion.SetText(u"2,4");
    base.m_nameField = newObject();
    base.m_branchCount = 3;
    using Row = MemberRow<CSplitStyle>;
    runMemberTable<CSplitStyle>(
        base, {
                  Row{"split kind", [](CSplitStyle &s) { s.m_splitKind = skFieldValues; },
                      CSplitStyle::mSplitKind, false},
                  Row{"criterion", [](CSplitStyle &s) { s.m_criterion.SetText(u"3"); },
                      CSplitStyle::mCriterion, false},
                  Row{"criterion of another kind", [](CSplitStyle &s) { s.m_criterion.SetInt(2); },
                      CSplitStyle::mCriterion, false},
                  Row{"another name field", [](CSplitStyle &s) { s.m_nameField = newObject(); },
                      CSplitStyle::mNameField, false},
                  Row{"branch count disabled", [](CSplitStyle &s) { s.m_branchCount = -1; },
                      CSplitStyle::mBranchCount, false},
              });
}

TEST(SplitStyle, CopySharesTheNameFieldBeyondTheSource)
{
    auto source = MakeStyleProp<CSplitStyleProp>();
    EXPECT_EQ(source->GetAllMembers(), 0xf);
    source->SetMembers(CSplitStyle::mNameField | CSplitStyle::mSplitKind);
    auto *field = new ReferencedObject;
    source->m_nameField = XPtr<XObj>(static_cast<XObj *>(field));
    XPtr<XProperty> copy;
    ASSERT_TRUE(source->Duplicate(&copy));
    source = nullptr;
    auto &split = dynamic_cast<CSplitStyle &>(*copy);
    ASSERT_EQ(split.m_nameField.Get(), static_cast<XObj *>(field));
    EXPECT_EQ(field->refCount(), 1) << "the copy holds the only reference left";
    EXPECT_EQ(split.m_members, CSplitStyle::mNameField | CSplitStyle::mSplitKind);
}

} // namespace kvx::test::ChartSplitStylesTest
