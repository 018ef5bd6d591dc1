// A place hit in the layout drawn for a box, mapped back to the item of the source layout: the
// drawn layout lacks the hidden items and the columns and rows they emptied.

#include "Corvalin/LayoutPrep/BoxLayoutPrep.h"
#include "LayoutPrepBoard.h"

#include <gtest/gtest.h>

namespace kvx::test::ApproximateItmPlcTest {

class ApproximateItmPlcFixture : public LayoutPrepBoard
{
protected:
    void SetUp() override
    {
        LayoutPrepBoard::SetUp();
        for (CFieldDef *&field : fields)
            field = field_test_support::NewFieldDef(Project(), 0x101);
        CCriteria *atTop = Criteria(RecordLevelIs(1));
        XPtr<CL6Root> root = NewRoot(1, 0, 2, 3);
        // Column 0 holds one item, hidden on the top box; cell (0, 1) holds [hidden, shown,
        // shown]; the above area and column 2 hold one shown item each.
        HideWhen(Put(*root, 0, 0, fields[0]), atTop);
        HideWhen(Put(*root, 0, 1, fields[1]), atTop);
        Put(*root, 0, 1, fields[2]);
        Put(*root, 0, 1, fields[3]);
        Put(*root, 1, 2, fields[4]);
        Put(*root, 0, -4, fields[5]);
        stored = Stored(*root);
        ASSERT_TRUE(stored);
    }
    void TearDown() override
    {
        stored.Release();
        LayoutPrepBoard::TearDown();
    }
    /// The field shown by the source item a hit maps to on `box`; null for none.
    CDataUnknown *Hit(int column, int row, int index, CPosition *box)
    {
        XPtr<kvxl6::ILSItem> item;
        const bool found =
            kvxutils::ApproximateItmPlc(&item, column, row, index, stored.Get(), box);
        EXPECT_EQ(found, item.Get() != nullptr);
        auto *own = CL6Item::Of(static_cast<XObj *>(item.Get()));
        return own ? own->FieldDefObject() : nullptr;
    }

    CFieldDef *fields[6] = {};
    XPtr<kvxl6::ILSBoxLayout> stored;
};

TEST_F(ApproximateItmPlcFixture, HitsStepOverEmptiedColumnsAndHiddenItems)
{
    struct Row
    {
        const char *what;
        int column, row, index;
        CFieldDef *expected;
    };
    const Row rows[] = {
        {"the emptied column 0 stands for column 1", 0, 0, 0, fields[2]},
        {"index 1 of [hidden, shown, shown] is the third item", 0, 0, 1, fields[3]},
        {"index 2 of that cell is nothing", 0, 0, 2, nullptr},
        {"column 1 of the drawn layout is column 2 of the source", 1, 1, 0, fields[4]},
        {"past the grid", 5, 0, 0, nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Hit(row.column, row.row, row.index, top), row.expected);
    }
    // On a box where nothing is hidden the places are the source's own.
    EXPECT_EQ(Hit(0, 0, 0, child), fields[0]);
    EXPECT_EQ(Hit(1, 0, 1, child), fields[2]);
}

TEST_F(ApproximateItmPlcFixture, AllFieldsModeTakesThePlaceLiterallyAndMissingArgumentsFindNothing)
{
    SetAllFieldsMode(true);
    EXPECT_EQ(Hit(0, 0, 0, top), fields[0]);
    EXPECT_EQ(Hit(1, 0, 0, top), fields[1]) << "a hidden item is taken as it stands";
    SetAllFieldsMode(false);
    EXPECT_FALSE(kvxutils::ApproximateItmPlc(nullptr, 0, 0, 0, stored.Get(), top));
    XPtr<kvxl6::ILSItem> item;
    EXPECT_FALSE(kvxutils::ApproximateItmPlc(&item, 0, 0, 0, nullptr, top));
    EXPECT_FALSE(kvxutils::ApproximateItmPlc(&item, 0, 0, 0, stored.Get(), nullptr));
}

TEST_F(ApproximateItmPlcFixture, ALayoutWhoseItemsAreAllHiddenFindsNothingAndEnds)
{
    CCriteria *always = Criteria(RecordLevelIs(1));
    XPtr<CL6Root> root = NewRoot(0, 0, 1, 1);
    HideWhen(Put(*root, 0, 0, fields[0]), always);
    stored = Stored(*root);
    EXPECT_EQ(Hit(0, 0, 0, top), nullptr);
}

} // namespace kvx::test::ApproximateItmPlcTest
