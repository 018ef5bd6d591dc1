// Tracked removals brought back by a reject: a deleted co-manager group comes back whole, with
// or without saving and reopening the chart in between, and a box comes back with its
// sub-chart; and the resurrection handler's own steps (its search below a holder, the fixer
// that waits between the two ends of a box brought back under a box).

#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Tracking/ResurectHandler.h"
#include "Corvalin/Tracking/Unid.h"
#include "ObjectStreamFixture.h"
#include "TrackingChoicesFixture.h"
#include "Smorvale/Model/XChChart.h"
#include "ViewerReopen.h"

#include <gtest/gtest.h>

#include <string>

namespace kvx::test::TrackResurrectPairTest {

/// A branch as text: each box by kind and id, with its branch style when it has one.
std::string ShapeOf(CPosition &box)
{
    std::string text = std::to_string(box.GetKind()) + ":" + std::to_string(box.GetId());
    if (box.BranchStyle() != 0)
        text += "/" + std::to_string(box.BranchStyle());
    if (box.Children().empty())
        return text;
    text += "[";
    for (const XPtr<CPosition> &child : box.Children())
        text += (text.back() == '[' ? "" : " ") + ShapeOf(*child);
    return text + "]";
}

class ResurrectedPair : public TrackingChoicesFixture, public ::testing::WithParamInterface<bool>
{
protected:
    /// Box 6 and two subordinates become a co-manager group (before tracking is on).
    void MakePair()
    {
        InStep([&](CHierarchyEdit &hierarchy) {
            hierarchy.AddSubordinate(nullptr, Scene(), -1);
            hierarchy.AddSubordinate(nullptr, Scene(), -1);
            hierarchy.SetBranchStyle(Scene(), PositionStyleCode::coManagerStyle, -1);
        });
    }
    CPosition *Scene() const { return Box(6); }

    object_stream::Host host;
};

TEST_P(ResurrectedPair, ARejectedRemovalBringsThePairBackWhole)
{
    const bool reopen = GetParam();
    MakePair();
    const std::string before = ShapeOf(*Scene());
    ASSERT_EQ(CChartTree::RealSubordinatesOf(Scene()).size(), 2u);
    CPosition *only = Scene();
    Unid sceneUnid;
    MakeUnid(Scene(), sceneUnid);
    SwitchOn();
    InStep([&](CHierarchyEdit &hierarchy) { hierarchy.DeleteBoxInCharts(only); });
    const std::string removed = ShapeOf(*Box(0));
    ASSERT_NE(removed, before);

    XPtr<CProject> copy;
    CTracking *tracked = tracking;
    CDataUnknown *chartOf = &Project();
    if (reopen) {
        copy = object_stream::ReopenedThroughViewerFile(host, Project());
        tracked = CTracking::Of(copy.Get());
        ASSERT_NE(tracked, nullptr);
        chartOf = copy.Get();
        EXPECT_EQ(ResolveUnid(sceneUnid, chartOf), nullptr) << "reopened as saved";
    }
    ASSERT_EQ(tracked->Items().size(), 1u);
    ASSERT_TRUE(tracked->CanReject(tracked->Items().front().Get()));
    EXPECT_TRUE(tracked->Reject(tracked->Items().front().Get()));
    auto *scene = dynamic_cast<CPosition *>(ResolveUnid(sceneUnid, chartOf));
    ASSERT_NE(scene, nullptr) << "the removed box is back";
    EXPECT_EQ(ShapeOf(*scene), before) << "the pair is back whole";
    EXPECT_TRUE(PositionStyleCode::IsCoManager(scene->BranchStyle()));
    EXPECT_TRUE(tracked->IsEmpty());
    if (copy)
        copy->ClearHistory(true, true);
}

INSTANTIATE_TEST_SUITE_P(SavedOrNot, ResurrectedPair, ::testing::Values(false, true));

class Handler : public TrackingChoicesFixture
{};

TEST_F(Handler, FindsEveryBoxBelowTheRootByIdAndNoneThatIsNotThere)
{
    CDataUnknown *root = Box(0);
    for (std::size_t i = 1; i < static_cast<std::size_t>(boxCount); ++i)
        EXPECT_EQ(CResurectHandler::FindBoxBelow(root, Box(i)->GetId()), Box(i)) << i;
    EXPECT_EQ(CResurectHandler::FindBoxBelow(root, 100000), nullptr);
    EXPECT_EQ(CResurectHandler::FindBoxBelow(root, root->GetId()), nullptr) << "only below";
    EXPECT_EQ(CResurectHandler::FindBoxBelow(nullptr, Box(1)->GetId()), nullptr);
}

TEST_F(Handler, AFixerWaitsOnlyBetweenTheEndsOfABoxUnderABox)
{
    CResurectHandler handler;
    CPosition *holder = Box(1);
    handler.BeginObject(Box(2)->GetId(), ciRecord, holder);
    EXPECT_FALSE(handler.HasFixer()) << "no box";
    handler.BeginObject(Box(2)->GetId(), ciPosition, &Project());
    EXPECT_FALSE(handler.HasFixer()) << "no holder box";
    handler.BeginObject(Box(2)->GetId(), ciPosition, holder);
    EXPECT_TRUE(handler.HasFixer());
    handler.EndObject(Box(2)->GetId(), ciPosition, holder);
    EXPECT_FALSE(handler.HasFixer()) << "applied and ended";
}

TEST_F(Handler, AFixerWithoutAKeptStyleLeavesEveryBranchStyleAsItIs)
{
    // Box 6 gets a co-manager group; each box then passes through the handler as if it came
    // back under its holder: no branch style of the chart may change.
    InStep([&](CHierarchyEdit &hierarchy) {
        hierarchy.AddSubordinate(nullptr, Box(6), -1);
        hierarchy.SetBranchStyle(Box(6), PositionStyleCode::coManagerStyle, -1);
    });
    const std::string before = ShapeOf(*Box(0));
    for (std::size_t i = 1; i < static_cast<std::size_t>(boxCount); ++i) {
        CResurectHandler handler;
        CDataUnknown *holder = Box(i)->GetHolder();
        handler.BeginObject(Box(i)->GetId(), ciPosition, holder);
        handler.EndObject(Box(i)->GetId(), ciPosition, holder);
        EXPECT_EQ(ShapeOf(*Box(0)), before) << i;
    }
}

class ResurrectedSubChart : public TrackingChoicesFixture, public ::testing::WithParamInterface<bool>
{
protected:
    object_stream::Host host;
};

TEST_P(ResurrectedSubChart, ARejectedRemovalBringsABoxBackWithItsSubChart)
{
    const bool reopen = GetParam();
    CPosition *box = Box(3);
    {
        CDoingScope step(&Project());
        XPtr<XChSubChart> made;
        ASSERT_TRUE(box->CreateSubChart(&made, true));
        ASSERT_NE(made, nullptr);
    }
    XPtr<XChSubChart> linked;
    ASSERT_TRUE(box->GetLinkedSubChart(&linked) && linked);
    Unid boxUnid;
    MakeUnid(box, boxUnid);
    SwitchOn();
    InStep([&](CHierarchyEdit &hierarchy) { hierarchy.DeleteBoxInCharts(box); });

    EXPECT_EQ(ResolveUnid(boxUnid, &Project()), nullptr);
    XPtr<CProject> copy;
    CTracking *tracked = tracking;
    CDataUnknown *chartOf = &Project();
    if (reopen) {
        copy = object_stream::ReopenedThroughViewerFile(host, Project());
        tracked = CTracking::Of(copy.Get());
        ASSERT_NE(tracked, nullptr);
        chartOf = copy.Get();
    }
    ASSERT_EQ(tracked->Items().size(), 1u);
    EXPECT_TRUE(tracked->Reject(tracked->Items().front().Get()));
    auto *back = dynamic_cast<CPosition *>(ResolveUnid(boxUnid, chartOf));
    ASSERT_NE(back, nullptr) << "the removed box is back";
    XPtr<XChSubChart> again;
    ASSERT_TRUE(back->GetLinkedSubChart(&again) && again) << "with its sub-chart";
    XPtr<XChPosition> top;
    ASSERT_TRUE(again->GetTopPosition(&top) && top) << "which starts from the box again";
    EXPECT_EQ(static_cast<XObj *>(top.Get())->AsDataUnknown()->GetId(), back->GetId());
    EXPECT_TRUE(tracked->IsEmpty());
    if (copy)
        copy->ClearHistory(true, true);
}

INSTANTIATE_TEST_SUITE_P(SavedOrNot, ResurrectedSubChart, ::testing::Values(false, true));

} // namespace kvx::test::TrackResurrectPairTest
