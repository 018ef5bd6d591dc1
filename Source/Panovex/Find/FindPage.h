#pragma once
// IFindPage: what the find window asks of the page shown: Enter runs its OK action, Escape
// and the caption's close its Cancel action; Unbind ends the page's subscriptions to the
// settings; RestoreFocus, once the page has become the one shown and the page it replaces
// has hidden, gives the focus back to the control that had it last on the page; Window is
// the page's own widget, a child of the find window.

class QWidget;

namespace nsFind {

class IFindPage
{
public:
    virtual void OnOK() = 0;
    virtual void OnCancel() = 0;
    virtual void Unbind() = 0;
    virtual void RestoreFocus() {}
    virtual QWidget *Window() = 0;

protected:
    ~IFindPage() = default;
};

} // namespace nsFind
