// The version 6 box layout's stored form: items' format records, the grid read in one pass,
// keys named in several cells, stand-ins, and what is written reading back the same.

#include "Corvalin/BoxLayouts/L6Item.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "L6LayoutFixture.h"

#include <set>

namespace kvx::test::L6LayoutStoredTest {

using namespace kvx::test::L6LayoutSupport;
using fuzz_support::StoredRecord;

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

TEST_F(L6LayoutFixture, ABorderGivenInPartKeepsTheEdgesOtherMembers)
{
    XPtr<CL6Root> root = NewRoot();
    Shape(*root, 0, 0, 1, 1);
    XPtr<kvxl6::ILSItem> label;
    ASSERT_TRUE(root->CellAt(0, 0)->InsertItem(0, Key(*root, -1).Get(), &label));
    XPropAuto<CBoxStyleProp> whole(0x3C);
    whole.m_borderStyle = 3;
    whole.m_borderColor = 0xFF;
    whole.m_borderPattern = 0x12000;
    ASSERT_TRUE(label->SetBorder(2, whole));
    XPropAuto<CBoxStyleProp> colour(CBoxStyle::mBorderColor);
    colour.m_borderColor = 0xAA;
    ASSERT_TRUE(label->SetBorder(2, colour));
    XPropAuto<CBoxStyleProp> read(0x3C);
    ASSERT_TRUE(label->GetBorder(2, read));
    EXPECT_EQ(read.m_borderColor, 0xAAu);
    EXPECT_EQ(read.m_borderStyle, 3) << "a member not given stays as it was";
    EXPECT_EQ(read.m_borderPattern, 0x12000) << "a member not given stays as it was";
    XPropAuto<CBoxStyleProp> other(0x3C);
    ASSERT_TRUE(label->GetBorder(1, other));
    EXPECT_NE(other.m_borderColor, 0xAAu) << "another edge is left alone";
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
} // namespace kvx::test::L6LayoutStoredTest
