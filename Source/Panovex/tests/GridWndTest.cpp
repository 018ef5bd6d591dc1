// The grid window: growth by writing, header row and widths, hiding, column counts, copying
// as tab-separated text, cell properties and alignment, the selection snapshot, Tab wrapping,
// the update lock and the end-of-edit notice.

#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Grid/GridCellProps.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/Grid/GridSelection.h"
#include "Panovex/Grid/GridWnd.h"

#include <gtest/gtest.h>

#include <QtGui/QClipboard>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace kvx::test::GridWndTest {

void select(CZTGridWnd &grid, int left, int top, int right, int bottom)
{
    grid.selectionModel()->select(QItemSelection(grid.Model().index(top, left),
                                                 grid.Model().index(bottom, right)),
                                  QItemSelectionModel::Select);
}

TEST(GridWnd, WritingACellGrowsTheGridAndMakesOnlyThatCell)
{
    CZTGridWnd grid;
    EXPECT_TRUE(grid.SetInnerText(5, 3, QStringLiteral("x")));
    EXPECT_EQ(grid.GetColCount(), 6);
    EXPECT_EQ(grid.GetRowCount(), 4);
    int cells = 0;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 6; ++c)
            cells += grid.Model().Cell(c, r) ? 1 : 0;
    EXPECT_EQ(cells, 1);
    EXPECT_NE(grid.Model().Cell(5, 3), nullptr);
    QString text;
    EXPECT_FALSE(grid.GetInnerText(6, 3, text)) << "outside the grid";
    EXPECT_TRUE(grid.GetInnerText(5, 3, text));
    EXPECT_EQ(text, QStringLiteral("x"));
}

TEST(GridWnd, ColumnWidthWithoutHeaderRowMakesAnInvisibleOne)
{
    CZTGridWnd grid;
    grid.SetInnerText(2, 0, QStringLiteral("a"));
    EXPECT_FALSE(grid.Model().HasHeaderRow());
    EXPECT_EQ(grid.SetColWidth(0, 2, 40), 1);
    EXPECT_TRUE(grid.Model().HasHeaderRow());
    EXPECT_EQ(grid.Model().HeaderRowHeight(), 0);
    EXPECT_EQ(grid.GetColWidth(1), 40);
    grid.SetHeaderText(1, QStringLiteral("Name"));
    QString text;
    EXPECT_TRUE(grid.GetHeaderText(1, text));
    EXPECT_EQ(text, QStringLiteral("Name"));
    EXPECT_EQ(grid.Model().HeaderRowHeight(), 0) << "shown in a row of no height";
    EXPECT_FALSE(grid.GetHeaderText(7, text));
    EXPECT_TRUE(text.isEmpty());
}

TEST(GridWnd, HidingColumnsAndCountingThem)
{
    struct Case
    {
        int hide;
        int hidden;
        const char *why;
    };
    for (const Case &c : {Case{1, 1, "hidden: width 0"}, Case{0, 0, "shown: best fit"}}) {
        CZTGridWnd grid;
        grid.SetInnerText(1, 0, QStringLiteral("some text"));
        grid.SetColWidth(0, 1, 30);
        grid.HideCols(1, 1, 1);
        grid.HideCols(1, 1, c.hide);
        EXPECT_EQ(grid.IsColHidden(1) != 0, c.hidden != 0) << c.why;
        EXPECT_EQ(grid.IsColHidden(0), 0) << c.why;
    }
    CZTGridWnd grid;
    grid.SetInnerText(4, 0, QStringLiteral("e"));
    grid.SetInnerText(1, 0, QStringLiteral("b"));
    grid.SetColCount(2);
    EXPECT_EQ(grid.GetColCount(), 2);
    QString text;
    EXPECT_TRUE(grid.GetInnerText(1, 0, text));
    EXPECT_EQ(text, QStringLiteral("b"));
}

TEST(GridWnd, RowDataLivesInTheFirstCellOfTheRow)
{
    CZTGridWnd grid;
    grid.SetInnerText(1, 2, QStringLiteral("b"));
    grid.SetRowData(2, 77);
    EXPECT_EQ(grid.GetRowData(2), 0) << "no cell in column 0: nothing stored";
    grid.SetInnerText(0, 2, QStringLiteral("a"));
    grid.SetRowData(2, 77);
    EXPECT_EQ(grid.GetRowData(2), 77);
}

/// A grid of `rows` texts, each row's cells "r<row>c<column>".
void fill(CZTGridWnd &grid, int columns, int rows)
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            grid.SetInnerText(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
}

TEST(GridWnd, CopyTable)
{
    struct Case
    {
        const char *why;
        std::function<void(CZTGridWnd &)> make;
        bool withHeader;
        bool wholeRange;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"no selection: the whole grid", [](CZTGridWnd &g) { fill(g, 2, 2); }, false, false,
         "r0c0\tr0c1\r\nr1c0\tr1c1\r\n"},
        {"CR LF in a cell becomes one space",
         [](CZTGridWnd &g) { g.SetInnerText(0, 0, QStringLiteral("two\r\nwords")); }, false,
         false, "two words\r\n"},
        {"a row without cells gives no line",
         [](CZTGridWnd &g) {
             g.SetInnerText(0, 0, QStringLiteral("a"));
             g.SetInnerText(0, 2, QStringLiteral("c"));
         },
         false, false, "a\r\nc\r\n"},
        {"disjoint areas: only selected positions",
         [](CZTGridWnd &g) {
             fill(g, 3, 2);
             select(g, 0, 0, 0, 0);
             select(g, 2, 1, 2, 1);
         },
         false, false, "r0c0\r\nr1c2\r\n"},
        {"disjoint areas with the whole-range flag",
         [](CZTGridWnd &g) {
             fill(g, 3, 2);
             select(g, 0, 0, 0, 0);
             select(g, 2, 1, 2, 1);
         },
         false, true, "r0c0\tr0c1\tr0c2\r\nr1c0\tr1c1\tr1c2\r\n"},
        {"a joined cell: one field, a TAB per further column",
         [](CZTGridWnd &g) {
             fill(g, 3, 1);
             g.JoinCells(0, 0, 2, 1);
         },
         false, false, "r0c0\t\tr0c2\r\n"},
        {"the header line over the used columns",
         [](CZTGridWnd &g) {
             fill(g, 2, 1);
             g.SetHeaderText(0, QStringLiteral("First"));
         },
         true, false, "First\t \r\nr0c0\tr0c1\r\n"},
    };
    for (const Case &c : cases) {
        CZTGridWnd grid;
        c.make(grid);
        ASSERT_TRUE(grid.Copy(c.withHeader, 0, 0, c.wholeRange)) << c.why;
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.expected) << c.why;
    }
}

TEST(GridWnd, NonContinuousSelection)
{
    struct Case
    {
        QRect a, b;
        bool expected;
        const char *why;
    };
    for (const Case &c : {Case{QRect(QPoint(0, 0), QPoint(1, 0)), QRect(QPoint(0, 1), QPoint(1, 1)),
                               false, "two areas forming one rectangle"},
                          Case{QRect(QPoint(0, 0), QPoint(0, 0)), QRect(QPoint(1, 1), QPoint(1, 1)),
                               true, "diagonal cells"}}) {
        CZTGridWnd grid;
        fill(grid, 3, 3);
        select(grid, c.a.left(), c.a.top(), c.a.right(), c.a.bottom());
        select(grid, c.b.left(), c.b.top(), c.b.right(), c.b.bottom());
        bool has = false;
        EXPECT_EQ(grid.isNonContinuousSelection(has), c.expected) << c.why;
        EXPECT_TRUE(has);
    }
}

TEST(GridWnd, SelectedRowsKeepTheAreasOrderWithoutDuplicates)
{
    CZTGridWnd grid;
    fill(grid, 2, 6);
    select(grid, 0, 4, 0, 5);
    select(grid, 1, 1, 1, 4);
    std::vector<std::uint32_t> rows;
    EXPECT_EQ(grid.GetSelectedRows(rows), 5);
    EXPECT_EQ(rows, (std::vector<std::uint32_t>{4, 5, 1, 2, 3}));
}

TEST(GridCellProps, PresenceAndExceptions)
{
    CZTGridCellProps empty;
    try {
        (void)empty.GetTextColor();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "don't have valid TextColor");
    }
    EXPECT_FALSE(empty.GetWordWrap());
    empty.SetHoverCursor(0);
    EXPECT_FALSE(empty.IsValid(CZTGridCellProps::pHoverCursor));
    struct Case
    {
        std::function<void(const CZTGridCellProps &)> get;
        const char *text;
    };
    const std::vector<Case> getters = {
        {[](const CZTGridCellProps &p) { (void)p.GetTextFont(); }, "don't have valid logfont"},
        {[](const CZTGridCellProps &p) { (void)p.GetBackgroundColor(); },
         "don't have valid BackgroundColor"},
        {[](const CZTGridCellProps &p) { (void)p.GetTextAlign(); }, "don't have valid TextAlign"},
        {[](const CZTGridCellProps &p) { (void)p.GetSelectedTextColor(); },
         "don't have valid SelectedTextColor"},
        {[](const CZTGridCellProps &p) { (void)p.GetSelectedBackgroundColor(); },
         "don't have valid SelectedBackgroundColor"},
        {[](const CZTGridCellProps &p) { (void)p.GetSelectedTextFont(); },
         "don't have valid SelectedTextLogfont"},
    };
    for (const Case &c : getters) {
        try {
            c.get(empty);
            ADD_FAILURE() << c.text;
        } catch (const std::runtime_error &error) {
            EXPECT_STREQ(error.what(), c.text);
        }
    }
    CTextStyle style(0);
    CZTGridCellProps fromStyle(&style);
    EXPECT_EQ(fromStyle.Presence(), CZTGridCellProps::pTextFont);
    CZTGridCellProps withBack(&style, 0x00FF00);
    EXPECT_EQ(withBack.GetBackgroundColor(), 0x00FF00u);
}

TEST(GridCellProps, ATextStyleGivesWhatItMarksPresentAndAlwaysItsFont)
{
    struct Case
    {
        std::int32_t members;
        std::uint32_t presence;
    };
    for (const Case &c : {Case{CTextStyle::mColor, CZTGridCellProps::pTextFont | CZTGridCellProps::pTextColor},
                          Case{CTextStyle::mAlignment, CZTGridCellProps::pTextFont | CZTGridCellProps::pTextAlign},
                          Case{CTextStyle::mWordWrap, CZTGridCellProps::pTextFont | CZTGridCellProps::pWordWrap},
                          Case{CTextStyle::mFaceName, CZTGridCellProps::pTextFont}}) {
        CTextStyle style(c.members);
        style.m_color = 0x123456;
        style.m_alignment = 6;
        style.m_wordWrap = 1;
        CZTGridCellProps props(&style);
        EXPECT_EQ(props.Presence(), c.presence) << c.members;
        if (props.IsValid(CZTGridCellProps::pTextColor)) {
            EXPECT_EQ(props.GetTextColor(), 0x123456u);
        }
        if (props.IsValid(CZTGridCellProps::pTextAlign)) {
            EXPECT_EQ(props.GetTextAlign(), 6);
        }
        EXPECT_EQ(props.GetWordWrap(), props.IsValid(CZTGridCellProps::pWordWrap));
    }
    EXPECT_EQ(CZTGridCellProps(nullptr).Presence(), 0u) << "a null style is ignored";
}

TEST(GridCellProps, HoverCursorShowsOverItsCell)
{
    CZTGridWnd grid;
    fill(grid, 2, 2);
    grid.resize(300, 200);
    grid.show();
    CZTGridCellProps props;
    props.SetHoverCursor(Qt::PointingHandCursor + 1);
    grid.SetCellProps(0, 1, props);
    QTest::mouseMove(grid.viewport(), grid.visualRect(grid.Model().index(0, 1)).center());
    EXPECT_EQ(grid.viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(grid.viewport(), grid.visualRect(grid.Model().index(1, 0)).center());
    EXPECT_EQ(grid.viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST(GridCellProps, AlignmentCodes)
{
    struct Case
    {
        int code;
        Qt::Alignment expected;
    };
    for (const Case &c : {Case{0, Qt::AlignLeft | Qt::AlignTop}, Case{2, Qt::AlignRight | Qt::AlignTop},
                          Case{4, Qt::AlignLeft | Qt::AlignTop}, Case{6, Qt::AlignHCenter | Qt::AlignTop},
                          Case{8, Qt::AlignLeft | Qt::AlignBottom},
                          Case{0x1A, Qt::AlignRight | Qt::AlignVCenter},
                          Case{0x10, Qt::AlignLeft | Qt::AlignVCenter}}) {
        CZTGridCell cell;
        CZTGridWnd::StSetCellAlignment(&cell, c.code);
        EXPECT_EQ(cell.format->alignment, c.expected) << c.code;
    }
    CZTGridWnd::StSetCellAlignment(nullptr, 6);
}

TEST(GridCellProps, AppliedPropertiesJoinLinesUnlessWrappingAndMakeTheCellReadOnly)
{
    struct Case
    {
        bool wrapPresent;
        bool wrap;
        QString expected;
    };
    for (const Case &c : {Case{false, false, "one two"}, Case{true, false, "one two"},
                          Case{true, true, "one\r\ntwo"}}) {
        CZTGridWnd grid;
        grid.SetInnerText(0, 0, QStringLiteral("one\r\ntwo"));
        CZTGridCellProps props;
        props.SetTextColor(0x0000FF);
        if (c.wrapPresent)
            props.SetWordWrap(c.wrap);
        grid.SetCellProps(0, 0, props);
        QString text;
        grid.GetInnerText(0, 0, text);
        EXPECT_EQ(text, c.expected);
        EXPECT_FALSE(grid.Model().flags(grid.Model().index(0, 0)) & Qt::ItemIsEditable);
        EXPECT_EQ(grid.Model().data(grid.Model().index(0, 0), Qt::ForegroundRole)
                      .value<QBrush>()
                      .color(),
                  QColor(255, 0, 0));
    }
    CZTGridWnd grid;
    grid.SetInnerText(1, 1, QStringLiteral("x"));
    grid.SetCellProps(0, 0, CZTGridCellProps());
    EXPECT_EQ(grid.Model().Cell(0, 0), nullptr) << "a missing cell is not made";
}

TEST(GridSelection, OverlappingAreasGiveTheirCommonCellsTwice)
{
    CZTGridWnd grid;
    fill(grid, 3, 3);
    select(grid, 0, 0, 1, 1);
    select(grid, 1, 1, 2, 1);
    CZTGridSelection snapshot(grid);
    std::vector<CCellPosition> cells;
    snapshot.GetSelectedCells(cells);
    std::vector<CCellPosition> expected = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 1}, {1, 2}};
    EXPECT_EQ(cells, expected);
    std::vector<long> rows;
    EXPECT_EQ(snapshot.GetSelectedRows(rows), 2);
    EXPECT_EQ(rows, (std::vector<long>{0, 1}));
    snapshot.Clear();
    EXPECT_FALSE(grid.hasSelection());
    EXPECT_EQ(snapshot.Areas().size(), 2u) << "the snapshot stays";
}

TEST(GridSelection, AreasFollowTheUsersDragToggleAndRemovedRows)
{
    CZTGridWnd grid;
    fill(grid, 3, 4);
    QItemSelectionModel &model = *grid.selectionModel();
    const auto at = [&](int row, int column) { return grid.Model().index(row, column); };
    // A press, then a drag growing its area twice, as the view selects with the mouse.
    model.select(QItemSelection(at(0, 0), at(0, 0)), QItemSelectionModel::ClearAndSelect);
    model.select(QItemSelection(at(0, 0), at(1, 1)),
                 QItemSelectionModel::Select | QItemSelectionModel::Current);
    model.select(QItemSelection(at(0, 0), at(2, 1)),
                 QItemSelectionModel::Select | QItemSelectionModel::Current);
    EXPECT_EQ(grid.SelectionAreas(), (std::vector<QRect>{QRect(QPoint(0, 0), QPoint(1, 2))}))
        << "a drag grows its own area";
    model.select(QItemSelection(at(3, 2), at(3, 2)), QItemSelectionModel::Select);
    EXPECT_EQ(grid.SelectionAreas().size(), 2u) << "another area added";
    grid.SelectRow(3, false);
    EXPECT_EQ(grid.SelectionAreas(), (std::vector<QRect>{QRect(QPoint(0, 3), QPoint(2, 3))}));
    model.select(at(3, 1), QItemSelectionModel::Toggle);
    EXPECT_EQ(grid.SelectionAreas().size(), 2u) << "toggled: the view's ranges";
    grid.SetRowCount(2);
    EXPECT_FALSE(grid.hasSelection()) << "the selected row is gone";
}

TEST(GridWnd, TabOnTheLastCellGoesToTheFirst)
{
    CZTGridWnd grid;
    fill(grid, 2, 2);
    grid.show();
    grid.SetCurrentCell(1, 1, 0);
    QTest::keyClick(&grid, Qt::Key_Tab);
    long row = -1, column = -1;
    ASSERT_TRUE(grid.GetCurrentCell(row, column, false));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(column, 0);
    QTest::keyClick(&grid, Qt::Key_Tab);
    QTest::keyClick(&grid, Qt::Key_Tab);
    grid.GetCurrentCell(row, column, false);
    EXPECT_EQ(row, 1) << "past the last column: the next row";
    EXPECT_EQ(column, 0);
}

/// Records the order of its scroll-bar updates and redraws.
class CCountingGrid : public CZTGridWnd
{
public:
    std::vector<char> done;
    int paints = 0;

protected:
    void DoUpdateScrollBars() override
    {
        done.push_back('s');
        CZTGridWnd::DoUpdateScrollBars();
    }
    void DoRedraw() override
    {
        done.push_back('r');
        CZTGridWnd::DoRedraw();
    }
    bool viewportEvent(QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return CZTGridWnd::viewportEvent(event);
    }
};

TEST(GridLock, NestedGuardsGiveOneScrollBarUpdateThenOneRedraw)
{
    CCountingGrid grid;
    fill(grid, 2, 2);
    grid.show();
    QCoreApplication::processEvents();
    grid.done.clear();
    grid.paints = 0;
    {
        CZTGridWnd::CUpdateLocker outer(&grid);
        {
            CZTGridWnd::CUpdateLocker inner(&grid);
            grid.Redraw();
            grid.OnSwUpdateScrollBars();
            grid.Redraw();
        }
        EXPECT_TRUE(grid.done.empty()) << "nothing when the inner guard ends";
        EXPECT_TRUE(grid.IsLockUpdate());
    }
    EXPECT_FALSE(grid.IsLockUpdate());
    EXPECT_EQ(grid.done, (std::vector<char>{'s', 'r'}));
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.paints, 1);

    grid.done.clear();
    {
        CZTGridWnd::CUpdateLocker none(nullptr);
        EXPECT_FALSE(grid.IsLockUpdate());
    }
    EXPECT_TRUE(grid.done.empty());

    auto gone = std::make_unique<CCountingGrid>();
    auto guard = std::make_unique<CZTGridWnd::CUpdateLocker>(gone.get());
    gone->Redraw();
    gone.reset();
    guard.reset(); // outlives its grid: does nothing
}

TEST(GridWnd, EndOfEditNoticePostedOrSent)
{
    struct Case
    {
        bool posted;
        const char *why;
    };
    for (const Case &c : {Case{true, "posted"}, Case{false, "sent"}}) {
        struct CNoticeGrid : CZTGridWnd
        {
            std::vector<QString> seen;
            void OnCellInputComplete(CTextChanges *changes) override
            {
                seen.push_back(changes->initialText + "->" + changes->newText);
                CZTGridWnd::OnCellInputComplete(changes);
            }
        } grid;
        grid.SetInputCompleteType(c.posted);
        grid.SetInnerText(0, 0, QStringLiteral("old"));
        grid.show();
        const QModelIndex at = grid.Model().index(0, 0);
        grid.setCurrentIndex(at);
        grid.edit(at);
        auto *editor = grid.viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr) << c.why;
        editor->setText(QStringLiteral("new"));
        // The editor's contents are committed as the view does at the end of the edit.
        ASSERT_TRUE(QMetaObject::invokeMethod(&grid, "commitData", Qt::DirectConnection,
                                              Q_ARG(QWidget *, editor)));
        EXPECT_EQ(grid.seen.size(), c.posted ? 0u : 1u) << c.why;
        QCoreApplication::processEvents();
        EXPECT_EQ(grid.seen, (std::vector<QString>{QStringLiteral("old->new")})) << c.why;
        QString text;
        grid.GetInnerText(0, 0, text);
        EXPECT_EQ(text, QStringLiteral("new")) << c.why;
    }
}

TEST(GridWnd, AMouseDragMakesOneAreaAndAControlClickAddsACell)
{
    CZTGridWnd grid;
    fill(grid, 3, 4);
    grid.resize(400, 300);
    grid.show();
    const auto centre = [&](int row, int column) {
        return grid.visualRect(grid.Model().index(row, column)).center();
    };
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, centre(0, 0));
    QTest::mouseMove(grid.viewport(), centre(1, 1));
    QTest::mouseMove(grid.viewport(), centre(2, 1));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, centre(2, 1));
    EXPECT_EQ(grid.SelectionAreas(), (std::vector<QRect>{QRect(QPoint(0, 0), QPoint(1, 2))}));
    // A click with Control toggles a cell into the selection.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, centre(3, 2));
    std::vector<std::uint32_t> rows;
    grid.GetSelectedRows(rows);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::uint32_t>{0, 1, 2, 3}));
    bool has = false;
    EXPECT_TRUE(grid.isNonContinuousSelection(has)) << "a block and a cell apart";
}

TEST(GridWnd, AClickBelowTheLastRowClearsFocusAndSelection)
{
    CZTGridWnd grid;
    fill(grid, 2, 2);
    grid.resize(300, 300);
    grid.show();
    grid.SetCurrentCell(0, 0, 0);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(5, 280));
    long row, column;
    EXPECT_FALSE(grid.GetCurrentCell(row, column, false));
    EXPECT_FALSE(grid.hasSelection());
}

} // namespace kvx::test::GridWndTest
