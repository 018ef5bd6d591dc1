// A grid's range as an HTML table and as plain text: the range's rules (a one-cell selection
// takes the whole grid, a range below row 1 starts with the header row, written once), one
// class per distinct style from zt01, the plain cell, the strike-out mark, the plain text of a
// 2 x 2 range, the clipboard header of a document over 9,999 bytes whose offsets point at
// "<HTML>" and "<TABLE"; cell texts and face names that would add markup are written escaped
// and quoted; every document reads back through Python's HTML parser to the grid's cells;
// the clipboard gives back both forms.

#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/Grid/GridWnd.h"
#include "Panovex/PanelOutput/GridHtmlWriter.h"
#include "Panovex/PanelOutput/GridTextStyleHolder.h"

#include <QtCore/QMimeData>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace kvx::test::GridHtmlWriterTest {

/// A grid owner that gives cells styles, text flags and colours from tables, and counts the
/// releases of each style.
class TableStyles final : public IGridTextStyleHolder
{
public:
    std::map<std::pair<long, long>, CTextStyle *> styles;
    std::set<std::pair<long, long>> textCells;
    std::map<std::pair<long, long>, unsigned long> colours;
    std::map<CTextStyle *, int> released;

    CTextStyle *GetCellTextStyle(long row, long column) override
    {
        auto found = styles.find({row, column});
        return found == styles.end() ? nullptr : found->second;
    }
    bool IsTextCell(long row, long column, bool) override
    {
        return textCells.count({row, column}) != 0;
    }
    bool GetCellBkColor(long row, long column, unsigned long &colour) override
    {
        auto found = colours.find({row, column});
        if (found == colours.end())
            return false;
        colour = found->second;
        return true;
    }
    void ReleaseTextStyle(CTextStyle *style) override { ++released[style]; }
};

/// A grid of `columns` x `rows`: header texts "h<column>" and inner texts "r<row>c<column>"
/// from row 2 (row 1 is the header row of a range; rows and columns count from 1).
void fill(CZTGridWnd &grid, int columns, int rows)
{
    for (int c = 1; c <= columns; ++c)
        grid.SetHeaderText(c, QStringLiteral("h%1").arg(c));
    for (int r = 2; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c)
            grid.SetInnerText(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
}

void select(CZTGridWnd &grid, int left, int top, int right, int bottom)
{
    grid.selectionModel()->select(QItemSelection(grid.Model().index(top, left),
                                                 grid.Model().index(bottom, right)),
                                  QItemSelectionModel::Select);
}

/// The table's rows: each row's cell texts as the document writes them.
std::vector<QStringList> rowsOf(const QByteArray &html)
{
    std::vector<QStringList> rows;
    const QString text = QString::fromUtf8(html);
    static const QRegularExpression row(QStringLiteral("<TR>(.*?)</TR>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell(QStringLiteral("<TD[^>]*>(.*?)</TD>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    for (auto r = row.globalMatch(text); r.hasNext();) {
        QStringList cells;
        const QString inside = r.next().captured(1);
        for (auto c = cell.globalMatch(inside); c.hasNext();)
            cells << c.next().captured(1);
        rows.push_back(cells);
    }
    return rows;
}

TEST(GridHtmlWriter, TheRangeRules)
{
    struct Case
    {
        const char *why;
        int selectLeft, selectTop, selectRight, selectBottom; // -1: no selection
        long firstRow, firstColumn;                           // set after the selection; 0: kept
        std::vector<QStringList> rows;
    };
    const std::vector<Case> cases = {
        {"no selection: rows and columns from 1 to the counts", -1, 0, 0, 0, 0, 0,
         {{"h1", "h2", "h3"}, {"r2c1", "r2c2", "r2c3"}, {"r3c1", "r3c2", "r3c3"}}},
        {"a one-cell selection takes the whole grid, then from row and column 1", 2, 3, 2, 3, 0, 0,
         {{"h1", "h2", "h3"}, {"r2c1", "r2c2", "r2c3"}, {"r3c1", "r3c2", "r3c3"}}},
        {"a range below row 1 starts with the header row", 2, 3, 3, 3, 0, 0,
         {{"h2", "h3"}, {"r3c2", "r3c3"}}},
        {"a range from row 1 writes the header row once", 1, 1, 2, 2, 0, 0,
         {{"h1", "h2"}, {"r2c1", "r2c2"}}},
        {"the caller raises the first row and column to 2", -1, 0, 0, 0, 2, 2,
         {{"h2", "h3"}, {"r2c2", "r2c3"}, {"r3c2", "r3c3"}}},
    };
    for (const Case &c : cases) {
        CZTGridWnd grid;
        fill(grid, 3, 3);
        // Rows and columns 0 to 3: the range ends at the last of them, never past it.
        ASSERT_EQ(grid.GetRowCount(), 4) << c.why;
        TableStyles styles;
        CGridHtmlWriter writer(&grid, &styles);
        if (c.selectLeft >= 0) {
            select(grid, c.selectLeft, c.selectTop, c.selectRight, c.selectBottom);
            EXPECT_TRUE(writer.SelectionToRange()) << c.why;
        } else {
            EXPECT_FALSE(writer.SelectionToRange()) << c.why << ": no selection";
        }
        if (c.firstRow)
            writer.m_firstRow = c.firstRow;
        if (c.firstColumn)
            writer.m_firstColumn = c.firstColumn;
        std::vector<QStringList> expected;
        for (const QStringList &row : c.rows)
            expected.push_back(row);
        EXPECT_EQ(rowsOf(writer.MakeHtml(false, false)), expected) << c.why;
    }
}

TEST(GridHtmlWriter, ClassesCellsAndPlainText)
{
    CZTGridWnd grid;
    fill(grid, 2, 3);
    CTextStyle bold(CTextStyle::mFaceName | CTextStyle::mHeight | CTextStyle::mWeight |
                    CTextStyle::mItalic | CTextStyle::mUnderline | CTextStyle::mColor |
                    CTextStyle::mAlignment | CTextStyle::mWordWrap);
    const char16_t face[] = u"Arial";
    std::copy(std::begin(face), std::end(face), bold.m_font.lfFaceName);
    bold.m_font.lfHeight = -10;
    bold.m_font.lfWeight = 700;
    bold.m_font.lfItalic = 1;
    bold.m_color = 0x0000FF; // red as 0x00BBGGRR
    bold.m_alignment = CTextStyle::alignCenter | CTextStyle::alignMiddle;
    bold.m_wordWrap = 1;
    CTextStyle struck(CTextStyle::mStrikeOut);
    struck.m_font.lfStrikeOut = 1;
    TableStyles styles;
    styles.styles = {{{2, 1}, &bold}, {{3, 2}, &bold}, {{3, 1}, &struck}};
    styles.textCells = {{2, 2}};
    styles.colours = {{{3, 2}, 0x00FF8000}};
    CGridHtmlWriter writer(&grid, &styles);
    writer.m_firstRow = 2;
    writer.m_lastRow = 3;
    const QString html = QString::fromUtf8(writer.MakeHtml(false, true));

    EXPECT_EQ(html.count(QStringLiteral(".zt01\r\n{\r\n")), 1) << "one class a style";
    EXPECT_TRUE(html.contains(QStringLiteral(
        ".zt01\r\n{\r\n font-family:\"Arial\";\r\n font-size:10pt;\r\n font-weight:700;\r\n"
        " font-style:italic;\r\n text-decoration:none;\r\n text-align:center;\r\n"
        " vertical-align:middle;\r\n color:#FF0000;\r\n white-space:normal;\r\n}\r\n")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral(".zt02\r\n{\r\n}\r\n")));
    EXPECT_FALSE(html.contains(QStringLiteral("zt03")));
    EXPECT_TRUE(html.contains(QStringLiteral("   <TD class=zt01 >r2c1</TD>\r\n")));
    EXPECT_TRUE(html.contains(
        QStringLiteral("   <TD style =\" mso-number-format:'\\@';\r\n\">r2c2</TD>\r\n")))
        << "a text cell";
    EXPECT_TRUE(html.contains(QStringLiteral("   <TD class=zt02 ><S>r3c1</S></TD>\r\n")));
    EXPECT_TRUE(html.contains(QStringLiteral("   <TD class=zt01  BGCOLOR=#0080FF >r3c2</TD>")));
    EXPECT_TRUE(html.contains(QStringLiteral("   <TD>h1</TD>\r\n"))) << "a plain cell";
    EXPECT_EQ(writer.GetPlainText(), QStringLiteral("h1\th2\r\nr2c1\tr2c2\r\nr3c1\tr3c2"));
    // Each row releases every style met so far in the table.
    EXPECT_EQ(styles.released[&bold], 2);
    EXPECT_EQ(styles.released[&struck], 1);

    CGridHtmlWriter square(&grid, &styles);
    square.m_firstRow = 1;
    square.m_lastRow = 2;
    square.MakeHtml(false, true);
    EXPECT_EQ(square.GetPlainText(), QStringLiteral("h1\th2\r\nr2c1\tr2c2"))
        << "no line break after the last row";
}

TEST(GridHtmlWriter, TheClipboardHeaderPointsAtTheDocumentAndTheTable)
{
    for (const int rows : {3, 400}) {
        CZTGridWnd grid;
        fill(grid, 4, rows);
        TableStyles styles;
        CGridHtmlWriter writer(&grid, &styles);
        const QByteArray withHeader = writer.MakeHtml(true, false);
        const QByteArray document = writer.MakeHtml(false, false);
        static const QRegularExpression numbers(QStringLiteral(
            "^Version:0.9\r\nStartHTML:(\\d+)\r\nEndHTML:(\\d+)\r\nStartFragment:(\\d+)\r\n"
            "EndFragment:(\\d+)\r\n\r\n"));
        const auto match = numbers.match(QString::fromLatin1(withHeader));
        ASSERT_TRUE(match.hasMatch()) << rows;
        const int startHtml = match.captured(1).toInt(), endHtml = match.captured(2).toInt();
        const int startFragment = match.captured(3).toInt();
        const int endFragment = match.captured(4).toInt();
        EXPECT_EQ(withHeader.size() - document.size(), startHtml) << "the header's own length";
        EXPECT_EQ(withHeader.mid(startHtml, 6), QByteArray("<HTML>"));
        EXPECT_EQ(withHeader.mid(startFragment, 6), QByteArray("<TABLE"));
        EXPECT_EQ(withHeader.mid(endFragment - 10, 10), QByteArray("</TABLE>\r\n"));
        EXPECT_EQ(endHtml, withHeader.size());
        if (rows == 400) {
            EXPECT_GT(document.size(), 9999);
            EXPECT_GE(match.captured(2).size(), 5) << "five digits and more";
        } else {
            EXPECT_EQ(match.captured(1).size(), 4) << "four digits";
        }
    }
}

// Texts and face names that would end their cell or the style sheet are written so that they
// do not (the table and the sheet stay as they are, the text reads back whole).
TEST(GridHtmlWriter, CellTextsAndFaceNamesAddNoMarkup)
{
    CZTGridWnd grid;
    fill(grid, 2, 2);
    grid.SetInnerText(1, 2, QStringLiteral("<b>&amp; </TD></TABLE>"));
    CTextStyle style(CTextStyle::mFaceName);
    const char16_t face[] = u"X\";}</style><script>";
    std::copy(std::begin(face), std::end(face), style.m_font.lfFaceName);
    TableStyles styles;
    styles.styles = {{{2, 2}, &style}};
    CGridHtmlWriter writer(&grid, &styles);
    const QString html = QString::fromUtf8(writer.MakeHtml(false, false));
    EXPECT_TRUE(html.contains(QStringLiteral(">&lt;b&gt;&amp;amp; &lt;/TD&gt;&lt;/TABLE&gt;</TD>")))
        << html.toStdString();
    EXPECT_EQ(html.count(QStringLiteral("</TABLE>")), 1);
    EXPECT_EQ(html.count(QStringLiteral("</style>")), 1);
    EXPECT_FALSE(html.contains(QStringLiteral("<script>")));
    EXPECT_TRUE(html.contains(QStringLiteral(" font-family:\"X/stylescript\";\r\n")))
        << html.toStdString();
}

// The documents read back through an independent HTML parser give the grid's cells.
TEST(GridHtmlWriter, TheDocumentReadsBackThroughPythonsParserToTheCells)
{
    CZTGridWnd grid;
    fill(grid, 3, 4);
    grid.SetInnerText(2, 3, QStringLiteral("<b>& \"quoted\" Ünïcode"));
    CTextStyle style(CTextStyle::mStrikeOut | CTextStyle::mFaceName);
    style.m_font.lfStrikeOut = 1;
    const char16_t face[] = u"Sans</style>";
    std::copy(std::begin(face), std::end(face), style.m_font.lfFaceName);
    TableStyles styles;
    styles.styles = {{{3, 2}, &style}};
    styles.textCells = {{4, 3}};
    CGridHtmlWriter writer(&grid, &styles);
    const QByteArray html = writer.MakeHtml(false, true);
    const char *script = R"(
import sys
from html.parser import HTMLParser
class Cells(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.rows, self.cell, self.style = [], None, 0
    def handle_starttag(self, tag, attrs):
        if tag == 'tr': self.rows.append([])
        if tag == 'td': self.cell = ''
        if tag == 'style': self.style += 1
    def handle_endtag(self, tag):
        if tag == 'td': self.rows[-1].append(self.cell); self.cell = None
    def handle_data(self, data):
        if self.cell is not None: self.cell += data
p = Cells()
p.feed(sys.stdin.buffer.read().decode('utf-8'))
sys.stdout.buffer.write(('%d\n' % p.style).encode('utf-8'))
sys.stdout.buffer.write('\r\n'.join('\t'.join(r) for r in p.rows).encode('utf-8'))
)";
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(script)});
    ASSERT_TRUE(python.waitForStarted(10000)) << "python3 is among the test tools";
    python.write(html);
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QString out = QString::fromUtf8(python.readAllStandardOutput());
    const qsizetype firstLine = out.indexOf(u'\n');
    EXPECT_EQ(out.left(firstLine), QStringLiteral("1")) << "one style element";
    EXPECT_EQ(out.mid(firstLine + 1), writer.GetPlainText())
        << "the parsed cells are the plain text's";
    EXPECT_TRUE(writer.GetPlainText().contains(QStringLiteral("<b>& \"quoted\" Ünïcode")));
}

TEST(GridHtmlWriter, TheClipboardGivesBackBothForms)
{
    CZTGridWnd grid;
    fill(grid, 2, 3);
    TableStyles styles;
    CGridHtmlWriter writer(&grid, &styles);
    ASSERT_TRUE(writer.CopyToClipboard());
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasHtml());
    EXPECT_TRUE(data->html().startsWith(QStringLiteral("<HTML>"))) << "without the header";
    EXPECT_TRUE(data->html().contains(QStringLiteral("<TD>r3c2</TD>")));
    EXPECT_EQ(data->text(), QStringLiteral("h1\th2\r\nr2c1\tr2c2\r\nr3c1\tr3c2"));
    CGridHtmlWriter none(nullptr, &styles);
    EXPECT_FALSE(none.CopyToClipboard()) << "no grid, nothing put";
}

} // namespace kvx::test::GridHtmlWriterTest
