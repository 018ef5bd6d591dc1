#pragma once
// The text a grid copies for spreadsheets: the selection's bounding rectangle (or the range
// from a first column and row to the end without a selection) walked row by row, a field per
// existing taken cell separated by TABs (a joined cell's further columns add TABs), CR LF in a
// cell turned into one space, lines ending with CR LF, and optionally a header line over the
// columns in which some copied cell exists.

#include <QtCore/QRect>
#include <QtCore/QString>

#include <vector>

namespace kvx {

class CZTGridModel;

class CGridCopy
{
public:
    /// `areas` are the selection areas (inclusive rectangles); with none, the range runs
    /// from (firstColumn, firstRow) to the last column and row.
    static QString Text(const CZTGridModel &model, const std::vector<QRect> &areas,
                        bool withHeader, int firstColumn, int firstRow, bool wholeRange);
};

} // namespace kvx
