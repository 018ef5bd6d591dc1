#pragma once
// IZTEditor: the in-place editor of a grid or a panel. One editor is active per application
// (CChartAppImpl::ActivateNewZTEditor); commands make sure it is closed before they change
// what it edits.

namespace kvx {

class XChartApp;
class XObj;

class IZTEditor
{
public:
    /// Why an element is about to change; the editors that care name their reasons.
    using EReason = int;

    /// Asked to become the active editor of `app`; false refuses.
    virtual bool OnActivateEditor(XChartApp *app) = 0;
    /// Asked to give up being the active editor of `app`; false refuses (it stays active).
    virtual bool OnDeActivateEditor(XChartApp *app) = 0;
    virtual bool IsActiveEditor() const = 0;
    /// Whether the editor could close now (nothing is changed by asking).
    virtual bool CanCloseEditor() = 0;
    /// Told that `element` is about to change; false when the editor objects.
    virtual bool ElementChanging(XObj *element, EReason reason) = 0;

protected:
    ~IZTEditor() = default;
};

} // namespace kvx
