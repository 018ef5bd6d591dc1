#pragma once
// CTreeGridPages: the printed pages of a tree grid (the tree panel's outline): the rows the
// grid shows (those under a closed row left out) in their order, their columns laid onto pages
// by the grid page plan (a column wider than the page narrowed to it, column bands centred, a
// row taller than a page on a page of its own), the header row on every page, the outline
// drawn in the first column with dotted lines (through every ancestor that has a further
// sibling) and expand boxes, each cell and header cell in its column's font, colour and
// alignment. Preparing takes the rows' texts and outline and plans the pages;
// each page is then drawn from them straight onto the printer's page, in screen pixels scaled
// to the printer's resolution (a recorded picture played onto a printer of high resolution
// draws its texts too large, cut off by their cells). A preparation stopped by its progress
// answer keeps no page.

#include "Panovex/Grid/GridPagePlan.h"

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>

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
    /// A column's font, text colour (in screen pixels) and alignment, of its cells or, with
    /// `header`, of its header cell; false: the grid's font, black, left and centred.
    using ColumnLook = std::function<bool(int column, bool header, QFont &font, QColor &colour,
                                          Qt::Alignment &alignment)>;
    /// Asked before page `page` (from 0) of `pages` is made; false stops the preparation.
    using Progress = std::function<bool(int page, int pages)>;

    /// Prepares the pages of `grid` for `printer`'s page; their count, 0 without columns or
    /// rows, for more pages than a print takes, and when `progress` stopped it (Cancelled()).
    int Prepare(const QTreeView &grid, QPrinter &printer, const RowHeight &rowHeight,
                const ColumnLook &columnLook = {}, const Progress &progress = {});
    /// Whether the last preparation was stopped by its progress answer.
    bool Cancelled() const { return m_cancelled; }
    /// Draws page `index` (from 0) onto the printer's page; false for no such page.
    bool Play(QPainter &painter, QPrinter &printer, int index) const;
    void Clear();
    int Count() const { return m_count; }

private:
    struct SRow
    {
        int depth = 0;
        bool hasChildren = false;
        bool open = false;
        bool lastChild = false;
        /// Per level above the row (from the top), whether that ancestor has a next sibling.
        std::vector<bool> ancestorGoesOn;
        std::vector<QString> texts;
    };

    void drawPage(QPainter &painter, int index) const;
    void drawOutline(QPainter &painter, const SRow &row, const QRect &cell, int &textLeft) const;

    CGridPagePlan m_plan;
    std::vector<SRow> m_rows;
    std::vector<int> m_heights;
    std::vector<QString> m_headers;
    /// Per column, of the cells and of the header cell.
    struct SLook
    {
        QFont font;
        QColor colour;
        Qt::Alignment alignment;
    };
    std::vector<SLook> m_looks;
    std::vector<SLook> m_headerLooks;
    QFont m_font;
    int m_headerHeight = 0;
    int m_step = 12;
    int m_count = 0;
    bool m_cancelled = false;
};

} // namespace kvx
