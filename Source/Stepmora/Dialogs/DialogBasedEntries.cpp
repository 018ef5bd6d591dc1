#include "Stepmora/Dialogs/DialogBasedEntries.h"

#include "Platform/Prompter/Prompter.h"
#include "Stepmora/Dialogs/SpacePg.h"
#include "Widgora/PropList/StdPropList.h"

#include <memory>

namespace kvx::nmFormatSheets {

int DoXDialogBasedProperty(CStdPropList *list, int kind, QWidget *parent, unsigned option,
                           XProject *project)
{
    (void)option, (void)project;
    constexpr int kCancelled = 2;
    XProperty *property = list ? list->Find(EXProperty(kind)) : nullptr;
    if (!property)
        return kCancelled;
    std::unique_ptr<CDialogBasedProp> dialog;
    if (kind == xpSpacingStyle)
        dialog = std::make_unique<CSpacePg>(property, parent);
    if (!dialog)
        return kCancelled;
    dialog->SetPropList(list);
    return zt::platform::prompter().RunModal(dialog.get()) == QDialog::Accepted ? 1 : kCancelled;
}

} // namespace kvx::nmFormatSheets
