#include "ZentrelClient/View/GroupNameSheet.h"

#include "Platform/Prompter/Prompter.h"
#include "Widgora/EditCopies/XGroup.h"
#include "ZentrelClient/Texts/ViewGroupTexts.h"

namespace kvx {

bool CGroupNameSheet::Run(CGroupDialog &sheet, XGroup &group, QWidget *parent,
                          CGroupDialog::EHeaderMode mode,
                          const std::function<bool(const QString &)> &nameFree)
{
    namespace vgt = nmViewGroupText;
    namespace zp = zt::platform;
    for (;;) {
        if (zp::prompter().RunModal(&sheet) != 1)
            return false;
        const QString name = group.Name().trimmed();
        QString refusal;
        if (name.isEmpty())
            refusal = viewGroupString(vgt::kEnterName);
        else if (!nameFree(name))
            refusal = viewGroupString(vgt::kNameTaken).arg(name);
        if (refusal.isEmpty()) {
            group.SetName(name);
            return true;
        }
        zp::prompter().Message(parent, refusal, CGroupDialog::TitleOf(mode), zp::MB_OK,
                               zp::MB_ICONERROR);
    }
}

} // namespace kvx
