// The sizing walks against their plain reference: every box of generated organisations in
// every branch style, a flat branch of peers taking the widest of each column, and a chain of
// 100,000 boxes sized on a 256 KB stack.

#include "BoxSizingSupport.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <functional>

namespace kvx::test::BoxSizingTest {

using namespace boxsizing;

constexpr double tolerance = 1e-9;

TEST(BoxSizing, EveryBoxAgreesWithThePlainReferenceForEveryBranchStyle)
{
    int raised = 0;
    int widened = 0;
    for (int style = 0; style <= 24; ++style) {
        SCOPED_TRACE(style);
        CSizedOrganisation sized(10, Shape::Organisation, 3 + static_cast<std::uint32_t>(style));
        ASSERT_TRUE(sized.ready);
        if (style % 2)
            sized.SetPeerColumns();
        ASSERT_TRUE(sized.Apply(mixedOptions));
        {
            CTessarin chart(sized.org.subChart.Get());
            chart.Init();
            for (CZTBox *box : boxesOf(chart)) {
                if (box->HasChilds()) {
                    ASSERT_EQ(box->SetBranchStyle(style, 256), 0);
                }
            }
        }
        CTessarin walked(sized.org.subChart.Get());
        CTessarin plain(sized.org.subChart.Get());
        walked.Init();
        plain.Init();
        CLayoutInfo walkedInfo, plainInfo;
        std::vector<CDSize> first;
        measureChart(walked, walkedInfo, [&] {
            for (CZTBox *box : boxesOf(walked))
                first.push_back(box->GetAdjustedSize());
        });
        reference::measureChart(plain, plainInfo);
        const std::vector<CZTBox *> a = boxesOf(walked);
        const std::vector<CZTBox *> b = boxesOf(plain);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(a[i]->GetAdjustedSize().cx, b[i]->GetAdjustedSize().cx, tolerance);
            EXPECT_NEAR(a[i]->GetAdjustedSize().cy, b[i]->GetAdjustedSize().cy, tolerance);
            CZTBoxLayoutInfo *mine = a[i]->GetBoxLayoutInfo();
            CZTBoxLayoutInfo *theirs = b[i]->GetBoxLayoutInfo();
            ASSERT_EQ(mine == nullptr, theirs == nullptr);
            // Co-boxes show no content of their own.
            if (a[i]->GetPositionKind() == zpkCoBox)
                continue;
            ASSERT_NE(mine, nullptr);
            EXPECT_GT(a[i]->GetAdjustedSize().cx, 0.1) << "measured from its content";
            EXPECT_NEAR(mine->GetExtraTop(), theirs->GetExtraTop(), tolerance);
            raised += mine->GetExtraTop() > 1e-6 ? 1 : 0;
            widened += a[i]->GetAdjustedSize().cx > first[i].cx + 1e-6 ? 1 : 0;
        }
        EXPECT_EQ(walked.Outline().LevelTables().LargestBranchTable(),
                  plain.Outline().LevelTables().LargestBranchTable());
        EXPECT_EQ(walked.Outline().LevelTables().LeafCountTable(),
                  plain.Outline().LevelTables().LeafCountTable());
    }
    EXPECT_GT(raised, 0) << "some boxes are raised to their level's tallest";
    EXPECT_GT(widened, 0) << "some boxes are widened to their level's widest";
}

TEST(BoxSizingPeers, AFlatBranchOfPeersTakesTheWidestOfEachColumnAsThePlainWalkDoes)
{
    CSizedOrganisation sized(40, Shape::Flat, 5);
    ASSERT_TRUE(sized.ready);
    sized.SetPeerColumns();
    ASSERT_TRUE(sized.Apply([](int) { return std::uint32_t(poAutoHeight); }));
    CTessarin walked(sized.org.subChart.Get());
    CTessarin plain(sized.org.subChart.Get());
    walked.Init();
    plain.Init();
    CLayoutInfo walkedInfo, plainInfo;
    measureChart(walked, walkedInfo);
    reference::measureChart(plain, plainInfo);
    const std::vector<CZTBox *> a = boxesOf(walked);
    const std::vector<CZTBox *> b = boxesOf(plain);
    ASSERT_EQ(a.size(), b.size());
    // The widest of each column among the peers below the top box.
    std::vector<double> widest;
    int peers = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        CZTBoxLayoutInfo *mine = a[i]->GetBoxLayoutInfo();
        CZTBoxLayoutInfo *theirs = b[i]->GetBoxLayoutInfo();
        ASSERT_EQ(mine == nullptr, theirs == nullptr);
        if (!mine)
            continue;
        EXPECT_NEAR(a[i]->GetAdjustedSize().cx, b[i]->GetAdjustedSize().cx, tolerance);
        EXPECT_NEAR(a[i]->GetAdjustedSize().cy, b[i]->GetAdjustedSize().cy, tolerance);
        ASSERT_EQ(mine->GetColumnCount(), theirs->GetColumnCount());
        EXPECT_EQ(mine->GetPeerColWidths(), theirs->GetPeerColWidths());
        for (int column = 0; column < mine->GetColumnCount(); ++column)
            EXPECT_NEAR(mine->GetColumnWidth(column), theirs->GetColumnWidth(column), tolerance);
        if (a[i]->GetLevel() != 2)
            continue;
        ++peers;
        EXPECT_TRUE(mine->GetIsPeerColWidth());
        if (widest.empty())
            widest = mine->GetPeerColWidths();
        EXPECT_EQ(mine->GetPeerColWidths(), widest) << "one set of widths for the group";
    }
    EXPECT_GT(peers, 30);
    ASSERT_EQ(widest.size(), 2u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i]->GetLevel() != 2 || !a[i]->GetBoxLayoutInfo())
            continue;
        for (int column = 0; column < 2; ++column)
            EXPECT_NEAR(a[i]->GetBoxLayoutInfo()->GetColumnWidth(column),
                        widest[std::size_t(column)], tolerance)
                << "every column as wide as the widest of that column among the peers";
    }
}

/// Runs `work` on a new thread with a stack of `bytes`; answers whether the thread ran.
bool runOnStack(std::size_t bytes, const std::function<void()> &work)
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

/// The model of the chain is made and taken apart on a thread with a large stack (the
/// project's teardown recurses); the walks run on a 256 KB stack.
void deepChainSizing()
{
    constexpr int depth = 100000;
    CGeneratedChart org(depth, Shape::Chain);
    ASSERT_TRUE(org.built);
    int counted = -1;
    int levels = 0;
    bool measured = false;
    double deepestWidth = -1;
    const bool ran = runOnStack(256 * 1024, [&] {
        CTessarin chart(org.subChart.Get());
        chart.Init();
        CZTGroupBox *root = chart.GetRootGroupBox();
        CLayoutInfo info;
        counted = root->CountChildsBox(levels, true, 0);
        info.InitAdjustedInfo(levels);
        root->CalcChildrenSizes(&info);
        info.SetLayoutStage(ILayoutInfo::lsPeerColumnSet);
        root->PeerColumnSize(&info);
        info.SetLayoutStage(ILayoutInfo::lsSecond);
        root->AutoAdjustSize(&info, false);
        root->AutoAdjustSize(&info, true);
        CZTGroupBox *deepest = root;
        while (deepest->HasChilds())
            deepest = deepest->GetChildList().GetHead();
        if (CZTBox *box = deepest->AsBox()) {
            measured = box->IsLaidOut();
            deepestWidth = box->GetAdjustedSize().cx;
        }
    });
    ASSERT_TRUE(ran);
    EXPECT_EQ(counted, depth);
    EXPECT_EQ(levels, depth);
    EXPECT_TRUE(measured);
    EXPECT_GT(deepestWidth, 0.0);
}

TEST(BoxSizingChain, AChainOfAHundredThousandBoxesIsSizedOnASmallStack)
{
    EXPECT_TRUE(runOnStack(std::size_t(1) << 30, deepChainSizing));
}

} // namespace kvx::test::BoxSizingTest
