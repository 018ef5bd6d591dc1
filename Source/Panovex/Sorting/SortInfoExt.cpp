#include "Panovex/Sorting/SortInfoExt.h"

#include "Panovex/Sorting/SortExtDlg.h"
#include "Platform/Prompter/Prompter.h"

namespace kvx {

CSortInfoExt::CSortInfoExt(XProject *project)
    : CSortInfo(project)
{}

CSortInfoExt::~CSortInfoExt() = default;

int CSortInfoExt::doSortDlgModal(QWidget *parent)
{
    if (!CanShowSortDialog())
        return zt::platform::IDCANCEL;
    CSortExtDlg dialog(this, kSortExtDialogTemplate, parent);
    return SortDialogResult(zt::platform::prompter().RunModal(&dialog));
}

} // namespace kvx
