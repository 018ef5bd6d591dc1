#pragma once
// CDialogFormatSheet: the program's answer to the dialogs' Format buttons (the global
// property-sheet callback of the catalogue): Summary Settings, the directory design dialog,
// Report Settings' Format page and the other item-list dialogs open the format sheet through
// it on their own catalogue, whose agent is the dialog's edit copy of the chosen items. The
// sheet shows the pages of what the catalogue holds (the text looks get their Font and
// Alignment pages) and, on OK or Apply, hands the changes to that catalogue, so that they land
// in the dialog's copy; the chart changes only when the dialog itself is closed with OK.

#include "Widgora/PropInfo/XPropSheetCallBack.h"

namespace kvx {

class CDialogFormatSheet final : public IXPropSheetCallBack
{
public:
    /// The general sheet over `list`; 1 after OK, 2 after Cancel (or without a list).
    int doListPropSheet(CStdPropList *list, QWidget *parent, unsigned flags) override;
    /// The general sheet over the properties `info` holds now (and a copy of `list`'s), its
    /// changes handed to `info`; 1 after OK, 2 after Cancel or when it holds nothing.
    int doInfoPropSheet(CXPropInfo *info, QWidget *parent, unsigned flags,
                        CStdPropList *list) override;
};

} // namespace kvx
