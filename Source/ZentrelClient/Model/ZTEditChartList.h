#pragma once
// CZTEditChartList: the editable charts open on one project, in the order they were added.
// The list owns them: it deletes each one when it is removed, emptied or destroyed.

#include <vector>

namespace kvx {

class CZTEditChart;

class CZTEditChartList
{
public:
    CZTEditChartList();
    ~CZTEditChartList();
    CZTEditChartList(const CZTEditChartList &) = delete;
    CZTEditChartList &operator=(const CZTEditChartList &) = delete;

    /// Appends `chart` (not null) and owns it.
    void Add(CZTEditChart *chart);
    /// Removes and deletes `chart`; false when it is not listed.
    bool Remove(CZTEditChart *chart);
    /// Deletes every chart and empties the list.
    void DeleteAll();

    bool IsEmpty() const { return m_charts.empty(); }
    int Count() const { return static_cast<int>(m_charts.size()); }
    CZTEditChart *At(int index) const { return m_charts[index]; }
    auto begin() const { return m_charts.begin(); }
    auto end() const { return m_charts.end(); }

private:
    std::vector<CZTEditChart *> m_charts;
};

} // namespace kvx
