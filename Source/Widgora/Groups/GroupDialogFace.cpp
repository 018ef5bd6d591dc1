// The group options sheet as the holders' group dialog, registered when the library loads: a
// copy of a group the project has is edited as an existing group, any other as a new one.

#include "Platform/Prompter/Prompter.h"
#include "Widgora/EditCopies/XGroup.h"
#include "Widgora/Groups/GroupDialog.h"
#include "Widgora/Holders/HolderFaces.h"

#include <QtWidgets/QDialog>

namespace kvx {
namespace {

class CGroupDialogFace final : public IGroupDialogFace
{
public:
    bool RunGroupDialog(XProject *project, XGroup &group, QWidget *parent,
                        IConstantEdit *constants) override
    {
        const CGroupDialog::EHeaderMode mode =
            group.getOriginal() ? CGroupDialog::hmEditGroup : CGroupDialog::hmNewGroup;
        CGroupDialog sheet(project, &group, true, parent, constants, false, mode);
        return zt::platform::prompter().RunModal(&sheet) == QDialog::Accepted;
    }
};

CGroupDialogFace &groupDialogFace()
{
    static CGroupDialogFace face;
    return face;
}

[[maybe_unused]] const bool groupDialogFaceRegistered =
    (SetGroupDialogFace(&groupDialogFace()), true);

} // namespace
} // namespace kvx
