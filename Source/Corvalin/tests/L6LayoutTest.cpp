// The version 6 box layout: its grid with merged ranges, its cells and items, and the palette.

#include "Corvalin/BoxLayouts/L6Item.h"
#include "L6LayoutFixture.h"

#include <cstring>
#include <map>
#include <random>
#include <set>

namespace kvx::test::L6LayoutTest {

using namespace kvx::test::L6LayoutSupport;
using fuzz_support::StoredRecord;

TEST_F(L6LayoutFixture, ANewLayoutIsEditableAndItsPaletteListsTemplatesThenFields)
{
    CFieldDef *a = NewField(u"A");
    CFieldDef *b = NewField(u"B");
    XPtr<CL6Root> root = NewRoot();
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->IsEditable());
    EXPECT_EQ(root->Cells().size(), 0u);
    EXPECT_EQ(root->GetType(), -4);
    XPtr<XIterator> palette;
    ASSERT_TRUE(root->GetPaletteItems(&palette));
    const std::vector<XObj *> listed = Listed(palette.Get());
    ASSERT_EQ(listed.size(), 5u);
    EXPECT_EQ(listed[0], AsObj(root->Palette().at(CL6Root::labelKey).Get()));
    EXPECT_EQ(listed[1], AsObj(root->Palette().at(CL6Root::pictureKey).Get()));
    EXPECT_EQ(listed[2], AsObj(root->Palette().at(CL6Root::subBoxKey).Get()));
    XPtr<XChFieldDef> first;
    listed[3]->AsLayoutItem()->GetFieldDef(&first);
    EXPECT_EQ(first.Get(), static_cast<XChFieldDef *>(a));
    XPtr<XChFieldDef> second;
    listed[4]->AsLayoutItem()->GetFieldDef(&second);
    EXPECT_EQ(second.Get(), static_cast<XChFieldDef *>(b));
    auto *picture = dynamic_cast<CL6Item *>(root->Palette().at(CL6Root::pictureKey).Get());
    EXPECT_EQ(picture->Flags(), 0x2000u);
    auto *label = dynamic_cast<CL6Item *>(root->Palette().at(CL6Root::labelKey).Get());
    EXPECT_EQ(label->Flags(), 0x9000u);
}

TEST_F(L6LayoutFixture, AboveRowsExistOnlyOnATopLevelLayout)
{
    XPtr<CL6Root> root = NewRoot();
    ASSERT_TRUE(root->InsertRow(0, -3));
    EXPECT_EQ(root->AboveRowCount(), 1);
    EXPECT_TRUE(root->CellAt(0, -4));
    EXPECT_TRUE(root->CellAt(0, -3));
    EXPECT_EQ(root->Cells().size(), 2u);
    auto *subBox = dynamic_cast<CL6Root *>(root->Palette().at(CL6Root::subBoxKey).Get());
    ASSERT_TRUE(subBox);
    EXPECT_EQ(subBox->GetType(), -2);
    EXPECT_TRUE(subBox->IsEditable()) << "asks its top-level layout";
    EXPECT_FALSE(subBox->InsertRow(0, -3));
    EXPECT_FALSE(root->InsertRow(2, -4)) << "past the area's end";
    EXPECT_FALSE(root->InsertRow(-1, 0));
}

TEST_F(L6LayoutFixture, MergedBlocksAreRepairedByRowAndColumnWork)
{
    XPtr<CL6Root> root = NewRoot();
    Shape(*root, 0, 0, 3, 3);
    Merge(*root, 0, 0, 2, 2);
    ASSERT_EQ(root->MergedRanges(), (std::vector<L6Range>{{0, 0, 2, 2}}));
    EXPECT_EQ(Spans(*root, 0, 0), std::pair(2, 2));
    EXPECT_EQ(Spans(*root, 0, 1), std::pair(0, 2));
    EXPECT_EQ(Spans(*root, 1, 0), std::pair(2, 0));
    EXPECT_EQ(Spans(*root, 1, 1), std::pair(0, 0));

    // A row inside the block makes it three rows high; the new cells are covered.
    ASSERT_TRUE(root->InsertRow(1, 0));
    EXPECT_EQ(root->MergedRanges(), (std::vector<L6Range>{{0, 0, 2, 3}}));
    EXPECT_EQ(Spans(*root, 0, 0), std::pair(2, 3));
    EXPECT_EQ(Spans(*root, 1, 0), std::pair(2, 0));
    EXPECT_EQ(Spans(*root, 1, 1), std::pair(0, 0));
    EXPECT_FALSE(root->CellAt(1, 1)->IsEditable());

    // A column inside it makes it three columns wide.
    ASSERT_TRUE(root->InsertColumn(1));
    EXPECT_EQ(root->MergedRanges(), (std::vector<L6Range>{{0, 0, 3, 3}}));
    EXPECT_EQ(Spans(*root, 0, 0), std::pair(3, 3));
    EXPECT_EQ(Spans(*root, 0, 1), std::pair(0, 3));
    EXPECT_EQ(Spans(*root, 2, 1), std::pair(0, 0));

    // A row above it moves it down with its anchor.
    ASSERT_TRUE(root->InsertRow(0, 0));
    EXPECT_EQ(root->MergedRanges(), (std::vector<L6Range>{{0, 1, 3, 4}}));
    EXPECT_EQ(Spans(*root, 1, 0), std::pair(3, 3));
    EXPECT_EQ(Spans(*root, 0, 0), std::pair(1, 1));

    // Removing its first column and its top row shrinks it.
    ASSERT_TRUE(root->RemoveColumn(0));
    EXPECT_EQ(root->MergedRanges(), (std::vector<L6Range>{{0, 1, 2, 4}}));
    EXPECT_EQ(Spans(*root, 1, 0), std::pair(2, 3));
    ASSERT_TRUE(root->RemoveRow(1, 0));
    EXPECT_EQ(root->MergedRanges(), (std::vector<L6Range>{{0, 1, 2, 3}}));
    EXPECT_EQ(Spans(*root, 1, 0), std::pair(2, 2));
    EXPECT_EQ(Spans(*root, 2, 1), std::pair(0, 0));
    for (const auto &[key, cell] : root->Cells())
        EXPECT_EQ(cell->GetId(), key) << "every cell's id is its key";
}

// The grid's invariants: a cell at every key of the counts and none elsewhere, each cell's id
// its key, every range's cells spanned as the range says and every other cell (1, 1).
::testing::AssertionResult GridHolds(CL6Root &root)
{
    std::set<int> expected;
    for (int area : {-4, -2}) {
        const int rows = area == -4 ? root.AboveRowCount() : root.BelowRowCount();
        for (int row = 0; row < rows; ++row) {
            expected.insert(kvxl6::CellKey(row, area));
            expected.insert(kvxl6::CellKey(row, area + 1));
        }
    }
    for (int row = 0; row < root.RowCount(); ++row) {
        for (int column = 0; column < root.ColumnCount(); ++column)
            expected.insert(kvxl6::CellKey(row, column));
    }
    std::map<int, std::pair<int, int>> spans;
    for (int key : expected)
        spans[key] = {1, 1};
    for (const L6Range &range : root.MergedRanges()) {
        const bool side = range.left < 0;
        for (int row = range.top; row < range.bottom; ++row) {
            for (int column = range.left; column < range.right; ++column) {
                const int key = kvxl6::CellKey(row, column);
                if (!expected.count(key))
                    return ::testing::AssertionFailure() << "a range reaches past the grid";
                const int columns =
                    side ? 1 : (column == range.left ? range.right - range.left : 0);
                spans[key] = {columns, row == range.top ? range.bottom - range.top : 0};
            }
        }
    }
    std::set<int> present;
    for (const auto &[key, cell] : root.Cells()) {
        if (!cell || cell->GetId() != key)
            return ::testing::AssertionFailure() << "cell " << std::hex << key << " is not keyed";
        if (!present.insert(key).second)
            return ::testing::AssertionFailure() << "two cells at " << std::hex << key;
        if (std::pair(cell->ColumnSpan(), cell->RowSpan()) != spans[key])
            return ::testing::AssertionFailure()
                   << "cell " << kvxl6::RowOfKey(key) << ", " << kvxl6::ColumnOfKey(key)
                   << " spans " << cell->ColumnSpan() << " x " << cell->RowSpan();
    }
    if (present != expected)
        return ::testing::AssertionFailure()
               << present.size() << " cells, " << expected.size() << " keys";
    return ::testing::AssertionSuccess();
}

TEST_F(L6LayoutFixture, RowAndColumnWorkKeepsEveryCellAndSpan)
{
    XPtr<CL6Root> root = NewRoot();
    Shape(*root, 3, 2, 6, 6);
    Merge(*root, 0, 0, 2, 2);
    Merge(*root, 2, 3, 3, 3);
    Merge(*root, 0, -4, 1, 3);
    Merge(*root, 0, -1, 1, 2);
    ASSERT_EQ(root->MergedRanges().size(), 4u);
    ASSERT_TRUE(GridHolds(*root));
    std::mt19937 random(7);
    for (int step = 0; step < 300; ++step) {
        const int pick = static_cast<int>(random() % 8);
        const int area = pick < 2 ? 0 : (pick < 4 ? -4 : -2);
        const int rows = area == 0 ? root->RowCount()
                                   : (area == -4 ? root->AboveRowCount() : root->BelowRowCount());
        const int index = static_cast<int>(random() % 8);
        const int columns = root->ColumnCount();
        switch (pick) {
        case 0:
        case 2:
        case 4:
            EXPECT_EQ(root->InsertRow(index, area), index <= rows);
            break;
        case 1:
        case 3:
        case 5:
            EXPECT_EQ(root->RemoveRow(index, area), index < rows);
            break;
        case 6:
            EXPECT_EQ(root->InsertColumn(index), index <= columns);
            break;
        default:
            EXPECT_EQ(root->RemoveColumn(index), index < columns);
            break;
        }
        ASSERT_TRUE(GridHolds(*root))
            << "step " << step << ", operation " << pick << " at " << index;
        if (step % 50 == 49 && root->RowCount() >= 2 && root->ColumnCount() >= 2)
            Merge(*root, 0, 0, 2, 2); // ranges come back now and then
    }
}

TEST_F(L6LayoutFixture, RemovingTheAnchorRowOfATwoRowBlockLeavesASingleCell)
{
    XPtr<CL6Root> root = NewRoot();
    Shape(*root, 0, 0, 3, 1);
    Merge(*root, 0, 0, 1, 2);
    ASSERT_EQ(root->MergedRanges().size(), 1u);
    ASSERT_TRUE(root->RemoveRow(0, 0));
    EXPECT_TRUE(root->MergedRanges().empty());
    EXPECT_EQ(Spans(*root, 0, 0), std::pair(1, 1));
    EXPECT_EQ(root->RowCount(), 2);
}

TEST_F(L6LayoutFixture, ApplyingSpansMergesAndApplyingOneByOneSplits)
{
    XPtr<CL6Root> root = NewRoot();
    Shape(*root, 0, 0, 4, 4);
    Merge(*root, 1, 1, 2, 3);
    EXPECT_EQ(root->MergedRanges(), (std::vector<L6Range>{{1, 1, 3, 4}}));
    EXPECT_EQ(Spans(*root, 3, 2), std::pair(0, 0));
    Merge(*root, 1, 1, 1, 1);
    EXPECT_TRUE(root->MergedRanges().empty());
    for (const auto &[key, cell] : root->Cells())
        EXPECT_EQ(std::pair(cell->ColumnSpan(), cell->RowSpan()), std::pair(1, 1));
    // Side areas merge rows only.
    Shape(*root, 3, 0, 4, 4);
    Merge(*root, 0, -4, 1, 2);
    EXPECT_EQ(root->MergedRanges(), (std::vector<L6Range>{{-4, 0, -3, 2}}));
    EXPECT_EQ(Spans(*root, 1, -4), std::pair(1, 0));
    ASSERT_TRUE(root->InsertRow(1, -4));
    EXPECT_EQ(root->MergedRanges(), (std::vector<L6Range>{{-4, 0, -3, 3}}));
    EXPECT_EQ(Spans(*root, 0, -4), std::pair(1, 3));
}

TEST_F(L6LayoutFixture, ColumnWidthsFollowInsertedAndRemovedColumns)
{
    struct Row
    {
        std::vector<double> widths;
        int columns;
        int insertAt;
        std::vector<double> expected;
        const char *why;
    };
    const Row rows[] = {
        {{1.0, 2.0}, 2, 0, {1.0, 1.0, 2.0}, "at 0 the old first column's width"},
        {{1.0, 2.0}, 2, 2, {1.0, 2.0, 2.0}, "at the end the left neighbour's"},
        {{1.0, 2.0}, 2, 1, {1.0, 1.0, 2.0}, "in between the left neighbour's"},
        {{}, 0, 0, {0.4}, "without stored widths 0.4 inch"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        XPtr<CL6Root> root = NewRoot();
        Shape(*root, 0, 0, 1, row.columns);
        XPropAuto<CL6BoxLayoutStyleProp> sizes(CL6BoxLayoutStyle::mSizes);
        sizes.m_sizes.SetNumbers(static_cast<std::uint32_t>(row.widths.size()), row.widths.data());
        root->SetProp(&sizes);
        ASSERT_TRUE(root->InsertColumn(row.insertAt));
        const XVariant &widths = root->ColumnWidths();
        ASSERT_EQ(widths.GetNumbersCount(), row.expected.size());
        for (std::size_t i = 0; i < row.expected.size(); ++i)
            EXPECT_DOUBLE_EQ(widths.GetNumbers()[i], row.expected[i]);
    }
    XPtr<CL6Root> single = NewRoot();
    Shape(*single, 0, 0, 2, 0);
    ASSERT_TRUE(single->InsertColumn(0));
    ASSERT_TRUE(single->RemoveColumn(0));
    EXPECT_EQ(single->ColumnCount(), 0);
    EXPECT_EQ(single->ColumnWidths().GetNumbersCount(), 0u);
    EXPECT_TRUE(single->Cells().empty());
}

TEST_F(L6LayoutFixture, CompactRemovesExactlyTheEmptyRowsAndColumns)
{
    XPtr<CL6Root> root = NewRoot();
    Shape(*root, 0, 0, 2, 2);
    XPtr<kvxl6::ILSItem> label = Key(*root, CL6Root::labelKey);
    XPtr<kvxl6::ILSItem> placed;
    ASSERT_TRUE(root->CellAt(0, 1)->InsertItem(0, label.Get(), &placed));
    root->Compact();
    EXPECT_EQ(root->RowCount(), 1);
    EXPECT_EQ(root->ColumnCount(), 1);
    ASSERT_TRUE(root->CellAt(0, 0));
    EXPECT_FALSE(root->CellAt(0, 0)->IsFree());
}

TEST_F(L6LayoutFixture, CellsTakeItemsFromThePaletteAndGiveThemBack)
{
    CFieldDef *field = NewField(u"Title");
    XPtr<CL6Root> root = NewRoot();
    Shape(*root, 0, 0, 1, 1);
    CL6Cell *cell = root->CellAt(0, 0);
    EXPECT_TRUE(cell->IsFree());
    EXPECT_EQ(cell->GetItemCount(), 1) << "an editable empty cell offers its format item";
    XPtr<kvxl6::ILSItem> first;
    ASSERT_TRUE(cell->GetItem(0, &first));
    EXPECT_EQ(first.Get(), static_cast<kvxl6::ILSItem *>(cell->FormatItem()));

    XPtr<kvxl6::ILSItem> label = Key(*root, CL6Root::labelKey);
    XPtr<kvxl6::ILSItem> one, two;
    ASSERT_TRUE(cell->InsertItem(0, label.Get(), &one));
    ASSERT_TRUE(cell->InsertItem(1, label.Get(), &two));
    EXPECT_NE(one.Get(), two.Get()) << "the template is copied";
    EXPECT_EQ(one->GetIndexInCell(), 0);
    EXPECT_EQ(two->GetIndexInCell(), 1);

    const int id = static_cast<int>(field->GetId());
    XPtr<kvxl6::ILSItem> fieldItem = Key(*root, id);
    ASSERT_TRUE(fieldItem);
    XPtr<kvxl6::ILSItem> placed;
    ASSERT_TRUE(cell->InsertItem(2, fieldItem.Get(), &placed));
    EXPECT_EQ(placed.Get(), fieldItem.Get()) << "field items move, they are not copied";
    auto *fieldObject = dynamic_cast<CL6Item *>(fieldItem.Get());
    ASSERT_TRUE(fieldObject);
    const auto liveIn = [](CDataUnknown &object, CDataUnknown *holder) {
        return object.GetHolder() == holder && (object.GetState() & dsAttached) &&
               !object.IsDeleted();
    };
    EXPECT_TRUE(liveIn(*fieldObject, cell)) << "live and attached in its new holder";
    EXPECT_FALSE(root->Palette().count(id));
    EXPECT_EQ(Key(*root, id).Get(), fieldItem.Get()) << "still found, in its cell";

    // Moving the first item to the end renumbers the list.
    XPtr<kvxl6::ILSItem> moved;
    ASSERT_TRUE(cell->InsertItem(2, one.Get(), &moved));
    EXPECT_EQ(one->GetIndexInCell(), 2);
    EXPECT_EQ(two->GetIndexInCell(), 0);
    EXPECT_EQ(fieldItem->GetIndexInCell(), 1);

    // A cell saved with a label, a field and the sub-box lists their palette keys.
    XPtr<kvxl6::ILSItem> subBox = Key(*root, CL6Root::subBoxKey);
    ASSERT_TRUE(cell->InsertItem(3, subBox.Get(), &placed));
    ASSERT_TRUE(cell->RemoveItemAt(2)); // the moved label goes
    const auto written = fuzz_support::WrittenRecords(*cell);
    const auto keys = std::find_if(written.begin(), written.end(),
                                   [](const StoredRecord &r) { return r.tag == 21; });
    ASSERT_NE(keys, written.end());
    std::vector<std::int32_t> listed(static_cast<std::size_t>(keys->count));
    std::memcpy(listed.data(), keys->data.constData(), listed.size() * sizeof(std::int32_t));
    EXPECT_EQ(listed, (std::vector<std::int32_t>{-1, id, -2}));
    EXPECT_EQ(root->GetL6Type(), kvxl6::l6WithSubBox);

    // Back to the palette under their keys.
    ASSERT_TRUE(fieldItem->RemoveFromCell());
    EXPECT_TRUE(root->Palette().count(id));
    EXPECT_TRUE(liveIn(*fieldObject, root.Get()))
        << "back under the root, neither deleted nor detached";
    EXPECT_EQ(fieldObject->GetId(), id);
    EXPECT_EQ(fieldItem->GetIndexInCell(), -1);
    // Covering the cell empties it.
    cell->SetSpans(0, 1);
    EXPECT_TRUE(cell->Items().empty());
    EXPECT_TRUE(root->Palette().count(CL6Root::subBoxKey));
}

TEST_F(L6LayoutFixture, ItemCaptionsAndPrefixes)
{
    CFieldDef *field = NewField(u"Title");
    XPtr<CL6Root> root = NewRoot();
    Shape(*root, 0, 0, 1, 1);
    XPtr<kvxl6::ILSItem> item = Key(*root, static_cast<int>(field->GetId()));
    XPtr<kvxl6::ILSItem> placed;
    ASSERT_TRUE(root->CellAt(0, 0)->InsertItem(0, item.Get(), &placed));
    auto *own = dynamic_cast<CL6Item *>(item.Get());
    QString text;
    own->GetCaption(text);
    EXPECT_EQ(text, QStringLiteral("Title"));
    own->GetPrefixText(text);
    EXPECT_EQ(text, QStringLiteral("Title:"));
    EXPECT_FALSE(own->GetPrefix(text));
    XPropAuto<CL6ItemStyleProp> caption(CL6ItemStyle::mOption1);
    caption.SetOption1(true);
    own->SetProp(&caption);
    ASSERT_TRUE(own->GetPrefix(text));
    EXPECT_EQ(text, QStringLiteral("Title: "));
    own->SetPrefixText(QStringLiteral("Title:"));
    own->GetPrefixText(text);
    EXPECT_EQ(text, QStringLiteral("Title:"));
    own->SetPrefixText(QStringLiteral("Job"));
    own->GetPrefixText(text);
    EXPECT_EQ(text, QStringLiteral("Job"));

    // A label takes no caption flag.
    XPtr<kvxl6::ILSItem> label;
    ASSERT_TRUE(root->CellAt(0, 0)->InsertItem(1, Key(*root, -1).Get(), &label));
    auto *free = dynamic_cast<CL6Item *>(label.Get());
    free->SetProp(&caption);
    EXPECT_FALSE(free->Flags() & CL6Item::flagCaption);
    Feed(*free, {Ints(20, {0x1B000})});
    EXPECT_EQ(free->Flags(), 0xB000u) << "the older flags keep four bits";
    const std::int32_t fieldId = static_cast<std::int32_t>(field->GetId());
    Feed(*free, {Ints(138, {fieldId})});
    free->GetCaption(text);
    EXPECT_EQ(text, QStringLiteral("Title:"));
}

TEST_F(L6LayoutFixture, AnItemsTextLedByWhatLooksLikeAByteOrderMarkIsKeptAsStored)
{
    // The text was read as UTF-16 that may carry a byte-order mark: a leading U+FFFE turned the
    // rest round, a leading U+FEFF was dropped.
    CFieldDef *field = NewField(u"Title");
    XPtr<CL6Root> root = NewRoot();
    Shape(*root, 0, 0, 1, 1);
    XPtr<kvxl6::ILSItem> item = Key(*root, static_cast<int>(field->GetId()));
    XPtr<kvxl6::ILSItem> placed;
    ASSERT_TRUE(root->CellAt(0, 0)->InsertItem(0, item.Get(), &placed));
    auto *own = dynamic_cast<CL6Item *>(item.Get());
    ASSERT_TRUE(own);
    for (const std::u16string &stored :
         {std::u16string(u"\uFFFEJob"), std::u16string(u"\uFEFFJob")}) {
        Feed(*own, {{131, static_cast<int>(stored.size()),
                     QByteArray(reinterpret_cast<const char *>(stored.data()),
                                static_cast<qsizetype>(stored.size() * 2))}});
        QString text;
        own->GetPrefixText(text);
        EXPECT_EQ(text, QString(reinterpret_cast<const QChar *>(stored.data()),
                                static_cast<qsizetype>(stored.size())));
    }
}
} // namespace kvx::test::L6LayoutTest
