#include "ZentrelClient/App/DialogFormatSheet.h"

#include "Stepmora/Sheets/PropSheetEntries.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Widgora/PropList/StdPropList.h"

namespace kvx {

int CDialogFormatSheet::doListPropSheet(CStdPropList *list, QWidget *parent, unsigned flags)
{
    if (!list || list->Size() == 0)
        return nmFormatSheets::kCancelled;
    if (flags & kCompositeProfileSheet)
        return nmFormatSheets::DoXProfileProperties(list, parent);
    return nmFormatSheets::DoXPropSheetModal(list, parent, 0, 0);
}

int CDialogFormatSheet::doInfoPropSheet(CXPropInfo *info, QWidget *parent, unsigned,
                                        CStdPropList *list)
{
    if (!info || !info->getPropAgent())
        return nmFormatSheets::kCancelled;
    std::unique_ptr<CStdPropList> copy = info->createStdPropList(nullptr, true, list);
    if (!copy || copy->Size() == 0)
        return nmFormatSheets::kCancelled; // nothing the sheet could format
    const int result = nmFormatSheets::DoXPropSheetModal(copy.get(), parent, 0, 0);
    copy->Clear();
    return result;
}

} // namespace kvx
