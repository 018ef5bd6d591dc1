#pragma once
// CXFindByPhoto: the find-by-photo panel as the chart views reach it. The panel registers with
// the application as its find-by-photo observer; a view that gets its chart hands itself over
// as the panel's selector, and the view's Ctrl+E asks the panel for its find dialog.

#include "Panovex/Notify/NotifyElement.h"

namespace kvx {

class CZTView;

class CXFindByPhoto : public INotifyElement
{
public:
    EPanelKind PanelKind() const override { return pkFindByFace; }
    /// The view whose boxes a find selects.
    virtual void SetSelector(CZTView *selector) = 0;
    /// Shows the panel's find dialog.
    virtual void ShowFindDlg() = 0;
};

} // namespace kvx
