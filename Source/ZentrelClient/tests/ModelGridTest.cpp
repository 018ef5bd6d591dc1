// The chart model's changes of version-6 grid layouts on boxes that show their fields: field
// borders drawn on the outer edges of the selected items only (by the option's side), a border
// that is there keeping its colour, the most common border colour, a plain item's looks, and
// the mark of a field's item in a layout being built. Every change is one undo entry that goes
// back and comes again whole.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "ModelGridSupport.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Model/XPropList.h"

#include <gtest/gtest.h>

namespace kvx::test::ModelGridTest {

using namespace modelchanges;
using namespace modelgrid;

constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kRed = 0x0000FF;

CBoxStyle SingleLine(std::uint32_t colour)
{
    CBoxStyle style(CBoxStyle::mBorderStyle | CBoxStyle::mBorderColor);
    style.m_borderStyle = 2;
    style.m_borderColor = colour;
    return style;
}

class ModelGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(grid.org.built);
        box = grid.org.Box(1);
        // Surname, department / title, a fourth field.
        XPtr<CL6Root> layout = grid.NewLayout(2, 2, {1, 3, 2, 4});
        ASSERT_TRUE(layout);
        ASSERT_TRUE(grid.GiveLayout(box, layout.Get()));
        grid.Chart();
        ASSERT_EQ(grid.ItemsOf(grid.BoxOf(box)).size(), 4u);
    }
    /// The elements of the cells named, as the view's selection holds them (kept by the
    /// fixture).
    const CZTElementList &Cells(std::initializer_list<std::pair<int, int>> cells)
    {
        auto &list = *lists.emplace_back(std::make_unique<CZTElementList>());
        for (const auto &[row, column] : cells)
            list.AddTail(grid.ItemAt(grid.BoxOf(box), row, column));
        return list;
    }
    int Kind(int row, int column, int edge)
    {
        return CGridOrg::Border(grid.LayoutOf(box).Get(), row, column, edge).m_borderStyle;
    }
    std::uint32_t Colour(int row, int column, int edge)
    {
        return CGridOrg::Border(grid.LayoutOf(box).Get(), row, column, edge).m_borderColor;
    }

    CModelTestApp app;
    CGridOrg grid{app};
    CStepListener listener{&app};
    CPosition *box = nullptr;
    std::vector<std::unique_ptr<CZTElementList>> lists;
};

TEST_F(ModelGrid, AllBordersOnABlockDrawOnlyItsOuterEdges)
{
    ExpectOneStepBackAndForth(grid.org, QStringLiteral("Change properties"), [&] {
        return grid.org.Model().ApplyFieldBorders(Cells({{0, 0}, {0, 1}, {1, 0}, {1, 1}}),
                                                  SingleLine(kBlue), 7);
    });
    struct Edge
    {
        int row, column, edge;
        bool outer;
    };
    const Edge edges[] = {
        {0, 0, 1, true},  {0, 0, 2, true},  {0, 0, 3, false}, {0, 0, 4, false},
        {0, 1, 1, false}, {0, 1, 2, true},  {0, 1, 3, true},  {0, 1, 4, false},
        {1, 0, 1, true},  {1, 0, 2, false}, {1, 0, 3, false}, {1, 0, 4, true},
        {1, 1, 1, false}, {1, 1, 2, false}, {1, 1, 3, true},  {1, 1, 4, true},
    };
    int drawn = 0;
    for (const Edge &at : edges) {
        SCOPED_TRACE(testing::Message() << at.row << "," << at.column << " edge " << at.edge);
        EXPECT_EQ(Kind(at.row, at.column, at.edge), at.outer ? 2 : 0);
        if (at.outer) {
            EXPECT_EQ(Colour(at.row, at.column, at.edge), kBlue);
            ++drawn;
        }
    }
    EXPECT_EQ(drawn, 8);
}

TEST_F(ModelGrid, TheOptionNamesTheSideThatIsDrawn)
{
    struct Row
    {
        int option;
        const char *why;
        std::vector<std::array<int, 3>> drawn; ///< row, column, edge
    };
    const Row rows[] = {
        {1, "top only: the upper item's top", {{0, 0, 2}}},
        {2, "bottom only: the lower item's bottom", {{1, 0, 4}}},
        {3, "left only: both items' left", {{0, 0, 1}, {1, 0, 1}}},
        {4, "right only: both items' right", {{0, 0, 3}, {1, 0, 3}}},
        {5, "top and bottom", {{0, 0, 2}, {1, 0, 4}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        ASSERT_TRUE(grid.org.Model().ApplyFieldBorders(Cells({{0, 0}, {1, 0}}), SingleLine(kBlue),
                                                       row.option));
        for (int atRow : {0, 1})
            for (int edge = 1; edge <= 4; ++edge) {
                const bool expected =
                    std::find(row.drawn.begin(), row.drawn.end(),
                              std::array<int, 3>{atRow, 0, edge}) != row.drawn.end();
                EXPECT_EQ(Kind(atRow, 0, edge), expected ? 2 : 0) << atRow << " edge " << edge;
            }
        ASSERT_TRUE(grid.org.Model().Undo());
        grid.Chart();
    }
}

TEST_F(ModelGrid, ABorderThatIsThereKeepsItsColour)
{
    ASSERT_TRUE(grid.org.Model().ApplyFieldBorders(Cells({{0, 0}}), SingleLine(kRed), 1));
    ASSERT_EQ(Colour(0, 0, 2), kRed);
    grid.Chart(); // laid out with the layout the step gave the box
    ASSERT_TRUE(grid.org.Model().ApplyFieldBorders(Cells({{0, 0}, {0, 1}, {1, 0}, {1, 1}}),
                                                   SingleLine(kBlue), 7));
    EXPECT_EQ(Colour(0, 0, 2), kRed) << "the red top stays red";
    EXPECT_EQ(Kind(0, 0, 2), 2);
    EXPECT_EQ(Colour(0, 0, 1), kBlue) << "an edge without a border becomes blue";
    EXPECT_EQ(Colour(0, 1, 2), kBlue);
}

TEST_F(ModelGrid, TheMostCommonColourCountsEachColouredEdge)
{
    XPtr<kvxl6::ILSBoxLayout> editable;
    ASSERT_EQ(CZTModel::GetEditableLayout(box, &editable), 1);
    const auto itemAt = [&](int row, int column) {
        kvxl6::ILSCell *cell = nullptr;
        kvxl6::ILSItem *item = nullptr;
        if (editable->GetCell(row, column, &cell) && cell) {
            cell->GetItem(0, &item);
            cell->Release();
        }
        if (item)
            item->Release(); // the copy keeps it
        return item;
    };
    const auto give = [&](int row, int column, int edge, std::uint32_t colour, int kind = 2) {
        CBoxStyle border = SingleLine(colour);
        border.m_borderStyle = kind;
        itemAt(row, column)->SetBorder(edge, border);
    };
    const auto pairs = [&](std::initializer_list<std::pair<int, int>> cells) {
        CZTPositionItems list;
        for (const auto &[row, column] : cells)
            list.push_back({box, itemAt(row, column)});
        return list;
    };
    EXPECT_EQ(CZTModel::MostCommonBorderColour(pairs({{0, 0}, {0, 1}})), 0u) << "none coloured";
    give(0, 0, 1, kRed);
    give(0, 1, 3, kRed);
    give(1, 0, 4, kBlue);
    give(1, 1, 1, 0xFF000000);  // no colour
    give(1, 1, 4, 0x00FF00, 0); // no border
    EXPECT_EQ(CZTModel::MostCommonBorderColour(pairs({{0, 0}, {0, 1}, {1, 0}, {1, 1}})), kRed);
    give(0, 1, 3, 0x00FF00);
    EXPECT_EQ(CZTModel::MostCommonBorderColour(pairs({{0, 0}, {0, 1}})), 0x0000FFu)
        << "a tie: the smaller colour";
}

TEST_F(ModelGrid, APlainItemTakesLooksAndAFieldItemDoesNot)
{
    XPtr<CL6Root> labelled = grid.NewLayout(1, 2, {1, -1});
    ASSERT_TRUE(labelled && grid.GiveLayout(grid.org.Box(2), labelled.Get()));
    grid.Chart();
    CZTBox *shown = grid.BoxOf(grid.org.Box(2));
    ASSERT_NE(shown, nullptr);
    XPropAuto<CTextStyleProp> italic(CTextStyle::mItalic);
    italic.m_font.lfItalic = 1;
    ExpectRefusedUntouched(grid.org, listener, [&] {
        return grid.org.Model().ApplyToGridItem(grid.ItemAt(shown, 0, 0), &italic);
    });
    ExpectRefusedUntouched(grid.org, listener, [&] {
        return grid.org.Model().ApplyToGridItem(grid.ItemAt(shown, 0, 1), nullptr);
    });
    ExpectRefusedUntouched(grid.org, listener,
                           [&] { return grid.org.Model().ApplyToGridItem(nullptr, &italic); });
    ExpectOneStepBackAndForth(grid.org, QStringLiteral("Change properties"), [&] {
        return grid.org.Model().ApplyToGridItem(grid.ItemAt(shown, 0, 1), &italic);
    });
    XPtr<kvxl6::ILSBoxLayout> now = grid.LayoutOf(grid.org.Box(2));
    kvxl6::ILSCell *cell = nullptr;
    ASSERT_TRUE(now->GetCell(0, 1, &cell) && cell);
    kvxl6::ILSItem *label = nullptr;
    ASSERT_TRUE(cell->GetItem(0, &label) && label);
    XPropAuto<CTextStyleProp> read(CTextStyle::mItalic);
    EXPECT_TRUE(label->GetStyle(&read));
    EXPECT_NE(read.m_font.lfItalic, 0);
    label->Release();
    cell->Release();
}

TEST_F(ModelGrid, AFieldItemIsMarkedInALayoutBeingBuilt)
{
    XPtr<CL6Root> building = grid.NewLayout(2, 2, {-1, 3, 1, 2});
    ASSERT_TRUE(building);
    const int department = int(grid.org.generator->Fields().Fields()[3]->GetId());
    const auto marked = [&](int row, int column) {
        CL6Cell *cell = building->CellAt(row, column);
        kvxl6::ILSItem *item = nullptr;
        XPropAuto<CL6ItemStyleProp> options(CL6ItemStyle::mOption1);
        if (cell && cell->GetItem(0, &item) && item) {
            item->GetStyle(&options);
            item->Release();
        }
        return options.Option1();
    };
    EXPECT_FALSE(CZTModel::MarkFieldItem(nullptr, department));
    EXPECT_FALSE(CZTModel::MarkFieldItem(building.Get(), -1));
    EXPECT_FALSE(CZTModel::MarkFieldItem(building.Get(), 999999)) << "a field it does not show";
    const long undoBefore = grid.org.UndoCount();
    EXPECT_TRUE(CZTModel::MarkFieldItem(building.Get(), department));
    EXPECT_TRUE(marked(0, 1)) << "the item of the field";
    EXPECT_FALSE(marked(0, 0)) << "a label is no field item";
    EXPECT_FALSE(marked(1, 0));
    EXPECT_FALSE(marked(1, 1));
    EXPECT_EQ(grid.org.UndoCount(), undoBefore) << "written into the layout, no step";
}

TEST_F(ModelGrid, ASelectionOfBoxesTakesAPropertySetAsOneStep)
{
    CPosition *other = grid.org.Box(2);
    XPtr<CL6Root> layout = grid.NewLayout(1, 1, {1});
    ASSERT_TRUE(layout && grid.GiveLayout(other, layout.Get()));
    grid.Chart();
    XPropAuto<CBoxStyleProp> framed(CBoxStyle::AllMembers & ~CBoxStyle::mBackground);
    framed.m_shape = 1;
    framed.m_borderStyle = 3;
    framed.m_borderColor = kRed;
    CXPropList set;
    set.AddTail(&framed);
    CZTElementList boxes;
    boxes.AddTail(grid.BoxOf(box));
    boxes.AddTail(grid.BoxOf(other));
    const auto borderOf = [](CPosition *position) {
        XPropAuto<CBoxStyleProp> read(CBoxStyle::mBorderStyle | CBoxStyle::mBorderColor);
        position->GetProp(&read, false);
        return std::make_pair(read.m_borderStyle, read.m_borderColor);
    };
    ExpectOneStepBackAndForth(grid.org, QStringLiteral("Change properties"), [&] {
        return grid.org.Model().ApplyPropertySetToElements(boxes, &set);
    });
    EXPECT_EQ(borderOf(box), std::make_pair(3, kRed));
    EXPECT_EQ(borderOf(other), std::make_pair(3, kRed));
    EXPECT_FALSE(grid.BoxOf(box)->IsSelect()) << "the view's marks are left as they were";

    // The view's own selection as the target.
    framed.m_borderColor = kBlue;
    CZTSelection selection;
    selection.AddElement(grid.BoxOf(box));
    ExpectOneStepBackAndForth(grid.org, QStringLiteral("Change properties"), [&] {
        return grid.org.Model().ApplyToSelection(&selection, &framed, 6, nullptr);
    });
    EXPECT_EQ(borderOf(box).second, kBlue);
    EXPECT_EQ(borderOf(other).second, kRed);
}

TEST_F(ModelGrid, BordersRefuseWhatTheyCannotChange)
{
    CModelTestApp otherApp;
    CGridOrg other(otherApp, 10);
    ASSERT_TRUE(other.org.built);
    XPtr<CL6Root> layout = other.NewLayout(1, 1, {1});
    ASSERT_TRUE(layout && other.GiveLayout(other.org.Box(1), layout.Get()));
    other.Chart();
    CZTElementList foreign;
    foreign.AddTail(other.ItemAt(other.BoxOf(other.org.Box(1)), 0, 0));
    ASSERT_NE(foreign.GetHead(), nullptr);
    ExpectRefusedUntouched(grid.org, listener, [&] {
        const CZTElementList none;
        return grid.org.Model().ApplyFieldBorders(none, SingleLine(kBlue), 7);
    });
    ExpectRefusedUntouched(grid.org, listener, [&] {
        return grid.org.Model().ApplyFieldBorders(foreign, SingleLine(kBlue), 7);
    });
}

} // namespace kvx::test::ModelGridTest
