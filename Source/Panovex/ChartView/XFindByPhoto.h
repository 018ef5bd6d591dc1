#pragma once
// CXFindByPhoto: the find-by-photo panel as the chart views reach it. The panel registers with
// the application as its find-by-photo observer; a view that gets its chart hands itself over,
// as its select action, as the panel's selector (unless its selector is forbidden), and the
// view's Ctrl+E asks the panel for its find dialog.

#include "Panovex/Notify/NotifyElement.h"

namespace kvx {

class ISelectAction;

class CXFindByPhoto : public INotifyElement
{
public:
    EPanelKind PanelKind() const override { return pkFindByFace; }
    /// The select action of the view whose boxes a find selects.
    virtual void SetSelector(ISelectAction *selector) = 0;
    /// Shows the panel's find dialog.
    virtual void ShowFindDlg() = 0;
};

} // namespace kvx
