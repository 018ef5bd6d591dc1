#pragma once

// CVisibleLines: the rows and the columns of a layout that keep at least one visible item once
// the layout is prepared for a box. A place of the prepared layout is mapped back to the source
// by stepping over the lines that are not among them.

#include <set>

namespace kvxutils {

class CVisibleLines
{
public:
    void Add(int column, int row)
    {
        m_columns.insert(column);
        m_rows.insert(row);
    }
    bool HasColumn(int column) const { return m_columns.count(column) != 0; }
    bool HasRow(int row) const { return m_rows.count(row) != 0; }
    const std::set<int> &Columns() const { return m_columns; }
    const std::set<int> &Rows() const { return m_rows; }

private:
    std::set<int> m_rows;
    std::set<int> m_columns;
};

} // namespace kvxutils
