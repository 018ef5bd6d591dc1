// The index pages of a printed book: columns, rows and pages, entries by rows or by columns,
// references kept at layout or fetched again, counts grown since the layout, links; drawn on
// the recording canvas and read back from its log.

#include "BookPagesFixture.h"
#include "Common/Emf/EmfLinkComment.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Tessarin/Pages/ZTBookPageText.h"
#include "Tessarin/Pages/ZTContent.h"
#include "Tessarin/Pages/ZTCover.h"
#include "Tessarin/Pages/ZTIndex.h"
#include "Tessarin/Views/ViewInfo.h"
#include "goldens/GoldenScenes.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace kvx::test::IndexPagesTest {

using zt::gfx::RecordingCanvas;

// ---- the index -------------------------------------------------------------------------------

/// A run with `count` short entries, each on one sub-chart, on a paper whose index page holds
/// 3 columns by 4 rows.
struct SIndexBook
{
    CBookPubData data;
    CBookView view;

    explicit SIndexBook(int count)
    {
        data.indexColumns = 3;
        for (int i = 0; i < count; ++i)
            data.entries.push_back({QStringLiteral("E%1").arg(i), {1000 + i}});
        for (int i = 0; i < 64; ++i)
            view.subChartPages[1000 + i] = 10 + i;
    }
    /// Finds the paper height at which the index holds 4 rows.
    bool fourRows()
    {
        for (double height = 2.5; height < 6.0; height += 0.01) {
            data.paper = {8.5, height};
            CZTIndex index{CDataInterfaceHolder(&data)};
            if (index.GetRowCount() == 4 && index.GetColumnCount() == 3)
                return true;
        }
        return false;
    }
};

TEST(IndexPages, TwentyFiveEntriesOnThreeByFourNeedThreePages)
{
    SIndexBook book(25);
    ASSERT_TRUE(book.fourRows());
    CZTIndex index{CDataInterfaceHolder(&book.data)};
    EXPECT_EQ(index.GetEntriesPerPage(), 12u);
    EXPECT_EQ(index.GetPageCount(false), 3);
    EXPECT_EQ(index.GetPageType(), eptIndex);
    EXPECT_EQ(index.GetType(), zteIndexPage);

    const int shownOn[] = {12, 12, 1};
    for (int page = 0; page < 3; ++page) {
        RecordingCanvas canvas;
        book.view.elementPage = page;
        drawPage(canvas, index, book.view);
        const auto drawn = drawnTexts(canvas);
        int entries = 0;
        for (const SDrawn &d : drawn)
            entries += d.text.startsWith(QLatin1Char('E')) ? 1 : 0;
        EXPECT_EQ(entries, shownOn[page]) << page;
        // The title, continued from the second page on.
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn.front().text,
                  page ? QStringLiteral("Index Continued") : QStringLiteral("Index"));
    }
}

TEST(IndexPages, ByColumnsRunsDownTheFilledRowsFirst)
{
    for (bool byColumns : {false, true}) {
        SIndexBook book(25);
        ASSERT_TRUE(book.fourRows());
        book.data.byColumns = byColumns;
        CZTIndex index{CDataInterfaceHolder(&book.data)};
        RecordingCanvas canvas;
        // The first page: 12 entries, 4 rows used; check where entries 0, 1 and 4 stand.
        drawPage(canvas, index, book.view);
        const auto drawn = drawnTexts(canvas);
        const SDrawn *e0 = findDrawn(drawn, QStringLiteral("E0."));
        const SDrawn *e1 = findDrawn(drawn, QStringLiteral("E1."));
        const SDrawn *e4 = findDrawn(drawn, QStringLiteral("E4."));
        ASSERT_TRUE(e0 && e1 && e4);
        if (byColumns) {
            EXPECT_DOUBLE_EQ(e1->rect.left, e0->rect.left);
            EXPECT_NEAR(e1->rect.top - e0->rect.top, index.GetRowHeight(), 1e-3);
            EXPECT_GT(e4->rect.left, e0->rect.left); // the fifth opens column 2
            EXPECT_NEAR(e4->rect.top, e0->rect.top, 1e-3);
        } else {
            EXPECT_NEAR(e1->rect.top, e0->rect.top, 1e-3);
            EXPECT_GT(e1->rect.left, e0->rect.left);
            EXPECT_NEAR(e4->rect.top - e0->rect.top, index.GetRowHeight(), 1e-3);
        }
    }
    // The last page of 1 entry: by columns fills n / columns rows, raised: one row.
    SIndexBook book(13);
    ASSERT_TRUE(book.fourRows());
    book.data.byColumns = true;
    CZTIndex index{CDataInterfaceHolder(&book.data)};
    RecordingCanvas canvas;
    book.view.elementPage = 1;
    drawPage(canvas, index, book.view);
    EXPECT_TRUE(findDrawn(drawnTexts(canvas), QStringLiteral("E12.")));
}

TEST(IndexPages, ManyReferencesAreFetchedAgainFewAreReused)
{
    CBookPubData data;
    data.entries = {{QStringLiteral("Four"), {1001, 1002, 1003, 1004}},
                    {QStringLiteral("Two"), {1005, 1006}},
                    {QStringLiteral("None"), {}}};
    CBookView view;
    for (int i = 1; i <= 6; ++i)
        view.subChartPages[1000 + i] = 100 + i;
    CZTIndex index{CDataInterfaceHolder(&data)};
    EXPECT_EQ(data.fullFetches, 3); // the layout measured each entry once
    data.fullFetched.clear();
    data.textFetches = 0;
    RecordingCanvas canvas;
    drawPage(canvas, index, view);
    EXPECT_EQ(data.fullFetched, std::vector<int>{0});
    EXPECT_EQ(data.textFetches, 2);
    const auto drawn = drawnTexts(canvas);
    EXPECT_TRUE(findDrawn(drawn, QStringLiteral("101, 102, 103, 104")));
    EXPECT_TRUE(findDrawn(drawn, QStringLiteral("105, 106")));
    // The entry without references has an empty page list and its dots.
    const SDrawn *none = findDrawn(drawn, QStringLiteral("None."));
    ASSERT_TRUE(none);
}

TEST(IndexPages, ACountGrownSinceTheLayoutIsFetchedInFull)
{
    CBookPubData data;
    for (int i = 0; i < 4; ++i)
        data.entries.push_back({QStringLiteral("Old%1").arg(i), {1000 + i}});
    CBookView view;
    for (int i = 0; i < 40; ++i)
        view.subChartPages[1000 + i] = 1 + i;
    CZTIndex index{CDataInterfaceHolder(&data)};
    EXPECT_EQ(index.GetMeasuredCount(), 4);

    // The index empties: a new layout keeps its old arrays but measured nothing.
    data.entries.clear();
    index.Layout();
    EXPECT_EQ(index.GetMeasuredCount(), 0);
    EXPECT_EQ(index.GetPageCount(false), 1);

    // It grows to 9 without a new layout: the page asks for the count again.
    for (int i = 0; i < 9; ++i)
        data.entries.push_back({QStringLiteral("New%1").arg(i), {1010 + i, 1020 + i}});
    data.fullFetched.clear();
    data.textFetches = 0;
    RecordingCanvas canvas;
    drawPage(canvas, index, view);
    const auto drawn = drawnTexts(canvas);
    EXPECT_EQ(data.textFetches, 0);
    EXPECT_EQ(int(data.fullFetched.size()), std::min<int>(9, int(index.GetEntriesPerPage())));
    // The empty layout measured no row: its page holds one entry.
    EXPECT_EQ(index.GetEntriesPerPage(), 1u);
    for (int i = 0; i < int(data.fullFetched.size()); ++i) {
        const QString pages = QStringLiteral("%1, %2").arg(11 + i).arg(21 + i);
        EXPECT_TRUE(findDrawn(drawn, pages)) << i;
    }

    // Grown again after a layout of 9: entries 9 and 10 were never measured.
    index.Layout();
    data.entries.push_back({QStringLiteral("Late9"), {1030}});
    data.entries.push_back({QStringLiteral("Late10"), {1031}});
    data.fullFetched.clear();
    RecordingCanvas again;
    drawPage(again, index, view);
    EXPECT_EQ(data.fullFetched, (std::vector<int>{9, 10}));
    EXPECT_TRUE(findDrawn(drawnTexts(again), QStringLiteral("31")));
}

TEST(IndexPages, LinksCoverTheTextThenEachNumberInMetafilesOnly)
{
    CBookPubData data;
    data.entries = {{QStringLiteral("Finance"), {1001, 1002, 1003}}};
    CBookView view;
    view.subChartPages = {{1001, 7}, {1002, 8}, {1003, 12}};
    CZTIndex index{CDataInterfaceHolder(&data)};
    for (bool metafile : {false, true}) {
        RecordingCanvas canvas;
        drawPage(canvas, index, view, metafile);
        std::vector<zt::emf::EmfLink> links;
        for (const QString &line : canvas.log()) {
            if (!line.startsWith(QStringLiteral("comment \"")))
                continue;
            const QByteArray bytes = line.mid(9, line.size() - 10).toLatin1();
            if (auto link = zt::emf::EmfLinkComment::decode(bytes))
                links.push_back(*link);
        }
        if (!metafile) {
            EXPECT_TRUE(links.empty());
            continue;
        }
        ASSERT_EQ(links.size(), 3u);
        EXPECT_EQ(links[0].text, QStringLiteral("sbi::1001"));
        EXPECT_EQ(links[2].text, QStringLiteral("sbi::1003"));
        // Each link starts where the one before it ended; the last ends at the cell's edge.
        EXPECT_DOUBLE_EQ(links[1].left, links[0].right);
        EXPECT_DOUBLE_EQ(links[2].left, links[1].right);
        EXPECT_LT(links[0].left, links[0].right);
        EXPECT_LT(links[1].right - links[1].left, links[0].right - links[0].left);
    }
}

TEST(IndexPages, WithoutViewOrBookNothingIsDrawn)
{
    CBookPubData data;
    data.entries = {{QStringLiteral("Finance"), {1001}}};
    CZTIndex index{CDataInterfaceHolder(&data)};
    CZTContent contents{CDataInterfaceHolder(&data)};
    CZTCover cover{CDataInterfaceHolder(&data)};
    data.coverTexts[0] = QStringLiteral("Title");
    RecordingCanvas canvas;
    index.Render(&canvas, nullptr);
    contents.Render(&canvas, nullptr);
    cover.Render(&canvas, nullptr);
    CViewInfo noBook;
    index.Render(&canvas, &noBook);
    contents.Render(&canvas, &noBook);
    EXPECT_TRUE(drawnTexts(canvas).empty());
    cover.Render(&canvas, &noBook); // the cover needs no book view
    EXPECT_TRUE(findDrawn(drawnTexts(canvas), QStringLiteral("Title")));
}

TEST(IndexPages, AnEmptyIndexIsOnePage)
{
    CBookPubData data;
    CZTIndex index{CDataInterfaceHolder(&data)};
    EXPECT_EQ(index.GetPageCount(false), 1);
    EXPECT_EQ(index.GetColumnCount(), 1);
    EXPECT_EQ(index.GetRowCount(), 1);
}

TEST(IndexPages, AGeneratedOrganisationSplitsOverPages)
{
    CBookPubData data;
    goldens::BookOrganisationIndex(data, 300);
    ASSERT_EQ(data.entries.size(), 300u);
    CBookView view;
    goldens::BookPageView(view);
    CZTIndex index{CDataInterfaceHolder(&data)};
    const int pages = index.GetPageCount(false);
    const int perPage = int(index.GetEntriesPerPage());
    EXPECT_EQ(pages, (300 + perPage - 1) / perPage);
    EXPECT_GT(pages, 1);
    int total = 0;
    for (int page = 0; page < pages; ++page) {
        RecordingCanvas canvas;
        view.elementPage = page;
        drawPage(canvas, index, view);
        for (const SDrawn &d : drawnTexts(canvas))
            total += d.text.startsWith(QStringLiteral("Position")) ? 1 : 0;
    }
    EXPECT_EQ(total, 300);
}

} // namespace kvx::test::IndexPagesTest
