#pragma once
// The print run of a printable grid: the print dialog (through IGridPrintDialog) over the
// grid's settings and the application's remembered printer, the pages prepared by the
// grid, the progress dialog, then the page range printed for every copy: collated, the range
// once per copy; uncollated, each page its copies in turn. Cancel in the progress dialog or a
// failing page aborts the job.

#include <QtCore/QString>

class QPainter;
class QPrinter;
class QWidget;

namespace kvx {

class CPrintSettings;

/// What a grid gives the print run.
class IGridPrintable
{
public:
    virtual QString PrintTitle() const = 0;
    /// The window the progress dialog stands over and that is disabled while printing.
    virtual QWidget *PrintWindow() = 0;
    /// Prepares the pages for the printer's page; answers their count, 0 when the grid cannot
    /// be printed.
    virtual int PreparePrintPages(QPrinter &printer) = 0;
    /// Draws prepared page `index` (from 0) on the printer's page; false when it failed.
    virtual bool PrintPreparedPage(QPainter &painter, QPrinter &printer, int index) = 0;
    /// Lets the prepared pages go.
    virtual void EndPrinting() = 0;

protected:
    ~IGridPrintable() = default;
};

class CGridPrintJob
{
public:
    /// Prints `grid` with `settings` (updated from the dialog when it is shown and confirmed).
    /// Answers 1 when every page was printed, 0 when the dialog was cancelled or closed without
    /// printing, there is no dialog, the grid has nothing to print, the job could not be
    /// started, a page failed or the user cancelled the job while it printed (the job is then
    /// aborted).
    static int DoPrintDoc(IGridPrintable &grid, CPrintSettings &settings, bool showDialog,
                          QPrinter &printer);
};

} // namespace kvx
