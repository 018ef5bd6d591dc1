// Small branches in the column styles, worked out by hand: one-column lines beside right and
// left columns with an up-drill child, centred and outermost columns, pair lines and trunk
// trees with their last-row placements, and assistant blocks split around their line. The
// spacing is the contour tree's: top and bottom 1/8 inch, horizontal 1/4, vertical 1/8,
// group distance 1/4; boxes of 1 x 1/2 inch under a superior of 2 x 1/2 inch.

#include "ContourTree.h"
#include "LayoutChecks.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/LayoutRects.h"
#include "Tessarin/Layout/MultiColumnLineMaker.h"
#include "Tessarin/Layout/MultiColumnTreeMaker.h"
#include "Tessarin/Layout/OneColumnMakers.h"
#include "Tessarin/Layout/OutlineEngine.h"
#include "Tessarin/Layout/SplitEven.h"

#include <gtest/gtest.h>

#include <memory_resource>
#include <vector>

namespace kvx::test::ColumnLayoutsTest {

using nsLayout::CLayoutMaker;

constexpr double tolerance = 1e-9;

/// A root group over one superior of 2 x 0.5 inch in `style` with `subordinates` boxes of
/// 1 x 0.5 inch.
std::unique_ptr<CContourTree> branch(int style, int subordinates)
{
    auto tree = std::make_unique<CContourTree>();
    CContourRecord *root = tree->Add(0, nullptr, 0, 0);
    root->m_group = true;
    CContourRecord *top = tree->Add(1, root, 2, 0.5);
    top->m_style = style;
    for (int i = 0; i < subordinates; ++i)
        tree->Add(2 + i, top, 1, 0.5);
    return tree;
}

struct SRun
{
    CLayoutMaker *root = nullptr;
    explicit SRun(CContourTree &tree) { root = nsLayout::MakeOutline(tree, nullptr); }
    ~SRun() { nsLayout::FreeOutline(root); }
    CLayoutMaker *superior() const { return root->ChildAt(0); }
};

const CContourRecord &record(const CContourTree &tree, int id)
{
    for (const auto &r : tree.Records())
        if (r->m_id == id)
            return *r;
    throw std::out_of_range("no record " + std::to_string(id));
}

double left(const CContourRecord &r) { return r.m_extents[0]; }
double top(const CContourRecord &r) { return r.m_extents[1]; }
double right(const CContourRecord &r) { return r.m_extents[2]; }
double bottom(const CContourRecord &r) { return r.m_extents[3]; }
double centreX(const CContourRecord &r) { return (left(r) + right(r)) / 2; }
double centreY(const CContourRecord &r) { return (top(r) + bottom(r)) / 2; }

/// The shown segment of `owner` of `kind` that touches (x, y) at either end.
const CContourSegment *shownAt(const CContourRecord &owner, int kind, double x, double y)
{
    for (const CContourSegment *s : owner.m_segments) {
        if (s->m_hidden || s->m_kind != kind)
            continue;
        if ((std::abs(s->m_x1 - x) < 1e-6 && std::abs(s->m_y1 - y) < 1e-6) ||
            (std::abs(s->m_x2 - x) < 1e-6 && std::abs(s->m_y2 - y) < 1e-6))
            return s;
    }
    return nullptr;
}

void expectClean(const CContourTree &tree, const std::string &why)
{
    const auto failures = CLayoutChecks::Check(tree);
    EXPECT_TRUE(failures.empty()) << why << ": " << (failures.empty() ? "" : failures.front());
}

// ---- one column ---------------------------------------------------------------------------

TEST(ColumnLayouts, OneColumnRightAndLeftWithAnUpDrillChild)
{
    struct Row
    {
        int style;
        double lineFromEdge; ///< the line from the superior's near edge, inches
        bool left;
    };
    // inset = max(min(288, 72) / 4, 288 / 16) = 18 units = 1/8 inch.
    for (const Row &row : {Row{10, 0.125, false}, Row{11, 0.125, true}}) {
        auto tree = branch(row.style, 3);
        tree->m_drillHeight = 0.5;
        tree->Records()[3]->m_upDrill = true; // the second subordinate
        SRun run(*tree);
        const CContourRecord &sup = record(*tree, 1);
        const double lineX = row.left ? right(sup) - row.lineFromEdge : left(sup) + row.lineFromEdge;
        const CContourRecord &a = record(*tree, 2), &b = record(*tree, 3), &c = record(*tree, 4);
        for (const CContourRecord *child : {&a, &b, &c}) {
            // indent = horizontal spacing: no branch reaches towards the line.
            if (row.left)
                EXPECT_NEAR(right(*child), lineX - 0.25, tolerance) << row.style;
            else
                EXPECT_NEAR(left(*child), lineX + 0.25, tolerance) << row.style;
            const double side = row.left ? right(*child) : left(*child);
            EXPECT_NE(shownAt(sup, 1, side, centreY(*child)), nullptr)
                << row.style << ": a stub from the line to box " << child->m_id;
        }
        EXPECT_NEAR(top(a) - bottom(sup), 0.25, tolerance) << "top and bottom spacing";
        EXPECT_NEAR(top(b) - bottom(a), 0.5, tolerance) << "the drill height, not 1/8";
        EXPECT_NEAR(top(c) - bottom(b), 0.125, tolerance) << "vertical spacing";
        const CContourSegment *stem = shownAt(sup, 0, lineX, bottom(sup));
        ASSERT_NE(stem, nullptr) << row.style;
        EXPECT_NEAR(stem->m_y2, bottom(sup) + 0.125, tolerance);
        EXPECT_NE(shownAt(sup, 2, lineX, centreY(c)), nullptr) << "the line reaches the last";
        expectClean(*tree, "style " + std::to_string(row.style));
    }
}

TEST(ColumnLayouts, InsetOfTheLine)
{
    struct Row
    {
        double width, height, connector;
        int style;
        double expected; ///< the line from the superior's left edge (right columns)
    };
    const Row rows[] = {
        {2, 0.5, 0, 10, 0.125},   // max(72 / 4, 288 / 16) = 18
        {0.5, 1, 0, 10, 0.125},   // max(72 / 4, 72 / 16) = 18
        {4, 0.25, 0, 10, 0.25},   // max(36 / 4, 576 / 16) = 36
        {2, 0.5, 0.125, 23, 1.0 / 16}, // outermost: half the connector width
        {4, 2, 0.125, 23, 1.0 / 16},
    };
    for (const Row &row : rows) {
        auto tree = branch(row.style, 2);
        tree->m_connectorWidth = row.connector;
        CContourRecord *sup = tree->Records()[1].get();
        sup->m_width = row.width;
        sup->m_height = row.height;
        SRun run(*tree);
        const double lineX = left(*sup) + row.expected;
        EXPECT_NEAR(left(record(*tree, 2)), lineX + 0.25, tolerance)
            << row.width << " x " << row.height << ", style " << row.style;
        expectClean(*tree, "inset");
    }
}

TEST(ColumnLayouts, CentredColumnsLineUpUnderTheSuperior)
{
    for (const int style : {12, 13}) {
        auto tree = branch(style, 3);
        SRun run(*tree);
        const CContourRecord &sup = record(*tree, 1);
        const auto *maker = dynamic_cast<nsLayout::COneColumnMaker *>(run.superior());
        ASSERT_NE(maker, nullptr);
        EXPECT_EQ(maker->Indent(), 72 + 36) << "half a box and the horizontal spacing";
        const double lineX = centreX(sup) + (style == 13 ? 0.75 : -0.75);
        for (int id = 2; id <= 4; ++id) {
            const CContourRecord &child = record(*tree, id);
            EXPECT_NEAR(centreX(child), centreX(sup), tolerance) << style;
            const double side = style == 13 ? right(child) : left(child);
            EXPECT_NE(shownAt(sup, 1, side, centreY(child)), nullptr) << style;
        }
        const CContourSegment *across = shownAt(sup, 3, lineX, bottom(sup) + 0.125);
        ASSERT_NE(across, nullptr) << "the piece from the stem over to the line";
        EXPECT_NEAR(across->m_x2, centreX(sup), tolerance);
        expectClean(*tree, "centred " + std::to_string(style));
    }
}

TEST(ColumnLayouts, ALeafAfterABranchKeepsTheGroupDistance)
{
    auto tree = branch(10, 2);
    tree->m_spacing[3] = 1.0 / 72; // vertical spacing well below the group distance
    CContourRecord *first = tree->Records()[2].get();
    tree->Add(10, first, 1, 0.5);
    SRun run(*tree);
    const CContourRecord &grandchild = record(*tree, 10), &second = record(*tree, 3);
    EXPECT_NEAR(top(second) - bottom(grandchild), 0.25, tolerance);
    expectClean(*tree, "group distance");
}

// ---- multi-column lines and trees ---------------------------------------------------------

TEST(ColumnLayouts, TwoPairLinesOfThreeChildren)
{
    auto tree = branch(8, 3);
    SRun run(*tree);
    auto *maker = dynamic_cast<nsLayout::CMultiColumnLineMaker *>(run.superior());
    ASSERT_NE(maker, nullptr);
    EXPECT_EQ(maker->PairsPerRow(), 2);
    EXPECT_EQ(maker->ColumnCount(), 4) << "3 rounded up to an even number";
    std::pmr::vector<CLayoutMaker *> l, r;
    maker->GetColumnPair(1, l, r);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0]->Index(), 2);
    EXPECT_TRUE(r.empty());
    const CContourRecord &sup = record(*tree, 1);
    const CContourRecord &a = record(*tree, 2), &b = record(*tree, 3), &c = record(*tree, 4);
    // The pairs stand 396 units apart (box, indent, line, indent, box, spacing, box,
    // indent), centred on the superior: lines at -/+ 198 units.
    const double line0 = centreX(sup) - 198.0 / 144, line1 = centreX(sup) + 198.0 / 144;
    EXPECT_NEAR(right(a), line0 - 0.25, tolerance);
    EXPECT_NEAR(left(b), line0 + 0.25, tolerance);
    EXPECT_NEAR(right(c), line1 - 0.25, tolerance);
    for (const CContourRecord *child : {&a, &b, &c})
        EXPECT_NEAR(top(*child), bottom(sup) + 0.25, tolerance);
    const double barY = bottom(sup) + 0.125;
    EXPECT_NE(shownAt(sup, 3, line0, barY), nullptr) << "the bar out to the first line";
    EXPECT_NE(shownAt(sup, 3, line1, barY), nullptr) << "and to the second";
    EXPECT_NE(shownAt(sup, 0, centreX(sup), bottom(sup)), nullptr) << "the stem";
    EXPECT_NE(shownAt(sup, 1, right(a), centreY(a)), nullptr);
    EXPECT_NE(shownAt(sup, 1, left(b), centreY(b)), nullptr);
    EXPECT_NE(shownAt(sup, 1, right(c), centreY(c)), nullptr);
    expectClean(*tree, "two pairs");
}

TEST(ColumnLayouts, OnePairIsCentredOnTheSuperior)
{
    for (const int style : {6, 22, 22 | (1 << 16)}) {
        auto tree = branch(style, 4);
        SRun run(*tree);
        const CContourRecord &sup = record(*tree, 1);
        EXPECT_NEAR(right(record(*tree, 2)), centreX(sup) - 0.25, tolerance) << style;
        EXPECT_NEAR(left(record(*tree, 3)), centreX(sup) + 0.25, tolerance) << style;
        EXPECT_NEAR(right(record(*tree, 4)), centreX(sup) - 0.25, tolerance) << style;
        EXPECT_NEAR(top(record(*tree, 4)) - bottom(record(*tree, 2)), 0.125, tolerance)
            << "the rows: vertical spacing";
        expectClean(*tree, "one pair " + std::to_string(style));
    }
}

TEST(ColumnLayouts, SixColumnTreeWithFiveChildren)
{
    // 278 with count 3: six columns a row, but five children make one row of five: three
    // left of the trunk and two right of it, whatever the last-row placement.
    for (const int placement : {0, 32, 64}) {
        auto tree = branch(278 | placement | (3 << 16), 5);
        SRun run(*tree);
        auto *maker = dynamic_cast<nsLayout::CMultiColumnTreeMaker *>(run.superior());
        ASSERT_NE(maker, nullptr);
        EXPECT_EQ(maker->ColumnsPerRow(), 6);
        EXPECT_EQ(maker->ColumnCount(), 5);
        EXPECT_EQ(maker->LastRowShift(), 0);
        const CContourRecord &sup = record(*tree, 1);
        const double expected[] = {-3.25, -2.0, -0.75, 0.75, 2.0};
        for (int i = 0; i < 5; ++i) {
            const CContourRecord &child = record(*tree, 2 + i);
            EXPECT_NEAR(centreX(child) - centreX(sup), expected[i], tolerance) << i;
            EXPECT_NEAR(top(child), bottom(sup) + 0.25, tolerance);
            EXPECT_NE(shownAt(sup, 1, centreX(child), top(child)), nullptr) << "drop " << i;
        }
        const CContourSegment *stem = shownAt(sup, 0, centreX(sup), bottom(sup));
        ASSERT_NE(stem, nullptr);
        EXPECT_NEAR(stem->m_y2, bottom(sup) + 0.125, tolerance) << "down to the bar";
        expectClean(*tree, "six columns");
    }
}

TEST(ColumnLayouts, LastRowPlacements)
{
    struct Row
    {
        int code, children;
        int columns[2]; ///< the columns of the last row's first two children
    };
    const Row rows[] = {
        {278 | (3 << 16), 8, {0, 1}},      {278 | 32 | (3 << 16), 8, {2, 3}},
        {278 | 64 | (3 << 16), 8, {4, 5}}, {278 | (2 << 16), 6, {0, 1}},
        {278 | 32 | (2 << 16), 6, {1, 2}}, {278 | 64 | (2 << 16), 6, {2, 3}},
        {22 | 32 | (2 << 16), 6, {1, 2}},  {22 | 64 | (2 << 16), 6, {2, 3}},
        {9 | 64, 6, {0, 1}}, // only family 22 shifts
    };
    for (const Row &row : rows) {
        auto tree = branch(row.code, row.children);
        SRun run(*tree);
        auto *maker = dynamic_cast<nsLayout::CMultiColumnMaker *>(run.superior());
        ASSERT_NE(maker, nullptr) << row.code;
        const int c = maker->ColumnCount();
        const int first = row.children / c * c;
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(maker->ColumnOf(first + k), row.columns[k]) << row.code;
            // The shifted child stands exactly under the first row's child of its column.
            const CContourRecord &shifted = record(*tree, 2 + first + k);
            const CContourRecord &above = record(*tree, 2 + row.columns[k]);
            EXPECT_NEAR(centreX(shifted), centreX(above), tolerance) << row.code;
        }
        expectClean(*tree, "last row of " + std::to_string(row.code));
    }
}

TEST(ColumnLayouts, AFifthChildCentredAloneIsTheRowsOutermostLeft)
{
    auto tree = branch(278 | 32 | (2 << 16), 5);
    SRun run(*tree);
    auto *maker = dynamic_cast<nsLayout::CMultiColumnMaker *>(run.superior());
    ASSERT_NE(maker, nullptr);
    EXPECT_EQ(maker->ColumnOf(4), 1);
    const CContourRecord &sup = record(*tree, 1), &fifth = record(*tree, 6);
    EXPECT_NEAR(centreX(fifth), centreX(record(*tree, 3)), tolerance);
    const double barY = top(fifth) - 0.125;
    EXPECT_NE(shownAt(sup, 1, centreX(fifth), top(fifth)), nullptr);
    const CContourSegment *bar = shownAt(sup, 2, centreX(fifth), barY);
    ASSERT_NE(bar, nullptr) << "a bar from the trunk out to the fifth child";
    EXPECT_NEAR(bar->m_x1, centreX(sup), tolerance);
    expectClean(*tree, "fifth child");
}

TEST(ColumnLayouts, FarAlignmentEndsARowOnOneBottom)
{
    auto tree = branch(22 | (2 << 16), 4);
    tree->m_boxAlignment = 3;
    tree->Records()[3]->m_height = 1;
    tree->Records()[4]->m_height = 0.75;
    SRun run(*tree);
    const double end = bottom(record(*tree, 2));
    for (int id = 2; id <= 5; ++id) {
        EXPECT_NEAR(bottom(record(*tree, id)), end, tolerance) << id;
        const CContourRecord &sup = record(*tree, 1);
        const CContourRecord &child = record(*tree, id);
        const double side = id % 2 == 0 ? right(child) : left(child);
        EXPECT_NE(shownAt(sup, 1, side, end - 0.25), nullptr)
            << "every connection 1/4 inch above the common bottom: " << id;
    }
    expectClean(*tree, "far alignment");
}

TEST(ColumnLayouts, ACountOfZeroCountsAsOne)
{
    for (const int code : {22, 22 | 32, 22 | 64, 278, 278 | 32, 278 | 64}) {
        auto tree = branch(code, 5);
        SRun run(*tree);
        auto *maker = dynamic_cast<nsLayout::CMultiColumnMaker *>(run.superior());
        ASSERT_NE(maker, nullptr) << code;
        EXPECT_EQ(maker->ColumnCount(), 2) << "one pair, or two columns";
        EXPECT_GE(maker->LastRowShift(), 0);
        expectClean(*tree, "count 0, code " + std::to_string(code));
    }
}

// ---- assistant blocks ----------------------------------------------------------------------

/// The superior of `branch` with its first `assistants` subordinates made its assistants in
/// the style `code`, and two ordinary subordinates after them.
std::unique_ptr<CContourTree> withAssistants(int ownerStyle, int assistants, int code)
{
    auto tree = branch(ownerStyle, assistants + 2);
    tree->MakeAssistants(tree->Records()[1].get(), assistants, code);
    return tree;
}

const CContourRecord &block(const CContourTree &tree)
{
    for (const auto &r : tree.Records())
        if (r->m_group && (r->m_style & 0x1F) == 21)
            return *r;
    throw std::out_of_range("no assistants");
}

TEST(ColumnLayouts, FiveAssistantsSplitAroundTheirLine)
{
    auto tree = withAssistants(0, 5, 85);
    SRun run(*tree);
    const CContourRecord &sup = record(*tree, 1);
    const double line = centreX(sup);
    for (int i = 0; i < 5; ++i) {
        const CContourRecord &assistant = record(*tree, 2 + i);
        const int row = i / 2;
        EXPECT_NEAR(top(assistant), bottom(sup) + 0.25 + row * 0.625, tolerance) << i;
        if (i % 2 == 0) {
            EXPECT_NEAR(right(assistant), line - 0.25, tolerance) << "left column " << i;
            EXPECT_NE(shownAt(block(*tree), 1, right(assistant),
                              centreY(assistant)),
                      nullptr)
                << i;
        } else {
            EXPECT_NEAR(left(assistant), line + 0.25, tolerance) << "right column " << i;
        }
    }
    // The block reaches from the superior's bottom to the third row's bottom: 2 inches; the
    // ordinary subordinates stand that much lower than without it.
    for (const int id : {7, 8})
        EXPECT_NEAR(top(record(*tree, id)), bottom(sup) + 2.25, tolerance) << id;
    const CContourSegment *stem = nullptr;
    for (const CContourSegment *s : sup.m_segments)
        if (s->m_kind == 0 && !s->m_hidden)
            stem = s;
    ASSERT_NE(stem, nullptr);
    EXPECT_NEAR(stem->m_y1, centreY(record(*tree, 6)), tolerance)
        << "the superior's own stem starts at the last assistant";
    EXPECT_NE(shownAt(block(*tree), 0, line, bottom(sup)), nullptr)
        << "the block's line starts at the superior's bottom point";
    expectClean(*tree, "five assistants");
}

TEST(ColumnLayouts, TwoColumnBlocksOfOneAndThree)
{
    for (const int count : {1, 3}) {
        auto tree = withAssistants(0, count, 85);
        SRun run(*tree);
        const CContourRecord &sup = record(*tree, 1);
        const CContourRecord &lastAssistant = record(*tree, 1 + count);
        EXPECT_NEAR(right(lastAssistant), centreX(sup) - 0.25, tolerance)
            << count << ": the last one stands in the left column";
        EXPECT_NEAR(top(lastAssistant), bottom(sup) + 0.25 + (count - 1) / 2 * 0.625, tolerance);
        expectClean(*tree, std::to_string(count) + " assistants");
    }
}

TEST(ColumnLayouts, OneColumnBlocksPushTheBranchDownByTheirHeight)
{
    struct Row
    {
        int code;
        bool left;
    };
    for (const int owner : {0, 10, 11, 22 | (2 << 16), 278 | (1 << 16)}) {
        for (const Row row : {Row{53, false}, Row{21, true}, Row{277, false}}) {
            auto plain = branch(owner, 2);
            SRun alone(*plain);
            const double before = top(record(*plain, 2)) - bottom(record(*plain, 1));
            auto tree = branch(owner, 4);
            // The assistants get their own ids, so that 2 and 3 stay the ordinary pair.
            tree->Records()[2]->m_id = 20;
            tree->Records()[3]->m_id = 21;
            tree->Records()[4]->m_id = 2;
            tree->Records()[5]->m_id = 3;
            const CContourRecord *block = tree->MakeAssistants(tree->Records()[1].get(), 2, row.code);
            SRun run(*tree);
            const CContourRecord &sup = record(*tree, 1);
            const double height = block->m_childExtents[3] - block->m_childExtents[1];
            EXPECT_NEAR(block->m_childExtents[1], bottom(sup), tolerance);
            EXPECT_NEAR(top(record(*tree, 2)) - bottom(sup), before + height, tolerance)
                << owner << "/" << row.code;
            const double line = centreX(sup);
            for (const int id : {20, 21}) {
                const CContourRecord &assistant = record(*tree, id);
                if (row.left)
                    EXPECT_NEAR(right(assistant), line - 0.25, tolerance) << row.code;
                else
                    EXPECT_NEAR(left(assistant), line + 0.25, tolerance) << row.code;
            }
            expectClean(*tree, "one-column block " + std::to_string(row.code) + " under " +
                                   std::to_string(owner));
        }
    }
}


TEST(ColumnLayouts, ListsJoinTheirBoxesAtTheirFields)
{
    struct Row
    {
        int orientation, alignment, style;
        double expected; ///< where the stub meets a box, from its first edge (inches)
    };
    // Fields from 1/12 to 5/12 inch below a box's top; boxes 1/2 inch high, connected at
    // 1/4 unless the list moves them.
    const Row rows[] = {
        {0, 1, 14, 12.0 / 144}, // near: at the first field
        {0, 3, 15, 60.0 / 144}, // far: at the last field's end
        {0, 2, 14, 0.25},       // middle: the centre
        // Bottom-up: the chart's far alignment is the layout's near one, and the near
        // field of the layout is the chart's last.
        {3, 3, 14, 60.0 / 144},
    };
    for (const Row &row : rows) {
        auto tree = branch(row.style, 2);
        tree->m_orientation = row.orientation;
        tree->m_boxAlignment = row.alignment | (row.alignment << 2);
        for (int i = 2; i <= 3; ++i) {
            tree->Records()[size_t(i)]->m_topFieldY = 12.0 / 144;
            tree->Records()[size_t(i)]->m_bottomFieldY = 60.0 / 144;
        }
        nsLayout::PrepareOutline(*tree, nullptr); // the pass that hands out the box styles
        SRun run(*tree);
        const CContourRecord &sup = record(*tree, 1), &child = record(*tree, 2);
        EXPECT_EQ(child.m_autoSizeClears, 2) << "automatic width and height cleared";
        bool found = false;
        for (const CContourSegment *s : sup.m_segments) {
            if (s->m_hidden || s->m_kind != 1)
                continue;
            const double end = s->m_y2 - top(child);
            const bool onChild = std::abs(s->m_x2 - left(child)) < 1e-6 ||
                                 std::abs(s->m_x2 - right(child)) < 1e-6;
            if (onChild && std::abs(end - row.expected) < 1e-6)
                found = true;
        }
        EXPECT_TRUE(found) << "orientation " << row.orientation << ", alignment "
                           << row.alignment;
        expectClean(*tree, "list");
    }
}

TEST(ColumnLayouts, AnAssistantsBranchIsPartOfTheBlock)
{
    for (const int code : {21, 53, 85}) {
        auto tree = withAssistants(0, 2, code);
        tree->Add(30, tree->Records()[2].get(), 1, 0.5); // under the first assistant
        SRun run(*tree);
        const CContourRecord &group = block(*tree);
        const CContourRecord &grandchild = record(*tree, 30);
        EXPECT_GE(group.m_childExtents[3], bottom(grandchild) - tolerance) << code;
        EXPECT_GE(top(record(*tree, 4)), bottom(grandchild) + 0.25 - tolerance)
            << code << ": the ordinary subordinates stand below the assistant's branch";
        expectClean(*tree, "assistant with a branch " + std::to_string(code));
    }
}


TEST(ColumnLayouts, ALineAlongAnEdgeWidensOneBoundOnly)
{
    nsLayout::CLayoutRects outline;
    outline.SetRect({10, 0, 50, 100});
    outline.AddSide({0, 20, 0, 80}, true);
    EXPECT_EQ(outline.Rect().left, 0);
    ASSERT_EQ(outline.LeftBound().Count(), 3);
    EXPECT_EQ(outline.LeftBound().Segments()[1],
              (nsLayout::CLayoutRects::CBoundSegment{0, 20, 80}));
    EXPECT_EQ(outline.RightBound().Count(), 1) << "the right bound is untouched";
    EXPECT_EQ(outline.RightBound().Extreme(), 50);
    outline.AddSide({70, 90, 70, 120}, false);
    EXPECT_EQ(outline.Rect().right, 70);
    EXPECT_EQ(outline.Rect().bottom, 120);
    EXPECT_EQ(outline.LeftBound().Count(), 3);
    nsLayout::CLayoutRects empty;
    empty.AddSide({5, 0, 5, 10}, false);
    EXPECT_FALSE(empty.IsEmpty()) << "into an empty outline the whole rectangle goes";
    EXPECT_EQ(empty.LeftBound().Extreme(), 5);
}


TEST(ColumnLayouts, SplitEvenRaisesTheSmallerSideFirst)
{
    struct Row
    {
        int left, right, amount, newLeft, newRight;
    };
    const Row rows[] = {
        {2, 5, 4, 6, 5},   // 3 to even them, the odd unit to the left
        {0, 0, 5, 3, 2},   // halved, the left takes the odd unit
        {7, 3, 2, 7, 5},   // the right is smaller and takes it all
        {1, 1, -3, 1, 1},  // nothing to share
        {4, 4, 0, 4, 4},
    };
    for (const Row &row : rows) {
        int l = row.left, r = row.right;
        nsLayout::SplitEven(l, r, row.amount);
        EXPECT_EQ(l, row.newLeft) << row.left << "," << row.right << " + " << row.amount;
        EXPECT_EQ(r, row.newRight) << row.left << "," << row.right << " + " << row.amount;
    }
}

} // namespace kvx::test::ColumnLayoutsTest
