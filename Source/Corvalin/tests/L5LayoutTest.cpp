// The version 5 box layout: its grid with bands and grid lines, its cells, rows and items,
// the field operations, the sealed state and the stored form.

#include "Corvalin/BoxLayouts/L5Cell.h"
#include "Corvalin/BoxLayouts/L5Field.h"
#include "Corvalin/BoxLayouts/L5GridLine.h"
#include "Corvalin/BoxLayouts/L5ItemsRow.h"
#include "Corvalin/BoxLayouts/L5Label.h"
#include "Corvalin/BoxLayouts/L5Layout.h"
#include "Corvalin/BoxLayouts/L5Records.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/LSBoxLayoutStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "FieldTestSupport.h"
#include "L5RecordTree.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::L5LayoutTest {

using kvxls::Key5;

class L5LayoutFixture : public ::testing::Test
{
protected:
    void SetUp() override { project = AttachedProject(); }
    void TearDown() override
    {
        project->ClearHistory(true, true);
        project->Detach();
    }

    /// A new layout of the project, not attached and so not sealed.
    XPtr<CBoxLayout> NewLayout()
    {
        XPtr<CDataUnknown> made;
        EXPECT_TRUE(CDataHolder::CreateByClass(project.Get(), ciBoxLayout5,
                                               std::max(project->NextId(ciBoxLayout5), 1), &made));
        return XPtr<CBoxLayout>(CBoxLayout::Of(made.Get()));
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
    static void Shape(CBoxLayout &layout, int rows, int columns)
    {
        XPropAuto<CLSBoxLayoutStyleProp> style(CLSBoxLayoutStyle::mRows |
                                               CLSBoxLayoutStyle::mColumns);
        style.m_rows = rows;
        style.m_columns = columns;
        layout.SetProp(&style);
    }
    /// Puts a label with `text` into the first row of a cell (making the row).
    static CItemLabel *PutLabel(CBoxLayout &layout, int row, int column, const char16_t *text)
    {
        CRowsCell *cell = layout.CellAt(row, column);
        XPtr<kvxls::ILSRow> placeholder;
        if (!cell || !cell->GetRow(0, &placeholder) || !placeholder)
            return nullptr;
        auto *items = dynamic_cast<kvxls::ILSItemsRow *>(placeholder.Get());
        if (!cell->IsEmpty())
            items = dynamic_cast<CItemsRow *>(cell->Rows().front().Get());
        XPtr<kvxls::ILSItem> item;
        if (!items || !items->InsertItem(99, 1, &item) || !item)
            return nullptr;
        XVariant value;
        value.SetText(text);
        auto *label = dynamic_cast<CItemLabel *>(item.Get());
        if (label)
            label->SetValue(value);
        return label;
    }
    static CItemsRow *FirstRow(CBoxLayout &layout, int row, int column)
    {
        CRowsCell *cell = layout.CellAt(row, column);
        return cell && !cell->Rows().empty() ? CItemsRow::Of(cell->Rows().front().Get())
                                             : nullptr;
    }
    static int FieldItemsOf(CBoxLayout &layout, CFieldDef *def)
    {
        int count = 0;
        for (int row = 0; row < layout.RowCount(); ++row) {
            for (int column = 0; column < layout.ColumnCount(); ++column) {
                for (const auto &line : layout.CellAt(row, column)->Rows()) {
                    if (CItemsRow *items = CItemsRow::Of(line.Get())) {
                        for (const auto &item : items->Items()) {
                            CItemField *field = CItemField::Of(item.Get());
                            count += field && field->Def() == static_cast<XChFieldDef *>(def);
                        }
                    }
                }
            }
        }
        return count;
    }

    XPtr<CProject> project;
};

TEST_F(L5LayoutFixture, ANewLayoutHasOneBodyCellFourBandCellsAndNoLines)
{
    XPtr<CBoxLayout> layout = NewLayout();
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->GetInfoKind(), kvxls::lsiLayout);
    EXPECT_EQ(layout->RowCount(), 1);
    EXPECT_EQ(layout->ColumnCount(), 1);
    EXPECT_FALSE(layout->IsSealed());
    for (auto [row, column] : {std::pair{0, 0}, {-2, 0}, {-2, 1}, {-1, 0}, {-1, 1}}) {
        XPtr<kvxls::ILSCell> cell;
        EXPECT_TRUE(layout->GetCell(row, column, &cell)) << row << ", " << column;
        ASSERT_TRUE(cell);
        EXPECT_EQ(dynamic_cast<CDataUnknown *>(cell.Get())->GetId(), Key5(row, column));
    }
    XPtr<kvxls::ILSCell> none;
    EXPECT_FALSE(layout->GetCell(-2, 2, &none));
    EXPECT_FALSE(layout->GetCell(1, 0, &none));
    EXPECT_FALSE(none);
    XPtr<kvxls::ILSLine> line;
    EXPECT_FALSE(layout->GetHorzLine(0, &line));
    EXPECT_FALSE(layout->GetVertLine(0, &line));

    // An empty cell of an unsealed layout shows one row holding one field without definition.
    CRowsCell *cell = layout->CellAt(0, 0);
    EXPECT_TRUE(cell->IsEmpty());
    ASSERT_EQ(cell->GetRowCount(), 1);
    XPtr<kvxls::ILSRow> row;
    ASSERT_TRUE(cell->GetRow(0, &row));
    auto *items = dynamic_cast<kvxls::ILSItemsRow *>(row.Get());
    ASSERT_TRUE(items);
    ASSERT_EQ(items->GetItemCount(), 1);
    XPtr<kvxls::ILSItem> item;
    ASSERT_TRUE(items->GetItem(0, &item));
    auto *field = dynamic_cast<kvxls::ILSField *>(item.Get());
    ASSERT_TRUE(field);
    EXPECT_EQ(field->GetFieldDef(nullptr), -1);
    XVariant name;
    layout->CellAt(0, 0)->GetDisplayName(name);
    EXPECT_EQ(name.GetText(), QStringLiteral("--CRowsCell--"));
}

TEST_F(L5LayoutFixture, ElementsHeldElsewhereOutliveTheirLayout)
{
    // Elements are carved a few at a time from blocks their layout shares with them: a 3 x 3
    // grid's cells and lines fill several, and what is held still answers once the layout
    // and every other element are gone.
    XPtr<CBoxLayout> layout = NewLayout();
    Shape(*layout, 3, 3);
    std::vector<XPtr<kvxls::ILSCell>> cells;
    for (int row = 0; row < 3; ++row) {
        XPtr<kvxls::ILSCell> cell;
        ASSERT_TRUE(layout->GetCell(row, 2 - row, &cell));
        cells.push_back(cell);
    }
    XPtr<kvxls::ILSLine> line;
    ASSERT_TRUE(layout->GetHorzLine(1, &line));
    layout.Release();
    for (const auto &cell : cells)
        EXPECT_EQ(cell->GetInfoKind(), kvxls::lsiCell);
    EXPECT_EQ(line->GetInfoKind(), kvxls::lsiLine);
}

TEST_F(L5LayoutFixture, GridLinesFollowRowAndColumnGrowthAndShrink)
{
    XPtr<CBoxLayout> layout = NewLayout();
    Shape(*layout, 3, 3);
    ASSERT_EQ(layout->RowCount(), 3);
    ASSERT_EQ(layout->ColumnCount(), 3);
    ASSERT_EQ(layout->HorzLineCount(), 2);
    ASSERT_EQ(layout->VertLineCount(), 2);
    for (int n = 0; n < 2; ++n) {
        EXPECT_EQ(layout->HorzLine(n)->GetId(), Key5(n + 1, 0));
        EXPECT_EQ(layout->VertLine(n)->GetId(), Key5(0, n + 1));
        for (auto [line, direction] : {std::pair{layout->HorzLine(n), 3}, {layout->VertLine(n), 5}}) {
            XPropAuto<CLineStyleProp> style(0);
            ASSERT_TRUE(line->GetLineStyle(style));
            EXPECT_EQ(style.m_direction, direction);
            EXPECT_EQ(style.m_pattern, 5);
            EXPECT_TRUE(line->IsActive());
        }
    }
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(layout->CellAt(row, column)->GetId(), Key5(row, column));
    }
    Shape(*layout, 1, 1);
    EXPECT_EQ(layout->HorzLineCount(), 0);
    EXPECT_EQ(layout->VertLineCount(), 0);
    EXPECT_TRUE(layout->CellAt(0, 0));
    EXPECT_FALSE(layout->CellAt(1, 0));
}

TEST_F(L5LayoutFixture, ColumnsMoveWithTheirKeysRenumbered)
{
    struct Case
    {
        const char *what;
        int columns;                  // start with one row of this many columns
        std::vector<int> filled;      // columns that get a label
        int operation;                // 0 InsertColumn(0), 1 column count - 1, 2 DeleteColumn(1)
        std::vector<int> expectedOld; // old column (or -1 for a new cell) at each place after
    };
    const Case cases[] = {
        {"insert at 0", 2, {0, 1}, 0, {-1, 0, 1}},
        {"give up the empty column 0", 3, {1, 2}, 1, {1, 2}},
        {"give up the last when none is empty", 3, {0, 1, 2}, 1, {0, 1}},
        {"give up the rightmost empty one", 3, {2}, 1, {0, 2}},
        {"delete column 1 although column 0 is empty", 3, {1, 2}, 2, {0, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        XPtr<CBoxLayout> layout = NewLayout();
        Shape(*layout, 1, c.columns);
        std::vector<CRowsCell *> old;
        for (int column = 0; column < c.columns; ++column)
            old.push_back(layout->CellAt(0, column));
        for (int column : c.filled)
            ASSERT_TRUE(PutLabel(*layout, 0, column, u"x"));
        if (c.operation == 0)
            layout->InsertColumn(0);
        else if (c.operation == 1)
            Shape(*layout, 1, c.columns - 1);
        else
            layout->DeleteColumn(1);
        ASSERT_EQ(layout->ColumnCount(), static_cast<int>(c.expectedOld.size()));
        EXPECT_EQ(layout->VertLineCount(), layout->ColumnCount() - 1);
        for (std::size_t place = 0; place < c.expectedOld.size(); ++place) {
            CRowsCell *cell = layout->CellAt(0, static_cast<int>(place));
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->GetId(), Key5(0, static_cast<int>(place)));
            if (c.expectedOld[place] >= 0)
                EXPECT_EQ(cell, old[static_cast<std::size_t>(c.expectedOld[place])]) << place;
            else
                EXPECT_TRUE(std::find(old.begin(), old.end(), cell) == old.end());
        }
    }
}

TEST_F(L5LayoutFixture, ColumnsGrowAndShrinkUnderEveryRowKeepingItsCells)
{
    // Each row's cells stay its own as columns come and go below and beside other rows.
    struct Case
    {
        int fromColumns;
        int toColumns;
    };
    for (const Case c : {Case{2, 5}, Case{5, 2}, Case{4, 1}, Case{1, 3}}) {
        SCOPED_TRACE(testing::Message() << c.fromColumns << " -> " << c.toColumns);
        XPtr<CBoxLayout> layout = NewLayout();
        Shape(*layout, 3, c.fromColumns);
        std::vector<std::vector<CRowsCell *>> old(3);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < c.fromColumns; ++column) {
                old[row].push_back(layout->CellAt(row, column));
                ASSERT_TRUE(PutLabel(*layout, row, column, u"x"));
            }
        }
        Shape(*layout, 3, c.toColumns);
        ASSERT_EQ(layout->ColumnCount(), c.toColumns);
        EXPECT_EQ(layout->VertLineCount(), c.toColumns - 1);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < c.toColumns; ++column) {
                CRowsCell *cell = layout->CellAt(row, column);
                ASSERT_TRUE(cell);
                EXPECT_EQ(cell->GetId(), Key5(row, column));
                if (column < c.fromColumns)
                    EXPECT_EQ(cell, old[row][column]) << row << ", " << column;
                else
                    EXPECT_TRUE(cell->IsEmpty()) << row << ", " << column;
            }
            EXPECT_FALSE(layout->CellAt(row, c.toColumns));
        }
    }
}

TEST_F(L5LayoutFixture, RowsInsertAndDeleteWithTheirCells)
{
    XPtr<CBoxLayout> layout = NewLayout();
    Shape(*layout, 2, 1);
    CRowsCell *first = layout->CellAt(0, 0);
    CRowsCell *second = layout->CellAt(1, 0);
    layout->InsertRow(1);
    ASSERT_EQ(layout->RowCount(), 3);
    EXPECT_EQ(layout->CellAt(0, 0), first);
    EXPECT_EQ(layout->CellAt(2, 0), second);
    EXPECT_EQ(second->GetId(), Key5(2, 0));
    EXPECT_EQ(layout->HorzLineCount(), 2);
    layout->DeleteRow(0);
    ASSERT_EQ(layout->RowCount(), 2);
    EXPECT_EQ(layout->CellAt(1, 0), second);
    EXPECT_EQ(second->GetId(), Key5(1, 0));
    layout->DeleteRow(0);
    layout->DeleteRow(0);
    EXPECT_EQ(layout->RowCount(), 1) << "the grid keeps one row";
    EXPECT_EQ(layout->HorzLineCount(), 0);
}

TEST_F(L5LayoutFixture, ElementsJoinOnlyAHolderThatTakesThemAndComeBackAfterDeletion)
{
    XPtr<CBoxLayout> layout = NewLayout();
    CRowsCell *cell = layout->CellAt(0, 0);
    ASSERT_TRUE(cell);
    // A cell holds rows only: a label made under it is refused and stays out of the layout.
    XPtr<CDataUnknown> label;
    ASSERT_TRUE(CDataHolder::CreateByClass(cell, ciItemLabel, 0, &label) && label);
    EXPECT_FALSE(label->Attach());
    EXPECT_TRUE(label->IsDeleted());
    EXPECT_TRUE(cell->IsEmpty());
    // A row made, deleted (its cell held while it stands deleted) and attached again, as undo
    // brings it back, returns to its place.
    XPtr<CDataUnknown> row;
    ASSERT_TRUE(CDataHolder::CreateByClass(cell, ciItemsRow, 0, &row) && row);
    ASSERT_TRUE(row->Attach());
    ASSERT_EQ(cell->Rows().size(), 1u);
    EXPECT_EQ(cell->Rows().front().Get(), row.Get());
    const std::int32_t cellHolds = cell->GetRefCount();
    CDataUnknown::Delete(row.Get());
    EXPECT_TRUE(row->IsDeleted());
    EXPECT_TRUE(cell->IsEmpty());
    EXPECT_EQ(cell->GetRefCount(), cellHolds + 1) << "the deleted row holds its cell";
    ASSERT_TRUE(row->Attach());
    EXPECT_FALSE(row->IsDeleted());
    ASSERT_EQ(cell->Rows().size(), 1u);
    EXPECT_EQ(cell->Rows().front().Get(), row.Get());
    EXPECT_EQ(cell->GetRefCount(), cellHolds) << "the row back in place holds it no more";
}

TEST_F(L5LayoutFixture, AddFieldPlacesOneItemPerDefinition)
{
    CFieldDef *name = NewField(u"Name");
    CFieldDef *title = NewField(u"Title");
    XPtr<CBoxLayout> layout = NewLayout();
    EXPECT_EQ(layout->AddField(name), Key5(0, 0));
    EXPECT_EQ(layout->AddField(title), Key5(1, 0)) << "the only cell is taken: a row is added";
    EXPECT_EQ(layout->RowCount(), 2);
    EXPECT_EQ(layout->AddField(name), Key5(1, 0))
        << "the emptied first row goes, and the field lands below the title";
    EXPECT_EQ(FieldItemsOf(*layout, name), 1) << "a definition is shown once";
    EXPECT_EQ(FieldItemsOf(*layout, title), 1);
    EXPECT_EQ(layout->FindFieldAbove(Key5(2, 0)), static_cast<int>(name->GetId()));
    EXPECT_EQ(layout->FindFieldAbove(Key5(1, 0)), static_cast<int>(title->GetId()));
    EXPECT_EQ(layout->FindFieldAbove(Key5(0, 0)), -1);

    EXPECT_TRUE(layout->RemoveFieldDef(name));
    EXPECT_EQ(FieldItemsOf(*layout, name), 0);
    EXPECT_TRUE(layout->RemoveFieldDef(title));
    EXPECT_EQ(layout->RowCount(), 1) << "emptying the last row keeps it";
    EXPECT_TRUE(layout->CellAt(0, 0)->IsEmpty());
    EXPECT_FALSE(layout->RemoveFieldDef(title)) << "nothing left to remove";
}

TEST_F(L5LayoutFixture, ASealedLayoutRefusesChangesAndShowsNoPlaceholders)
{
    CFieldDef *name = NewField(u"Name");
    XPtr<CBoxLayout> layout = NewLayout();
    layout->AddField(name);
    CItemLabel *label = PutLabel(*layout, -2, 0, u"Head");
    ASSERT_TRUE(label);
    layout->Seal();
    EXPECT_TRUE(layout->IsSealed());
    XPtr<XIterator> defs;
    ASSERT_TRUE(layout->GetFieldDefs(&defs));
    EXPECT_EQ(defs->xiGetSize(), 1);

    Shape(*layout, 4, 4);
    EXPECT_EQ(layout->RowCount(), 1);
    EXPECT_EQ(layout->ColumnCount(), 1);
    XVariant text;
    text.SetText(u"Changed");
    label->SetValue(text);
    EXPECT_EQ(label->Text(), u"Head");
    EXPECT_EQ(layout->CellAt(-1, 0)->GetRowCount(), 0) << "no placeholder while sealed";
    XPropAuto<CLSBoxLayoutStyleProp> style(0);
    ASSERT_TRUE(layout->GetProp(&style, false));
    EXPECT_EQ(style.GetApplicableMembers(), 0);

    XPtr<kvxls::ILSBoxLayout> copy;
    layout->Clone(&copy);
    ASSERT_TRUE(copy);
    CBoxLayout *clone = CBoxLayout::Of(dynamic_cast<CDataUnknown *>(copy.Get()));
    ASSERT_TRUE(clone);
    EXPECT_FALSE(clone->IsSealed());
    EXPECT_TRUE(clone->IsEqual(static_cast<kvxls::ILSBoxLayout *>(layout.Get())));
    EXPECT_TRUE(layout->IsEqual(copy.Get()));
    Shape(*clone, 2, 1);
    EXPECT_EQ(clone->RowCount(), 2);
    EXPECT_FALSE(clone->IsEqual(static_cast<kvxls::ILSBoxLayout *>(layout.Get())));
}

TEST_F(L5LayoutFixture, MarginsCompareWithinTheirTolerance)
{
    const std::pair<double, bool> cases[] = {{0.0, true}, {0.0003, true}, {0.0005, false}};
    for (auto [difference, equal] : cases) {
        XPtr<CBoxLayout> a = NewLayout();
        XPtr<CBoxLayout> b = NewLayout();
        XPropAuto<CLSBoxLayoutStyleProp> margin(CLSBoxLayoutStyle::mLeftMargin);
        margin.m_margins.left = 0.1;
        a->SetProp(&margin);
        margin.m_margins.left = 0.1 + difference;
        b->SetProp(&margin);
        EXPECT_EQ(a->IsEqual(static_cast<kvxls::ILSBoxLayout *>(b.Get())), equal) << difference;
    }
}

TEST_F(L5LayoutFixture, CountsAreForcedIntoTheirRange)
{
    const std::pair<int, int> cases[] = {{0, 1}, {-3, 1}, {40000, 32767}};
    for (auto [asked, rows] : cases) {
        XPtr<CBoxLayout> layout = NewLayout();
        Shape(*layout, asked, 1);
        EXPECT_EQ(layout->RowCount(), rows) << asked;
        EXPECT_EQ(layout->HorzLineCount(), rows - 1);
        EXPECT_EQ(layout->ColumnCount(), 1);
    }
}

TEST_F(L5LayoutFixture, ARecordAskingForTooManyCellsIsRefusedAndTheRestRead)
{
    XPtr<CBoxLayout> layout = NewLayout();
    const std::int16_t rows = 300;
    const std::int16_t columns = 300;
    const unsigned char on = 1;
    std::vector<fuzz_support::StoredRecord> records = {
        fuzz_support::StoredRecordOf(l5records::tagRowCount, &rows, 0),
        fuzz_support::StoredRecordOf(l5records::tagColumnCount, &columns, 0),
        fuzz_support::StoredRecordOf(l5records::tagSettingB, &on, 0),
    };
    project->SetResult(0, true);
    ReadStoredRecords(*project, *layout, records);
    EXPECT_EQ(project->GetResult(), -4);
    EXPECT_EQ(layout->RowCount(), 300);
    EXPECT_EQ(layout->ColumnCount(), 1) << "300 x 300 cells are beyond the cap";
    XPropAuto<CLSBoxLayoutStyleProp> style(CLSBoxLayoutStyle::mSetting2);
    ASSERT_TRUE(layout->GetProp(&style, false));
    EXPECT_EQ(style.m_setting2, 1) << "the records after the refused one are read";
}

TEST_F(L5LayoutFixture, ProportionalRowsKeepOneWeightPerItem)
{
    XPtr<CBoxLayout> layout = NewLayout();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(PutLabel(*layout, 0, 0, u"x"));
    CItemsRow *row = FirstRow(*layout, 0, 0);
    ASSERT_TRUE(row);
    XPtr<kvxls::ILSItem> fourth;
    ASSERT_TRUE(row->InsertItem(5, 0, &fourth));
    EXPECT_EQ(dynamic_cast<CDataUnknown *>(fourth.Get())->GetId(), 3) << "appended";
    row->RemoveItem(3);
    ASSERT_EQ(row->Items().size(), 3u);

    XPropAuto<CLSItemStyleProp> style(CLSItemStyle::mOptionA);
    style.m_options = lioOptionA;
    CItemLabel::Of(row->Items()[0].Get())->SetProp(&style);
    ASSERT_TRUE(row->IsProportional());
    EXPECT_EQ(row->Weights(), (std::vector<std::int32_t>{1, 1, 1}));
    ASSERT_TRUE(row->InsertItem(3, 1, &fourth));
    EXPECT_EQ(row->Weights(), (std::vector<std::int32_t>{1, 1, 1, 1}));
    XPropAuto<CLSItemStyleProp> weight(CLSItemStyle::mSetting);
    weight.m_setting = 7;
    CItemLabel::Of(row->Items()[1].Get())->SetProp(&weight);
    EXPECT_EQ(row->GetWeight(1), 7);

    // Two rows alike but for the flag are not equal, whichever is asked.
    XPtr<CBoxLayout> other = NewLayout();
    other->CopyFrom(static_cast<kvxls::ILSBoxLayout *>(layout.Get()));
    CItemsRow *twin = FirstRow(*other, 0, 0);
    ASSERT_TRUE(twin);
    EXPECT_TRUE(twin->IsEqual(static_cast<kvxls::ILSItemsRow *>(row)));
    style.m_options = 0;
    CItemLabel::Of(twin->Items()[0].Get())->SetProp(&style);
    EXPECT_TRUE(twin->Weights().empty());
    EXPECT_EQ(twin->GetWeight(1), 1);
    EXPECT_FALSE(twin->IsEqual(static_cast<kvxls::ILSItemsRow *>(row)));
    EXPECT_FALSE(row->IsEqual(static_cast<kvxls::ILSItemsRow *>(twin)));
}

TEST_F(L5LayoutFixture, ItemsKeepTheirPlacesAsTheRowGrowsAndShrinks)
{
    XPtr<CBoxLayout> layout = NewLayout();
    ASSERT_TRUE(PutLabel(*layout, 0, 0, u"a"));
    CItemsRow *row = FirstRow(*layout, 0, 0);
    ASSERT_TRUE(row);
    const auto texts = [row] {
        std::u16string all;
        for (std::size_t i = 0; i < row->Items().size(); ++i) {
            CItemLabel *label = CItemLabel::Of(row->Items()[i].Get());
            EXPECT_EQ(label ? label->GetId() : -1, static_cast<int>(i)) << "renumbered";
            all += label ? label->Text() : u"?";
        }
        return all;
    };
    // Places before, between and after, past the second item and back.
    const struct
    {
        int at;
        const char16_t *text;
        const char16_t *expected;
    } inserts[] = {{0, u"b", u"ba"}, {1, u"c", u"bca"}, {3, u"d", u"bcad"}, {1, u"e", u"becad"}};
    for (const auto &step : inserts) {
        XPtr<kvxls::ILSItem> item;
        ASSERT_TRUE(row->InsertItem(step.at, 1, &item) && item);
        CItemLabel::Of(dynamic_cast<CDataUnknown *>(item.Get()))->SetText(step.text);
        EXPECT_EQ(texts(), step.expected);
    }
    XPtr<CBoxLayout> copy = NewLayout();
    copy->CopyFrom(static_cast<kvxls::ILSBoxLayout *>(layout.Get()));
    ASSERT_TRUE(FirstRow(*copy, 0, 0));
    EXPECT_TRUE(FirstRow(*copy, 0, 0)->IsEqual(static_cast<kvxls::ILSItemsRow *>(row)));
    const struct
    {
        int at;
        const char16_t *expected;
    } removals[] = {{1, u"bcad"}, {3, u"bca"}, {0, u"ca"}, {1, u"c"}, {0, u""}};
    for (const auto &step : removals) {
        row->RemoveItem(step.at);
        EXPECT_EQ(texts(), step.expected);
    }
    EXPECT_FALSE(FirstRow(*copy, 0, 0)->IsEqual(static_cast<kvxls::ILSItemsRow *>(row)));
}

TEST_F(L5LayoutFixture, AFieldCaptionIsItsNameWithAColon)
{
    const std::pair<const char16_t *, const char *> cases[] = {{u"Name", "Name: "},
                                                               {u"", nullptr}};
    for (auto [fieldName, caption] : cases) {
        CFieldDef *def = NewField(fieldName);
        XPtr<CBoxLayout> layout = NewLayout();
        layout->AddField(def);
        CItemsRow *row = FirstRow(*layout, 0, 0);
        ASSERT_TRUE(row);
        CItemField *field = CItemField::Of(row->Items().front().Get());
        ASSERT_TRUE(field);
        XPropAuto<CLSItemStyleProp> style(CLSItemStyle::mOptionB);
        style.m_options = lioOptionB;
        field->SetProp(&style);
        XVariant out;
        EXPECT_EQ(field->GetCaption(out), caption != nullptr);
        if (caption)
            EXPECT_EQ(out.GetText(), QString::fromUtf8(caption));
        else
            EXPECT_TRUE(out.IsEmpty());
    }
    XPtr<CBoxLayout> layout = NewLayout();
    XPtr<kvxls::ILSField> bare;
    ASSERT_TRUE(layout->CreateField(&bare, nullptr));
    XVariant out;
    EXPECT_FALSE(bare->GetCaption(out));
}

TEST_F(L5LayoutFixture, ALayoutReadsBackFromItsRecords)
{
    CFieldDef *name = NewField(u"Name");
    XPtr<CBoxLayout> layout = NewLayout();
    Shape(*layout, 2, 2);
    XPropAuto<CLSBoxLayoutStyleProp> style(CLSBoxLayoutStyle::AllMembers &
                                           ~(CLSBoxLayoutStyle::mRows | CLSBoxLayoutStyle::mColumns));
    style.m_margins = {0.1, 0.2, 0.3, 0.4};
    style.m_setting1 = 1;
    style.m_setting3 = 1;
    layout->SetProp(&style);
    layout->AddField(name);
    ASSERT_TRUE(PutLabel(*layout, 0, 1, u"Left"));
    ASSERT_TRUE(PutLabel(*layout, 0, 1, u""));
    ASSERT_TRUE(PutLabel(*layout, -1, 1, u"Foot"));
    XPtr<kvxls::ILSRow> separator;
    ASSERT_TRUE(layout->CellAt(0, 1)->InsertRow(1, 0, &separator));
    XPropAuto<CLSItemStyleProp> proportional(CLSItemStyle::mOptionA);
    proportional.m_options = lioOptionA;
    CItemsRow *row = FirstRow(*layout, 0, 1);
    CItemLabel::Of(row->Items()[0].Get())->SetProp(&proportional);
    XPropAuto<CLSItemStyleProp> weight(CLSItemStyle::mSetting);
    weight.m_setting = 3;
    CItemLabel::Of(row->Items()[1].Get())->SetProp(&weight);
    XVariant off;
    off.SetBool(false);
    layout->VertLine(0)->SetValue(off);

    const L5RecordNode written = WriteL5Tree(*layout);
    ASSERT_EQ(written.children.size(), 2u + 4u + 1u + 1u + 2u);
    // The empty label stores no text.
    const L5RecordNode &labels = written.children[3].children[0];
    ASSERT_EQ(labels.children.size(), 2u);
    const auto hasText = [](const L5RecordNode &node) {
        return std::any_of(node.records.begin(), node.records.end(), [](const auto &record) {
            return record.tag == l5records::tagLabelText;
        });
    };
    EXPECT_TRUE(hasText(labels.children[0]));
    EXPECT_FALSE(hasText(labels.children[1]));

    XPtr<CBoxLayout> twin = NewLayout();
    ReadL5Tree(*project, *twin, written);
    EXPECT_TRUE(twin->IsEqual(static_cast<kvxls::ILSBoxLayout *>(layout.Get())));
    EXPECT_EQ(FirstRow(*twin, 0, 1)->Weights(), (std::vector<std::int32_t>{1, 3}));
    EXPECT_FALSE(twin->VertLine(0)->IsActive());
    EXPECT_EQ(FieldItemsOf(*twin, name), 1);
    L5RecordNode again = WriteL5Tree(*twin);
    again.id = written.id;
    EXPECT_EQ(again, written);
}

} // namespace kvx::test::L5LayoutTest
