// The remembered run-time cast (CachedCast, and ExactCast and QueryFrom over it) answers what
// the run-time cast answers, null included, for every class it meets again: every property
// kind the engine makes, cast to style records and to their shared virtual base in several
// orders (more classes than it remembers, so that each is forgotten and found again), and the
// objects of a generated organisation asked for their model interfaces; the style record of a
// property of a known kind (PropStyleCast) is the one the run-time cast finds.

#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/PropStyleCast.h"
#include "Corvalin/Styles/PropT.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Model/CachedCast.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace kvx::test::CachedCastTest {

namespace {

/// Counts the objects whose remembered cast to T differs from the run-time cast.
template <class T, class From> int differingCasts(const std::vector<From *> &objects)
{
    int differing = 0;
    for (From *object : objects) {
        differing += CachedCast<T>(object) == dynamic_cast<T *>(object) ? 0 : 1;
        differing += ExactCast<T>(object) == dynamic_cast<T *>(object) ? 0 : 1;
    }
    return differing;
}

} // namespace

TEST(CachedCast, EveryPropertyKindCastsAsTheRunTimeCastInAnyOrder)
{
    std::vector<XPtr<XProperty>> made;
    for (int id = 0; id < propKindCount; ++id) {
        XPtr<XProperty> property;
        if (XCreateProp(&property, static_cast<EXProperty>(id)) && property)
            made.push_back(property);
    }
    ASSERT_GT(made.size(), 40u) << "most kinds are made";
    std::vector<XProperty *> objects;
    for (const XPtr<XProperty> &property : made)
        objects.push_back(property.Get());
    std::vector<const XProperty *> constObjects(objects.begin(), objects.end());

    std::mt19937 random(11);
    int lineRecords = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(differingCasts<CLineStyle>(objects), 0);
        EXPECT_EQ(differingCasts<CBoxStyle>(objects), 0);
        EXPECT_EQ(differingCasts<CSpacingStyle>(objects), 0);
        EXPECT_EQ(differingCasts<CPosLayout>(objects), 0);
        EXPECT_EQ(differingCasts<CStyle>(objects), 0) << "the shared virtual base";
        EXPECT_EQ(differingCasts<const XPropT<CLineStyle>>(constObjects), 0);
        // The same objects met again one class at a time, each cast twice in a row.
        for (XProperty *object : objects) {
            for (int again = 0; again < 2; ++again) {
                EXPECT_EQ(CachedCast<CLineStyle>(object), dynamic_cast<CLineStyle *>(object));
                EXPECT_EQ(CachedCast<CStyle>(object), dynamic_cast<CStyle *>(object));
            }
        }
        lineRecords = 0;
        for (XProperty *object : objects)
            lineRecords += CachedCast<CLineStyle>(object) ? 1 : 0;
        std::shuffle(objects.begin(), objects.end(), random);
        std::shuffle(constObjects.begin(), constObjects.end(), random);
    }
    EXPECT_GE(lineRecords, 1) << "some kinds carry a line style";
    EXPECT_LT(lineRecords, int(objects.size())) << "most do not";
    EXPECT_EQ(CachedCast<CLineStyle>(static_cast<XProperty *>(nullptr)), nullptr);
}

/// Counts the properties whose style record by PropStyleCast<Prop> differs from the
/// run-time cast to the style class.
template <class Prop> int differingStyleCasts(const std::vector<XProperty *> &objects)
{
    using Style = typename SPropStyleOf<Prop>::type;
    int differing = 0;
    for (XProperty *object : objects)
        differing += PropStyleCast<Prop>(object) == dynamic_cast<Style *>(object) ? 0 : 1;
    return differing;
}

TEST(CachedCast, StyleRecordsOfKnownKindsAreFoundAsByTheRunTimeCast)
{
    // Every kind the engine makes, and the classes the box answers held by value: a kind's own
    // class is found by its exact type, any other class (another kind of the same style, a
    // kind of another style) as the run-time cast finds it.
    std::vector<XPtr<XProperty>> made;
    for (int id = 0; id < propKindCount; ++id) {
        XPtr<XProperty> property;
        if (XCreateProp(&property, static_cast<EXProperty>(id)) && property)
            made.push_back(property);
    }
    XPropAuto<CLineStyleProp> line;
    XPropAuto<CPosLayoutProp> layout;
    XPropAuto<CBoxStyleProp> box;
    XPropAuto<CLSHorzLineProp> horizontal;
    std::vector<XProperty *> objects;
    for (const XPtr<XProperty> &property : made)
        objects.push_back(property.Get());
    objects.insert(objects.end(), {&line, &layout, &box, &horizontal, nullptr});
    ASSERT_GT(objects.size(), 40u);
    EXPECT_EQ(differingStyleCasts<CLineStyleProp>(objects), 0);
    EXPECT_EQ(differingStyleCasts<CLSHorzLineProp>(objects), 0);
    EXPECT_EQ(differingStyleCasts<CPosLayoutProp>(objects), 0);
    EXPECT_EQ(differingStyleCasts<CBoxStyleProp>(objects), 0);
    EXPECT_EQ(differingStyleCasts<CBoxShadowProp>(objects), 0);
    EXPECT_EQ(differingStyleCasts<CLineShadowProp>(objects), 0);
    EXPECT_EQ(differingStyleCasts<CSpacingStyleProp>(objects), 0);
    // The by-value line answers as its own record, and another kind of line style as its own.
    EXPECT_EQ(PropStyleCast<CLineStyleProp>(&line), static_cast<CLineStyle *>(&line));
    EXPECT_EQ(PropStyleCast<CLineStyleProp>(&horizontal), static_cast<CLineStyle *>(&horizontal));
    EXPECT_EQ(PropStyleCast<CLineStyleProp>(&layout), nullptr);
}

class CachedModelCasts : public ProjectTeardownFixture
{};

TEST_F(CachedModelCasts, TheOrganisationsObjectsAnswerTheirInterfacesAsTheRunTimeCast)
{
    COrgGenerator generator(Project(), 40);
    generator.SetWithPersons(false);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    // Boxes of both charts, the charts themselves and the root boxes, mixed.
    std::vector<XObj *> objects;
    for (CPosition *box : generator.RecordBoxesOfEveryChart())
        objects.push_back(static_cast<XChPosition *>(box));
    for (CDataUnknown *chart : generator.Charts()) {
        objects.push_back(static_cast<XDataUnknown *>(chart));
        if (CPosition *root = COrgGenerator::RootOf(chart))
            objects.push_back(static_cast<XChPosition *>(root));
    }
    ASSERT_GT(objects.size(), 80u);
    std::mt19937 random(5);
    int positions = 0, charts = 0;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(differingCasts<XChPosition>(objects), 0);
        EXPECT_EQ(differingCasts<XChart>(objects), 0);
        positions = charts = 0;
        for (XObj *object : objects) {
            XPtr<XChPosition> position;
            XPtr<XChart> chart;
            EXPECT_EQ(QueryFrom(object, &position), dynamic_cast<XChPosition *>(object) != nullptr);
            EXPECT_EQ(position.Get(), dynamic_cast<XChPosition *>(object));
            EXPECT_EQ(QueryFrom(object, &chart), dynamic_cast<XChart *>(object) != nullptr);
            EXPECT_EQ(chart.Get(), dynamic_cast<XChart *>(object));
            positions += position ? 1 : 0;
            charts += chart ? 1 : 0;
        }
        std::shuffle(objects.begin(), objects.end(), random);
    }
    EXPECT_EQ(charts, 2);
    EXPECT_EQ(positions, int(objects.size()) - 2);
    Project().UndoRedo(-1);
}

} // namespace kvx::test::CachedCastTest
