// The tree panel's pages cut into bands, in the program's own window, read back from a PDF
// printer with poppler: columns too wide to share a page each get pages of their own, every
// band centred across its pages with the header row at the top; rows made taller than a page
// by their field's font (one Format step in the tree's directory) get a page each.

#include "TreePanelSupport.h"

#include "Corvalin/Persons/Index.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTTransaction.h"

#include <QtGui/QImage>
#include <QtGui/QPageLayout>

namespace kvx::test::TreePanelTest {

QString pdfPageText(const QString &path, int page);

namespace {

/// The number of pages of the PDF at `path` as poppler counts them; -1 when it cannot.
int pdfPageCount(const QString &path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    if (!info.waitForFinished(30000) || info.exitCode() != 0)
        return -1;
    for (const QString &line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

/// Page `page` (from 1) of the PDF at `path` drawn at screen resolution; null when it cannot.
QImage pdfPageImage(const QString &path, int page)
{
    QProcess drawer;
    const QString stem = path + QStringLiteral(".band");
    drawer.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-f"),
                  QString::number(page), QStringLiteral("-l"), QString::number(page),
                  QStringLiteral("-png"), QStringLiteral("-singlefile"), path, stem});
    if (!drawer.waitForFinished(30000) || drawer.exitCode() != 0)
        return {};
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

/// The leftmost and rightmost columns of `image` holding ink; (-1, -1) on a blank page.
std::pair<int, int> inkAcross(const QImage &image)
{
    int left = -1, right = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 220) {
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
    return {left, right};
}

/// A PDF printer on A5 paper lying across, the default margins.
void pdfPrinter(QPrinter &printer, const QString &path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A5));
    printer.setPageOrientation(QPageLayout::Landscape);
}

/// The printable area of `printer` in screen pixels, as the pages are laid out.
QSize printableSize(QPrinter &printer)
{
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    const int dpi = std::max(printer.resolution(), 1);
    return {area.width() * 96 / dpi - 1, area.height() * 96 / dpi - 1};
}

} // namespace

TEST_F(TreePanel, ColumnsTooWideToSharePagesGetCentredBandsAndRowsTallerThanAPageAPageEach)
{
    tree->ExpandAllItem();
    Settle();
    const int columns = tree->Model().columnCount();
    ASSERT_GE(columns, 2);
    std::vector<QString> titles;
    for (int column = 0; column < columns; ++column)
        titles.push_back(tree->Model().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
    const QString pdf = folder.filePath(QStringLiteral("bands.pdf"));
    QPrinter printer;
    pdfPrinter(printer, pdf);
    const QSize page = printableSize(printer);
    ASSERT_GT(page.width(), 200);

    // As shown: every row on as many pages as the rows need, all columns side by side.
    ASSERT_EQ(tree->DoPrintDoc(false, printer), 1);
    const int narrow = pdfPageCount(pdf);
    ASSERT_GE(narrow, 1);

    // Each column widened (as a drag on the header widens it) to three fifths of the page:
    // no two share a page, each band of one column is centred on its pages, each page has
    // its column's title at the top.
    for (int column = 0; column < columns; ++column)
        tree->setColumnWidth(column, page.width() * 3 / 5);
    ASSERT_EQ(tree->DoPrintDoc(false, printer), 1);
    ASSERT_EQ(pdfPageCount(pdf), narrow * columns);
    for (int at = 1; at <= narrow * columns; ++at) {
        const QImage shot = pdfPageImage(pdf, at);
        ASSERT_FALSE(shot.isNull()) << at;
        const auto [left, right] = inkAcross(shot);
        ASSERT_GE(left, 0) << "page " << at << " is blank";
        // The band as wide as its column, the rest shared out on both sides.
        EXPECT_NEAR(right - left, page.width() * 3 / 5, 6) << "page " << at;
        EXPECT_NEAR(left + right, shot.width(), 8) << "page " << at << " is not centred";
        const int column = (at - 1) % columns;
        EXPECT_TRUE(pdfPageText(pdf, at).contains(titles[static_cast<std::size_t>(column)]))
            << "the header of page " << at;
    }

    // The first column's values in a font taller than the page (one Format step of the tree's
    // directory): every row is taller than the page and gets a band of its own.
    XPtr<XChIndex> index;
    auto *chartProject = dynamic_cast<XChProject *>(document->GetProject());
    ASSERT_NE(chartProject, nullptr);
    ASSERT_TRUE(chartProject->GetIndex(CIndex::treeIndexId, &index) && index);
    XPtr<XIterator> items;
    index->GetItems(&items);
    ASSERT_TRUE(items);
    items->xiRestart();
    XPtr<XObj> item;
    ASSERT_TRUE(items->Next(item) && item);
    CDataUnknown *own = item->AsDataUnknown();
    ASSERT_NE(own, nullptr);
    XPropAuto<CTextStyleProp> values(CTextStyle::AllMembers);
    ASSERT_TRUE(own->GetProp(&values, true));
    values.m_members = CTextStyle::AllMembers;
    // Points for a font a fifth taller than the printable height.
    values.m_font.lfHeight = page.height() * 72 * 6 / (96 * 5);
    {
        CZTTransaction step(&document->GetModel(), QStringLiteral("Format"));
        ASSERT_TRUE(document->GetModel().ApplyObject(item.Get(), &values, 0, nullptr));
        ASSERT_FALSE(IsFailureCode(step.End()));
    }
    Settle();
    tree->ExpandAllItem();
    Settle();
    // (The columns, measured again to the larger texts, narrowed to share one page.)
    for (int column = 0; column < columns; ++column)
        tree->setColumnWidth(column, page.width() / (columns + 1));
    ASSERT_GT(tree->DataRowHeight(), page.height() - tree->HeaderRowHeight());
    const std::vector<HTREEITEM> rows = Rows();
    ASSERT_EQ(tree->DoPrintDoc(false, printer), 1);
    ASSERT_EQ(pdfPageCount(pdf), static_cast<int>(rows.size()));
    // Page n holds row n, and the header.
    for (std::size_t at = 0; at < rows.size() && at < 4; ++at) {
        const QString text = pdfPageText(pdf, static_cast<int>(at) + 1);
        EXPECT_TRUE(text.contains(titles[1])) << "the header of page " << at + 1;
        for (std::size_t other = 0; other < rows.size() && other < 4; ++other)
            if (!Text(rows[other], 1).isEmpty() && Text(rows[other], 1) != Text(rows[at], 1)) {
                EXPECT_EQ(text.contains(Text(rows[other], 1)), other == at)
                    << "page " << at + 1 << ", row " << other + 1;
            }
    }
}

} // namespace kvx::test::TreePanelTest
