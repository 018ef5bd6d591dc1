// Small trees the long invariant sweep once broke, worked by hand in every orientation: a
// free-form co-manager drawn in its stretched shape, a hidden line assistant whose own
// branch hangs from its centre, the line assistants that stand in a column instead, and an
// assistant's block of assistants pushed down with its branch.

#include "ContourTree.h"
#include "LayoutChecks.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/OutlineEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kvx::test::LayoutSweepCasesTest {

constexpr double eps = 1e-6;

void layOut(CContourTree &tree)
{
    tree.ClearResults();
    nsLayout::PrepareOutline(tree, nullptr);
    nsLayout::CLayoutMaker *root = nsLayout::MakeOutline(tree, nullptr);
    nsLayout::FreeOutline(root);
}

std::string firstOf(const std::vector<std::string> &failures)
{
    return failures.empty() ? std::string() : failures.front();
}

bool near(double a, double b)
{
    return std::abs(a - b) <= eps;
}

/// On the border of the record's stored box.
bool onBox(const CContourRecord &record, double x, double y)
{
    const double *e = record.m_extents;
    const bool inside = x >= e[0] - eps && x <= e[2] + eps && y >= e[1] - eps && y <= e[3] + eps;
    return inside && (near(x, e[0]) || near(x, e[2]) || near(y, e[1]) || near(y, e[3]));
}

/// A root group over a top box with three subordinates in the co-manager style; the first,
/// the co-manager, is a free-form box (mode `mode`) with one subordinate of its own.
struct SFreeFormCoManager
{
    CContourTree tree;
    CContourRecord *coManager = nullptr, *below = nullptr;
    CContourRecord *others[2] = {};

    explicit SFreeFormCoManager(int mode)
    {
        CContourRecord *root = tree.Add(0, nullptr, 0, 0);
        root->m_group = true;
        CContourRecord *top = tree.Add(1, root, 1.5, 0.75);
        top->m_style = 20;
        coManager = tree.Add(2, top, 1.75, 0.875);
        coManager->m_freeFormMode = mode;
        others[0] = tree.Add(3, top, 1.75, 1.125);
        others[1] = tree.Add(4, top, 1.625, 0.875);
        below = tree.Add(5, coManager, 2, 0.75);
    }
};

TEST(LayoutSweepCases, AFreeFormCoManagerIsDrawnStretchedWithItsBranchBelow)
{
    for (const int mode : {0, 256, 512}) {
        for (int orientation = 0; orientation < 4; ++orientation) {
            SFreeFormCoManager chart(mode);
            chart.tree.m_orientation = orientation;
            chart.tree.m_boxAlignment = 1 | (1 << 2);
            layOut(chart.tree);
            const std::string where =
                "mode " + std::to_string(mode) + ", orientation " + std::to_string(orientation);
            EXPECT_EQ(firstOf(CLayoutChecks::Check(chart.tree)), "") << where;
            // Stretched behind the two others, across from the first one's middle to the
            // last one's, whatever way the chart runs.
            const bool across = orientation == 1 || orientation == 2;
            const double *box = chart.coManager->m_extents;
            const double size = across ? box[3] - box[1] : box[2] - box[0];
            auto middle = [&](const CContourRecord &r) {
                return across ? (r.m_extents[1] + r.m_extents[3]) / 2
                              : (r.m_extents[0] + r.m_extents[2]) / 2;
            };
            EXPECT_NEAR(size, std::abs(middle(*chart.others[1]) - middle(*chart.others[0])),
                        1.0 / 144)
                << where;
            // Its own subordinate is reached from its stretched box.
            bool fromBox = false;
            for (const CContourSegment *segment : chart.coManager->m_segments)
                if (!segment->m_hidden && segment->m_other == chart.below &&
                    onBox(*chart.coManager, segment->m_x1, segment->m_y1) &&
                    onBox(*chart.below, segment->m_x2, segment->m_y2))
                    fromBox = true;
            EXPECT_TRUE(fromBox) << where;
        }
    }
}

/// A root group over an owner box with one assistant group of `code`: a hidden assistant with
/// a subordinate of its own, and, when `shown`, a second, shown assistant outside it.
struct SHiddenLineAssistant
{
    CContourTree tree;
    CContourRecord *owner = nullptr, *group = nullptr, *hidden = nullptr, *below = nullptr;

    SHiddenLineAssistant(int code, bool shown, int ownerStyle = 0)
    {
        CContourRecord *root = tree.Add(0, nullptr, 0, 0);
        root->m_group = true;
        owner = tree.Add(1, root, 1.75, 1.125);
        owner->m_style = ownerStyle;
        group = tree.Add(2, owner, 0, 0);
        group->m_group = true;
        group->m_style = code;
        hidden = tree.Add(10, group, 1.625, 0.75);
        hidden->m_hiddenBox = true;
        if (shown)
            tree.Add(11, group, 1.5, 0.75);
        below = tree.Add(20, hidden, 2, 1.125);
        tree.Add(30, owner, 1.5, 0.75);
        tree.Add(31, owner, 1.5, 0.75);
    }
};

TEST(LayoutSweepCases, AHiddenLineAssistantsBranchHangsFromWhereItsRowArrives)
{
    for (const int code : {149, 181, 213}) {
        for (const bool shown : {false, true}) {
            for (int orientation = 0; orientation < 4; ++orientation) {
                SHiddenLineAssistant chart(code, shown);
                chart.tree.m_orientation = orientation;
                chart.tree.m_boxAlignment = 1 | (1 << 2);
                layOut(chart.tree);
                const std::string where = "code " + std::to_string(code) +
                                          (shown ? " with a shown one" : "") + ", orientation " +
                                          std::to_string(orientation);
                EXPECT_EQ(firstOf(CLayoutChecks::Check(chart.tree)), "") << where;
                // The row arrives at the hidden box's side; a piece of its own runs on from
                // there into the box, to its connection point, where the stem down to its
                // subordinate starts.
                const CContourSegment *in = nullptr;
                for (const CContourSegment *segment : chart.hidden->m_segments)
                    if (!segment->m_hidden && segment->m_kind == 6 &&
                        onBox(*chart.hidden, segment->m_x1, segment->m_y1) &&
                        !onBox(*chart.hidden, segment->m_x2, segment->m_y2))
                        in = segment;
                ASSERT_NE(in, nullptr) << where;
                bool stem = false;
                for (const CContourSegment *segment : chart.hidden->m_segments)
                    if (!segment->m_hidden && segment->m_kind == 6 && near(segment->m_x1, in->m_x2) &&
                        near(segment->m_y1, in->m_y2) &&
                        onBox(*chart.hidden, segment->m_x2, segment->m_y2))
                        stem = true;
                EXPECT_TRUE(stem) << where;
            }
        }
    }
}


/// Whether a shown connector of `record`'s or of its superiors' ends on its box.
bool reached(const CContourRecord &record)
{
    for (const CContourRecord *owner = record.m_parent; owner; owner = owner->m_parent) {
        for (const CContourSegment *segment : owner->m_segments)
            if (!segment->m_hidden && (onBox(record, segment->m_x1, segment->m_y1) ||
                                       onBox(record, segment->m_x2, segment->m_y2)))
                return true;
        if (!owner->m_group)
            break;
    }
    return false;
}

TEST(LayoutSweepCases, ASecondColumnBlockOfOneOwnerLaysOutAsAnOrdinaryMember)
{
    for (const int code : {21, 53, 85}) {
        for (int orientation = 0; orientation < 4; ++orientation) {
            CContourTree tree;
            tree.m_orientation = orientation;
            tree.m_boxAlignment = 1 | (1 << 2);
            CContourRecord *root = tree.Add(0, nullptr, 0, 0);
            root->m_group = true;
            CContourRecord *owner = tree.Add(1, root, 1.75, 0.75);
            owner->m_style = 0;
            CContourRecord *first = tree.Add(2, owner, 0, 0);
            first->m_group = true;
            first->m_style = code;
            tree.Add(10, first, 1.5, 0.625);
            tree.Add(11, first, 1.25, 0.75);
            CContourRecord *plain = tree.Add(20, owner, 1.5, 0.75);
            CContourRecord *second = tree.Add(3, owner, 0, 0);
            second->m_group = true;
            second->m_style = code;
            CContourRecord *a = tree.Add(30, second, 1.5, 0.625);
            CContourRecord *b = tree.Add(31, second, 1.25, 1);
            tree.Add(40, a, 1.5, 0.75);
            layOut(tree);
            const std::string where =
                "code " + std::to_string(code) + ", orientation " + std::to_string(orientation);
            EXPECT_EQ(firstOf(CLayoutChecks::Check(tree)), "") << where;
            EXPECT_EQ(second->m_layoutStyle, code) << where;
            // Its boxes are laid out and joined like the owner's other subordinates.
            for (const CContourRecord *box : {plain, a, b})
                EXPECT_TRUE(reached(*box)) << where << ": box " << box->m_id;
        }
    }
}

TEST(LayoutSweepCases, LineCodesStandInAColumnWhereTheChoiceSaysSo)
{
    // The owner's parent in a co-manager branch (the owner the co-manager, a box or placed by
    // hand), a superior list owner, and an owner that is itself a line assistant of a line
    // code: each gives the column makers.
    struct Case
    {
        int code;
        int wanted;
        const char *why;
    };
    const Case cases[] = {{149, 53, "right"}, {181, 21, "left"}, {213, 85, "two columns"}};
    for (const Case &c : cases) {
        for (int shape = 0; shape < 4; ++shape) {
            for (int orientation = 0; orientation < 4; ++orientation) {
                CContourTree tree;
                tree.m_orientation = orientation;
                tree.m_boxAlignment = 1 | (1 << 2);
                CContourRecord *root = tree.Add(0, nullptr, 0, 0);
                root->m_group = true;
                CContourRecord *top = tree.Add(1, root, 1.75, 0.75);
                top->m_style = 0;
                CContourRecord *owner = nullptr;
                if (shape == 0 || shape == 3) {
                    top->m_style = 20;
                    owner = tree.Add(2, top, 1.5, 0.75); // the co-manager
                    owner->m_freeFormMode = shape == 3 ? 0 : -1;
                    tree.Add(3, top, 1.25, 0.625);
                    tree.Add(4, top, 1.25, 0.625);
                } else if (shape == 1) {
                    owner = tree.Add(2, top, 1.5, 0.75);
                    owner->m_style = 19;
                } else {
                    CContourRecord *row = tree.Add(5, top, 0, 0);
                    row->m_group = true;
                    row->m_style = 213;
                    owner = tree.Add(2, row, 1.5, 0.75);
                    tree.Add(6, top, 1.25, 0.625);
                }
                if (owner->m_style == 256)
                    owner->m_style = 0;
                CContourRecord *group = tree.Add(7, owner, 0, 0);
                group->m_group = true;
                group->m_style = c.code;
                tree.Add(10, group, 1.25, 0.5);
                tree.Add(11, group, 1.375, 0.625);
                CContourRecord *subordinate = tree.Add(20, owner, 1.5, 0.75);
                tree.Add(21, owner, 1.5, 0.75);
                tree.Add(30, subordinate, 1.25, 0.5);
                layOut(tree);
                const std::string where = std::string(c.why) + ", shape " +
                                          std::to_string(shape) + ", orientation " +
                                          std::to_string(orientation);
                EXPECT_EQ(group->m_layoutStyle, c.wanted) << where;
                EXPECT_EQ(firstOf(CLayoutChecks::Check(tree)), "") << where;
            }
        }
    }
}

TEST(LayoutSweepCases, ACoManagerFollowsItsLineAssistantsBranchWhenTheOwnerIsStretched)
{
    // The owner stands in a row with a taller box and is stretched once its line assistant
    // has placed itself; the assistant's branch (a co-manager branch, with a block of
    // assistants of its own for codes 213) goes down with it, the co-manager too.
    for (const bool block : {false, true}) {
        for (int orientation = 0; orientation < 4; ++orientation) {
            CContourTree tree;
            tree.m_orientation = orientation;
            tree.m_boxAlignment = 1 | (1 << 2);
            CContourRecord *root = tree.Add(0, nullptr, 0, 0);
            root->m_group = true;
            CContourRecord *top = tree.Add(1, root, 1.75, 0.75);
            top->m_style = 0;
            CContourRecord *owner = tree.Add(2, top, 1.25, 0.5);
            owner->m_style = 0;
            tree.Add(3, top, 1.25, 1.75)->m_style = 0;
            CContourRecord *group = tree.Add(4, owner, 0, 0);
            group->m_group = true;
            group->m_style = 149;
            CContourRecord *assistant = tree.Add(10, group, 1.5, 0.625);
            assistant->m_style = 20;
            if (block) {
                CContourRecord *own = tree.Add(11, assistant, 0, 0);
                own->m_group = true;
                own->m_style = 213;
                tree.Add(12, own, 1.25, 0.625);
            }
            CContourRecord *coManager = tree.Add(20, assistant, 1.25, 0.5);
            CContourRecord *first = tree.Add(21, assistant, 1.25, 0.5);
            tree.Add(22, assistant, 1.25, 0.5);
            layOut(tree);
            const std::string where = std::string(block ? "with a block" : "alone") +
                                      ", orientation " + std::to_string(orientation);
            EXPECT_EQ(firstOf(CLayoutChecks::Check(tree)), "") << where;
            // In layout space (top-down): the co-manager starts at the bar above the others.
            auto down = [&](const CContourRecord &r, bool far) {
                const double *e = r.m_extents;
                switch (orientation) {
                case 1: return far ? e[2] : e[0];
                case 2: return far ? -e[0] : -e[2];
                case 3: return far ? -e[1] : -e[3];
                default: return far ? e[3] : e[1];
                }
            };
            EXPECT_LT(down(*coManager, false), down(*first, false)) << where;
            EXPECT_GT(down(*coManager, false), down(*assistant, true)) << where;
            EXPECT_GT(down(*coManager, true), down(*first, true)) << where;
        }
    }
}

/// A top group whose line assistant has two assistants of its own (in two columns below it,
/// the assistant code taken by its grandparent's) and the second of them a banding branch
/// reaching far right, beside the group's ordinary branch that reaches left; the assistant's
/// row pushes its own branch down, and its assistant block must go down with it.
TEST(LayoutSweepCases, AnAssistantsBlockGoesDownWithTheBranchItsRowPushes)
{
    const int banding = 534 | (2 << 16);
    CContourTree tree;
    CContourRecord *root = tree.Add(0, nullptr, 0, 0);
    root->m_group = true;
    CContourRecord *left = tree.Add(2, root, 1.375, 0.875);
    CContourRecord *below = tree.Add(9, left, 2.125, 1.125);
    tree.Add(62, below, 1.5, 0.75);
    tree.Add(4, root, 2.125, 1.125);
    CContourRecord *group = tree.Add(1000, root, 0, 0);
    group->m_group = true;
    CContourRecord *assistant = tree.Add(8, group, 1.625, 0.875);
    CContourRecord *block = tree.Add(1001, assistant, 0, 0);
    block->m_group = true;
    CContourRecord *first = tree.Add(408, block, 2, 1);
    CContourRecord *second = tree.Add(58, block, 1.375, 0.625);
    const double sizes[6][2] = {{1.375, 0.875}, {2, 0.625},   {1.625, 0.875},
                                {1.75, 0.75},   {1.875, 0.75}, {1.375, 0.875}};
    for (int i = 0; i < 6; ++i)
        tree.Add(409 + i, second, sizes[i][0], sizes[i][1])->m_row = i == 1 ? 1 : 0;
    for (const auto &record : tree.Records())
        record->m_style = record->m_group && record.get() != root ? 213 : banding;
    for (int orientation = 0; orientation < 4; ++orientation) {
        for (int alignment = 1; alignment <= 3; ++alignment) {
            tree.m_orientation = orientation;
            tree.m_boxAlignment = alignment | (alignment << 2);
            layOut(tree);
            const std::string where = "orientation " + std::to_string(orientation) +
                                      ", alignment " + std::to_string(alignment);
            EXPECT_EQ(firstOf(CLayoutChecks::Check(tree)), "") << where;
            EXPECT_EQ(block->m_layoutStyle, 85) << where;
            // In layout space (top-down): both assistants of the assistant stand below it.
            auto down = [&](const CContourRecord &r, bool far) {
                const double *e = r.m_extents;
                switch (orientation) {
                case 1: return far ? e[2] : e[0];
                case 2: return far ? -e[0] : -e[2];
                case 3: return far ? -e[1] : -e[3];
                default: return far ? e[3] : e[1];
                }
            };
            for (const CContourRecord *own : {first, second})
                EXPECT_GT(down(*own, false), down(*assistant, true)) << where;
        }
    }
}

} // namespace kvx::test::LayoutSweepCasesTest
