// A cell or an item that a caller still holds once the last reference to its layout went: the
// layout is destroyed, and what is held answers as detached (no parent, no root, not
// editable) instead of pointing at it; letting go of it afterwards is clean. A part deleted
// while its layout lives still keeps the layout alive, as undo needs.

#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Item.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "FieldTestSupport.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XBoxLayouts.h"

#include <gtest/gtest.h>

namespace kvx::test::HeldLayoutPartsTest {

class HeldLayoutPartsFixture : public ::testing::Test
{
protected:
    void SetUp() override { project = AttachedProject(); }
    void TearDown() override
    {
        project->ClearHistory(true, true);
        project->Detach();
    }

    /// A new editable layout of 2 x 2 cells with a field item and a label in its first cell.
    XPtr<CL6Root> FilledRoot()
    {
        XPtr<CDataUnknown> made;
        EXPECT_TRUE(CDataHolder::CreateByClass(project.Get(), ciBoxLayout6,
                                               std::max(project->NextId(ciBoxLayout6), 1), &made));
        XPtr<CL6Root> root(dynamic_cast<CL6Root *>(made.Get()));
        if (!root)
            return root;
        XPropAuto<CL6BoxLayoutStyleProp> style(CL6BoxLayoutStyle::mRowCount |
                                               CL6BoxLayoutStyle::mColumnCount);
        style.m_rowCount = 2;
        style.m_columnCount = 2;
        root->SetProp(&style);
        CFieldDef *field = field_test_support::NewFieldDef(*project, 0x101);
        CL6Cell *cell = root->CellAt(0, 0);
        for (int key : {field ? static_cast<int>(field->CDataTNamed::GetId()) : -1,
                        CL6Root::labelKey}) {
            XPtr<kvxl6::ILSItem> entry;
            XPtr<kvxl6::ILSItem> placed;
            EXPECT_TRUE(root->GetItemByKey(key, &entry) && entry && cell);
            if (entry && cell) {
                EXPECT_TRUE(cell->InsertItem(static_cast<int>(cell->Items().size()), entry.Get(),
                                             &placed));
            }
        }
        return root;
    }

    XPtr<CProject> project;
};

TEST_F(HeldLayoutPartsFixture, PartsHeldPastTheirLayoutAnswerAsDetached)
{
    struct Row
    {
        const char *what;
        bool holdCell;
        bool holdItem;
        bool copy; ///< the parts of a read-only copy instead of the editable layout
    };
    const Row rows[] = {
        {"a cell", true, false, false},
        {"an item", false, true, false},
        {"a cell and its item", true, true, false},
        {"a cell of a copy", true, false, true},
        {"an item of a copy", false, true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        XPtr<CL6Root> root = FilledRoot();
        ASSERT_TRUE(root);
        XPtr<kvxl6::ILSBoxLayout> layout(root.Get());
        if (row.copy) {
            XPtr<kvxl6::ILSBoxLayout> copy;
            ASSERT_TRUE(root->Clone(&copy) && copy);
            copy->ReleasePalette();
            layout = copy;
        }
        root.Release();
        XPtr<kvxl6::ILSCell> cell;
        ASSERT_TRUE(layout->GetCell(0, 0, &cell) && cell);
        ASSERT_EQ(cell->GetParent(), static_cast<kvxl6::ILSInfo *>(layout.Get()));
        XPtr<kvxl6::ILSItem> item;
        ASSERT_TRUE(cell->GetItem(0, &item) && item);
        ASSERT_EQ(item->GetParent(), static_cast<kvxl6::ILSInfo *>(cell.Get()));
        if (!row.holdCell)
            cell.Release();
        if (!row.holdItem)
            item.Release();

        layout.Release();
        if (cell) {
            EXPECT_EQ(cell->GetParent(), nullptr);
            EXPECT_EQ(cell->GetPosition(nullptr, nullptr), nullptr);
            EXPECT_FALSE(cell->IsEditable());
            XPtr<kvxl6::ILSItem> other;
            EXPECT_FALSE(cell->InsertItem(0, nullptr, &other));
        }
        if (item) {
            // A deleted cell gives its items up, held or not: the item has no cell either.
            EXPECT_EQ(item->GetParent(), nullptr);
            EXPECT_EQ(item->GetIndexInCell(), -1);
            EXPECT_FALSE(item->IsEditable());
            EXPECT_FALSE(item->RemoveFromCell());
        }
        item.Release();
        cell.Release();
    }
}

TEST_F(HeldLayoutPartsFixture, ACellDeletedWhileItsLayoutLivesKeepsTheLayout)
{
    XPtr<CL6Root> root = FilledRoot();
    ASSERT_TRUE(root);
    XPtr<CL6Cell> cell(root->CellAt(0, 0));
    ASSERT_TRUE(cell);
    const std::int32_t before = root->GetRefCount();
    // Taking the row out deletes its cells; the one held keeps its layout for undo.
    ASSERT_TRUE(root->RemoveRow(0, 0));
    EXPECT_TRUE(cell->IsDeleted());
    EXPECT_EQ(root->GetRefCount(), before + 1);
    EXPECT_EQ(cell->GetHolder(), root.Get());
    cell.Release();
    EXPECT_EQ(root->GetRefCount(), before);
}

} // namespace kvx::test::HeldLayoutPartsTest
