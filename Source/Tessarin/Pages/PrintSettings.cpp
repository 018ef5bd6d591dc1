#include "Tessarin/Pages/PrintSettings.h"

#include <algorithm>
#include <climits>

namespace kvx {

std::vector<CPrintSettings::Run> CPrintSettings::printedRuns(int pageCount) const
{
    // Runs are kept rather than pages, so a range up to a huge page number costs nothing.
    std::vector<Run> runs;
    int last = -1;
    const std::size_t size = m_pageList.size();
    for (std::size_t at = 0; at < size; ++at) {
        const int entry = m_pageList[at];
        if (entry >= 0) {
            if (entry <= pageCount)
                runs.push_back({entry, entry});
            last = entry;
            continue;
        }
        // A dash: repeated dashes stand for one.
        std::size_t next = at + 1;
        while (next < size && m_pageList[next] < 0)
            ++next;
        const int from = std::max(last, 0);
        if (next == size) {
            if (from < pageCount)
                runs.push_back({from + 1, pageCount});
            break;
        }
        const int to = m_pageList[next];
        if (from < to) {
            const int end = std::min(to, pageCount);
            if (from + 1 <= end)
                runs.push_back({from + 1, end});
        } else if (to < from) {
            const int start = std::min(from - 1, pageCount);
            if (start >= to)
                runs.push_back({start, to});
        }
        last = to;
        at = next;
    }
    return runs;
}

int CPrintSettings::GetRealCountPages(int pageCount) const
{
    if (m_allPages)
        return pageCount;
    long long count = 0;
    for (const Run &run : printedRuns(pageCount))
        count += run.Length();
    return static_cast<int>(std::min<long long>(count, INT_MAX));
}

int CPrintSettings::GetRealPageNum(int pageCount, int n) const
{
    if (m_allPages)
        return n;
    if (n < 1)
        return -1;
    long long remaining = n;
    for (const Run &run : printedRuns(pageCount)) {
        if (remaining <= run.Length())
            return run.At(remaining - 1);
        remaining -= run.Length();
    }
    return -1;
}

} // namespace kvx
