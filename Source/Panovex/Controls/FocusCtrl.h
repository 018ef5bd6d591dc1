#pragma once
// The focus-control registry: a process-wide list of the child widgets that must get their
// keys untouched even though the main window turns keys into shortcut commands (the in-place
// label editor of a tree, for one). The main window walks the list and leaves a registered
// widget its keys (it accepts the shortcut override for it). The list also answers which
// registered control has the keyboard focus, and such a control says whether copy, paste,
// cut and delete apply and carries them out. User-interface thread only; the list is not
// locked.

#include <vector>

class QWidget;

namespace kvx::FocusCtrl {

/// A control that keeps its keys; `getHWND` is the widget it stands for.
class IFocusCtrl
{
public:
    virtual ~IFocusCtrl() = default;
    virtual QWidget *getHWND() const = 0;
    virtual bool IsCopyEnabled() const = 0;
    virtual bool IsPasteEnabled() const = 0;
    virtual bool IsCutEnabled() const = 0;
    virtual bool IsDelEnabled() const = 0;
    virtual void Copy() = 0;
    virtual void Paste() = 0;
    virtual void Cut() = 0;
    virtual void Delete() = 0;
};

/// Registers (`add` true) a widget by its handle: the list makes and owns a simple control
/// for it. Unregistering (`add` false) removes and destroys every entry for that widget.
/// Callers register and unregister a given widget in one form only.
void RegisterFocusCtrl(QWidget *wnd, bool add);
/// Registers a control the caller keeps owning, or removes its first occurrence (without
/// destroying it).
void RegisterFocusCtrl(IFocusCtrl *ctrl, bool add);
/// The first registered control whose widget has the keyboard focus
/// (`QApplication::focusWidget`), or null (also when no widget has the focus).
IFocusCtrl *GetFocusCtrl();
/// The registered controls in registration order.
const std::vector<IFocusCtrl *> &GetFocusCtrlList();

} // namespace kvx::FocusCtrl
