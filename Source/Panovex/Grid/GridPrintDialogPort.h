#pragma once
// How a printable grid asks the user for its print choices: the print dialog of the printing
// layer implements this narrow interface and installs itself. Until one is installed the
// answer is that there is no dialog, so nothing is printed and nothing changes.

#include "Tessarin/Pages/PrintSettings.h"
#include "Tessarin/Pages/PrinterDevice.h"

#include <memory>

class QPrinter;
class QWidget;

namespace kvx {

class IGridPrintDialog
{
public:
    enum class EAnswer {
        Cancel,    ///< cancelled or closed: nothing changes
        Ok,        ///< print with the choices
        CloseOnly, ///< the choices are kept, nothing is printed
    };
    /// What the dialog works on: a copy of the print settings and of the remembered printer
    /// (none when there is none). On Ok or CloseOnly it holds the user's choices, and
    /// `output` is set up to receive the job.
    struct CRequest
    {
        CPrintSettings settings;
        std::unique_ptr<IPrinterDevice> device;
        QWidget *parent = nullptr;
    };

    virtual EAnswer Run(CRequest &request, QPrinter &output) = 0;

    /// The installed dialog (none at first); answers the one installed before.
    static IGridPrintDialog *Install(IGridPrintDialog *dialog);
    static IGridPrintDialog *Installed();

protected:
    ~IGridPrintDialog() = default;
};

} // namespace kvx
