// The report grid itself: fills asked for while it is hidden or locked wait and run once with
// the last arguments; the copy starts at the report's first row and column, puts HTML only
// when not for the spreadsheet, and its HTML read back by Python's parser holds the grid's
// cells; the rows' backgrounds, a summary row's style over a column's, the text-column query
// and the spacer geometry.

#include "Corvalin/Formulas/PositionsList.h"
#include "Panovex/Grid/GridModel.h"
#include "ReportGridTestSupport.h"

#include <QtCore/QMimeData>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QHeaderView>

#include <gtest/gtest.h>

namespace kvx::test::ReportGridTest {

using report_grid::CGridChart;
using report_grid::Table;
using kvxutils::PosListOptions;

class ReportGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(chart.built);
        name = chart.Field(0);
        money = chart.FieldOfType(3);
        ASSERT_TRUE(name && money);
        XVariant pay;
        pay.SetMoney(105000);
        for (CPosition *box : chart.Boxes())
            ASSERT_TRUE(chart.SetValue(box, money, pay));
        report = chart.NewReport([&](CReportWrap &wrap) {
            wrap.m_selected = {CGridChart::Column(name, QStringLiteral("Who")),
                               CGridChart::Column(money, QStringLiteral("Pay"))};
            wrap.m_sorts = {CRepSortWrap{name, false}};
            wrap.m_totals = chart.Totals();
            wrap.m_totals->m_summaries[stTotals].Add(money);
            wrap.m_totals->m_summaries[stTotals].m_font.SetFaceName(QStringLiteral("Courier"));
            wrap.m_totals->m_summaries[stTotals].m_font.m_members |= CTextStyle::mFaceName;
            wrap.m_selected[1].m_font.SetFaceName(QStringLiteral("Georgia"));
            wrap.m_selected[1].m_font.m_members |= CTextStyle::mFaceName;
            wrap.setClrOdd(0x00FF00);
            wrap.setClrEven(CReportWrap::noBackground);
        });
        ASSERT_TRUE(report);
    }
    /// The table a grid that may fill at once shows for the selection.
    Table Reference(const std::vector<CPosition *> &selected)
    {
        Report::CReportCtrl &grid = chart.Grid(report, PosListOptions::chDynamic);
        XPtr<CXARObjList> list = CGridChart::Selection(selected);
        grid.Fill(chart.Chart(), list.Get());
        return CGridChart::Read(grid);
    }
    /// A box with a subordinate and the first box of another branch.
    CPosition *Box(std::size_t at) const { return chart.Boxes()[at]; }

    CGridChart chart{12, COrgGenerator::EShape::PlainTree};
    CFieldDef *name = nullptr;
    CFieldDef *money = nullptr;
    XChReport *report = nullptr;
};

TEST_F(ReportGrid, AHiddenGridFillsOnceWhenShownWithTheLastArguments)
{
    const Table first = Reference({Box(1)});
    const Table last = Reference({Box(2)});
    ASSERT_NE(first, last) << "the two selections must give two tables";
    Report::CReportCtrl &grid = chart.Grid(report, PosListOptions::chDynamic);
    grid.SetFillWhileHidden(false);
    XPtr<CXARObjList> a = CGridChart::Selection({Box(1)});
    XPtr<CXARObjList> b = CGridChart::Selection({Box(2)});
    grid.Fill(chart.Chart(), a.Get());
    grid.Fill(chart.Chart(), b.Get());
    EXPECT_TRUE(grid.IsFillPending());
    EXPECT_EQ(grid.LastRow(), 0) << "nothing was written while hidden";
    grid.RefillIfPending(false);
    EXPECT_TRUE(grid.IsFillPending()) << "unforced, a hidden grid still waits";
    grid.RefillIfPending(true);
    EXPECT_FALSE(grid.IsFillPending());
    EXPECT_EQ(CGridChart::Read(grid), last);
}

TEST_F(ReportGrid, FillsAskedForUnderTheLockRunOnceWhenItIsReleased)
{
    const Table last = Reference({Box(2)});
    Report::CReportCtrl &grid = chart.Grid(report, PosListOptions::chDynamic);
    XPtr<CXARObjList> a = CGridChart::Selection({Box(1)});
    XPtr<CXARObjList> b = CGridChart::Selection({Box(2)});
    {
        Report::CReportCtrl::CLock lock(grid);
        grid.Fill(chart.Chart(), a.Get());
        grid.Fill(chart.Chart(), b.Get());
        EXPECT_TRUE(grid.IsFillBlocked(true)) << "even a forced fill waits for the lock";
        EXPECT_EQ(grid.LastRow(), 0);
    }
    EXPECT_FALSE(grid.IsFillPending());
    EXPECT_EQ(CGridChart::Read(grid), last);
    EXPECT_TRUE(Report::CReportCtrl::SameObjects(a.Get(), CGridChart::Selection({Box(1)}).Get()));
    EXPECT_FALSE(Report::CReportCtrl::SameObjects(a.Get(), b.Get()));
    EXPECT_TRUE(Report::CReportCtrl::SameObjects(nullptr, CGridChart::Selection({}).Get()));
}

TEST_F(ReportGrid, ACopyStartsAtTheReportsFirstCellAndTheSpreadsheetGetsNoHtml)
{
    Report::CReportCtrl &grid = chart.Grid(report, PosListOptions::chEntireChart);
    grid.Fill(chart.Chart(), nullptr);
    const Table table = CGridChart::Read(grid);
    ASSERT_GE(table.size(), 3u);
    // A selection from row and column 0 to the report's second row and column.
    grid.selectionModel()->select(
        QItemSelection(grid.Model().index(0, 0), grid.Model().index(3, 3)),
        QItemSelectionModel::Select);
    QString expected;
    for (std::size_t row = 0; row < 3; ++row)
        expected += table[row][0] + QLatin1Char('\t') + table[row][1] +
                    (row < 2 ? QStringLiteral("\r\n") : QString());
    for (const bool forSpreadsheet : {false, true}) {
        SCOPED_TRACE(forSpreadsheet ? "for the spreadsheet" : "the copy command");
        QGuiApplication::clipboard()->clear();
        grid.Copy(forSpreadsheet);
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        ASSERT_TRUE(data);
        EXPECT_EQ(data->text(), expected);
        EXPECT_EQ(data->hasHtml(), !forSpreadsheet);
    }
}

TEST_F(ReportGrid, TheHtmlReadBackHoldsTheGridsCells)
{
    Report::CReportCtrl &grid = chart.Grid(report, PosListOptions::chEntireChart);
    grid.Fill(chart.Chart(), nullptr);
    const Table table = CGridChart::Read(grid);
    QGuiApplication::clipboard()->clear();
    grid.Copy(false);
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data && data->hasHtml());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString script = QStringLiteral(
        "import sys, html.parser\n"
        "class P(html.parser.HTMLParser):\n"
        "    rows=[]; cell=None\n"
        "    def handle_starttag(s,t,a):\n"
        "        if t=='tr': s.rows.append([])\n"
        "        if t=='td': s.cell=''\n"
        "    def handle_endtag(s,t):\n"
        "        if t=='td': s.rows[-1].append(s.cell); s.cell=None\n"
        "    def handle_data(s,d):\n"
        "        if s.cell is not None: s.cell+=d\n"
        "p=P(); p.feed(open(sys.argv[1],encoding='utf-8').read())\n"
        "sys.stdout.buffer.write('\\n'.join('\\t'.join(r) for r in p.rows).encode('utf-8'))\n");
    QFile out(folder.filePath(QStringLiteral("copy.html")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(data->html().toUtf8());
    out.close();
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"), script, out.fileName()});
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split(u'\n');
    Table parsed;
    for (const QString &line : lines) {
        const QStringList cells = line.split(u'\t');
        parsed.emplace_back(cells.begin(), cells.end());
    }
    EXPECT_EQ(parsed, table);
}

TEST_F(ReportGrid, RowsColumnsAndSummariesAnswerTheirStyles)
{
    Report::CReportCtrl &grid = chart.Grid(report, PosListOptions::chEntireChart);
    grid.Fill(chart.Chart(), nullptr);
    const Table table = CGridChart::Read(grid);
    // The grand summary row: the last one the fill wrote.
    const long summaryRow = grid.LastRow();
    ASSERT_EQ(table.back().front(), QStringLiteral("Totals"));
    unsigned long colour = 0;
    EXPECT_TRUE(grid.GetCellBkColor(2, 2, colour));
    EXPECT_EQ(colour, 0x00FF00ul) << "the first report row takes the odd-row background";
    EXPECT_FALSE(grid.GetCellBkColor(3, 2, colour)) << "a background of no fill gives none";
    EXPECT_TRUE(grid.GetCellBkColor(1, 2, colour)) << "the header row has the button face";

    // "Pay" (grid column 3) has a style of its own; the summary row's style wins there.
    CTextStyle *column = grid.GetCellTextStyle(2, 3);
    CTextStyle *summary = grid.GetCellTextStyle(summaryRow, 3);
    ASSERT_TRUE(column && summary);
    EXPECT_EQ(column->FaceName(), QStringLiteral("Georgia"));
    EXPECT_EQ(summary->FaceName(), QStringLiteral("Courier"));
    EXPECT_EQ(grid.GetCellTextStyle(summaryRow, 2), summary) << "every cell of the row";

    // The text-column query: only when forced (the spreadsheet's copy), by the field's type.
    EXPECT_FALSE(grid.IsTextCell(2, 2, false));
    EXPECT_TRUE(grid.IsTextCell(2, 2, true)) << "a name";
    EXPECT_FALSE(grid.IsTextCell(2, 3, true)) << "money";

    // The spacers and the header row.
    EXPECT_EQ(grid.GetRowHeight(0), 0);
    EXPECT_EQ(grid.GetRowHeight(1), 0);
    EXPECT_TRUE(grid.isColumnHidden(0) && grid.isColumnHidden(1));
    EXPECT_TRUE(grid.isRowHidden(0) && grid.isRowHidden(1));
    EXPECT_EQ(grid.Model().HeaderRowHeight(), Report::CReportCtrl::kHeaderRowHeight);
    EXPECT_GE(grid.columnWidth(2), Report::CReportCtrl::kMinimumColumnWidth);
    EXPECT_TRUE(grid.CanPrint());
    grid.Clear(true);
    EXPECT_FALSE(grid.CanPrint());
    EXPECT_EQ(grid.GetReport(), nullptr);
}

} // namespace kvx::test::ReportGridTest
