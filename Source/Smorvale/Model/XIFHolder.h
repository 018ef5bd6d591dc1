#pragma once

// XIFHolder: the services the application gives every project it makes (the project keeps the
// holder without counting it; a project made without one answers with its own defaults). The
// project asks it for the current date through the locale information, for the user who makes
// a project, for rich text when it titles a new chart, for the password of a protected file, for
// the backing services (the document-mode default, the lock of its factory, box-layout conversion,
// preview drawing), for the notice around a save and, once its content is complete, for the
// application's reports manager.
//
// The small interfaces below hold the operations the project calls; the application services
// work extends them. None of them is counted: the holder owns what it hands out and keeps it
// for as long as the projects it serves live.

#include "Smorvale/Model/ServiceContext.h"

#include <QByteArray>

#include <QString>

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace zt::platform {
class NamedMutex;
}
namespace nsFind {
class IFindHolder;
}
namespace Report {
class IPredefinedReportCache;
}

namespace expression {
class IFieldMap;
}
namespace kvxls {
class ILSBoxLayout;
}
namespace kvxl6 {
class ILSBoxLayout;
}

namespace kvx {

class CTextStyle;
class IChartView;
class ILinkOpenerHelper;
class INavigation;
class INotifyElement;
class IPrintDataHolder;
class IPrintFromPreviewOwner;
class ISelectionChange;
class ISmtpDataProvider;
class IZTEditor;
class XChartApp;
class XUpdator;
struct CmdLineParams;
class XLocaleInfo;
class XObj;
class XProject;
class XVariant;

/// The host's knowledge of the user.
class XUserInfo
{
public:
    /// The current user's name into `out`.
    virtual void CurrentUser(QString &out) = 0;
    /// The current user's e-mail address into `out` (empty when unknown).
    virtual void DefaultUserEmail(QString &out) = 0;
    /// Makes `user` the current user; a host without users does nothing (the base).
    virtual void ChangeUser(const QString &user) { (void)user; }
    /// Shows `text` where the host shows its status; answers whether it was taken. A host
    /// without a status bar shows nothing and answers true (the base).
    virtual bool ShowStatusText(const QString &text)
    {
        (void)text;
        return true;
    }

protected:
    ~XUserInfo() = default;
};

/// The host's rich-text builder. One text is built and read back at a time, on one thread.
class XRichText
{
public:
    /// Replaces the builder's text by `text` as plain text in `style`.
    virtual void SetTextW(const QString &text, const CTextStyle &style) = 0;
    /// Fills `style` from the built text's format and writes the text into `out` (empty when
    /// there is none); the builder is emptied.
    virtual void GetRichTextAndRelease(CTextStyle &style, QString &out) = 0;

    // Reading stored rich text (sub-chart titles). A builder that only builds plain text
    // keeps the defaults: the text is loaded as plain text and nothing inside it is found.
    /// Loads `text` (rich or plain) over `style`; with `subChart` the auto-text tags are
    /// expanded for it. Answers whether the text was loaded.
    virtual bool SetRichText(const CTextStyle &style, const QString &text, XObj *subChart)
    {
        (void)subChart;
        SetTextW(text, style);
        return true;
    }
    /// The loaded text without its formatting into `out`; the builder is emptied. False when
    /// the builder cannot tell the plain text.
    virtual bool GetTextAndRelease(QString &out)
    {
        (void)out;
        return false;
    }
    /// The loaded text without its formatting into `out` as a saved document keeps it: each
    /// auto-text field whose code `kept` lists as its tag, "&[" its name "]" (a date field
    /// without its format code), every other field as its value for `subChart` (empty without
    /// one); the builder is emptied. False when the builder cannot tell the plain text. A
    /// builder that knows no fields answers its plain text (GetTextAndRelease).
    virtual bool GetSavedTextAndRelease(std::span<const int> kept, XObj *subChart, QString &out)
    {
        (void)kept, (void)subChart;
        return GetTextAndRelease(out);
    }
    /// The formatting the loaded text carries as a whole into `style` (its members say which
    /// values it carries); the builder is emptied. False when it carries none.
    virtual bool GetTextStyleAndRelease(CTextStyle &style)
    {
        (void)style;
        return false;
    }
    /// The character at `index` of the loaded text and its formatting; false past the last
    /// character, which empties the builder.
    virtual bool GetCharOrRelease(int index, CTextStyle &style, QString &character)
    {
        (void)index, (void)style, (void)character;
        return false;
    }
    /// Gives the text set by SetTextW, from character `position` to its end, the members
    /// `style` carries (the formatting runs of older chart files' subtitles). A builder that
    /// only builds plain text ignores it: the text keeps the style it was set in.
    virtual void FormatFrom(int position, const CTextStyle &style)
    {
        (void)position, (void)style;
    }
    /// Inserts the auto-text field of code `tag` at character `position` of the text set by
    /// SetTextW (a field inserted where another stands goes before it). A builder that only
    /// builds plain text ignores it.
    virtual void InsertTag(int position, int tag)
    {
        (void)position, (void)tag;
    }
    /// Frees what the builder keeps for the calling thread; a thread that built texts calls it
    /// before it ends. Nothing by default.
    virtual void ReleaseThread() {}
    /// Replaces the auto-text tag `tag` of the loaded text by its value for `subChart`;
    /// answers whether the text held one.
    virtual bool RemoveTag(int tag, XObj *subChart)
    {
        (void)tag, (void)subChart;
        return false;
    }

protected:
    ~XRichText() = default;
};

/// The host's backing services.
class XBacking
{
public:
    /// The kind of host: 0 the main program; any other value a host without the full
    /// application, whose new projects start in document mode 1 and whose project style
    /// answers member 0x10 cleared.
    virtual int GetHostKind() const = 0;
    /// The host's identity: four 16-bit parts; all bits set for a host without one (the base).
    virtual std::uint64_t GetHostId() const { return ~std::uint64_t(0); }
    /// The folder of the templates of `templateType` (0 to 3) into `out`; false, `out` left
    /// as it is, when the host keeps no such folder (the default).
    virtual bool GetTemplatesPath(int templateType, QString &out) const
    {
        (void)templateType, (void)out;
        return false;
    }
    /// The fill colour (0xBBGGRR) of the sub-chart a template's preview is drawn on; white by
    /// default.
    virtual std::uint32_t GetTemplatesBkColor() const { return 0xFFFFFF; }
    /// Whether people whose last position goes are deleted with it.
    virtual bool IsAutoDeletePerson() const = 0;
    /// Whether positions get people made for them; false locks the project's factory (it then
    /// announces no created or deleted object).
    virtual bool IsAutoCreatePerson() const = 0;
    /// Sets whether positions get people made for them; a host that always makes them does
    /// nothing (the base).
    virtual void SetAutoCreatePerson(bool create) { (void)create; }
    /// Whether the user cancelled the chart read in progress (another thread may set it);
    /// long work done for a read polls it. A host without a cancellable read answers false.
    virtual bool IsReaderAborted() const { return false; }
    /// Turns a legacy block of report definitions (a byte block: the mark 0xFD0100FD, a count,
    /// then each report's size and bytes) into reports of `project`; any other value, or a
    /// block without the mark, changes nothing. A host without the chart library ignores it.
    virtual void ConvertReports(XProject *project, XVariant &value) { (void)project, (void)value; }
    /// The other direction, for a chart written in the version 4.1 layout: replaces `value` by
    /// one byte block (kind 11) holding the project's reports in that layout, each field a
    /// report refers to named by its number in `fieldMap` (GetFieldIndex) and typed by it. A
    /// host without the chart library leaves `value` as it is.
    virtual void ConvertReports(XProject *project, XVariant &value, expression::IFieldMap *fieldMap)
    {
        (void)project, (void)value, (void)fieldMap;
    }
    /// Fills `layout6` from `layout5` when `toVersion6` is true, else `layout5` from `layout6`.
    virtual void ConvertBoxLayout(kvxls::ILSBoxLayout *layout5, kvxl6::ILSBoxLayout *layout6,
                                  bool toVersion6) = 0;
    /// Draws `subject` (a sub-chart or a box design) as a picture into `buffer`. In: `length`
    /// the room the drawing may use, `width` and `height` the size asked for in pixels; out:
    /// the bytes drawn and the size drawn. Answers the picture's type, 0 when nothing was drawn.
    virtual int GetPreview(void *buffer, long &length, int &width, int &height,
                           XObj *subject) const = 0;
    /// The (parameter id, index) pairs of the project parameters of list `kind` that the host
    /// names; kind 1: what a project keeps about the file it was saved to (forgotten by
    /// XProject::ClearSavedFileInfo). A host that names none leaves `out` as it is (the default).
    virtual void GetParamList(int kind, std::vector<std::pair<int, int>> &out) const
    {
        (void)kind, (void)out;
    }

protected:
    ~XBacking() = default;
};

/// The host's notifications.
class XNotify
{
public:
    /// Told that the selection of `view` changed (`change` describes it); a host without
    /// panels to update does nothing (the base).
    virtual void NotifySelectionChanged(ISelectionChange *change, IChartView *view)
    {
        (void)change, (void)view;
    }
    /// The chart view the user works in; null for a host without views (the base).
    virtual IChartView *GetActiveZTView() { return nullptr; }
    /// Disables (false) or enables again (true) the host's main window; calls nest.
    virtual void EnableMainWindow(bool enable) = 0;

protected:
    ~XNotify() = default;
};

class XIFHolder
{
public:
    /// What the host's password dialog drives: it answers whether a password opens the data.
    class IDecryptor
    {
    public:
        virtual bool TryPassword(const QString &password) = 0;

    protected:
        ~IDecryptor() = default;
    };
    /// The password dialog's kinds: a chart file asks for a password, a viewer payload for a
    /// user name and a password (given as name, carriage return, password, carriage return).
    enum EPswdDialogType : int {
        pdtChartFile = 0,
        pdtUserAndPassword = 1,
    };

    virtual ~XIFHolder() = default;

    /// The host's locale information (the current date); null when it has none.
    virtual XLocaleInfo *getLocaleInfo() = 0;
    /// The host's rich-text builder; null when it has none.
    virtual XRichText *getRichText() = 0;
    /// The host's backing services; null when it has none.
    virtual XBacking *getBacking() = 0;
    /// The host's notifications; null when it has none.
    virtual XNotify *getNotify() = 0;
    /// The application object; null for hosts without the full application.
    virtual XChartApp *getApp() = 0;
    /// The host's user information; null when it has none (the base).
    virtual XUserInfo *getUserInfo() { return nullptr; }
    /// The password given on the command line into `out`; empty when none was given (the
    /// base).
    virtual void getCmdLinePswd(QByteArray &out) { out.clear(); }
    /// Asks the user for a password until `decryptor` accepts one (true) or the user cancels
    /// (false). A host without a dialog answers false (the base).
    virtual bool runPswdDialog(IDecryptor *decryptor, EPswdDialogType type)
    {
        (void)decryptor, (void)type;
        return false;
    }
};

/// The application's keeper of report lists.
class IReportsManager
{
public:
    /// Brings the list of reports of `project` up to date (`flag` false: as after reading).
    virtual void UpdateReports(XProject *project, bool flag) = 0;

protected:
    ~IReportsManager() = default;
};

/// What the application does with a project once its content, read or copied wholesale, is
/// complete.
class XProjectCompletion
{
public:
    virtual void OnProjectCompleted(XProject *project) = 0;

protected:
    ~XProjectCompletion() = default;
};

/// The application object: the holder of the main program, the one interface through which
/// views, panels, dialogs and the chart library reach the running application. The answers
/// here are those of a host without the application's services (getters none, queries false,
/// setters ignored); the application-services object gives each its library behaviour and
/// the programs override what they keep themselves.
class XChartApp : public XIFHolder
{
public:
    /// The application's reports manager; null when it has none (the base).
    virtual IReportsManager *GetReportsManager() { return nullptr; }
    /// Told of every completed project; null when the application wants no word (the base).
    virtual XProjectCompletion *GetProjectCompletion() { return nullptr; }

    /// The panels and services of the application, each found by the interface it offers:
    /// the program registers its services, a panel what it offers while it lives. The
    /// getters below of the navigation and of the owner of print-from-preview are lookups in
    /// it; a new panel adds no getter here (`Services().Find<IMyPanel>()`).
    CServiceContext &Services() { return m_services; }
    const CServiceContext &Services() const { return m_services; }

    // ---- Windows, panels and editors of the application ----
    virtual IChartView *getActiveZTView() { return nullptr; }
    /// The main window (a QWidget of the program); null without one.
    virtual void *getMainWnd() { return nullptr; }
    virtual bool GetAppAutoCreatePerson() { return true; }
    virtual void SetAppAutoCreatePerson(bool create) { (void)create; }
    virtual Report::IPredefinedReportCache *GetReportCacheHolder() { return nullptr; }
    INavigation *getINavigation() { return m_services.Find<INavigation>(); }
    virtual IPrintDataHolder *getIPrintDataHolder() { return nullptr; }
    IPrintFromPreviewOwner *getIPrintFromPreviewOwner() { return m_services.Find<IPrintFromPreviewOwner>(); }
    void setIPrintFromPreviewOwner(IPrintFromPreviewOwner *owner)
    {
        m_services.Register<IPrintFromPreviewOwner>(owner);
    }
    /// The first registered observer that is the profile panel.
    virtual INotifyElement *getProfilePanel() const { return nullptr; }
    virtual IReportsManager *getIReportsManager() { return nullptr; }
    virtual bool GetLinkHelperIface(ILinkOpenerHelper **out)
    {
        if (out)
            *out = nullptr;
        return false;
    }
    virtual bool UpdatePIDsByRunningParams(XProject *project) const
    {
        (void)project;
        return false;
    }
    virtual bool GetRunningParams(const CmdLineParams **out) const
    {
        (void)out;
        return false;
    }

    // ---- Long work and its locks ----
    /// The lock that serialises template reading across threads and processes; null without.
    virtual zt::platform::NamedMutex *GetTemplateReadingMutex() { return nullptr; }
    /// True once for each abort asked while abort checking is on (any thread).
    virtual bool IsAbort() const { return false; }
    virtual void Abort() {}
    virtual void Reset() {}
    virtual void SetAbortNeeded(bool needed) { (void)needed; }

    // ---- The observer hub ----
    virtual void RegisterNotify(INotifyElement *element, bool atHead) { (void)element, (void)atHead; }
    virtual void UnregisterNotify(INotifyElement *element) { (void)element; }
    virtual bool isRegistered(INotifyElement *element) { return (void)element, false; }
    virtual void NotifyItemsChanged(XUpdator *updator) { (void)updator; }
    virtual void NotifyDocumentOpened(XProject *project) { (void)project; }
    virtual void NotifyDocumentClosed(XProject *project) { (void)project; }
    virtual void SetDestroyEvent() {}
    virtual bool IsDestroyEvent() const { return false; }
    virtual void EraseDestroyEvent() {}

    // ---- Services and registered panels ----
    virtual ISmtpDataProvider *GetSmtpDataProvider() { return nullptr; }
    virtual bool isFindByFaceRegister() const { return false; }
    virtual bool isFindRegister() const { return false; }
    virtual nsFind::IFindHolder *getFindHolder() const { return nullptr; }
    virtual INotifyElement *getFindByFace() const { return nullptr; }
    virtual void ShowDockableFindByFace(bool show) { (void)show; }
    virtual bool isSearchPanelRegister() const { return false; }
    virtual INotifyElement *getSearchPanel() const { return nullptr; }
    virtual IZTEditor *GetActiveZTEditor() const { return nullptr; }
    virtual IZTEditor *ActivateNewZTEditor(IZTEditor *editor) { return (void)editor, nullptr; }
    /// Asks for a date and time format; false when the user cancels or there is no prompt.
    virtual bool ShowFormatDateTimeDlg(unsigned short &flags) { return (void)flags, false; }
    /// Shows help topic `helpId`; the base shows nothing.
    virtual void ShowHelp(int helpId) { (void)helpId; }
    virtual void GetFrameItemIds(std::vector<std::uint64_t> &ids) { (void)ids; }
    virtual bool HasFrameItemIds()
    {
        std::vector<std::uint64_t> ids;
        GetFrameItemIds(ids);
        return !ids.empty();
    }

    // ---- Settings a program without stored settings sees ----
    virtual void WriteDefaultTemplate(const QString &path) { (void)path; }
    virtual QString GetDefaultTemplate(int &kind)
    {
        kind = 0;
        return {};
    }
    virtual QString GetTemplateFromWizard() const { return {}; }
    virtual void SetTemplateFromWizard(const QString &path) { (void)path; }
    virtual int GetSaveSettingsFlags() { return -1; }
    virtual void SetSaveSettingsFlags(int flags) { (void)flags; }
    virtual bool GetImportOnStart() { return false; }
    virtual void SetImportOnStart(bool on) { (void)on; }
    virtual bool GetSplashPageOnStart() { return false; }
    virtual void SetSplashPageOnStart(bool on) { (void)on; }
    virtual void WritePublishOptionToRegistry(const QString &name, const QString &value)
    {
        (void)name, (void)value;
    }
    virtual QString ReadPublishOptionFromRegistry(const QString &name) { return (void)name, QString(); }

    // ---- Start-up ----
    /// Starts the application's services; false when the drawing or rich-text services
    /// cannot start.
    virtual bool initInstance(void *instance) { return (void)instance, false; }
    virtual void implementShowDockableFindByFace(bool show) { (void)show; }

private:
    CServiceContext m_services;
};

} // namespace kvx
