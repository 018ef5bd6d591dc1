#pragma once
// CGridPrintPreview: the print preview of a printable grid: the pages the grid prepares for
// the printer's page, drawn into the desktop's preview window (zoom, page by page, print from
// there), shown through the prompter. The grid's pages are prepared anew whenever the window
// draws them (a changed page orientation or size in the preview is taken into account) and
// let go when it closes.

#include <QtCore/QString>

class QDialog;
class QPrinter;

namespace kvx {

class IGridPrintable;

class CGridPrintPreview
{
public:
    /// The preview window's object name (its tests find it by it).
    static constexpr const char *kObjectName = "GridPrintPreview";

    /// Shows the preview of `grid` on `printer`'s page. False (no window) when the grid has
    /// nothing to print; true once the window ran.
    static bool Run(IGridPrintable &grid, QPrinter &printer);
    /// Draws `grid`'s pages onto `printer` (a page each); the number drawn.
    static int PaintPages(IGridPrintable &grid, QPrinter &printer);
};

} // namespace kvx
