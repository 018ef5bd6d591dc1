#pragma once
// INotifyElement: an observer of the running application (a chart view, a docked panel, the
// find machinery, a document). It joins the application's observer hub with Attach and leaves
// it with Detach; its destructor detaches it while it is still attached, so the hub never
// calls an observer that is gone. Each notification has an empty default.
//
// The hub also finds the application's panels among its observers: each observer answers its
// panel kind, which the search, profile and find-by-photo panels set.

namespace kvx {

class CZTView;
class ISelectionChange;
class XChartApp;
class XProject;
class XUpdator;

class INotifyElement
{
public:
    /// The panels the application looks up among its observers.
    enum EPanelKind : int {
        pkNone = 0,
        pkSearchPanel = 1,
        pkProfilePanel = 2,
        pkFindByFace = 3,
    };

    INotifyElement() = default;
    INotifyElement(const INotifyElement &) = delete;
    INotifyElement &operator=(const INotifyElement &) = delete;
    virtual ~INotifyElement();

    /// Registers with `app` (at the head of its list with `atHead`) and keeps it, leaving an
    /// application attached before.
    void Attach(XChartApp *app, bool atHead = false);
    /// Unregisters from the application attached; harmless when none is.
    void Detach();
    XChartApp *AttachedApp() const { return m_pApp; }

    virtual void OnItemsChanged(XUpdator *updator) { (void)updator; }
    virtual void OnSelectionChanged(ISelectionChange *change, CZTView *view)
    {
        (void)change, (void)view;
    }
    virtual void OnDocumentOpened(XProject *project) { (void)project; }
    virtual void OnDocumentClosed(XProject *project) { (void)project; }

    /// Which of the application's panels this observer is; none in the base.
    virtual EPanelKind PanelKind() const { return pkNone; }

    /// Told by an application that goes while this observer is still attached to it: the
    /// observer forgets it, so its own end does not reach back into the application gone.
    void ApplicationGone(XChartApp *app)
    {
        if (m_pApp == app)
            m_pApp = nullptr;
    }

private:
    XChartApp *m_pApp = nullptr;
};

} // namespace kvx
