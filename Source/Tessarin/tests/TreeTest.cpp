// The tree a chart builds from a generated organisation, checked against the model; the walks
// against the orders they promise, written out as plain recursive walks over small trees.

#include "ChartTestSupport.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

namespace kvx::test::TreeTest {

using Shape = COrgGenerator::EShape;

std::vector<CZTGroupBox *> childrenOf(CZTGroupBox *node)
{
    std::vector<CZTGroupBox *> children;
    for (CZTGroupBox *child : node->GetChildList())
        children.push_back(child);
    return children;
}

// The walks as their rules read, recursively (the trees here are shallow).
void referenceForEach(CZTGroupBox *node, int flags, std::vector<CZTGroupBox *> &out)
{
    auto visits = [flags](CZTGroupBox *each) {
        return ((flags & wfHidden) || !each->IsHidden()) &&
               (!(flags & wfSkipClones) || !(each->GetPositionFlags() & zpfClone));
    };
    if (visits(node))
        out.push_back(node);
    if (CZTBox *box = node->AsBox(); box && (flags & wfRecordBoxes)) {
        for (CZTBox *record : box->GetMRBChildList())
            referenceForEach(record, flags, out);
    }
    if (!(flags & wfCollapsed) && node->IsCollapsed())
        return;
    CZTGroupBox *lastCoBox = nullptr;
    for (CZTGroupBox *child : childrenOf(node)) {
        if (child->GetPositionKind() == zpkCoBox)
            lastCoBox = child;
        else
            referenceForEach(child, flags, out);
    }
    if (lastCoBox)
        referenceForEach(lastCoBox, flags, out);
}

void referenceFindOrder(CZTGroupBox *node, int flags, bool right, std::vector<CZTGroupBox *> &out)
{
    auto visits = [flags](CZTGroupBox *each) { return (flags & wfHidden) || !each->IsHidden(); };
    if (CZTBox *box = node->AsBox(); box && (flags & wfRecordBoxes)) {
        std::vector<CZTBox *> records(box->GetMRBChildList().begin(), box->GetMRBChildList().end());
        if (right)
            std::reverse(records.begin(), records.end());
        for (CZTBox *record : records)
            referenceFindOrder(record, flags, right, out);
    }
    if (visits(node))
        out.push_back(node);
    if (!(flags & wfCollapsed) && node->IsCollapsed())
        return;
    auto children = childrenOf(node);
    if (right)
        std::reverse(children.begin(), children.end());
    for (CZTGroupBox *child : children)
        referenceFindOrder(child, flags, right, out);
}

std::vector<CZTGroupBox *> collected(CTessarin &chart, int flags)
{
    std::vector<CZTGroupBox *> out;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
        },
        flags, &out);
    return out;
}

/// Every node FindFirstOf (or its mirror) asks, in order.
std::vector<CZTGroupBox *> askedByFind(CTessarin &chart, int flags, bool right)
{
    std::vector<CZTGroupBox *> out;
    auto note = [](CZTGroupBox *node, void *data) -> int {
        static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
        return 0;
    };
    if (right)
        chart.FindFirstOfRight(note, flags, &out);
    else
        chart.FindFirstOf(note, flags, &out);
    return out;
}

int runCommand(XChPosition *position, XProperty *property)
{
    XProject *project = XGetProject(position);
    return project ? project->ExecuteCommand(XCommand(position, property)) : -1;
}

void hide(XChPosition *position)
{
    XPropAuto<CPosLayoutProp> layout(CPosLayout::mHidden);
    layout.m_options = poHidden;
    runCommand(position, &layout);
}

struct ShapeCase
{
    const char *why;
    int boxes;
    Shape shape;
    std::uint32_t seed;
};

class TreeShapes : public ::testing::TestWithParam<ShapeCase>
{};

TEST_P(TreeShapes, InitGivesOneNodePerPositionInModelOrder)
{
    const ShapeCase &c = GetParam();
    CGeneratedChart org(c.boxes, c.shape, false, c.seed, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built) << c.why;
    CTessarin chart(org.subChart.Get());
    chart.Init();
    ASSERT_NE(chart.GetRootGroupBox(), nullptr);
    EXPECT_EQ(chart.GetChartInstance(), 1);

    XPtr<XChPosition> top;
    ASSERT_TRUE(org.subChart->GetTopPosition(&top));
    EXPECT_EQ(chart.GetRootGroupBox()->GetRecord(), top.Get());
    EXPECT_TRUE(chart.GetRootGroupBox()->IsGroup()) << "the top of a main sub-chart is a root";

    // Walk the model and the tree side by side.
    std::vector<std::pair<XChPosition *, CZTGroupBox *>> pending{
        {top.Get(), chart.GetRootGroupBox()}};
    int positions = 0;
    int deepest = 0;
    while (!pending.empty()) {
        auto [position, node] = pending.back();
        pending.pop_back();
        ++positions;
        ASSERT_EQ(node->GetRecord(), position);
        ASSERT_EQ(chart.Finder().FindBox(position, wfHidden | wfCollapsed), node);
        const int kind = position->GetKind();
        EXPECT_EQ(node->IsGroup(), kind == 5 || kind == 6);
        if (CZTBox *box = node->AsBox()) {
            int expected = 1;
            for (CZTGroupBox *up = node->GetParent(); up; up = up->GetParent()) {
                if (up->AsBox()) {
                    expected = up->GetLevel() + 1;
                    break;
                }
            }
            EXPECT_EQ(box->GetLevel(), expected);
            deepest = std::max(deepest, box->GetLevel());
        }
        const auto children = XChPosition::ChildrenOf(position);
        const auto nodes = childrenOf(node);
        ASSERT_EQ(children.size(), nodes.size()) << c.why;
        for (std::size_t at = 0; at < nodes.size(); ++at) {
            ASSERT_EQ(nodes[at]->GetParent(), node);
            pending.push_back({children[at].Get(), nodes[at]});
        }
    }
    int recordBoxes = 0;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto *position = dynamic_cast<CPosition *>(node->GetRecord());
            *static_cast<int *>(data) += position && position->IsRecordBox() ? 1 : 0;
        },
        wfHidden | wfCollapsed, &recordBoxes);
    EXPECT_EQ(recordBoxes, c.boxes) << "every box of the organisation";
    EXPECT_EQ(chart.BoxIndex().Size(), static_cast<std::size_t>(positions));
    EXPECT_EQ(chart.GetLevelCount(), deepest);
    if (c.shape == Shape::Chain) {
        EXPECT_EQ(deepest, c.boxes);
    }
    if (c.shape == Shape::Flat) {
        EXPECT_EQ(deepest, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TreeShapes,
                         ::testing::Values(ShapeCase{"breadth first, assistants and co-workers",
                                                     800, Shape::Organisation, 7},
                                           ShapeCase{"another seed", 300, Shape::Organisation,
                                                     1234},
                                           ShapeCase{"a chain", 200, Shape::Chain, 3},
                                           ShapeCase{"flat", 500, Shape::Flat, 3},
                                           ShapeCase{"one box", 1, Shape::Organisation, 3}),
                         [](const auto &info) { return std::to_string(info.index); });

class TreeWalks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        // Some boxes collapsed (through the box, an undoable command) and some hidden.
        std::mt19937 random(11);
        const auto &boxes = org.generator->Boxes();
        // Some branches of co-managers, whose co-boxes the walks treat apart.
        {
            CDoingScope step(org.project.Get());
            CHierarchyEdit edit(*org.generator->Hierarchy());
            for (std::size_t at = 2; at < boxes.size(); at += 37) {
                if (XChPosition::ChildrenOf(boxes[at]).size() > 1)
                    edit.SetBranchStyle(boxes[at], PositionStyleCode::coManagerStyle, -1);
            }
        }
        chart.Init();
        for (std::size_t at = 1; at < boxes.size(); at += 1 + random() % 9) {
            auto *node = chart.Finder().FindBox(boxes[at], wfHidden | wfCollapsed);
            ASSERT_NE(node, nullptr);
            if (random() % 2)
                node->SetCollapsed(true);
            else
                hide(node->GetRecord());
        }
        collapsedOrHidden = 0;
        chart.ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (node->IsCollapsed() || node->IsHidden())
                    ++*static_cast<int *>(data);
            },
            wfHidden | wfCollapsed, &collapsedOrHidden);
    }

    CGeneratedChart org{600, Shape::Organisation, false, 5, COrgGenerator::EDesign::Default};
    CTessarin chart{org.subChart.Get()};
    int collapsedOrHidden = 0;
};

TEST_F(TreeWalks, ForEachBoxAndFindFirstOfKeepTheirOrders)
{
    ASSERT_GT(collapsedOrHidden, 20) << "the states the walks look at are there";
    for (int flags = 0; flags < 16; ++flags) {
        std::vector<CZTGroupBox *> expected;
        referenceForEach(chart.GetRootGroupBox(), flags, expected);
        EXPECT_EQ(collected(chart, flags), expected) << "flags " << flags;
        std::vector<CZTGroupBox *> expectedFind;
        referenceFindOrder(chart.GetRootGroupBox(), flags, false, expectedFind);
        EXPECT_EQ(askedByFind(chart, flags, false), expectedFind) << "flags " << flags;
        std::vector<CZTGroupBox *> expectedRight;
        referenceFindOrder(chart.GetRootGroupBox(), flags, true, expectedRight);
        EXPECT_EQ(askedByFind(chart, flags, true), expectedRight) << "flags " << flags;
    }
    bool metCoBox = false;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            if (node->GetPositionKind() == zpkCoBox)
                *static_cast<bool *>(data) = true;
        },
        wfHidden | wfCollapsed, &metCoBox);
    EXPECT_TRUE(metCoBox) << "the organisation has co-workers";
}

TEST_F(TreeWalks, FindBoxAnswersWhatTheWalkAnswers)
{
    std::vector<XChPosition *> positions;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            static_cast<std::vector<XChPosition *> *>(data)->push_back(node->GetRecord());
        },
        wfHidden | wfCollapsed, &positions);
    int found = 0;
    int notFound = 0;
    for (int flags = 0; flags < 16; ++flags) {
        for (XChPosition *position : positions) {
            CZTGroupBox *walked = chart.FindFirstOf(
                [](CZTGroupBox *node, void *data) -> int { return node->GetRecord() == data; },
                flags, position);
            ASSERT_EQ(chart.Finder().FindBox(position, flags), walked) << "flags " << flags;
            (walked ? found : notFound) += 1;
            long id = position->GetID();
            CZTGroupBox *walkedById = chart.FindFirstOf(
                [](CZTGroupBox *node, void *data) -> int {
                    return node->GetRecord()->GetID() == *static_cast<long *>(data);
                },
                flags, &id);
            ASSERT_EQ(chart.Finder().FindBox(id, flags), walkedById) << "flags " << flags;
            if (flags == 3) {
                EXPECT_EQ(chart.Finder().Find(position, false), walked);
            }
        }
    }
    EXPECT_GT(found, 0);
    EXPECT_GT(notFound, 0) << "hidden and collapsed boxes were left out somewhere";
}

TEST_F(TreeWalks, VisibleUnlessAnAncestorIsCollapsed)
{
    chart.ForEachBox(
        [](CZTGroupBox *node, void *) {
            bool expected = true;
            for (CZTGroupBox *up = node->GetParent(); up; up = up->GetParent())
                expected = expected && !up->IsCollapsed();
            EXPECT_EQ(node->IsVisible(), expected);
        },
        wfHidden | wfCollapsed, nullptr);
}

TEST(Tree, CollapsedByLevelExpandsAboveAndCollapsesAtTheLevel)
{
    CGeneratedChart org(400, Shape::Organisation, false, 9, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CZTGroupBox *top = chart.GetRootGroupBox()->GetChildList().GetHead();
    ASSERT_NE(top->AsBox(), nullptr);
    // A deeper box collapsed first keeps its state.
    CZTGroupBox *deep = nullptr;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            if (node->AsBox() && node->GetLevel() == 3 && node->HasChilds() &&
                !*static_cast<CZTGroupBox **>(data))
                *static_cast<CZTGroupBox **>(data) = node;
        },
        wfHidden | wfCollapsed, &deep);
    ASSERT_NE(deep, nullptr);
    deep->SetCollapsed(true);
    top->SetCollapsed(true);

    top->CollapsedByLevel(2, 1);
    chart.ForEachBox(
        [](CZTGroupBox *node, void *) {
            if (!node->AsBox())
                return;
            if (node->GetLevel() < 2) {
                EXPECT_FALSE(node->IsCollapsed());
            }
            if (node->GetLevel() == 2) {
                EXPECT_TRUE(node->IsCollapsed());
            }
        },
        wfHidden | wfCollapsed, nullptr);
    EXPECT_TRUE(deep->IsCollapsed());
}

TEST(Tree, BranchStyleAndCollapseAreUndoableCommands)
{
    CGeneratedChart org(40, Shape::Organisation, false, 4, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CZTGroupBox *top = chart.GetRootGroupBox()->GetChildList().GetHead();
    auto *position = dynamic_cast<CPosition *>(top->GetRecord());
    ASSERT_NE(position, nullptr);
    const std::int32_t before = position->BranchStyle();
    const std::int32_t wanted = before == 3 ? 4 : 3;
    EXPECT_EQ(top->SetBranchStyle(wanted, 256), 0);
    EXPECT_EQ(position->BranchStyle(), wanted);
    EXPECT_EQ(top->SetBranchStyle(256, 256), 0) << "an empty change still runs";
    EXPECT_EQ(position->BranchStyle(), wanted);

    top->SetCollapsed(true);
    EXPECT_TRUE(top->IsCollapsed());
    org.project->ExecuteCommand(XCommand::ForInteger(ckUndoRedo, -1, nullptr));
    EXPECT_FALSE(top->IsCollapsed()) << "the collapse is undone";
}

TEST(Tree, BranchModeHangsTheBranchUnderAPlainRoot)
{
    CGeneratedChart org(200, Shape::Organisation, false, 8, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    // A box with a branch of its own below the top box.
    CZTGroupBox *branch = nullptr;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            if (node->AsBox() && node->GetLevel() == 2 && node->CountChildren() > 1 &&
                !*static_cast<CZTGroupBox **>(data))
                *static_cast<CZTGroupBox **>(data) = node;
        },
        wfHidden | wfCollapsed, &branch);
    ASSERT_NE(branch, nullptr);
    XChPosition *branchRoot = branch->GetRecord();
    int branchNodes = 0;
    branch->ForEachBox([](CZTGroupBox *, void *data) { ++*static_cast<int *>(data); },
                       wfHidden | wfCollapsed, &branchNodes);

    chart.Init(branchRoot);
    EXPECT_EQ(chart.GetChartInstance(), 2);
    EXPECT_TRUE(chart.IsBranchMode());
    EXPECT_EQ(chart.GetRootBranchPosition(), branchRoot);
    CZTGroupBox *root = chart.GetRootGroupBox();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->IsGroup());
    XPtr<XChPosition> top;
    org.subChart->GetTopPosition(&top);
    EXPECT_EQ(root->GetRecord(), top.Get());
    ASSERT_EQ(root->CountChildren(), 1);
    CZTGroupBox *shown = root->GetChildList().GetHead();
    EXPECT_EQ(shown->GetRecord(), branchRoot);
    EXPECT_EQ(shown->GetLevel(), 1);
    EXPECT_EQ(chart.BoxIndex().Size(), static_cast<std::size_t>(branchNodes + 1));
}

TEST(Tree, ReconstructPatchesAddedAndDeletedLeaves)
{
    CGeneratedChart org(60, Shape::Organisation, false, 2, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    auto *manager =
        dynamic_cast<CPosition *>(chart.GetRootGroupBox()->GetChildList().GetHead()->GetRecord());
    ASSERT_NE(manager, nullptr);

    XPtr<CPosition> added;
    {
        CDoingScope step(org.project.Get());
        CHierarchyEdit edit(*org.generator->Hierarchy());
        edit.AddSubordinate(&added, manager, -1);
    }
    ASSERT_TRUE(added);
    CViewUpdateInfo update;
    update.m_initKind = ikPositions;
    update.m_initInfo.m_added = OnePositionList(added.Get());
    chart.Reconstruct(update);
    EXPECT_EQ(chart.GetChartInstance(), 1) << "patched, not built again";
    EXPECT_EQ(update.m_initKind, ikNone);
    EXPECT_EQ(update.m_layoutInfo.m_scopeMask, 64);
    CZTGroupBox *node = chart.Finder().FindBox(added.Get(), wfHidden | wfCollapsed);
    ASSERT_NE(node, nullptr);
    const auto children = XChPosition::ChildrenOf(manager);
    const auto nodes = childrenOf(node->GetParent());
    ASSERT_EQ(children.size(), nodes.size());
    for (std::size_t at = 0; at < nodes.size(); ++at)
        EXPECT_EQ(nodes[at]->GetRecord(), children[at].Get()) << "in model order";

    const std::size_t indexed = chart.BoxIndex().Size();
    {
        CDoingScope step(org.project.Get());
        added->RemoveBranch();
    }
    CViewUpdateInfo removal;
    removal.m_initKind = ikPositions;
    removal.m_initInfo.m_deleted = OnePositionList(added.Get());
    chart.Reconstruct(removal);
    EXPECT_EQ(chart.GetChartInstance(), 1);
    EXPECT_EQ(chart.Finder().FindBox(added.Get(), wfHidden | wfCollapsed), nullptr);
    EXPECT_EQ(chart.BoxIndex().Size(), indexed - 1);

    // A deleted box that still has children needs the whole tree built again.
    CViewUpdateInfo withChildren;
    withChildren.m_initKind = ikPositions;
    withChildren.m_initInfo.m_deleted = OnePositionList(manager);
    chart.Reconstruct(withChildren);
    EXPECT_EQ(chart.GetChartInstance(), 2);
}

TEST(Tree, DeletingABranchFreesEveryNodeOnce)
{
    CGeneratedChart org(400, Shape::Organisation, false, 6, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CZTGroupBox *top = chart.GetRootGroupBox()->GetChildList().GetHead();
    CZTGroupBox *branch = top->GetChildList().GetTail();
    int branchNodes = 0;
    branch->ForEachBox([](CZTGroupBox *, void *data) { ++*static_cast<int *>(data); },
                       wfHidden | wfCollapsed, &branchNodes);
    ASSERT_GT(branchNodes, 1);
    std::vector<XChPosition *> gone;
    branch->ForEachBox(
        [](CZTGroupBox *node, void *data) {
            static_cast<std::vector<XChPosition *> *>(data)->push_back(node->GetRecord());
        },
        wfHidden | wfCollapsed, &gone);
    const std::size_t before = chart.BoxIndex().Size();
    ASSERT_TRUE(top->DeleteChild(branch));
    EXPECT_EQ(chart.BoxIndex().Size(), before - static_cast<std::size_t>(branchNodes));
    // The index still finds every node left, and none of those gone.
    for (XChPosition *position : gone)
        EXPECT_EQ(chart.Finder().FindBox(position, wfHidden | wfCollapsed), nullptr);
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto *owner = static_cast<CTessarin *>(data);
            EXPECT_EQ(owner->Finder().FindBox(node->GetRecord(), wfHidden | wfCollapsed), node);
        },
        wfHidden | wfCollapsed, &chart);
    EXPECT_FALSE(top->DeleteChild(branch)) << "no longer a child";
}

TEST(Tree, ReSortChildsRestoresModelOrderOfAFlatBranch)
{
    CGeneratedChart org(3000, Shape::Flat, false, 1, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CZTGroupBox *top = chart.GetRootGroupBox()->GetChildList().GetHead();
    ASSERT_EQ(top->CountChildren(), 2999);
    auto &list = top->GetChildList();
    std::vector<CZTGroupBox *> reversed(list.rbegin(), list.rend());
    list.RemoveAll();
    for (CZTGroupBox *child : reversed)
        list.AddTail(child);
    // A node whose position is no subordinate of the box follows the others.
    XPtr<XChPosition> stranger;
    org.subChart->GetTopPosition(&stranger);
    auto *extra = new CZTGroupBox(nullptr, top, stranger.Get());

    top->ReSortChilds();
    const auto children = XChPosition::ChildrenOf(top->GetRecord());
    const auto nodes = childrenOf(top);
    ASSERT_EQ(nodes.size(), children.size() + 1);
    for (std::size_t at = 0; at < children.size(); ++at)
        ASSERT_EQ(nodes[at]->GetRecord(), children[at].Get());
    EXPECT_EQ(nodes.back(), extra);
}

TEST(Tree, NavigationBetweenChildren)
{
    CGeneratedChart org(30, Shape::Flat, false, 1, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CZTGroupBox *top = chart.GetRootGroupBox()->GetChildList().GetHead();
    auto nodes = childrenOf(top);
    EXPECT_EQ(top->GetNextChild(nullptr), nodes.front());
    EXPECT_EQ(top->GetPrevChild(nullptr), nodes.back());
    EXPECT_EQ(top->GetNextChild(nodes.back()), nullptr);
    EXPECT_EQ(top->GetNextChild(nodes[3]), nodes[4]);
    EXPECT_EQ(top->GetPrevChild(nodes[3]), nodes[2]);
    EXPECT_EQ(top->GetNextChild(top), nullptr) << "not a child";
    EXPECT_FALSE(top->IsUniqueChild());
    EXPECT_TRUE(chart.GetRootGroupBox()->IsUniqueChild());
    EXPECT_EQ(nodes[5]->GetParentBox(false), top);
}

TEST(Tree, ChartWithoutSubChartBuildsNothing)
{
    CTessarin chart(nullptr);
    chart.Init();
    EXPECT_EQ(chart.GetChartInstance(), 1);
    EXPECT_EQ(chart.GetRootGroupBox(), nullptr);
    EXPECT_EQ(chart.Finder().FindBox(static_cast<XChPosition *>(nullptr), 7), nullptr);
    chart.ForEachBox([](CZTGroupBox *, void *) { FAIL(); }, 15, nullptr);
    EXPECT_EQ(chart.FindFirstOf([](CZTGroupBox *, void *) { return 1; }, 15, nullptr), nullptr);
    EXPECT_FALSE(chart.IsValid());
    EXPECT_TRUE(chart.GetName().isEmpty());
    EXPECT_EQ(chart.GetRootPosition(), CDPoint());
}

} // namespace kvx::test::TreeTest
