// The scheduled-task dialog's grid of chart files on its own (its dialog comes with the
// publishing of charts): rows filled as the dialog fills them (a first text, the icon, the
// record, the other texts), the selected rows area by area, the records' bounds, the refused
// column -1, and the listener hearing each change of the selection.

#include "Panovex/Grid/GridCell.h"
#include "Panovex/Grid/GridModel.h"
#include "ZentrelClient/App/NewTaskGrid.h"
#include "ZentrelClient/App/TaskDatabase.h"

#include <QtCore/QItemSelectionModel>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::NewTaskGridTest {

class CListener final : public INewTaskDlg
{
public:
    void OnGridSelectionChanged() override { ++heard; }
    int heard = 0;
};

class NewTaskGrid : public ::testing::Test
{
protected:
    /// `count` rows as the dialog fills them from its list.
    void Fill(int count)
    {
        records.resize(std::size_t(count));
        for (int row = 0; row < count; ++row) {
            STaskRecord &record = records[std::size_t(row)];
            record.id = 100 + row;
            record.chartPath = QStringLiteral("/charts/chart%1.ztx").arg(row);
            ASSERT_TRUE(grid.SetInnerText(CNewTaskGrid::kFileName, row,
                                          QStringLiteral("chart%1.ztx").arg(row)));
            grid.SetRowIcon(row, 1);
            grid.SetRecord(row, &record);
            ASSERT_TRUE(grid.SetInnerText(CNewTaskGrid::kFilePath, row, record.chartPath));
        }
    }
    /// Adds the area of rows `top` to `bottom` (all columns) to the selection.
    void Select(int top, int bottom)
    {
        grid.selectionModel()->select(
            QItemSelection(grid.Model().index(top, 0),
                           grid.Model().index(bottom, int(grid.GetColCount()) - 1)),
            QItemSelectionModel::Select);
    }

    CListener listener;
    CNewTaskGrid grid{&listener};
    std::vector<STaskRecord> records;
};

TEST_F(NewTaskGrid, TheSelectedRowsComeAreaByAreaInOrder)
{
    std::vector<std::int32_t> rows{7, 8};
    EXPECT_FALSE(grid.GetSelectedRows(&rows)) << "an empty grid";
    EXPECT_TRUE(rows.empty()) << "what the array held is gone";
    EXPECT_FALSE(grid.GetSelectedRows(nullptr));

    Fill(8);
    EXPECT_FALSE(grid.GetSelectedRows(nullptr)) << "rows, nothing selected";
    EXPECT_FALSE(grid.GetSelectedRows(&rows));
    struct SCase
    {
        const char *what;
        std::vector<std::pair<int, int>> areas;
        std::vector<std::int32_t> rows;
    };
    const SCase cases[] = {
        {"rows 2 to 4", {{2, 4}}, {2, 3, 4}},
        {"row 1, then rows 5 to 6", {{1, 1}, {5, 6}}, {1, 5, 6}},
        {"rows 5 to 6, then row 1", {{5, 6}, {1, 1}}, {5, 6, 1}},
        {"two areas sharing row 3", {{2, 3}, {3, 4}}, {2, 3, 3, 4}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        grid.selectionModel()->clearSelection();
        for (const auto &[top, bottom] : c.areas)
            Select(top, bottom);
        EXPECT_TRUE(grid.GetSelectedRows(&rows));
        EXPECT_EQ(rows, c.rows);
        EXPECT_TRUE(grid.GetSelectedRows(nullptr));
    }
}

TEST_F(NewTaskGrid, RecordsAreKeptWithinTheRowsAndColumnMinusOneIsRefused)
{
    Fill(3);
    for (int row = 0; row < 3; ++row) {
        ASSERT_EQ(grid.GetRecord(row), &records[std::size_t(row)]);
        EXPECT_EQ(grid.Model().Cell(0, row)->iconIndex, 1);
    }
    STaskRecord stranger;
    struct SCase
    {
        long row;
        const char *what;
    };
    for (const SCase &c : {SCase{-1, "above the rows"}, SCase{3, "the row count"}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(grid.GetRecord(c.row), nullptr);
        grid.SetRecord(c.row, &stranger);
        EXPECT_EQ(grid.GetRowCount(), 3);
        grid.SetRowIcon(c.row, 2);
    }
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(grid.GetRecord(row), &records[std::size_t(row)]) << "nothing was moved";
    // A record whose address does not fit the grid's row data still comes back whole.
    grid.SetRecord(1, &stranger);
    EXPECT_EQ(grid.GetRecord(1), &stranger);
    grid.SetRecord(1, nullptr);
    EXPECT_EQ(grid.GetRecord(1), nullptr);

    // Column -1 is a column the dialog's mode hides: nothing is added.
    const long columns = grid.GetColCount();
    EXPECT_FALSE(grid.SetInnerText(-1, 1, QStringLiteral("hidden")));
    EXPECT_FALSE(grid.SetInnerText(-1, 9, QStringLiteral("hidden")));
    EXPECT_EQ(grid.GetRowCount(), 3) << "no row added";
    EXPECT_EQ(grid.GetColCount(), columns);
    EXPECT_FALSE(grid.Model().HasHeaderRow());
    grid.SetHeaderText(-1, QStringLiteral("hidden"));
    EXPECT_FALSE(grid.Model().HasHeaderRow()) << "no header row added";
    grid.SetHeaderText(CNewTaskGrid::kPublishDate,
                       CNewTaskGrid::ColumnTitle(CNewTaskGrid::kPublishDate, true));
    QString title;
    ASSERT_TRUE(grid.GetHeaderText(CNewTaskGrid::kPublishDate, title));
    EXPECT_EQ(title, QStringLiteral(" Last Updated"));
    // A cleared grid keeps no record.
    grid.Clear();
    EXPECT_EQ(grid.GetRecord(0), nullptr);
}

TEST_F(NewTaskGrid, TheListenerHearsEachChangeOfTheSelection)
{
    Fill(4);
    const int before = listener.heard;
    Select(1, 2);
    EXPECT_EQ(listener.heard, before + 1);
    grid.SelectRow(3, false);
    EXPECT_GT(listener.heard, before + 1);
    // Without a listener the grid only selects.
    CNewTaskGrid alone(nullptr);
    ASSERT_TRUE(alone.SetInnerText(0, 2, QStringLiteral("x")));
    alone.SelectRow(1, false);
    std::vector<std::int32_t> rows;
    EXPECT_TRUE(alone.GetSelectedRows(&rows));
    EXPECT_EQ(rows, std::vector<std::int32_t>{1});
}

} // namespace kvx::test::NewTaskGridTest
