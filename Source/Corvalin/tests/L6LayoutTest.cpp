// The version 6 box layout: its grid with merged ranges, its cells and items, the palette, the
// copies and the stored form.

#include "Corvalin/BoxDesigns/ConditionalStyleUpdate.h"
#include "Corvalin/BoxLayouts/BoxLayoutCopy.h"
#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Item.h"
#include "Corvalin/BoxLayouts/L6Records.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/EngineHeap.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "FieldTestSupport.h"
#include "L6RecordTree.h"
#include "Platform/Heap/PrivateHeap.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>

namespace kvx::test::L6LayoutTest {

using fuzz_support::StoredRecord;

class L6LayoutFixture : public ::testing::Test
{
protected:
    void SetUp() override { project = AttachedProject(); }
    void TearDown() override
    {
        project->ClearHistory(true, true);
        project->Detach();
    }

    /// A new layout of the project, not attached: parentless, so in edit mode.
    XPtr<CL6Root> NewRoot()
    {
        XPtr<CDataUnknown> made;
        EXPECT_TRUE(CDataHolder::CreateByClass(project.Get(), ciBoxLayout6,
                                               std::max(project->NextId(ciBoxLayout6), 1), &made));
        return XPtr<CL6Root>(dynamic_cast<CL6Root *>(made.Get()));
    }
    CFieldDef *NewField(const char16_t *name, std::int32_t schema = 0x101)
    {
        CFieldDef *field = field_test_support::NewFieldDef(*project, schema);
        if (field) {
            CDoingScope step(project.Get());
            field->SetFieldValue(CDataTNamed::nameTag, name, 0);
        }
        return field;
    }
    static void Shape(CL6Root &root, int above, int below, int rows, int columns)
    {
        XPropAuto<CL6BoxLayoutStyleProp> style(0xF0);
        style.m_firstExtraRows = above;
        style.m_secondExtraRows = below;
        style.m_rowCount = rows;
        style.m_columnCount = columns;
        root.SetProp(&style);
    }
    static std::pair<int, int> Spans(CL6Root &root, int row, int column)
    {
        CL6Cell *cell = root.CellAt(row, column);
        return cell ? std::pair{cell->ColumnSpan(), cell->RowSpan()} : std::pair{-1, -1};
    }
    static void Merge(CL6Root &root, int row, int column, int columns, int rows)
    {
        XPropAuto<CL6CellStyleProp> spans(CL6CellStyle::mRowSpan | CL6CellStyle::mColumnSpan);
        spans.m_columnSpan = columns;
        spans.m_rowSpan = rows;
        root.CellAt(row, column)->SetProp(&spans);
    }
    static std::vector<XObj *> Listed(XIterator *list)
    {
        std::vector<XObj *> out;
        if (!list)
            return out;
        list->xiRestart();
        for (XPtr<XObj> entry; list->Next(entry);)
            out.push_back(entry.Get());
        return out;
    }
    static XObj *AsObj(CDataUnknown *object) { return static_cast<XObject *>(object); }
    XPtr<kvxl6::ILSItem> Key(CL6Root &root, int key)
    {
        XPtr<kvxl6::ILSItem> item;
        root.GetItemByKey(key, &item);
        return item;
    }
    static StoredRecord Ints(int tag, std::vector<std::int32_t> values, int count = -1)
    {
        return {tag, count < 0 ? static_cast<int>(values.size()) : count,
                QByteArray(reinterpret_cast<const char *>(values.data()),
                           static_cast<qsizetype>(values.size() * sizeof(std::int32_t)))};
    }
    void Feed(CDataUnknown &object, const std::vector<StoredRecord> &records)
    {
        ReadL6Tree(*project, object, {object.GetClassId(), object.GetId(), records, {}});
    }

    XPtr<CProject> project;
};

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

TEST_F(L6LayoutFixture, ItemsStoreTheirFormatRecordsByFileVersion)
{
    XPtr<CL6Root> root = NewRoot();
    Shape(*root, 0, 0, 1, 1);
    XPtr<kvxl6::ILSItem> label;
    ASSERT_TRUE(root->CellAt(0, 0)->InsertItem(0, Key(*root, -1).Get(), &label));
    auto *item = dynamic_cast<CL6Item *>(label.Get());
    const auto tagsOf = [](const std::vector<StoredRecord> &records) {
        std::set<int> tags;
        for (const StoredRecord &record : records)
            tags.insert(record.tag);
        return tags;
    };
    const std::set<int> older = tagsOf(fuzz_support::WrittenRecords(*item, 0x600F2));
    for (int tag : {298, 314, 330, 346})
        EXPECT_FALSE(older.count(tag)) << tag;
    const std::set<int> current = tagsOf(fuzz_support::WrittenRecords(*item));
    for (int tag :
         {20, 212, 58, 42, 298, 314, 330, 106, 122, 90, 131, 234, 250, 266, 282, 186, 202})
        EXPECT_TRUE(current.count(tag)) << tag;
    // A new item refers to the project's records.
    for (int slot = 0; slot < l6records::slotCount; ++slot)
        EXPECT_TRUE(item->Record(slot)) << "slot " << slot;

    // Borders are applied through SetBorder, never through the fill of property 0.
    CDataUnknown *top = item->Record(l6records::slotBorderTop);
    XPropAuto<CBoxStyleProp> borders(0x0C);
    borders.m_borderStyle = 3;
    borders.m_borderColor = 0xFF;
    item->SetProp(&borders);
    EXPECT_EQ(item->Record(l6records::slotBorderTop), top);
    ASSERT_TRUE(item->SetBorder(2, borders));
    EXPECT_NE(item->Record(l6records::slotBorderTop), top);
    XPropAuto<CBoxStyleProp> read(0x0C);
    ASSERT_TRUE(item->GetBorder(2, read));
    EXPECT_EQ(read.m_borderColor, 0xFFu);
}

TEST_F(L6LayoutFixture, ReadingCountsBuildsTheGridAndRefusesCountsItCannotHold)
{
    XPtr<CL6Root> root = NewRoot();
    Feed(*root, {Ints(37, {1, 0, 2, 3})});
    EXPECT_EQ(root->Cells().size(), 8u);
    EXPECT_EQ(root->AboveRowCount(), 1);
    EXPECT_EQ(root->RowCount(), 2);
    EXPECT_EQ(root->ColumnCount(), 3);
    EXPECT_EQ(project->GetResult(), 0);

    struct Row
    {
        std::vector<std::int32_t> counts;
        int count;
        const char *why;
    };
    const Row refused[] = {
        {{0, 0, 40000, 1}, 4, "rows past the 16-bit key"},
        {{0, 0, 1, 32768}, 4, "columns past the 16-bit key"},
        {{0, 0, 30000, 30000}, 4, "more cells than memory should hold"},
        {{-1, 0, 1, 1}, 4, "a negative count"},
        {{0, 0, 1}, 3, "too few counts"},
    };
    for (const Row &row : refused) {
        SCOPED_TRACE(row.why);
        project->SetResult(0, true);
        XPtr<CL6Root> other = NewRoot();
        Feed(*other, {Ints(37, row.counts, row.count), Ints(100, {1})});
        EXPECT_TRUE(other->Cells().empty());
        EXPECT_EQ(other->RowCount() + other->ColumnCount(), 0);
        EXPECT_EQ(project->GetResult(), -4);
        XPropAuto<CL6BoxLayoutStyleProp> mode(CL6BoxLayoutStyle::mSizes);
        other->GetProp(&mode, false);
        EXPECT_EQ(mode.m_sizeCount, 1) << "the rest is read";
    }
    project->SetResult(0, true);
}

TEST_F(L6LayoutFixture, AGridReadInOnePassIsTheGridItsRowsAndColumnsWouldMake)
{
    const std::vector<std::int32_t> rows[] = {{1, 0, 2, 3}, {0, 2, 3, 1}, {2, 1, 0, 0},
                                              {0, 0, 4, 2}, {3, 3, 1, 5}, {0, 0, 0, 2}};
    const auto keysOf = [](CL6Root &root) {
        std::vector<int> keys;
        for (const auto &[key, cell] : root.Cells()) {
            keys.push_back(key);
            EXPECT_EQ(cell->GetId(), key);
            EXPECT_EQ(std::pair(cell->ColumnSpan(), cell->RowSpan()), std::pair(1, 1));
        }
        return keys;
    };
    const auto widthsOf = [](CL6Root &root) {
        const XVariant &widths = root.ColumnWidths();
        const double *values = widths.GetNumbers();
        return values ? std::vector<double>(values, values + widths.GetNumbersCount())
                      : std::vector<double>();
    };
    for (const auto &counts : rows) {
        SCOPED_TRACE(::testing::PrintToString(counts));
        XPtr<CL6Root> read = NewRoot();
        Feed(*read, {Ints(37, counts)});
        XPtr<CL6Root> edited = NewRoot();
        Shape(*edited, counts[0], counts[1], counts[2], counts[3]);
        EXPECT_EQ(keysOf(*read), keysOf(*edited));
        EXPECT_EQ(widthsOf(*read), widthsOf(*edited));
        EXPECT_TRUE(read->IsEqual(static_cast<XObject *>(edited.Get())));
    }
    // Items named by their keys: a label made in place, a field taken once and then refused.
    CFieldDef *field = NewField(u"Once");
    const std::int32_t id = static_cast<std::int32_t>(field->GetId());
    XPtr<CL6Root> root = NewRoot();
    project->SetResult(0, true);
    Feed(*root, {Ints(37, {0, 0, 1, 2})});
    Feed(*root->CellAt(0, 0), {Ints(21, {-1, id, id})});
    ASSERT_EQ(root->CellAt(0, 0)->Items().size(), 3u);
    auto *label = dynamic_cast<CL6Item *>(root->CellAt(0, 0)->Items()[0].Get());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetType(), -1);
    EXPECT_EQ(label->Flags(), 0x9000u);
    XPtr<kvxl6::ILSItem> placed = Key(*root, id);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->GetIndexInCell(), 1);
    EXPECT_EQ(project->GetResult(), -4) << "the field named twice";
    EXPECT_EQ(root->Palette().count(id), 0u) << "placed, not in the palette";
    root->SetPalette(false);
    EXPECT_EQ(root->CellAt(0, 0)->Items().size(), 2u);
    project->SetResult(0, true);
}

TEST_F(L6LayoutFixture, AKeyNamedInSeveralCellsIsPlacedOnceAndStandsInElsewhere)
{
    CFieldDef *field = NewField(u"Once");
    const std::int32_t id = static_cast<std::int32_t>(field->GetId());
    XPtr<CL6Root> root = NewRoot();
    project->SetResult(0, true);
    Feed(*root, {Ints(37, {0, 0, 1, 3})});
    for (int column = 0; column < 3; ++column)
        Feed(*root->CellAt(0, column), {Ints(21, {id, CL6Root::subBoxKey})});
    int fields = 0;
    int subBoxes = 0;
    for (const auto &[key, cell] : root->Cells()) {
        ASSERT_EQ(cell->Items().size(), 2u) << "positions kept by stand-ins";
        for (const auto &item : cell->Items()) {
            auto *own = CL6Item::Of(item.Get());
            fields += own && own->GetType() == 0 && !own->IsPlaceholder() ? 1 : 0;
            subBoxes += CL6Root::Of(item.Get()) ? 1 : 0;
        }
    }
    EXPECT_EQ(fields, 1);
    EXPECT_EQ(subBoxes, 1);
    EXPECT_EQ(project->GetResult(), -4);

    // Covering the first cell puts both back in the palette; a list read later takes them.
    root->CellAt(0, 0)->SetSpans(0, 1);
    ASSERT_TRUE(root->Palette().count(id));
    Feed(*root->CellAt(0, 2), {Ints(21, {id})});
    XPtr<kvxl6::ILSItem> placed = Key(*root, id);
    ASSERT_TRUE(placed);
    EXPECT_EQ(CL6Item::Of(placed->AsDataUnknown())->Cell(), root->CellAt(0, 2));
    project->SetResult(0, true);
}

TEST_F(L6LayoutFixture, MergedRangesOutsideTheGridAreDroppedWhenRead)
{
    XPtr<CL6Root> root = NewRoot();
    project->SetResult(0, true);
    Feed(*root, {Ints(37, {2, 0, 2, 2}),
                 Ints(85, {0,      0, 2, 2, /**/ 1, 1, 5, 5, /**/ -4, 0, -3, 2, /**/ -4, 0, -2, 2,
                           /**/ 0, 0, 1, 1})});
    EXPECT_EQ(root->MergedRanges(), (std::vector<L6Range>{{0, 0, 2, 2}, {-4, 0, -3, 2}}));
    EXPECT_EQ(project->GetResult(), -4);
    // Row and column work on what is left meets only cells that exist.
    EXPECT_TRUE(root->RemoveColumn(1));
    EXPECT_TRUE(root->RemoveRow(0, 0));
    EXPECT_TRUE(root->RemoveRow(0, -4));
    project->SetResult(0, true);
}

TEST_F(L6LayoutFixture, AnItemKeyThatNamesNothingKeepsTheFollowingItemsInPlace)
{
    CFieldDef *kept = NewField(u"Kept");
    XPtr<CL6Root> root = NewRoot();
    const std::int32_t keptId = static_cast<std::int32_t>(kept->GetId());
    const std::int32_t goneId = keptId + 50; // a definition deleted since
    // Cell (0, 0): a label, the deleted field, then the kept field with its own prefix text.
    const std::u16string prefix = u"Mine";
    L6RecordNode item2{ciL6Item,
                       2,
                       {{131, static_cast<int>(prefix.size()),
                         QByteArray(reinterpret_cast<const char *>(prefix.data()),
                                    static_cast<qsizetype>(prefix.size() * 2))}},
                       {}};
    L6RecordNode cell{ciL6Cell, 0, {Ints(21, {-1, goneId, keptId})}, {item2}};
    L6RecordNode tree{ciBoxLayout6, root->GetId(), {Ints(37, {0, 0, 1, 1})}, {cell}};
    project->SetResult(0, true);
    ReadL6Tree(*project, *root, tree);
    XPtr<kvxl6::ILSItem> field = Key(*root, keptId);
    ASSERT_TRUE(field);
    auto *fieldItem = dynamic_cast<CL6Item *>(field.Get());
    QString text;
    fieldItem->GetPrefixText(text);
    EXPECT_EQ(text, QStringLiteral("Mine")) << "its record reached it";
    EXPECT_EQ(project->GetResult(), -4);
    root->SetPalette(false);
    EXPECT_EQ(root->CellAt(0, 0)->Items().size(), 2u) << "the stand-in goes when reading ends";
    project->SetResult(0, true);
}

TEST_F(L6LayoutFixture, AStandInReadIntoASubBoxGoesWhenTheTopLevelLayoutStopsReading)
{
    CFieldDef *kept = NewField(u"Kept");
    const std::int32_t keptId = static_cast<std::int32_t>(kept->GetId());
    const std::int32_t goneId = keptId + 50; // a definition deleted since
    XPtr<CL6Root> root = NewRoot();
    Shape(*root, 0, 0, 1, 2);
    XPtr<kvxl6::ILSItem> template_ = Key(*root, CL6Root::subBoxKey);
    ASSERT_TRUE(template_);
    XPtr<kvxl6::ILSItem> placed;
    ASSERT_TRUE(root->CellAt(0, 1)->InsertItem(0, template_.Get(), &placed));
    CL6Root *subBox = CL6Root::Of(placed ? placed->AsDataUnknown() : nullptr);
    ASSERT_TRUE(subBox);
    Shape(*subBox, 0, 0, 1, 1);
    project->SetResult(0, true);
    // Only the sub-box's cell is read: its list names the deleted definition between two keys.
    Feed(*subBox->CellAt(0, 0), {Ints(21, {-1, goneId, keptId})});
    EXPECT_EQ(subBox->CellAt(0, 0)->Items().size(), 3u);
    EXPECT_EQ(project->GetResult(), -4);
    root->SetPalette(false);
    ASSERT_EQ(subBox->CellAt(0, 0)->Items().size(), 2u) << "the stand-in goes when reading ends";
    for (const auto &item : subBox->CellAt(0, 0)->Items()) {
        const CL6Item *own = CL6Item::Of(item.Get());
        EXPECT_TRUE(own && !own->IsPlaceholder());
    }
    project->SetResult(0, true);
}

TEST_F(L6LayoutFixture, WhatIsWrittenReadsBackTheSame)
{
    CFieldDef *field = NewField(u"Name", 0x701);
    XPtr<CL6Root> root = NewRoot();
    Shape(*root, 1, 1, 2, 3);
    Merge(*root, 0, 0, 2, 2);
    XPtr<kvxl6::ILSItem> placed;
    ASSERT_TRUE(root->CellAt(0, 2)->InsertItem(0, Key(*root, -1).Get(), &placed));
    ASSERT_TRUE(root->CellAt(1, 2)->InsertItem(
        0, Key(*root, static_cast<int>(field->GetId())).Get(), &placed));
    XPtr<kvxl6::ILSItem> subBox;
    ASSERT_TRUE(root->CellAt(0, -4)->InsertItem(0, Key(*root, -2).Get(), &subBox));
    Shape(*dynamic_cast<CL6Root *>(subBox.Get()), 0, 0, 1, 2);

    const L6RecordNode written = WriteL6Tree(*root);
    XPtr<CL6Root> twin = NewRoot();
    ReadL6Tree(*project, *twin, written);
    EXPECT_EQ(twin->MergedRanges(), root->MergedRanges());
    EXPECT_TRUE(twin->IsEqual(static_cast<XObject *>(root.Get())));
    L6RecordNode again = WriteL6Tree(*twin);
    again.id = written.id;
    EXPECT_EQ(again, written);

    // Older files carry grid lines, newer ones alignment and record columns.
    const auto tags = [](const L6RecordNode &node) {
        std::set<int> out;
        for (const auto &record : node.records)
            out.insert(record.tag);
        return out;
    };
    const std::set<int> v9 = tags(WriteL6Tree(*root, 0x900F2));
    EXPECT_TRUE(v9.count(53) && v9.count(69));
    const std::set<int> v7 = tags(WriteL6Tree(*root, 0x700F2));
    EXPECT_FALSE(v7.count(132));
    EXPECT_FALSE(v7.count(148));
    EXPECT_FALSE(tags(written).count(53));
}

// A read grid's cells and items are carved from one block of the heap: the layout reads and
// edits as any other, and the block goes back to the heap with the layout.
TEST_F(L6LayoutFixture, AReadLayoutEditsAsAnyOtherAndGivesItsCellsBackWhenItGoes)
{
    CFieldDef *field = NewField(u"Name", 0x701);
    XPtr<CL6Root> root = NewRoot();
    Shape(*root, 1, 0, 2, 2);
    XPtr<kvxl6::ILSItem> placed;
    ASSERT_TRUE(root->CellAt(0, 0)->InsertItem(
        0, Key(*root, static_cast<int>(field->GetId())).Get(), &placed));
    ASSERT_TRUE(root->CellAt(1, 1)->InsertItem(0, Key(*root, -1).Get(), &placed));
    ASSERT_TRUE(root->CellAt(1, 1)->InsertItem(1, Key(*root, -1).Get(), &placed));
    const L6RecordNode written = WriteL6Tree(*root);
    const auto readTwin = [&] {
        XPtr<CL6Root> twin = NewRoot();
        ReadL6Tree(*project, *twin, written);
        return twin;
    };
    // Row and column work makes and drops cells beside the carved ones, and moves items.
    const auto edit = [](CL6Root &layout) {
        EXPECT_TRUE(layout.InsertRow(1, 0));
        EXPECT_TRUE(layout.InsertColumn(0));
        EXPECT_TRUE(layout.RemoveRow(0, 0));
        EXPECT_TRUE(layout.RemoveColumn(0));
        EXPECT_TRUE(layout.InsertRow(0, -4));
        ASSERT_TRUE(layout.CellAt(1, 1));
        EXPECT_TRUE(layout.CellAt(1, 1)->RemoveItemAt(0));
    };
    edit(*readTwin()); // the project's shared records are made once
    edit(*root);
    zt::platform::PrivateHeap *heap = EngineHeap();
    ASSERT_NE(heap, nullptr);
    const std::size_t blocksBefore = heap->blockCount();
    {
        XPtr<CL6Root> twin = readTwin();
        EXPECT_FALSE(twin->IsEqual(static_cast<XObject *>(root.Get())));
        edit(*twin);
        EXPECT_EQ(twin->Cells().size(), root->Cells().size());
        EXPECT_TRUE(twin->IsEqual(static_cast<XObject *>(root.Get())));
        EXPECT_GT(heap->blockCount(), blocksBefore);
    }
    EXPECT_EQ(heap->blockCount(), blocksBefore);
}

TEST_F(L6LayoutFixture, PropertyIdsOfTheLayoutObjects)
{
    struct Row
    {
        int code;
        std::vector<int> ids;
    };
    const Row rows[] = {
        {0x2FFFC, {48}},
        {0x2FFFE, {48}},
        {0x1FFF7, {49}},
        {0x0FFFF, {50, 0, 1, 4, 5, 6, 55}},
        {0, {50, 0, 1, 4, 5, 6, 55}},
        {0x2FFFD, {}},
        {0x1FFFF, {}},
        {0x30000, {}},
    };
    for (const Row &row : rows) {
        const int *ids = reinterpret_cast<const int *>(&row);
        const int count = XGetL6PropIds(row.code, &ids);
        EXPECT_EQ(std::vector<int>(ids, ids + count), row.ids) << std::hex << row.code;
        if (row.ids.empty()) {
            EXPECT_EQ(ids, nullptr);
        }
    }
}

TEST_F(L6LayoutFixture, FieldDefinitionsArePlacedRemovedAndFoundAbove)
{
    CFieldDef *a = NewField(u"A");
    CFieldDef *b = NewField(u"B");
    CFieldDef *picture = NewField(u"Photo", 0x105);
    XPtr<CL6Root> root = NewRoot();
    Shape(*root, 0, 0, 1, 3);
    int key = 0;
    ASSERT_TRUE(root->PlaceFieldDef(AsObj(a), &key));
    EXPECT_EQ(key, kvxl6::CellKey(0, 0)) << "the leftmost of the empty run";
    EXPECT_FALSE(root->PlaceFieldDef(AsObj(a), &key)) << "placed already";
    // The row's last cell holds an item now: a row is appended.
    XPtr<kvxl6::ILSItem> placed;
    ASSERT_TRUE(root->CellAt(0, 2)->InsertItem(0, Key(*root, -1).Get(), &placed));
    ASSERT_TRUE(root->PlaceFieldDef(AsObj(picture), &key));
    EXPECT_EQ(key, kvxl6::CellKey(1, 0));
    ASSERT_TRUE(root->PlaceFieldDef(AsObj(b), &key));
    EXPECT_EQ(key, kvxl6::CellKey(1, 1));
    ASSERT_TRUE(root->InsertRow(2, 0));
    EXPECT_EQ(root->FindFieldAbove(kvxl6::CellKey(2, 0)), static_cast<int>(a->GetId()))
        << "the picture field above is passed over";

    // A label bound to B stays as a plain label; B's row goes once it is empty.
    XPtr<kvxl6::ILSItem> bound;
    ASSERT_TRUE(root->CellAt(2, 1)->InsertItem(0, Key(*root, -1).Get(), &bound));
    Feed(*dynamic_cast<CL6Item *>(bound.Get()),
         {Ints(138, {static_cast<std::int32_t>(b->GetId())})});
    ASSERT_TRUE(root->RemoveFieldDefItems(AsObj(b), false));
    QString text;
    bound->GetCaption(text);
    EXPECT_EQ(text, QStringLiteral("B:"));
    EXPECT_TRUE(root->Palette().count(static_cast<int>(b->GetId())));
    ASSERT_TRUE(root->RemoveFieldDefItems(AsObj(picture), false));
    EXPECT_EQ(root->RowCount(), 2) << "the emptied row went";
}

TEST_F(L6LayoutFixture, CopiesAndTheirLimits)
{
    CFieldDef *title = NewField(u"Title", 0x601);
    CFieldDef *name = NewField(u"Name", 0x701);
    XPtr<CL6Root> root = NewRoot();
    Shape(*root, 1, 0, 2, 3);
    XPtr<kvxl6::ILSItem> placed;
    ASSERT_TRUE(root->CellAt(1, 1)->InsertItem(0, Key(*root, -1).Get(), &placed));

    XPtr<kvxl6::ILSBoxLayout> clone;
    ASSERT_TRUE(root->Clone(&clone));
    EXPECT_TRUE(clone->IsEqual(static_cast<XObject *>(root.Get())));

    XPtr<kvxl6::ILSBoxLayout> outer;
    ASSERT_TRUE(root->MakeSubBoxCopy(&outer, true));
    auto *kept = dynamic_cast<CL6Root *>(outer.Get());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->AboveRowCount(), 1);
    EXPECT_EQ(kept->RowCount(), 1);
    EXPECT_EQ(kept->ColumnCount(), 1);
    ASSERT_EQ(kept->CellAt(0, 0)->Items().size(), 1u);
    auto *inner = dynamic_cast<CL6Root *>(kept->CellAt(0, 0)->Items()[0].Get());
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->RowCount(), 2);
    EXPECT_EQ(inner->ColumnCount(), 3);
    EXPECT_FALSE(inner->CellAt(1, 1)->IsFree());

    XPtr<kvxl6::ILSBoxLayout> fresh;
    ASSERT_TRUE(root->MakeSubBoxCopy(&fresh, false));
    auto *made = dynamic_cast<CL6Root *>(fresh.Get());
    ASSERT_EQ(made->RowCount(), 2);
    ASSERT_EQ(made->CellAt(0, 0)->Items().size(), 1u);
    auto *heading = dynamic_cast<CL6Item *>(made->CellAt(0, 0)->Items()[0].Get());
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->FieldDefObject(), static_cast<CDataUnknown *>(title));
    XPropAuto<CBoxStyleProp> bottom(0x1C);
    ASSERT_TRUE(heading->GetBorder(4, bottom));
    EXPECT_EQ(bottom.m_borderStyle, 1);
    auto *subBox = dynamic_cast<CL6Root *>(made->CellAt(1, 0)->Items()[0].Get());
    ASSERT_TRUE(subBox);
    ASSERT_EQ(subBox->CellAt(0, 0)->Items().size(), 1u);
    EXPECT_EQ(dynamic_cast<CL6Item *>(subBox->CellAt(0, 0)->Items()[0].Get())->FieldDefObject(),
              static_cast<CDataUnknown *>(name));

    // Once the sub-box is placed, Clone refuses and CloneSimple copies.
    XPtr<kvxl6::ILSBoxLayout> refused;
    EXPECT_FALSE(made->Clone(&refused));
    EXPECT_FALSE(refused);
    XPtr<kvxl6::ILSBoxLayout> simple;
    ASSERT_TRUE(made->CloneSimple(&simple));
    EXPECT_TRUE(simple->IsEqual(static_cast<XObject *>(made)));
    XPtr<kvxl6::ILSBoxLayout> nested;
    EXPECT_FALSE(subBox->MakeSubBoxCopy(&nested, true));
}

TEST_F(L6LayoutFixture, ANewCopyIsAReadOnlyLayoutOfTheProjectWithTheSameContent)
{
    CFieldDef *field = NewField(u"A");
    XPtr<CL6Root> root = NewRoot();
    Shape(*root, 1, 0, 1, 2);
    ASSERT_TRUE(root->PlaceFieldDef(AsObj(field), nullptr));
    XPtr<kvxl6::ILSItem> placed;
    ASSERT_TRUE(root->CellAt(0, -4)->InsertItem(0, Key(*root, -1).Get(), &placed));
    XPtr<kvxl6::ILSBoxLayout> copy = box_layout_copy::NewCopy(*project, root.Get(), nullptr);
    auto *made = dynamic_cast<CL6Root *>(copy.Get());
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->IsEditable()) << "it belongs to the document";
    EXPECT_TRUE(Holds(*project, ciBoxLayout6, made->GetId()));
    EXPECT_TRUE(made->IsEqual(static_cast<XObject *>(root.Get())));
}

TEST_F(L6LayoutFixture, ThePositionStyleUpdaterPlacesAndRemovesFieldsInCopies)
{
    IConditionalStyleUpdater *updater = ConditionalStyleUpdater();
    ASSERT_TRUE(updater);
    CFieldDef *above = NewField(u"Above");
    XPtr<CL6Root> root = NewRoot();
    ASSERT_TRUE(root->PlaceFieldDef(AsObj(above), nullptr));
    CFieldDef *added = NewField(u"Added");
    XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
    style.m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(static_cast<kvxl6::ILSBoxLayout *>(root.Get()));
    int fieldId = -1;
    EXPECT_EQ(updater->Update(style, added, false, &fieldId), CL6PosStyle::mBoxLayout);
    EXPECT_EQ(fieldId, static_cast<int>(added->GetId()));
    EXPECT_NE(style.m_boxLayout.Get(), static_cast<kvxl6::ILSBoxLayout *>(root.Get()))
        << "a copy takes the change";
    EXPECT_EQ(root->RowCount(), 1) << "the layout itself is left alone";
    EXPECT_EQ(updater->MapFieldId(style, fieldId), static_cast<int>(above->GetId()))
        << "the added field sits under the one above it";
    fieldId = -1;
    EXPECT_EQ(updater->Update(style, added, true, &fieldId), CL6PosStyle::mBoxLayout);
    XPtr<kvxl6::ILSItem> item;
    ASSERT_TRUE(style.m_boxLayout->GetItemByKey(static_cast<int>(added->GetId()), &item));
    EXPECT_EQ(item->GetIndexInCell(), -1) << "back in the palette";
}

TEST_F(L6LayoutFixture, OldGridLinesAndSeparatorsBecomeBorders)
{
    XPropAuto<CLineStyleProp> drawn(CLineStyle::AllMembers);
    drawn.m_pattern = 1;
    drawn.m_width = 1.0 / 72;
    XPtr<CDataUnknown> lineFormat;
    ASSERT_NE(project->CachedIdOf(&drawn, fciLineFmt, &lineFormat), -1);
    const std::int32_t lineId = lineFormat->GetId();

    XPtr<CL6Root> root = NewRoot();
    Feed(*root, {Ints(37, {0, 0, 2, 1}), Ints(53, {lineId})});
    XPtr<kvxl6::ILSItem> upper, lower, next;
    ASSERT_TRUE(root->CellAt(0, 0)->InsertItem(0, Key(*root, -1).Get(), &upper));
    XPropAuto<CLineStyleProp> line(CLineStyle::mColor);
    line.m_color = 0xFF;
    root->ApplyGridLines(&line);
    XPropAuto<CBoxStyleProp> border(0x0C);
    ASSERT_TRUE(upper->GetBorder(4, border));
    EXPECT_EQ(border.m_borderColor, 0xFFu) << "the item above the line";
    ASSERT_TRUE(root->CellAt(1, 0)->FormatItem()->GetBorder(2, border));
    EXPECT_EQ(border.m_borderColor, 0xFFu) << "an empty cell's own item below it";

    // An old separator after an item: a right border for it, a left one for the next.
    ASSERT_TRUE(root->CellAt(0, 0)->InsertItem(1, Key(*root, -1).Get(), &next));
    auto *first = dynamic_cast<CL6Item *>(upper.Get());
    Feed(*first, {Ints(74, {lineId})});
    EXPECT_FALSE(first->Flags() & CL6Item::flagNoOwnBorders);
    XPropAuto<CBoxStyleProp> right(0x0C);
    ASSERT_TRUE(first->GetBorder(3, right));
    EXPECT_EQ(right.m_borderStyle, 2);
    XPropAuto<CBoxStyleProp> left(0x0C);
    ASSERT_TRUE(next->GetBorder(1, left));
    EXPECT_EQ(left.m_borderStyle, 2);
}

TEST_F(L6LayoutFixture, GridLinesBorderTheCellsBesideThemPassingOverCoveredOnes)
{
    XPropAuto<CLineStyleProp> drawn(CLineStyle::AllMembers);
    drawn.m_pattern = 1;
    drawn.m_width = 1.0 / 72;
    XPtr<CDataUnknown> lineFormat;
    ASSERT_NE(project->CachedIdOf(&drawn, fciLineFmt, &lineFormat), -1);
    const std::int32_t lineId = lineFormat->GetId();

    // 3 rows by 2 columns; column 0 of rows 0 and 1 merged; lines after rows 0 and 1 and after
    // column 0. A layout of the project, read as the project reads one from a file.
    XPtr<CDataUnknown> made = project->CreateObject(project.Get(), ciBoxLayout6, -1, nullptr);
    XPtr<CL6Root> root(CL6Root::Of(made.Get()));
    ASSERT_TRUE(root);
    ASSERT_FALSE(root->IsEditable()) << "it belongs to the document";
    project->BeginObjectCopy(root.Get());
    Feed(*root, {Ints(37, {0, 0, 3, 2}), Ints(53, {lineId, lineId}), Ints(69, {lineId})});
    Merge(*root, 0, 0, 1, 2);
    XPtr<kvxl6::ILSItem> merged, right, lowLeft, lowFirst, lowLast;
    ASSERT_TRUE(root->CellAt(0, 0)->InsertItem(0, Key(*root, -1).Get(), &merged));
    ASSERT_TRUE(root->CellAt(0, 1)->InsertItem(0, Key(*root, -1).Get(), &right));
    ASSERT_TRUE(root->CellAt(2, 0)->InsertItem(0, Key(*root, -1).Get(), &lowLeft));
    ASSERT_TRUE(root->CellAt(2, 1)->InsertItem(0, Key(*root, -1).Get(), &lowFirst));
    ASSERT_TRUE(root->CellAt(2, 1)->InsertItem(1, Key(*root, -1).Get(), &lowLast));
    project->EndObjectCopy(root.Get());
    ASSERT_FALSE(root->IsEditable());

    XPropAuto<CLineStyleProp> none(CLineStyle::mColor);
    none.m_color = 0xFF000000u;
    EXPECT_EQ(CL6Root::ApplyGridLinesOf(*project, &none), 0)
        << "a line of no colour converts nothing";
    EXPECT_EQ(CL6Root::ApplyGridLinesOf(*project, nullptr), 0);
    XPropAuto<CLineStyleProp> line(CLineStyle::mColor);
    line.m_color = 0xFF;
    EXPECT_EQ(CL6Root::ApplyGridLinesOf(*project, &line), 1);
    EXPECT_EQ(CL6Root::ApplyGridLinesOf(*project, &line), 0) << "the lines went with the first";

    const auto colour = [](kvxl6::ILSItem *item, int edge) {
        XPropAuto<CBoxStyleProp> border(0x0C);
        return item->GetBorder(edge, border) ? border.m_borderColor : 0u;
    };
    struct Row
    {
        kvxl6::ILSItem *item;
        int edge;
        bool bordered;
        const char *why;
    };
    const Row rows[] = {
        {merged.Get(), 4, true, "the merged cell stands above the second line"},
        {merged.Get(), 3, true, "and left of the column line"},
        {right.Get(), 4, true, "the first line under (0, 1)"},
        {right.Get(), 1, true, "the column line before (0, 1)"},
        {lowLeft.Get(), 2, true, "under the second line"},
        {lowLeft.Get(), 3, true, "left of the column line"},
        {lowFirst.Get(), 1, true, "the first item takes the left edge"},
        {lowLast.Get(), 1, false, "the last item does not"},
        {lowLast.Get(), 3, false, "no line after the last column"},
        {lowFirst.Get(), 2, true, "top edges go to every item"},
        {lowLast.Get(), 2, true, "top edges go to every item"},
        {merged.Get(), 2, false, "no line above the first row"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(colour(row.item, row.edge) == 0xFFu, row.bordered) << row.why;
}

TEST_F(L6LayoutFixture, AParkedLayoutIsFreedWithItsSubBoxTemplate)
{
    XPtr<kvxl6::ILSItem> template_;
    {
        XPtr<CL6Root> root = NewRoot();
        template_ = Key(*root, CL6Root::subBoxKey);
        ASSERT_TRUE(template_);
    }
    // The root parked behind its template; dropping the last reference frees both, which
    // LeakSanitizer checks.
    auto *subBox = dynamic_cast<CL6Root *>(template_.Get());
    ASSERT_TRUE(subBox);
    CL6Root *parked = subBox->TopLevel();
    EXPECT_NE(parked, subBox);
    EXPECT_EQ(parked->GetRefCount(), -1);
    parked->AddRef();
    parked->Release();
    EXPECT_EQ(parked->GetRefCount(), -1) << "neither freed nor revived";
    template_.Release();
}

} // namespace kvx::test::L6LayoutTest
