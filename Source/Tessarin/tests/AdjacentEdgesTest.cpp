// The items across each edge of an item of the engine's version-6 box layout, through merged,
// empty and missing cells, and the borders they come to share with it.

#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Tessarin/Boxes/ZTAdjacentEdges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::AdjacentEdgesTest {

/// A 2 x 3 grid: A and B side by side in (0,0), C in (0,1), (0,2) empty, D in (1,0) merged
/// over two columns, E in (1,2).
class AdjacentEdges : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project->Attach();
        XPtr<CDataUnknown> made;
        ASSERT_TRUE(CDataHolder::CreateByClass(project.Get(), ciBoxLayout6,
                                               std::max(project->NextId(ciBoxLayout6), 1), &made));
        root = XPtr<CL6Root>(CL6Root::Of(made.Get()));
        ASSERT_TRUE(root);
        XPropAuto<CL6BoxLayoutStyleProp> style(0xF0);
        style.m_rowCount = 2;
        style.m_columnCount = 3;
        root->SetProp(&style);
        XPropAuto<CL6CellStyleProp> spans(CL6CellStyle::mRowSpan | CL6CellStyle::mColumnSpan);
        spans.m_columnSpan = 2;
        spans.m_rowSpan = 1;
        root->CellAt(1, 0)->SetProp(&spans);
        A = Place(0, 0);
        B = Place(0, 0);
        C = Place(0, 1);
        D = Place(1, 0);
        E = Place(1, 2);
    }
    void TearDown() override
    {
        items.clear();
        root.Release();
        project->ClearHistory(true, true);
        project->Detach();
    }
    /// A label placed from the palette's template at the end of the cell.
    kvxl6::ILSItem *Place(int row, int column)
    {
        XPtr<kvxl6::ILSItem> templateItem;
        EXPECT_TRUE(root->GetItemByKey(CL6Root::labelKey, &templateItem));
        CL6Cell *cell = root->CellAt(row, column);
        XPtr<kvxl6::ILSItem> placed;
        EXPECT_TRUE(
            cell->InsertItem(static_cast<int>(cell->Items().size()), templateItem.Get(), &placed));
        items.push_back(placed);
        return placed.Get();
    }

    kvxl6::ILSItem *Item(char name) const
    {
        switch (name) {
        case 'A':
            return A;
        case 'B':
            return B;
        case 'C':
            return C;
        case 'D':
            return D;
        default:
            return E;
        }
    }

    XPtr<CProject> project = CProject::MakeProject();
    XPtr<CL6Root> root;
    std::vector<XPtr<kvxl6::ILSItem>> items;
    kvxl6::ILSItem *A = nullptr, *B = nullptr, *C = nullptr, *D = nullptr, *E = nullptr;
};

TEST_F(AdjacentEdges, ItemsAcrossEachEdge)
{
    struct Row
    {
        const char *why;
        char item;
        int edge;
        int result;
        const char *found;
    };
    for (const Row &row : {
             Row{"first item of a cell in column 0, left", 'A', beLeft, 1, ""},
             Row{"the neighbour in the cell", 'A', beRight, 3, "B"},
             Row{"the next cell's first item", 'B', beRight, 3, "C"},
             Row{"the previous cell's last item", 'C', beLeft, 3, "B"},
             Row{"an empty cell on the right", 'C', beRight, 5, ""},
             Row{"beyond the merged run", 'D', beRight, 3, "E"},
             Row{"a covered cell counts as its owner", 'E', beLeft, 3, "D"},
             Row{"below: the owner of the covered cell", 'C', beBottom, 3, "D"},
             Row{"above a merged cell: every item of each cell", 'D', beTop, 3, "ABC"},
             Row{"above the first row", 'A', beTop, 1, ""},
             Row{"below the last row", 'D', beBottom, 1, ""},
             Row{"no such edge", 'C', 7, 1, ""},
         }) {
        std::vector<kvxl6::ILSItem *> found;
        EXPECT_EQ(GetItemsByEdge(Item(row.item), row.edge, &found), row.result) << row.why;
        std::vector<kvxl6::ILSItem *> expected;
        for (const char *name = row.found; *name; ++name)
            expected.push_back(Item(*name));
        EXPECT_EQ(found, expected) << row.why;
    }
    std::vector<kvxl6::ILSItem *> found;
    EXPECT_EQ(GetItemsByEdge(nullptr, beLeft, &found), 0);
    EXPECT_EQ(GetItemsByEdge(A, beLeft, nullptr), 0);
    EXPECT_FALSE(setAdjacentEdge(nullptr, beLeft));
}

TEST_F(AdjacentEdges, ACoveredCellInTheFirstColumnStopsThere)
{
    // A stored layout may mark the first cell covered with nothing to its left (an edit
    // refuses that, a file need not): its owner is looked for no further.
    root->CellAt(0, 0)->SetSpans(0, 1);
    ASSERT_EQ(root->CellAt(0, 0)->ColumnSpan(), 0);
    std::vector<kvxl6::ILSItem *> found;
    EXPECT_EQ(GetItemsByEdge(C, beLeft, &found), 5);
    EXPECT_TRUE(found.empty());
}

TEST_F(AdjacentEdges, TheTouchingItemsTakeTheBorder)
{
    CBoxStyle line(CBoxStyle::mBorderStyle | CBoxStyle::mBorderColor);
    line.m_borderStyle = lsSolid;
    line.m_borderColor = 0x0000FF;
    CBoxStyle dashed(CBoxStyle::mBorderStyle | CBoxStyle::mBorderColor);
    dashed.m_borderStyle = lsDashed;
    dashed.m_borderColor = 0x00FF00;
    ASSERT_TRUE(C->SetBorder(beLeft, dashed));
    ASSERT_TRUE(B->SetBorder(beRight, line));
    EXPECT_TRUE(setAdjacentEdge(B, beRight));
    CBoxStyle read(0);
    ASSERT_TRUE(C->GetBorder(beLeft, read));
    EXPECT_EQ(read.m_borderStyle, lsSolid);
    EXPECT_EQ(read.m_borderColor, 0x0000FFu);

    // The merged D differs from C's bottom: it only loses its line.
    ASSERT_TRUE(D->SetBorder(beTop, dashed));
    ASSERT_TRUE(C->SetBorder(beBottom, line));
    EXPECT_TRUE(setAdjacentEdge(C, beBottom));
    CBoxStyle merged(0);
    ASSERT_TRUE(D->GetBorder(beTop, merged));
    EXPECT_EQ(merged.m_borderStyle, 0);
    EXPECT_EQ(merged.m_borderColor, 0x00FF00u) << "only the line setting changes";
}

} // namespace kvx::test::AdjacentEdgesTest
