// A chart of a chain 100,000 boxes deep is built, walked, searched, moved and destroyed on a
// thread whose stack is 256 KB: nothing the chart does may recurse over the tree's depth.

#include "ChartTestSupport.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <functional>
#include <set>
#include <thread>
#include <vector>

namespace kvx::test::ChainTest {

constexpr int chainBoxes = 100000;
constexpr std::size_t smallStack = 256 * 1024;

/// Runs `work` on a new thread with a stack of `bytes`; answers whether the thread ran.
bool runOnSmallStack(std::size_t bytes, const std::function<void()> &work)
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return false;
    pthread_attr_setstacksize(&attributes, bytes);
    pthread_t thread;
    auto body = [](void *data) -> void * {
        (*static_cast<const std::function<void()> *>(data))();
        return nullptr;
    };
    const bool started =
        pthread_create(&thread, &attributes, body, const_cast<std::function<void()> *>(&work)) == 0;
    pthread_attr_destroy(&attributes);
    if (started)
        pthread_join(thread, nullptr);
    return started;
}

/// The engine's model of the chain is made and taken apart on a thread of its own with a
/// large stack: the project's teardown visits positions recursively.
constexpr std::size_t modelStack = std::size_t(1) << 30;

void deepChainOnSmallStacks()
{
    CGeneratedChart org(chainBoxes, COrgGenerator::EShape::Chain);
    ASSERT_TRUE(org.built);
    XPtr<XChPosition> top;
    ASSERT_TRUE(org.subChart->GetTopPosition(&top));
    XChPosition *deepestPosition = org.generator->Boxes().back();

    int visited = 0;
    int found = 0;
    int levels = 0;
    bool deepestVisible = false;
    bool painted = false;
    bool deepestVisibleAfterCollapse = true;
    CDPoint moved;
    CZTGroupBox *lastFromRight = nullptr;
    CZTGroupBox *deepest = nullptr;
    const bool ran = runOnSmallStack(smallStack, [&] {
        auto chart = std::make_unique<CTessarin>(org.subChart.Get());
        chart->Init();
        levels = chart->GetLevelCount();
        chart->ForEachBox([](CZTGroupBox *, void *data) { ++*static_cast<int *>(data); },
                          wfHidden | wfCollapsed | wfRecordBoxes, &visited);
        deepest = chart->Finder().FindBox(deepestPosition, wfHidden | wfCollapsed);
        found = deepest ? 1 : 0;
        lastFromRight = chart->FindFirstOfRight(
            [](CZTGroupBox *node, void *data) -> int { return node->GetRecord() == data; },
            wfHidden | wfCollapsed, deepestPosition);
        if (deepest) {
            deepestVisible = deepest->IsVisible();
            deepest->GetParentBox(true);
        }
        // The chart was laid out by Init: the move is measured from where the layout put it.
        const CDPoint laidOut = deepest ? deepest->GetPosition() : CDPoint();
        chart->GetRootGroupBox()->Offset(CDPoint(1.0, 2.0));
        if (deepest)
            moved = CDPoint(deepest->GetPosition().x - laidOut.x,
                            deepest->GetPosition().y - laidOut.y);
        // Painting walks the whole chain too.
        zt::gfx::RecordingCanvas canvas;
        CViewInfo view;
        view.SetRenderLayer(zrlConnectorsAndBoxes);
        chart->GetRootGroupBox()->Render(&canvas, &view);
        painted = canvas.saveDepth() == 0 && !view.m_intermediate;
        chart.reset();
    });
    ASSERT_TRUE(ran);

    // With the top box collapsed (an undoable command on this thread), the walks that stop at
    // collapsed boxes stop there, and the deepest box is not visible.
    auto *topBox = org.generator->Boxes().front();
    XPropAuto<CPosLayoutProp> collapse(CPosLayout::mCollapsed);
    collapse.m_options = poCollapsed;
    ASSERT_EQ(XGetProject(topBox)->ExecuteCommand(XCommand(topBox, &collapse)), 0);
    int shown = 0;
    CZTGroupBox *hiddenDeepest = deepest;
    const bool ranCollapsed = runOnSmallStack(smallStack, [&] {
        CTessarin chart(org.subChart.Get());
        chart.Init();
        chart.ForEachBox([](CZTGroupBox *, void *data) { ++*static_cast<int *>(data); }, 0, &shown);
        hiddenDeepest = chart.Finder().FindBox(deepestPosition, 0);
        CZTGroupBox *node = chart.Finder().FindBox(deepestPosition, wfCollapsed);
        deepestVisibleAfterCollapse = node && node->IsVisible();
    });
    ASSERT_TRUE(ranCollapsed);
    EXPECT_EQ(shown, 2) << "the root and the collapsed top box";
    EXPECT_EQ(hiddenDeepest, nullptr);
    EXPECT_EQ(levels, chainBoxes);
    EXPECT_EQ(visited, chainBoxes + 1);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(lastFromRight, deepest);
    EXPECT_TRUE(deepestVisible);
    EXPECT_TRUE(painted);
    EXPECT_FALSE(deepestVisibleAfterCollapse);
    EXPECT_EQ(moved, CDPoint(1.0, 2.0)) << "the whole chain moved";
}

TEST(Chain, DeepChainIsBuiltWalkedAndDestroyedOnASmallStack)
{
    EXPECT_TRUE(runOnSmallStack(modelStack, deepChainOnSmallStacks));
}

TEST(Chain, SerialNumbersAreUniqueAcrossThreads)
{
    constexpr int perThread = 20000;
    std::vector<std::int64_t> first(perThread);
    std::vector<std::int64_t> second(perThread);
    auto make = [](std::vector<std::int64_t> &serials) {
        for (std::int64_t &serial : serials) {
            CZTGroupBox node(nullptr, nullptr, nullptr);
            serial = node.GetSerialNumber();
        }
    };
    std::thread a(make, std::ref(first));
    std::thread b(make, std::ref(second));
    a.join();
    b.join();
    std::set<std::int64_t> all(first.begin(), first.end());
    all.insert(second.begin(), second.end());
    EXPECT_EQ(all.size(), static_cast<std::size_t>(2 * perThread));
    EXPECT_TRUE(std::is_sorted(first.begin(), first.end()));
    EXPECT_GT(*all.begin(), 0) << "numbers start at 1";
    CZTGroupBox later(nullptr, nullptr, nullptr);
    EXPECT_GT(later.GetSerialNumber(), *all.rbegin()) << "each node takes the next number";
}

} // namespace kvx::test::ChainTest
