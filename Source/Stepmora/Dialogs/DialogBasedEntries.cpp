#include "Stepmora/Dialogs/DialogBasedEntries.h"

#include "Platform/Prompter/Prompter.h"
#include "Stepmora/Dialogs/SpacePg.h"
#include "Stepmora/Sheets/PropSheetEntries.h"
#include "Widgora/PropList/StdPropList.h"

#include <memory>

namespace kvx::nmFormatSheets {

int DoXDialogBasedProperty(CStdPropList *list, int kind, QWidget *parent, unsigned option,
                           XProject *project)
{
    (void)option, (void)project;
    XProperty *property = list ? list->Find(EXProperty(kind)) : nullptr;
    if (!property)
        return kCancelled;
    std::unique_ptr<CDialogBasedProp> dialog;
    if (kind == xpSpacingStyle)
        dialog = std::make_unique<CSpacePg>(property, parent);
    if (!dialog)
        return kCancelled;
    dialog->SetPropList(list);
    return zt::platform::prompter().RunModal(dialog.get()) == QDialog::Accepted ? kOk : kCancelled;
}

} // namespace kvx::nmFormatSheets
