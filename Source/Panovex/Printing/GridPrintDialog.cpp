#include "Panovex/Printing/GridPrintDialog.h"

#include "Panovex/Printing/PrintDlgEx.h"
#include "Panovex/Printing/PrintFileTarget.h"
#include "Platform/Prompter/Prompter.h"
#include "Tessarin/Pages/PrintHelper.h"

#include <QtPrintSupport/QPrinter>

namespace kvx {

IGridPrintDialog::EAnswer CGridPrintDialog::Run(CRequest &request, QPrinter &output)
{
    if (request.device)
        CPrintHelper(request.device.get()).ResetDCW(output);
    CPrintDlgEx dialog(&output, &request.settings, true, false, false, request.parent);
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return EAnswer::Cancel;
    request.settings = dialog.GetPrintSettings();
    if (output.outputFormat() == QPrinter::PdfFormat && output.outputFileName().isEmpty()) {
        QString path;
        if (!CPrintFileTarget::AskFile(request.parent, path))
            return EAnswer::Cancel;
        output.setOutputFileName(path);
    }
    return EAnswer::Ok;
}

CGridPrintDialog &CGridPrintDialog::Install()
{
    static CGridPrintDialog dialog;
    IGridPrintDialog::Install(&dialog);
    return dialog;
}

} // namespace kvx
