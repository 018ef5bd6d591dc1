#pragma once
// CGridHtmlWriter: a rectangular range of a grid as an HTML table whose cells carry one style
// class per distinct text style (optionally under the clipboard's "Version:0.9" header with
// its byte offsets), and the same range as plain text with tab-separated cells, so that a
// spreadsheet keeps fonts, colours and text columns. Row 1 of the range is the grid's header
// row; rows from 2 are its inner rows of the same index. Cell texts are written escaped and a
// face name is written quoted, without the characters that would end its declaration or the
// style sheet, so that no cell or font name adds markup.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace kvx {

class CTextStyle;
class CZTGridWnd;
class IGridTextStyleHolder;

class CGridHtmlWriter
{
public:
    /// With both, the range becomes rows 1 to the grid's row count and columns 1 to its column
    /// count; both are needed by the other operations.
    CGridHtmlWriter(CZTGridWnd *grid, IGridTextStyleHolder *styles);

    /// The grid's first selection area, normalised, becomes the range; a single cell makes it
    /// the whole grid (rows and columns from 0). False, the range unchanged, without grid,
    /// style holder or selection.
    bool SelectionToRange();
    /// Builds the table, its classes and (with `withText`) the plain text, and answers the
    /// HTML document in UTF-8, under the clipboard header when `withHeader`.
    QByteArray MakeHtml(bool withHeader, bool withText);
    QString GetPlainText() const { return m_plainText; }
    /// Puts the range on the clipboard as `text/html` (the document without the header, which
    /// is a form of another system's clipboard) and as `text/plain`; false with nothing to put.
    bool CopyToClipboard();

    /// The range, inclusive; the caller may set it between the steps.
    long m_firstRow = 0;
    long m_firstColumn = 0;
    long m_lastRow = 0;
    long m_lastColumn = 0;

private:
    class CRowContext;
    void writeTable(bool withHeader, bool withText);
    void writeRow(CRowContext &context, long row);

    CZTGridWnd *m_grid = nullptr;
    IGridTextStyleHolder *m_styles = nullptr;
    QString m_plainText;
    QByteArray m_table;
    QByteArray m_classes;
};

} // namespace kvx
