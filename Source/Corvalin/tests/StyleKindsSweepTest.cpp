// Every property kind the engine can make by id, taken from the creator table itself so that
// each new kind joins the sweep on registering: made, duplicated, copied, completed and
// compared, each against a fresh property of its own kind.

#include "Corvalin/Styles/ProfileStyles.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::StyleKindsSweepTest {

namespace {

std::vector<EXProperty> creatableKinds()
{
    std::vector<EXProperty> kinds;
    for (int id = 0; id < propKindCount; ++id) {
        if (XHasPropCreator(static_cast<EXProperty>(id)))
            kinds.push_back(static_cast<EXProperty>(id));
    }
    return kinds;
}

/// The members a fresh property of the kind starts the sweep with: none, except for the profile
/// style, which is keyed by its profile type and without one equals nothing, not even itself.
std::int32_t sweepMembers(EXProperty id)
{
    return id == xpProfileStyle ? CProfileStyle::mProfileType : 0;
}

XPtr<XProperty> made(EXProperty id)
{
    XPtr<XProperty> property;
    EXPECT_TRUE(XCreateProp(&property, id)) << id;
    if (property)
        property->SetMembers(sweepMembers(id));
    return property;
}

} // namespace

class StyleKindsSweep : public testing::TestWithParam<EXProperty>
{};

TEST_P(StyleKindsSweep, MadeByIdDuplicatedCopiedAndCompared)
{
    const EXProperty id = GetParam();
    const XPtr<XProperty> original = made(id);
    ASSERT_TRUE(original);
    EXPECT_EQ(original->GetPropId(), id);
    EXPECT_EQ(original->GetMembers(), sweepMembers(id));
    EXPECT_NE(original->GetApplicableMembers(), 0);
    EXPECT_TRUE(original->IsEqual(*original));

    XPtr<XProperty> duplicate;
    ASSERT_TRUE(original->Duplicate(&duplicate));
    ASSERT_TRUE(duplicate);
    EXPECT_EQ(duplicate->GetPropId(), id);
    EXPECT_TRUE(duplicate->IsEqual(*original));
    EXPECT_TRUE(original->IsEqual(*duplicate));

    const XPtr<XProperty> copied = made(id);
    ASSERT_TRUE(copied->CopyFrom(*original));
    EXPECT_TRUE(copied->IsEqual(*original));
    EXPECT_EQ(copied->GetMembers(), original->GetMembers());

    const XPtr<XProperty> completed = made(id);
    ASSERT_TRUE(completed->CompleteFrom(*original, 0));
    EXPECT_TRUE(completed->IsEqual(*original));

    // A word bit beyond the class's mask changes equality, whatever the class.
    const XPtr<XProperty> marked = made(id);
    marked->SetMembers(0x40000000);
    EXPECT_FALSE(marked->IsEqual(*original));
}

TEST_P(StyleKindsSweep, KindsOfAnotherClassAreRefused)
{
    const EXProperty id = GetParam();
    const XPtr<XProperty> own = made(id);
    for (EXProperty otherId : creatableKinds()) {
        const XPtr<XProperty> other = made(otherId);
        if (own->IsEqual(*other))
            continue; // a kind that carries the same style class
        SCOPED_TRACE(std::to_string(otherId));
        const XPtr<XProperty> target = made(id);
        const std::int32_t members = sweepMembers(id) | 0x1;
        target->SetMembers(members);
        EXPECT_FALSE(target->CopyFrom(*other));
        EXPECT_FALSE(target->CompleteFrom(*other, 0));
        EXPECT_FALSE(target->Intersect(*other));
        EXPECT_EQ(target->GetMembers(), members);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCreatableKind, StyleKindsSweep, testing::ValuesIn(creatableKinds()),
                         [](const testing::TestParamInfo<EXProperty> &info) {
                             return "Kind" + std::to_string(static_cast<int>(info.param));
                         });

TEST(StyleKindsTable, KindsWithoutAStyleHaveNoCreator)
{
    EXPECT_FALSE(XHasPropCreator(xpUnused40));
    EXPECT_FALSE(XHasPropCreator(xpStagingAreaItemStyle));
    // The drawing, line, index and version-6 layout kinds are all there.
    for (EXProperty id :
         {xpAuxLineStyle, xpIndexItemStyle, xpIndexStyle, xpConstantStyle, xpDrawingTableStyle,
          xpDrawingTableItemStyle, xpDrawingLegendItemStyle, xpL6BoxLayoutStyle, xpL6CellStyle,
          xpL6ItemStyle, xpL6PosStyle, xpFormula6, xpFormulaStyle, xpExpGroupStyle,
          xpLineLabelStyle, xpIncrementStyle})
        EXPECT_TRUE(XHasPropCreator(id)) << id;
}

} // namespace kvx::test::StyleKindsSweepTest
