#pragma once
// The grids' print dialog: the system's print dialog without the choice of what to print,
// answering the print-dialog interface of the printable grids. Installed once for the process.

#include "Panovex/Grid/GridPrintDialogPort.h"

namespace kvx {

class CGridPrintDialog final : public IGridPrintDialog
{
public:
    /// Shows the print dialog over `output`, started from the request's settings and its
    /// remembered printer's page; a print to a file then asks for the file ("Print to
    /// File"). Ok with the user's choices, Cancel otherwise.
    EAnswer Run(CRequest &request, QPrinter &output) override;

    /// Makes the process's grid print dialog the installed one; answers it.
    static CGridPrintDialog &Install();
};

} // namespace kvx
