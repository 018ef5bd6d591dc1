// The chart view's book: page sources numbered over the list in order, the page being drawn
// within its source, and the first pages of sub-charts and book parts, as the page sources
// ask for them while they draw page numbers.

#include "ChartViewTestSupport.h"

#include "Tessarin/Pages/ZTContent.h"
#include "Tessarin/Pages/ZTCover.h"
#include "Tessarin/Pages/ZTIndex.h"
#include "Tessarin/tests/BookPagesFixture.h"

#include <gtest/gtest.h>

namespace kvx::test::ChartViewBookTest {

TEST(ChartViewBook, PagesAreNumberedOverTheSourcesInOrder)
{
    CBookPubData data;
    const CDataInterfaceHolder holder(&data);
    CGeneratedChart org(15, COrgGenerator::EShape::Organisation, false,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CZTView view;
    view.OnInitialUpdate();
    auto *cover = new CZTCover(holder);
    auto *contents = new CZTContent(holder);
    contents->SetPageCount(3);
    auto *chart = new CTessarin(org.subChart.Get());
    chart->Init();
    auto *index = new CZTIndex(holder);
    index->SetPageCount(2);
    for (CZTPrintElem *element : {static_cast<CZTPrintElem *>(cover),
                                  static_cast<CZTPrintElem *>(contents),
                                  static_cast<CZTPrintElem *>(chart),
                                  static_cast<CZTPrintElem *>(index)})
        view.AddRenderObject(element);
    view.AddRenderObject(nullptr);
    const int chartPages = chart->GetPageCount(false);
    ASSERT_GE(chartPages, 1);
    const int pages = 1 + 3 + chartPages + 2;

    IZTBookView &book = view;
    EXPECT_EQ(book.GetRenderObjects(), 4) << "a null page source is not added";
    EXPECT_EQ(book.GetPageCount(), pages);

    struct Case
    {
        int page;
        CZTPrintElem *element;
        int elementPage;
    };
    const Case cases[] = {
        {0, cover, 0},
        {1, contents, 0},
        {3, contents, 2},
        {4, chart, 0},
        {4 + chartPages, index, 0},
        {pages - 1, index, 1},
        {pages, nullptr, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        view.SetPageNumber(c.page);
        EXPECT_EQ(book.GetPageNumber(), c.page);
        EXPECT_EQ(view.GetRenderElement(-1), c.element);
        EXPECT_EQ(view.GetRenderElement(c.page), c.element);
        EXPECT_EQ(book.GetElementPage(), c.elementPage);
        EXPECT_EQ(view.GetTessarin(), c.element == chart ? chart : nullptr);
    }

    // First pages, counted from 1.
    std::int64_t id = -1;
    chart->GetSubchartId(&id);
    EXPECT_EQ(book.GetPageNumberByType(4, false), 1);
    EXPECT_EQ(book.GetPageNumberByType(5, false), 2);
    EXPECT_EQ(book.GetPageNumberBySubChartID(id, false), 5);
    EXPECT_EQ(book.GetPageNumberByType(6, false), 5 + chartPages);
    EXPECT_EQ(book.GetPageNumberBySubChartID(id + 1000, false), pages + 1)
        << "a sub-chart the book does not show comes after the last page";
    EXPECT_EQ(book.GetPageNumberByType(7, false), pages + 1);

    const CDSize largest = view.GetMaxChartSize();
    EXPECT_EQ(largest.cx, chart->Geometry().GetSizeWithoutViewMargins().cx);
    EXPECT_EQ(largest.cy, chart->Geometry().GetSizeWithoutViewMargins().cy);
}

TEST(ChartViewBook, AnEmptyBookHasNoPagesAndNoElements)
{
    CZTView view;
    EXPECT_EQ(view.GetRenderElement(0), nullptr);
    EXPECT_EQ(view.GetRenderElement(-1), nullptr);
    EXPECT_EQ(view.GetPageCount(), 0);
    EXPECT_EQ(view.GetElementPage(), 0);
    EXPECT_EQ(view.GetPageNumberByType(4, false), 1);
    EXPECT_EQ(view.GetMaxChartSize().cx, 0.0);
}

TEST(ChartViewBook, AViewThatDoesNotOwnItsElementsLeavesThemAlive)
{
    CBookPubData data;
    const CDataInterfaceHolder holder(&data);
    CZTCover cover(holder);
    {
        CZTView view;
        view.SetOwnerChart(false);
        view.AddRenderObject(&cover);
        EXPECT_EQ(view.GetRenderElement(0), &cover);
    }
    // The sanitizer sees a double delete if the view destroyed the cover.
    EXPECT_EQ(cover.GetPageType(), eptCover);
}

} // namespace kvx::test::ChartViewBookTest
