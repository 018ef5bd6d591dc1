#pragma once
// CTreeGridPages: the printed pages of a tree grid (the tree panel's outline, the staging
// area): the rows the grid shows (those under a closed row left out) in their order, their
// columns laid onto pages by the grid page plan (a column wider than the page narrowed to it,
// column bands centred, a row taller than a page on a page of its own), the header row on every
// page, the outline drawn in the first column with dotted lines and expand boxes. Each page is
// drawn once into a picture, then played onto the printer's page.

#include <QtGui/QPicture>

#include <functional>
#include <vector>

class QModelIndex;
class QPainter;
class QPrinter;
class QTreeView;

namespace kvx {

class CTreeGridPages
{
public:
    /// The height of a row as the grid lays it out (0 or less: the font's).
    using RowHeight = std::function<int(const QModelIndex &)>;
    /// Whether a column's cells are links (drawn blue, italic and underlined).
    using LinkColumn = std::function<bool(int)>;

    /// Draws the pages of `grid` for `printer`'s page; their count, 0 without columns or rows.
    int Prepare(const QTreeView &grid, QPrinter &printer, const RowHeight &rowHeight,
                const LinkColumn &linkColumn = {});
    /// Plays page `index` (from 0) onto the printer's page; false for no such page.
    bool Play(QPainter &painter, QPrinter &printer, int index) const;
    void Clear() { m_pages.clear(); }
    int Count() const { return static_cast<int>(m_pages.size()); }

private:
    std::vector<QPicture> m_pages;
};

} // namespace kvx
