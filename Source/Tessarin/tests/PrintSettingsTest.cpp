// The print dialog's page list: how many pages it prints of a document and which page the
// n-th printed one is, for single pages, rising and falling ranges, ranges open at either end
// and pages beyond the document.

#include "Tessarin/Pages/PrintSettings.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace kvx::test::PrintSettingsTest {

constexpr int dash = -1;

CPrintSettings withPages(std::vector<int> pages)
{
    CPrintSettings settings;
    settings.m_allPages = false;
    settings.m_pageList = std::move(pages);
    return settings;
}

TEST(PrintSettings, DefaultsAndCopies)
{
    CPrintSettings settings;
    EXPECT_TRUE(settings.m_allPages);
    EXPECT_EQ(settings.m_copies, 1);
    EXPECT_EQ(settings.m_printWhat, CPrintSettings::pwSubChart);
    EXPECT_EQ(settings.GetRealCountPages(12), 12) << "all pages";
    EXPECT_EQ(settings.GetRealPageNum(12, 5), 5);

    CPrintSettings copy = withPages({1, dash, 4});
    copy.m_copies = 3;
    CPrintSettings assigned;
    assigned = copy;
    copy.m_pageList[2] = 9;
    EXPECT_EQ(assigned.m_pageList, (std::vector<int>{1, dash, 4})) << "a copy of its own";
    EXPECT_EQ(assigned.m_copies, 3);
    EXPECT_EQ(assigned.GetRealCountPages(10), 4);
}

TEST(PrintSettings, CountOfPrintedPages)
{
    struct Row
    {
        std::vector<int> pages;
        int pageCount;
        int count;
    };
    for (const Row &row : {
             Row{{1, 3, 5, dash, 7}, 10, 5},
             Row{{1, 3, 5, dash, 7}, 6, 4},
             Row{{4, dash}, 10, 7},
             Row{{2, 5}, 10, 2},
             Row{{}, 10, 0},
             Row{{12}, 10, 0},
             Row{{8, dash, 3}, 10, 6},
             Row{{14, dash, 3}, 10, 8}, // falling from beyond the end: pages 10 down to 3
             Row{{14, dash, 12}, 10, 0},
             Row{{3, dash, 3}, 10, 1},
             Row{{dash}, 10, 10},    // a lone dash: every page, never a page 0
             Row{{dash, 4}, 10, 4},  // pages 1 to 4
             Row{{12, dash}, 10, 0}, // open range starting beyond the end
             Row{{12, dash, 15}, 10, 0},
             Row{{2, dash, dash, 4}, 10, 3},
         }) {
        EXPECT_EQ(withPages(row.pages).GetRealCountPages(row.pageCount), row.count)
            << testing::PrintToString(row.pages) << " of " << row.pageCount;
    }
}

TEST(PrintSettings, PageNumberOfTheNthPrintedPage)
{
    struct Row
    {
        std::vector<int> pages;
        int pageCount;
        int n;
        int page;
    };
    for (const Row &row : {
             Row{{2, 5}, 10, 2, 5},
             Row{{2, 5}, 10, 3, -1},
             Row{{2, 5}, 10, 0, -1},
             Row{{1, 3, 5, dash, 7}, 10, 4, 6},
             Row{{1, 3, 5, dash, 7}, 10, 5, 7},
             Row{{1, 3, 5, dash, 7}, 6, 5, -1},
             Row{{8, dash, 3}, 10, 2, 7},
             Row{{8, dash, 3}, 10, 6, 3},
             Row{{14, dash, 3}, 10, 1, 10},
             Row{{4, dash}, 10, 7, 10},
             Row{{12, 2}, 10, 1, 2},
         }) {
        EXPECT_EQ(withPages(row.pages).GetRealPageNum(row.pageCount, row.n), row.page)
            << testing::PrintToString(row.pages) << " of " << row.pageCount << " n " << row.n;
    }
}

TEST(PrintSettings, RangesToHugePageNumbersAreCountedNotWalked)
{
    const CPrintSettings settings = withPages({1, dash});
    EXPECT_EQ(settings.GetRealCountPages(INT_MAX), INT_MAX);
    EXPECT_EQ(settings.GetRealPageNum(INT_MAX, INT_MAX), INT_MAX);
    EXPECT_EQ(withPages({1, dash, 100, 1, dash}).GetRealCountPages(INT_MAX), INT_MAX)
        << "pages printed twice: the count stops at the largest int";
    EXPECT_EQ(withPages({1, dash, 100, 1, dash}).GetRealPageNum(INT_MAX, 101), 1)
        << "the second run starts again at page one";
}

} // namespace kvx::test::PrintSettingsTest
