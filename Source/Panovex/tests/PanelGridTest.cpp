// The panels' theme: the panel grid's row, selection and header colours on the screen and on
// paper (a PDF rasterised with pdftoppm), the panel list's colours taken when it is made, and
// the panel frame's background.

#include "Panovex/Grid/GridModel.h"
#include "Panovex/Grid/GridPrintDialogPort.h"
#include "Panovex/Panels/PanelColors.h"
#include "Panovex/Panels/ZTPanelBaseWnd.h"
#include "Panovex/Panels/ZTPanelGridWnd.h"
#include "Panovex/Panels/ZTPanelListCtrl.h"
#include "Smorvale/SysData/SysData.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>

#include <cstdlib>
#include <optional>

namespace kvx::test::PanelGridTest {

std::uint32_t colorRefAt(const QImage &image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8)
           | (static_cast<std::uint32_t>(c.blue()) << 16);
}

bool near(std::uint32_t a, std::uint32_t b, int tolerance = 3)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF))
            > tolerance)
            return false;
    return true;
}

constexpr int kRowHeight = 40;
constexpr int kColumnWidth = 300;

/// A panel grid of four rows of one column, each with a short text at its left.
void fillRows(CZTPanelGridWnd &grid)
{
    for (int row = 0; row < 4; ++row)
        grid.SetInnerText(0, row, QStringLiteral("r%1").arg(row));
    grid.SetColWidth(0, 0, kColumnWidth);
    grid.SetRowHeight(0, 3, kRowHeight);
    grid.resize(kColumnWidth + 40, 4 * kRowHeight + 40);
}

void selectCell(CZTPanelGridWnd &grid, int column, int row)
{
    grid.selectionModel()->select(grid.Model().index(row, column), QItemSelectionModel::Select);
}

TEST(PanelGrid, RowsAlternateAndASelectedCellIsPaleYellowOnTheScreen)
{
    CZTPanelGridWnd grid;
    EXPECT_EQ(grid.GetOddRowBackgroundColor(), 0xFFFFFFu);
    EXPECT_EQ(grid.GetEvenRowBackgroundColor(), 0xFAFAFAu);
    EXPECT_EQ(grid.GetGridLinesColor(), 0xCFCAC0u);
    fillRows(grid);
    selectCell(grid, 0, 2);
    const QImage shot = grid.grab().toImage();
    const int x = kColumnWidth - 40;
    struct CRow
    {
        int row;
        std::uint32_t colour;
    };
    for (const CRow &r : {CRow{0, 0xFFFFFF}, CRow{1, 0xFAFAFA}, CRow{2, 0xC8F1F8}, CRow{3, 0xFAFAFA}})
        EXPECT_EQ(colorRefAt(shot, x, r.row * kRowHeight + kRowHeight / 2), r.colour)
            << "row " << r.row;

    grid.SetSelectionColor(0xFFFFFFFF);
    const QImage plain = grid.grab().toImage();
    const std::uint32_t platform = colorRefAt(plain, x, 2 * kRowHeight + kRowHeight / 2);
    EXPECT_NE(platform, 0xC8F1F8u);
    EXPECT_NE(platform, 0xFFFFFFu) << "the default selection colour, not the row's";
}

TEST(PanelGrid, TheBackgroundQueryTable)
{
    CZTPanelGridWnd grid;
    fillRows(grid);
    selectCell(grid, 0, 1);
    struct CCase
    {
        long column, row;
        unsigned flags;
        std::uint32_t expected;
        const char *why;
    };
    const CCase cases[] = {
        {0, 0, 0, 0xFFFFFF, "odd row"},
        {0, 1, 0, 0xC8F1F8, "selected"},
        {0, 1, 0x40, 0xC8F1F8, "selected, flag 0x40 only"},
        {0, 1, CZTGridWnd::kPaintForPrinting, 0xFAFAFA, "selection ignored on paper"},
        {0, 2, CZTGridWnd::kPaintForPreview, 0xFFFFFF, "preview"},
        {0, 3, 0x10, 0xFFFFFFFF, "other painting states: default"},
        {0, -1, 0, 0xECE6DB, "header row"},
        {-1, 2, 0, 0xECE6DB, "header column"},
    };
    for (const CCase &c : cases)
        EXPECT_EQ(grid.OnGbwQueryBackColor(c.column, c.row, c.flags), c.expected) << c.why;
    grid.SetHeaderBkgndColor(0xFFFFFFFF);
    EXPECT_EQ(grid.OnGbwQueryBackColor(0, -1, 0), 0xFFFFFFFFu);
}

/// Answers Ok and prints into a PDF file.
class CPdfPrintDialog : public IGridPrintDialog
{
public:
    QString file;
    EAnswer Run(CRequest &, QPrinter &output) override
    {
        output.setOutputFormat(QPrinter::PdfFormat);
        output.setOutputFileName(file);
        return EAnswer::Ok;
    }
};

struct CInstalledDialog
{
    IGridPrintDialog *before;
    explicit CInstalledDialog(IGridPrintDialog *d)
        : before(IGridPrintDialog::Install(d))
    {}
    ~CInstalledDialog() { IGridPrintDialog::Install(before); }
};

TEST(PanelGrid, PaperShowsAlternatingRowsWithoutTheSelection)
{
    QTemporaryDir dir;
    CPdfPrintDialog dialog;
    dialog.file = dir.filePath(QStringLiteral("panel.pdf"));
    CInstalledDialog installed(&dialog);
    CZTPanelGridWnd grid;
    fillRows(grid);
    selectCell(grid, 0, 1);
    selectCell(grid, 0, 2);
    QPrinter printer;
    ASSERT_EQ(grid.DoPrintDoc(true, printer), 1);

    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), dialog.file, dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(raster.waitForFinished(60000));
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    // The grid's top left corner: the first pixel in the grid-line colour.
    std::optional<QPoint> corner;
    for (int y = 0; y < page.height() && !corner; ++y)
        for (int x = 0; x < page.width() && !corner; ++x)
            if (near(colorRefAt(page, x, y), 0xCFCAC0, 6))
                corner = QPoint(x, y);
    ASSERT_TRUE(corner.has_value());
    const int x = corner->x() + kColumnWidth - 40;
    const std::uint32_t expected[] = {0xFFFFFF, 0xFAFAFA, 0xFFFFFF, 0xFAFAFA};
    for (int row = 0; row < 4; ++row) {
        const std::uint32_t seen =
            colorRefAt(page, x, corner->y() + row * kRowHeight + kRowHeight / 2);
        EXPECT_TRUE(near(seen, expected[row])) << "row " << row << ": " << std::hex << seen;
    }
}

TEST(PanelList, TakesTheThemeAsItIsWhenMade)
{
    const std::uint32_t before = ZT::Panel::color::selectedRowBkgnd;
    CZTPanelListCtrl earlier;
    ZT::Panel::color::selectedRowBkgnd = 0x123456;
    CZTPanelListCtrl later;
    ZT::Panel::color::selectedRowBkgnd = before;
    EXPECT_EQ(earlier.GetSelectionBkgndColor(), 0xC8F1F8u);
    EXPECT_EQ(later.GetSelectionBkgndColor(), 0x123456u);
    EXPECT_EQ(later.GetListLinesColor(), 0xCFCAC0u);
    EXPECT_EQ(later.GetEvenRowBackgroundColor(), 0xFAFAFAu);
    EXPECT_EQ(later.GetOddRowBackgroundColor(), 0xFFFFFFu);
    later.SetEvenRowTextColor(0x0000FF);
    EXPECT_EQ(later.GetEvenRowTextColor(), 0x0000FFu);
}

TEST(PanelBaseWnd, PaintsItsColourOrTheSystemsAndFollowsPaletteChanges)
{
    const sm::TSysData &facts = sm::TSysData::GetSigletonSysData();
    CZTPanelBaseWnd buttonFace;
    CZTPanelBaseWnd window(false);
    buttonFace.resize(40, 30);
    window.resize(40, 30);
    EXPECT_EQ(colorRefAt(buttonFace.grab().toImage(), 20, 15), facts.m_clrBtnFace);
    EXPECT_EQ(colorRefAt(window.grab().toImage(), 20, 15), facts.m_clrWindow);

    EXPECT_EQ(buttonFace.setBackgroundColor(0x0000FF), 0x0000FFu);
    EXPECT_EQ(colorRefAt(buttonFace.grab().toImage(), 20, 15), 0x0000FFu);
    EXPECT_EQ(buttonFace.setBackgroundColor(0xFFFFFFFF), facts.m_clrBtnFace);

    const QPalette before = QApplication::palette();
    QPalette changed = before;
    changed.setColor(QPalette::Button, QColor(10, 120, 30));
    QApplication::setPalette(changed);
    QApplication::processEvents();
    EXPECT_EQ(colorRefAt(buttonFace.grab().toImage(), 20, 15), 0x1E780Au);
    QApplication::setPalette(before);
    QApplication::processEvents();
    EXPECT_EQ(facts.m_clrBtnFace, colorRefAt(buttonFace.grab().toImage(), 20, 15));
}

} // namespace kvx::test::PanelGridTest
