// The tree panel's columns in the looks of their fields, in the program's own window: a column
// of the tree's directory formatted (its values larger, red and right-aligned, its title
// larger, green and centred, in one Format step) shows so in the outline and its header, the
// rows and the header row grow to the fonts, the printed page takes the same looks, and Undo
// gives the old looks back. Every row can be taken up by the mouse for a drag.

#include "TreePanelSupport.h"

#include "Corvalin/Persons/Index.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Gdi/Geometry.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTTransaction.h"

#include <QtGui/QImage>
#include <QtWidgets/QDockWidget>

#include <algorithm>

namespace kvx::test::TreePanelTest {
namespace {

/// Colours as the styles keep them (red in the low byte).
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00FF00;

/// Ink of the colour, smoothed edges too.
bool isRed(QRgb pixel)
{
    return qRed(pixel) - std::max(qGreen(pixel), qBlue(pixel)) > 80;
}
bool isGreen(QRgb pixel)
{
    return qGreen(pixel) - std::max(qRed(pixel), qBlue(pixel)) > 80;
}

/// The pixels of `image` inside `rect` that `test` picks.
template <class Test> int count(const QImage &image, const QRect &rect, Test test)
{
    int found = 0;
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            found += test(image.pixel(x, y)) ? 1 : 0;
    return found;
}

/// Page 1 of the PDF at `path` drawn at screen resolution; null when it cannot.
QImage pdfPage(const QString &path)
{
    QProcess drawer;
    const QString stem = path + QStringLiteral(".look");
    drawer.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-f"),
                  QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                  QStringLiteral("-png"), QStringLiteral("-singlefile"), path, stem});
    if (!drawer.waitForFinished(30000) || drawer.exitCode() != 0)
        return {};
    return QImage(stem + QStringLiteral(".png"));
}

} // namespace

TEST_F(TreePanel, AColumnFormattedInTheTreesDirectoryShowsItsFontsColoursAndAlignmentOnScreenAndInPrint)
{
    ASSERT_GE(tree->Model().columnCount(), 2);
    XProject *project = document->GetProject();
    XPtr<XChIndex> index;
    auto *chartProject = dynamic_cast<XChProject *>(project);
    ASSERT_NE(chartProject, nullptr);
    ASSERT_TRUE(chartProject->GetIndex(CIndex::treeIndexId, &index) && index);
    XPtr<XIterator> items;
    index->GetItems(&items);
    ASSERT_TRUE(items);
    items->xiRestart();
    // The directory's second item: the outline's second column (the first holds the outline).
    XPtr<XObj> item;
    ASSERT_TRUE(items->Next(item) && item);
    ASSERT_TRUE(items->Next(item) && item);
    CDataUnknown *own = item->AsDataUnknown();
    ASSERT_NE(own, nullptr);
    constexpr int column = 1;
    const int rowHeight = tree->DataRowHeight();
    const int headerHeight = tree->HeaderRowHeight();
    const Qt::Alignment alignment = tree->ColumnAlignment(column, false);
    ASSERT_NE(alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    // The steps the format sheet takes: values in 22 points, red, right-aligned; the title in
    // 18 points, green, centred.
    XPropAuto<CTextStyleProp> values(CTextStyle::AllMembers);
    XPropAuto<CTextStyle2Prop> title(CTextStyle::AllMembers);
    ASSERT_TRUE(own->GetProp(&values, true));
    ASSERT_TRUE(own->GetProp(&title, true));
    values.m_members = title.m_members = CTextStyle::AllMembers;
    values.m_font.lfHeight = 22;
    values.m_color = kRed;
    values.m_alignment = CTextStyle::alignRight | CTextStyle::alignMiddle;
    title.m_font.lfHeight = 18;
    title.m_color = kGreen;
    title.m_alignment = CTextStyle::alignCenter | CTextStyle::alignMiddle;
    const std::size_t steps = undoNames(project).size();
    {
        CZTTransaction step(&document->GetModel(), QStringLiteral("Format"));
        ASSERT_TRUE(document->GetModel().ApplyObject(item.Get(), &values, 0, nullptr));
        ASSERT_TRUE(document->GetModel().ApplyObject(item.Get(), &title, 0, nullptr));
        ASSERT_FALSE(IsFailureCode(step.End()));
    }
    Settle();
    ASSERT_EQ(undoNames(project).size(), steps + 1);

    // On screen: the fonts, colours and alignments; the rows and the header as high as the
    // fonts ask.
    const int dpi = sm::TSysData::GetSigletonSysData().m_pixelsPerInchY;
    QFont font, header;
    QColor colour, headerColour;
    ASSERT_TRUE(tree->ColumnLook(column, font, colour));
    ASSERT_TRUE(tree->HeaderLook(column, header, headerColour));
    EXPECT_EQ(font.pixelSize(), zt::platform::mulDiv(22, dpi, 72));
    EXPECT_EQ(header.pixelSize(), zt::platform::mulDiv(18, dpi, 72));
    EXPECT_EQ(colour, QColor(Qt::red));
    EXPECT_EQ(headerColour, QColor(Qt::green));
    EXPECT_EQ(tree->ColumnAlignment(column, false), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(tree->ColumnAlignment(column, true), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_GT(tree->DataRowHeight(), rowHeight);
    EXPECT_GE(tree->DataRowHeight(), QFontMetrics(font).height());
    EXPECT_GT(tree->HeaderRowHeight(), headerHeight);
    EXPECT_GE(tree->HeaderRowHeight(), QFontMetrics(header).height());
    // The user widens the panel and the column, so that the column shows whole.
    if (auto *dock = [this]() -> QDockWidget * {
            for (QWidget *up = tree->parentWidget(); up; up = up->parentWidget())
                if (auto *found = qobject_cast<QDockWidget *>(up))
                    return found;
            return nullptr;
        }())
        main->resizeDocks({dock}, {main->width() * 3 / 4}, Qt::Horizontal);
    Settle();
    tree->setColumnWidth(0, 160);
    tree->setColumnWidth(column, 420);
    Settle();
    tree->scrollTo(tree->model()->index(0, column));
    Settle();
    // The shortest value of a row not selected (a selected row shows the selection's colours).
    QModelIndex first;
    for (QModelIndex at = tree->model()->index(0, column); at.isValid(); at = tree->indexBelow(at))
        if (!tree->selectionModel()->isRowSelected(at.row(), at.parent()) &&
            !at.data().toString().isEmpty() &&
            (!first.isValid() || at.data().toString().size() < first.data().toString().size()))
            first = at;
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(tree->visualRect(first).height(), tree->DataRowHeight()) << "every row as measured";
    EXPECT_EQ(tree->header()->height(), tree->HeaderRowHeight());

    // What the user sees: the red value in the right half of its cell, the green title in
    // the middle of its header cell.
    const QImage shown = tree->grab().toImage();
    const QPoint origin = tree->viewport()->mapTo(tree, QPoint(0, 0));
    const QRect cell = tree->visualRect(first).translated(origin);
    const QRect leftHalf(cell.left(), cell.top(), cell.width() / 2, cell.height());
    EXPECT_GE(count(shown, cell.adjusted(cell.width() / 2, 0, 0, 0), isRed), 10);
    EXPECT_EQ(count(shown, leftHalf, isRed), 0) << "the value is right-aligned";
    const int headerLeft = tree->header()->sectionViewportPosition(column) + origin.x();
    const QRect headerCell(headerLeft, 0, tree->columnWidth(column), tree->header()->height());
    const QRect headerEdges[2] = {
        QRect(headerCell.left(), 0, headerCell.width() / 6, headerCell.height()),
        QRect(headerCell.right() - headerCell.width() / 6, 0, headerCell.width() / 6,
              headerCell.height())};
    EXPECT_GE(count(shown, headerCell, isGreen), 10);
    for (const QRect &edge : headerEdges)
        EXPECT_EQ(count(shown, edge, isGreen), 0) << "the title is centred";

    // In print: the same colours on the page.
    CSomeDefaultPrinter printer;
    const QString pdf = folder.filePath(QStringLiteral("looks.pdf"));
    QPrinter paper;
    paper.setOutputFormat(QPrinter::PdfFormat);
    paper.setOutputFileName(pdf);
    paper.setPageSize(QPageSize(QPageSize::A4));
    ASSERT_EQ(tree->DoPrintDoc(false, paper), 1);
    const QImage page = pdfPage(pdf);
    ASSERT_FALSE(page.isNull());
    EXPECT_GE(count(page, page.rect(), isRed), 10) << "the values in their colour";
    EXPECT_GE(count(page, page.rect(), isGreen), 10) << "the title in its colour";

    // Undo: the old looks.
    ASSERT_TRUE(Press(nmCommand::kEditUndo));
    Settle();
    EXPECT_EQ(tree->DataRowHeight(), rowHeight);
    EXPECT_EQ(tree->HeaderRowHeight(), headerHeight);
    EXPECT_EQ(tree->ColumnAlignment(column, false), alignment);
}

TEST_F(TreePanel, EveryRowCanBeTakenUpForADragByTheMouse)
{
    // The view starts a drag of the pressed rows only when their cells are drag-enabled.
    int rows = 0;
    for (QModelIndex at = tree->model()->index(0, 0); at.isValid(); at = tree->indexBelow(at)) {
        for (int column = 0; column < tree->model()->columnCount(); ++column)
            EXPECT_TRUE(tree->model()->flags(at.siblingAtColumn(column)) & Qt::ItemIsDragEnabled)
                << at.data().toString().toStdString() << ' ' << column;
        ++rows;
    }
    EXPECT_GE(rows, 2);
    EXPECT_TRUE(tree->dragEnabled());
}

} // namespace kvx::test::TreePanelTest
