#pragma once
// The print dialog's choices for one print run, and the mapping of the user's page list to
// the page numbers that are really printed.

#include <vector>

namespace kvx {

class CPrintSettings
{
public:
    enum EPrintWhat : int {
        pwProject = 0,
        pwChart = 1,
        pwSubChart = 2,
        pwSelection = 3,
    };

    /// How many pages of a document of `pageCount` pages the page list prints (all of them
    /// with all pages). Pages beyond the document are not counted; a dash at the start of
    /// the list counts from page one.
    int GetRealCountPages(int pageCount) const;
    /// The page number of the `n`-th printed page (from 1); -1 when fewer pages are printed.
    int GetRealPageNum(int pageCount, int n) const;

    bool m_printToFile = false;
    bool m_allPages = true; ///< false: only the page list
    bool m_printAllLinkedDocs = false;
    /// Whether printing all linked documents is offered at all.
    bool m_linkedDocsAvailable = false;
    bool m_collate = false;
    int m_copies = 1;
    int m_printWhat = pwSubChart;
    /// Page numbers in the order typed; a negative entry stands for a dash between the
    /// numbers around it.
    std::vector<int> m_pageList;

private:
    /// A run of printed pages, rising or falling, both ends included.
    struct Run
    {
        int first;
        int last;
        long long Length() const { return (first <= last ? last - first : first - last) + 1LL; }
        int At(long long index) const
        {
            return first <= last ? first + static_cast<int>(index)
                                 : first - static_cast<int>(index);
        }
    };
    std::vector<Run> printedRuns(int pageCount) const;
};

} // namespace kvx
