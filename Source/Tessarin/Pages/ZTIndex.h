#pragma once

// CZTIndex: the index pages of a book: every index entry with a dot leader and the pages of
// the sub-charts it stands on, in columns, over as many pages as the entries need. Layout
// measures every entry once and keeps the first two references of each; a page fetches and
// measures only its own entries.

#include "Tessarin/Pages/ZTPrintElem.h"

#include <cstdint>
#include <vector>

namespace kvx {

class CZTIndex : public CZTPrintElem
{
public:
    /// Lays the index out at once, so that its page count is known.
    explicit CZTIndex(const CDataInterfaceHolder &holder);

    int GetType() override { return zteIndexPage; }
    EPageType GetPageType() override { return eptIndex; }
    QString GetName() override;
    /// Draws the page of the index the book view is drawing; nothing without view
    /// information or a book view.
    void Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo) override;

    /// Measures the entries and brings the columns, rows and page count up to date.
    void Layout();

    int GetColumnCount() const { return m_columns; }
    int GetRowCount() const { return m_rows; }
    unsigned GetEntriesPerPage() const { return m_perPage; }
    double GetColumnWidth() const { return m_width; }
    double GetRowHeight() const { return m_rowHeight; }
    /// The entries Layout measured.
    int GetMeasuredCount() const { return m_measured; }

private:
    /// The text of entry `index` and its sub-charts: the references kept by Layout for an
    /// entry it measured on fewer than three, else everything fetched anew.
    void FetchEntry(int index, QString &text, std::vector<std::int64_t> &ids) const;

    double m_width = 0.0; ///< the widest entry, then the column width
    double m_rowHeight = 0.0;
    double m_pitch = 0.0;
    int m_columns = 0;
    int m_columnsShown = 0;
    int m_rows = 0;
    unsigned m_perPage = 0;
    int m_measured = 0; ///< the entries the last layout measured (the arrays may hold more)
    std::vector<std::int64_t> m_firstRefs;
    std::vector<std::int64_t> m_secondRefs;
    std::vector<int> m_refCounts;
};

} // namespace kvx
