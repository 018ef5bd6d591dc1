#pragma once
// CPrintableGridT<T>: a grid view that prints through the system's print dialog with its own
// print settings (page range, copies, collation), which live with the grid so that a second
// print starts from the choices of the first; the printer is the application's remembered
// one (CPrintDataHolder). The print run itself is CGridPrintJob's; the grid prepares and
// draws the pages.

#include "Panovex/Grid/GridPrintJob.h"
#include "Tessarin/Pages/PrintSettings.h"

namespace kvx {

template <class T>
class CPrintableGridT : public T, public IGridPrintable
{
public:
    using T::T;

    const CPrintSettings &PrintSettings() const { return m_printSettings; }
    CPrintSettings &PrintSettings() { return m_printSettings; }

    /// Prints the grid onto `printer` (which the dialog sets up when shown); see
    /// CGridPrintJob::DoPrintDoc.
    int DoPrintDoc(bool showDialog, QPrinter &printer)
    {
        return CGridPrintJob::DoPrintDoc(*this, m_printSettings, showDialog, printer);
    }

    QString PrintTitle() const override { return this->windowTitle(); }
    QWidget *PrintWindow() override { return this; }

private:
    CPrintSettings m_printSettings;
};

} // namespace kvx
