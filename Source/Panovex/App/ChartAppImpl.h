#pragma once
// CChartAppImpl: the application-services object every user-interface program holds once
// (its application class derives from it). It is the application interface XChartApp through
// which views, panels, dialogs and the chart library reach the running application: user and
// locale information, the observer hub with the registered panels and the active in-place
// editor, the abort request of long work, the destroy flag and the template-reading lock.
// Each operation here gives the library behaviour; a program overrides what it keeps itself.
//
// Threads: the object belongs to the user-interface thread, except the abort request (Abort,
// Reset and IsAbort may be called from any thread) and the template-reading lock, which is
// shared by every thread and every process of the user.

#include "Panovex/App/Navigation.h"
#include "Panovex/App/SubchartPrinting.h"
#include "Panovex/App/ZTIFHolderImpl.h"
#include "Panovex/Notify/NotifyHub.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtCore/QString>

#include <atomic>
#include <memory>

namespace kvx {

class IZTEditor;

class CChartAppImpl : public CZTIFHolderImpl<XChartApp>, public INavigation
{
public:
    /// The name of the template-reading lock.
    static constexpr const char *kTemplateReadingMutexName = "ZT_TemplateReadingMutex";
    /// The profile entry of a user name that replaces the logon name.
    static constexpr const char *kSettingsSection = "Settings";
    static constexpr const char *kAltUserNameEntry = "AltUserName";
    /// The longest user name kept.
    static constexpr int kUserNameMaxLength = 256;

    CChartAppImpl();
    CChartAppImpl(const CChartAppImpl &) = delete;
    CChartAppImpl &operator=(const CChartAppImpl &) = delete;
    ~CChartAppImpl() override;

    /// The application object of the process: the first one made that still lives; none
    /// before it and after it.
    static CChartAppImpl *CurrentApp();

    // ---- XIFHolder ----
    XChartApp *getApp() override { return this; }
    /// The password prompt, until the decryptor accepts what the user typed (true) or the
    /// user cancels (false).
    bool runPswdDialog(IDecryptor *decryptor, EPswdDialogType type) override;

    // ---- XLocaleInfo ----
    using CZTIFHolderFake::initInstance;
    void exitInstance() override;

    // ---- XUserInfo ----
    /// The cached name, else the profile's "Settings" / "AltUserName", else the logon name.
    void CurrentUser(QString &out) override;
    void DefaultUserEmail(QString &out) override;
    /// Keeps the first 256 characters of `user` and writes them to the profile.
    void ChangeUser(const QString &user) override;

    // ---- XBacking ----
    bool IsAutoCreatePerson() const override;
    bool IsReaderAborted() const override { return IsAbort(); }

    // ---- XNotify ----
    void NotifySelectionChanged(ISelectionChange *change, IChartView *view) override;

    // ---- XChartApp ----
    CZTView *getActiveZTView() override;

    // ---- INavigation (ChartAppNavigation.cpp) ----
    /// Shows `subChart`, or the sub-chart that holds `position`, in the active view, the
    /// overview moved along to the view's new chart at its old top-right corner, and selects
    /// `position` there; false without an active view or chart, for none or for a sub-chart
    /// of another project.
    bool navigateSubchart(XChSubChart *subChart, XChPosition *position) override;
    /// The active view's sub-chart; none without an active view.
    XChSubChart *getActiveSubchart() override;
    /// Prints `subCharts` through a print view the factory makes as a child of the main
    /// window, deleted afterwards: true once the view printed, whatever the printing did;
    /// false (nothing made) for an empty list, and without a factory or a view.
    bool printSubcharts(std::vector<XChSubChart *> &subCharts) override;
    /// Names the factory of print views (not owned; none: nothing is printed); answers the
    /// one named before.
    ISubchartPrintViewFactory *SetSubchartPrintViewFactory(ISubchartPrintViewFactory *factory)
    {
        ISubchartPrintViewFactory *was = m_pPrintViewFactory;
        m_pPrintViewFactory = factory;
        return was;
    }
    /// The factory of print views named; none until a program names one.
    ISubchartPrintViewFactory *GetSubchartPrintViewFactory() const { return m_pPrintViewFactory; }
    /// Every application supplies its print-data holder.
    IPrintDataHolder *getIPrintDataHolder() override = 0;
    INotifyElement *getProfilePanel() const override;
    zt::platform::NamedMutex *GetTemplateReadingMutex() override
    {
        return m_pTemplateReadingMutex.get();
    }
    bool IsAbort() const override;
    void Abort() override;
    void Reset() override;
    void SetAbortNeeded(bool needed) override;
    void RegisterNotify(INotifyElement *element, bool atHead) override;
    void UnregisterNotify(INotifyElement *element) override;
    bool isRegistered(INotifyElement *element) override;
    void NotifyItemsChanged(XUpdator *updator) override;
    void NotifyDocumentOpened(XProject *project) override;
    void NotifyDocumentClosed(XProject *project) override;
    void SetDestroyEvent() override { m_bDestroyEvent = true; }
    bool IsDestroyEvent() const override { return m_bDestroyEvent; }
    void EraseDestroyEvent() override { m_bDestroyEvent = false; }
    bool isFindByFaceRegister() const override { return getFindByFace() != nullptr; }
    bool isFindRegister() const override { return getFindHolder() != nullptr; }
    INotifyElement *getFindByFace() const override;
    void ShowDockableFindByFace(bool show) override;
    bool isSearchPanelRegister() const override { return getSearchPanel() != nullptr; }
    INotifyElement *getSearchPanel() const override;
    IZTEditor *GetActiveZTEditor() const override { return m_pActiveEditor; }
    IZTEditor *ActivateNewZTEditor(IZTEditor *editor) override;
    /// The date-format dialog over `flags`: the chosen word written back on OK.
    bool ShowFormatDateTimeDlg(unsigned short &flags) override;
    /// Opens the help topic of `helpId` (the index when it has none).
    void ShowHelp(int helpId) override;
    /// Registers the XML chart format's serializers with the engine, then starts the drawing
    /// and rich-text services; false when those cannot start.
    bool initInstance(void *instance) override;

    /// Calls `function` with each observer and `data`, as the hub delivers.
    void NotifyChanged(void (*function)(INotifyElement *, void *), void *data);

    /// Whether a notification is being delivered.
    bool IsNotifying() const { return m_notifyList.IsDelivering(); }
    /// The observers listed, in the order they hear.
    std::vector<INotifyElement *> NotifyElements() const { return m_notifyList.Elements(); }

    /// The language folder of the localisation file: its "Program" / "DefLang" entry, "en"
    /// when the file is missing or the entry holds "NUL" in any case.
    static QString GetLocalizationSubdirectoryName();

    /// The clipboard formats, named once by the first object made.
    static QString m_cfRTF;
    static QString m_cfHTML;
    static QString m_cfDate;
    static constexpr const char *m_pstrDatePreficsTag = "<Prefix>";

private:
    ISubchartPrintViewFactory *m_pPrintViewFactory = nullptr;
    IZTEditor *m_pActiveEditor = nullptr;
    CNotifyHub m_notifyList;
    std::unique_ptr<zt::platform::NamedMutex> m_pTemplateReadingMutex;
    /// An abort asked and not yet consumed (the auto-reset event).
    mutable std::atomic<bool> m_abortSignalled{false};
    std::atomic<bool> m_bAbortNeeded{false};
    bool m_bDestroyEvent = false;
    QString m_userName;
    bool m_bUserNameValid = false;
};

/// Closes the active editor of the process's application: false when it refuses, true when
/// none is active, it closed, or there is no application.
bool g_fnForceCloseActiveEditor();
/// Whether the active editor could close (nothing changes): true without one.
bool g_fnCanCloseActiveEditor();

} // namespace kvx
