// Drawing tables and cells: a new table's grid, rows and columns added and removed with their
// cells and undone, grids of every count and counts no cells back, rows and columns moved
// and renumbered, sizes compared within the engine's tolerance, cells emptied by a change of
// type, copies of a whole table, and cell texts that name constants.

#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Drawings/DrawingTable.h"
#include "Corvalin/Drawings/DrawingTableItem.h"
#include "Corvalin/Drawings/TableCellText.h"
#include "Corvalin/Model/RecordError.h"
#include "Corvalin/Styles/DrawingTableStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "DrawingBoard.h"

#include <QStringList>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kvx::test::DrawingTableTest {

using drawing_board::DrawingBoardFixture;

class TableFixture : public DrawingBoardFixture
{
protected:
    CDrawingTable *NewTable(int id, std::int16_t rows = 1, std::int16_t columns = 1)
    {
        CDrawing *drawing = NewDrawing(id);
        CDoingScope step(project.Get());
        const std::int16_t table = CDrawing::childTable;
        drawing->SetFieldValue(CDrawing::tagChildKind, &table, 0);
        auto *made = dynamic_cast<CDrawingTable *>(drawing->Child());
        if (made) {
            made->SetFieldValue(CDrawingTable::tagRows, &rows, 0);
            made->SetFieldValue(CDrawingTable::tagColumns, &columns, 0);
        }
        return made;
    }
    void Count(CDrawingTable &table, int tag, std::int16_t value)
    {
        CDoingScope step(project.Get());
        table.SetFieldValue(tag, &value, 0);
    }
    /// Names every cell by its place when `Label` runs, and reads the names back in list order.
    void Label(CDrawingTable &table)
    {
        CDoingScope step(project.Get());
        for (const auto &cell : table.Cells()) {
            const QString text = QString::number(cell->GetId() & 0xFFFF) + u':' +
                                 QString::number(cell->GetId() >> 16);
            cell->SetFieldValue(CDrawingTableItem::tagText, drawingUtf16(text),
                                static_cast<int>(text.size()));
        }
    }
    static QString Texts(const CDrawingTable &table)
    {
        QStringList texts;
        for (const auto &cell : table.Cells())
            texts << cell->Text();
        return texts.join(u' ');
    }
    static bool IdsFollowPlaces(const CDrawingTable &table)
    {
        for (int row = 0; row < table.Rows(); ++row) {
            for (int column = 0; column < table.Columns(); ++column) {
                CDrawingTableItem *cell = table.CellAt(row, column);
                if (!cell || cell->GetId() != CDrawingTable::MakeCellId(row, column))
                    return false;
            }
        }
        return static_cast<int>(table.Cells().size()) == table.Rows() * table.Columns();
    }
};

TEST_F(TableFixture, ANewTableHasOneCellAndAThinSolidGrid)
{
    CDrawingTable *table = NewTable(5);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Heights(), std::vector<double>{CDrawingTable::newRowHeight});
    EXPECT_EQ(table->Widths(), std::vector<double>{CDrawingTable::newColumnWidth});
    ASSERT_EQ(table->Cells().size(), 1u);
    EXPECT_EQ(table->Cells()[0]->GetId(), 0);
    CLineStyle line(CLineStyle::mPattern | CLineStyle::mColor | CLineStyle::mWidth);
    ASSERT_TRUE(table->GetLineStyle(line));
    EXPECT_EQ(line.m_pattern, lsSolid);
    EXPECT_EQ(line.m_color, 0xFF000000u);
    EXPECT_DOUBLE_EQ(line.m_width, 1.0 / 72.0);
}

TEST_F(TableFixture, ANewColumnEndsEveryRowAndUndoTakesItAway)
{
    CDrawingTable *table = NewTable(5, 2, 2);
    Label(*table);
    Count(*table, CDrawingTable::tagColumns, 3);
    EXPECT_TRUE(IdsFollowPlaces(*table));
    EXPECT_EQ(table->CellAt(0, 2)->GetId(), (2 << 16) | 0);
    EXPECT_EQ(table->CellAt(1, 2)->GetId(), (2 << 16) | 1);
    EXPECT_EQ(Texts(*table), QStringLiteral("0:0 0:1  1:0 1:1 "));
    EXPECT_EQ(table->Widths().back(), CDrawingTable::newColumnWidth);

    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(table->Columns(), 2);
    EXPECT_EQ(Texts(*table), QStringLiteral("0:0 0:1 1:0 1:1"));
    EXPECT_TRUE(IdsFollowPlaces(*table));
}

TEST_F(TableFixture, RemovedRowsComeBackWithTheirTextsAndHeights)
{
    CDrawingTable *table = NewTable(5, 3, 2);
    Label(*table);
    {
        CDoingScope step(project.Get());
        const double heights[3] = {0.5, 0.6, 0.7};
        table->SetFieldValue(CDrawingTable::tagHeights, heights, 3);
    }
    Count(*table, CDrawingTable::tagRows, 1);
    EXPECT_EQ(Texts(*table), QStringLiteral("0:0 0:1"));
    EXPECT_EQ(table->Heights(), std::vector<double>{0.5});

    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(Texts(*table), QStringLiteral("0:0 0:1 1:0 1:1 2:0 2:1"));
    EXPECT_EQ(table->Heights(), (std::vector<double>{0.5, 0.6, 0.7}));
    EXPECT_TRUE(IdsFollowPlaces(*table));
}

TEST_F(TableFixture, MovingARowDownShiftsTheOthersAndUndoRestoresTheIds)
{
    CDrawingTable *table = NewTable(5, 3, 2);
    Label(*table);
    {
        CDoingScope step(project.Get());
        const double heights[3] = {0.1, 0.2, 0.3};
        table->SetFieldValue(CDrawingTable::tagHeights, heights, 3);
    }
    {
        CDoingScope step(project.Get());
        table->MoveRow(0, 2);
    }
    EXPECT_EQ(Texts(*table), QStringLiteral("1:0 1:1 2:0 2:1 0:0 0:1"));
    EXPECT_EQ(table->Heights(), (std::vector<double>{0.3, 0.2, 0.1}));
    EXPECT_TRUE(IdsFollowPlaces(*table));

    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(Texts(*table), QStringLiteral("0:0 0:1 1:0 1:1 2:0 2:1"));
    EXPECT_TRUE(IdsFollowPlaces(*table));
    EXPECT_EQ(project->UndoRedo(1), 0);
    EXPECT_EQ(Texts(*table), QStringLiteral("1:0 1:1 2:0 2:1 0:0 0:1"));
    EXPECT_TRUE(IdsFollowPlaces(*table));
}

TEST_F(TableFixture, MovingAColumnFirstExchangesTheWidths)
{
    CDrawingTable *table = NewTable(5, 2, 3);
    Label(*table);
    {
        CDoingScope step(project.Get());
        const double widths[3] = {1.0, 2.0, 3.0};
        table->SetFieldValue(CDrawingTable::tagWidths, widths, 3);
        table->MoveColumn(2, 0);
        table->MoveColumn(0, 7); // outside the grid: ignored
    }
    EXPECT_EQ(Texts(*table), QStringLiteral("0:2 0:0 0:1 1:2 1:0 1:1"));
    EXPECT_EQ(table->Widths(), (std::vector<double>{3.0, 2.0, 1.0}));
    EXPECT_TRUE(IdsFollowPlaces(*table));
}

TEST_F(TableFixture, SizesWithinTheToleranceAreNoChangeAndOtherLengthsAreKept)
{
    CDrawingTable *table = NewTable(5, 1, 2);
    const long steps = AnnotationUndoSteps(*project);
    {
        CDoingScope step(project.Get());
        const double widths[2] = {0.7 + 5e-10, 0.7};
        table->SetFieldValue(CDrawingTable::tagWidths, widths, 2);
    }
    EXPECT_EQ(AnnotationUndoSteps(*project), steps);
    {
        CDoingScope step(project.Get());
        const double widths[3] = {1.0, 2.0, 3.0};
        table->SetFieldValue(CDrawingTable::tagWidths, widths, 3);
    }
    EXPECT_EQ(table->Widths().size(), 3u);
    EXPECT_EQ(table->Columns(), 2);
}

TEST_F(TableFixture, AChangeOfContentTypeEmptiesTheCellUntilUndone)
{
    CDrawingTable *table = NewTable(5);
    CDrawingTableItem *cell = table->Cells()[0].Get();
    {
        CDoingScope step(project.Get());
        cell->SetFieldValue(CDrawingTableItem::tagText, u"Budget", 0);
    }
    for (std::int32_t type : {1, 0}) {
        CDoingScope step(project.Get());
        cell->SetFieldValue(CDrawingTableItem::tagType, &type, 0);
    }
    EXPECT_TRUE(cell->Text().isEmpty());
    EXPECT_EQ(project->UndoRedo(-2), 0);
    EXPECT_EQ(cell->Text(), QStringLiteral("Budget"));
    EXPECT_EQ(cell->ContentType(), 0);

    const std::int32_t field = 1;
    {
        CDoingScope step(project.Get());
        cell->SetFieldValue(CDrawingTableItem::tagType, &field, 0);
    }
    const int *kinds = nullptr;
    ASSERT_EQ(cell->GetPropIds(&kinds), 4);
    EXPECT_EQ(kinds[3], 12);
    XPropAuto<CDrawingTableItemStyleProp> style(CDrawingTableItemStyle::AllMembers);
    ASSERT_TRUE(cell->GetProp(&style, false));
    EXPECT_EQ(style.m_itemValue, 1);
}

TEST_F(TableFixture, ACopyGrowsTheGridAndFillsTheCellsByPlace)
{
    CDrawingTable *table = NewTable(5, 2, 3);
    Label(*table);
    CDrawingTable *other = NewTable(6);
    {
        CDoingScope step(project.Get());
        CFullCopy(static_cast<XDataUnknown *>(other)).CopyFrom(static_cast<XDataUnknown *>(table));
    }
    EXPECT_EQ(other->Rows(), 2);
    EXPECT_EQ(other->Columns(), 3);
    EXPECT_EQ(Texts(*other), Texts(*table));
    EXPECT_TRUE(IdsFollowPlaces(*other));
}

TEST_F(TableFixture, TheTableStyleSetsCountsBeforeSizes)
{
    CDrawingTable *table = NewTable(5);
    XPropAuto<CDrawingTableStyleProp> style(CDrawingTableStyle::AllMembers);
    style.m_columnCount = 2;
    style.m_rowCount = 2;
    const double widths[2] = {1.5, 2.5};
    style.m_firstValue.SetNumbers(2, widths);
    style.m_tableFlag = 1;
    {
        CDoingScope step(project.Get());
        table->SetProp(&style);
    }
    EXPECT_EQ(table->Widths(), (std::vector<double>{1.5, 2.5}));
    EXPECT_EQ(table->Heights(), (std::vector<double>{0.3, 0.3}));
    EXPECT_EQ(table->TableFlags(), 1);
    EXPECT_TRUE(IdsFollowPlaces(*table));
}

/// Reads `source` into `target` as a chart reader does: the table's records, then each stored
/// cell prepared and found by its id (outside the records' scope) and given its records, then
/// the completion of what was read.
void ReadTableInto(CProject &project, CDrawingTable &source, CDrawingTable &target)
{
    const auto feed = [&project](CDataUnknown &object, const std::vector<FormatRecord> &records) {
        CDataHolder::ReadingScope reading(project);
        for (const FormatRecord &record : records) {
            if (record.tag != endOfAttributesTag)
                object.SetFieldValue(record.tag, record.data.empty() ? nullptr : record.data.data(),
                                     record.count);
        }
    };
    feed(target, AnnotationRecords(source));
    for (const auto &cell : source.Cells()) {
        PrepareOwnChild(&target, CDrawingTableItem::classId, cell->GetId());
        XPtr<XObj> found;
        ASSERT_TRUE(target.FindChild(CDrawingTableItem::classId, cell->GetId(), &found));
        feed(*found->AsDataUnknown(), AnnotationRecords(*cell));
    }
    CDoingScope step(&project);
    project.EndObjectCopy(&target);
}

// The counts take their full 16-bit range: grids past ten columns and sixty-three rows are set
// whole by an edit, read back by a reader and copied with every cell in its place (the largest
// one is not copied, to keep the test short: a copy takes the reader's way).
TEST_F(TableFixture, GridsOfEveryCountAreSetReadAndCopiedWithEveryCell)
{
    const struct
    {
        std::int16_t rows;
        std::int16_t columns;
        bool copied;
    } grids[] = {{10, 10, true}, {64, 64, true}, {300, 200, false}};
    int id = 5;
    for (const auto &grid : grids) {
        SCOPED_TRACE(std::to_string(grid.rows) + " x " + std::to_string(grid.columns));
        CDrawingTable *table = NewTable(id++);
        ASSERT_NE(table, nullptr);
        XPropAuto<CDrawingTableStyleProp> style(CDrawingTableStyle::mColumnCount |
                                                CDrawingTableStyle::mRowCount);
        style.m_columnCount = grid.columns;
        style.m_rowCount = grid.rows;
        {
            CDoingScope step(project.Get());
            table->SetProp(&style);
        }
        ASSERT_EQ(table->Rows(), grid.rows);
        ASSERT_EQ(table->Columns(), grid.columns);
        ASSERT_TRUE(IdsFollowPlaces(*table));
        Label(*table);
        for (int tag : {CDrawingTable::tagColumns, CDrawingTable::tagRows}) {
            const std::int16_t count = tag == CDrawingTable::tagRows ? grid.rows : grid.columns;
            EXPECT_EQ(table->CheckField(tag, &count, 0), ERecordFault::None);
        }

        CDrawingTable *read = NewTable(id++);
        ReadTableInto(*project, *table, *read);
        EXPECT_EQ(read->Rows(), grid.rows);
        EXPECT_EQ(read->Columns(), grid.columns);
        EXPECT_TRUE(IdsFollowPlaces(*read));
        EXPECT_EQ(Texts(*read), Texts(*table));

        if (grid.copied) {
            CDrawingTable *copy = NewTable(id++);
            {
                CDoingScope step(project.Get());
                CFullCopy(static_cast<XDataUnknown *>(copy))
                    .CopyFrom(static_cast<XDataUnknown *>(table));
            }
            EXPECT_EQ(copy->Rows(), grid.rows);
            EXPECT_EQ(copy->Columns(), grid.columns);
            EXPECT_TRUE(IdsFollowPlaces(*copy));
            EXPECT_EQ(Texts(*copy), Texts(*table));
        }
    }
}

// Counts that no stored cells back (the shapes of damaged inputs: a column count of 32767, a
// table of three columns and two rows whose rows drop to none before 8,193 columns are asked
// for, and 32767 of both) make no more cells than the bytes read allow: the reader cuts the
// grid to the cells read and a bounded number of empty ones, keeps it whole, and what it
// writes reads back the same.
TEST_F(TableFixture, CountsWithoutTheirCellsMakeABoundedWholeGrid)
{
    const int most = 1 + static_cast<int>(CDrawingTable::gridFillAllowance);
    const struct
    {
        const char *shape;
        std::vector<std::pair<int, std::int16_t>> counts;
        int rows;
        int columns;
    } cases[] = {
        {"32767 columns", {{CDrawingTable::tagColumns, 32767}, {CDrawingTable::tagRows, -5}}, 1,
         most},
        {"rows dropped, then 8193 columns",
         {{CDrawingTable::tagColumns, 3},
          {CDrawingTable::tagRows, 2},
          {CDrawingTable::tagRows, 0},
          {CDrawingTable::tagColumns, 8193}},
         0,
         8193},
        {"32767 rows and columns",
         {{CDrawingTable::tagColumns, 32767}, {CDrawingTable::tagRows, 32767}},
         1,
         most},
        {"no rows and the most columns",
         {{CDrawingTable::tagRows, 0}, {CDrawingTable::tagColumns, 32767}},
         0,
         32767},
    };
    int id = 6;
    for (const auto &each : cases) {
        SCOPED_TRACE(each.shape);
        CDrawingTable *read = NewTable(id++);
        {
            CDataHolder::ReadingScope reading(*project);
            for (const auto &[tag, count] : each.counts) {
                EXPECT_EQ(count >= 0, read->CheckField(tag, &count, 0) == ERecordFault::None);
                read->SetFieldValue(tag, &count, 0);
            }
            EXPECT_LE(read->Cells().size(), 1u) << "counts alone make no cells";
        }
        {
            CDoingScope step(project.Get());
            project->EndObjectCopy(read);
        }
        EXPECT_EQ(read->Rows(), each.rows);
        EXPECT_EQ(read->Columns(), each.columns);
        EXPECT_TRUE(IdsFollowPlaces(*read));
        EXPECT_LE(read->Cells().size(), 1 + CDrawingTable::gridFillAllowance);

        CDrawingTable *again = NewTable(id++);
        ReadTableInto(*project, *read, *again);
        EXPECT_EQ(AnnotationRecords(*again), AnnotationRecords(*read));
    }
}

TEST(TableCellText, ReplacesReferencesToKnownConstantsOnly)
{
    const std::map<QString, QString> constants = {{"Year", "2026"}, {"Firm", "Acme"}};
    auto lookup = [&](const QString &name, QString &value) {
        auto found = constants.find(name);
        if (found == constants.end())
            return false;
        value = found->second;
        return true;
    };
    const struct
    {
        const char *text;
        const char *shown;
    } rows[] = {
        {"Plan [$Year]", "Plan 2026"},
        {"[$Firm] [$Year]!", "Acme 2026!"},
        {"[$Unknown] stays", "[$Unknown] stays"},
        {"\\[$Year] is escaped", "\\[$Year] is escaped"},
        {"[Year] has no dollar", "[Year] has no dollar"},
        {"[$] is empty", "[$] is empty"},
        {"open [$Year", "open [$Year"},
        {"[x] then [$Firm]", "[x] then Acme"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(table_cell_text::ResolveConstants(QString::fromUtf8(row.text), lookup),
                  QString::fromUtf8(row.shown))
            << row.text;
}

} // namespace kvx::test::DrawingTableTest
