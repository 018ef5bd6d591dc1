#pragma once
// IMainFrameHost: what the program's main window asks of the application it belongs to: the
// chart models of the open documents, whether an in-place editor is open, the list of
// recently used charts, the options' colour scheme and reload, and what the panels are made
// with.

#include <QtCore/QString>

#include <vector>

namespace kvx {

class CChildFrame;
class CZTModel;
class CZentrelDocBase;
class IAppMiscCallback;
class IRecentDocServer;
class XChartApp;
class XProject;

class IMainFrameHost
{
public:
    /// The chart model of every open document.
    virtual std::vector<CZTModel *> OpenChartModels() const = 0;
    /// Whether an in-place editor is open in some chart.
    virtual bool IsEditorActive() const = 0;
    /// The recent-file list; null without one.
    virtual IRecentDocServer *RecentDocuments() = 0;
    /// The recent-file list reads itself again from the profile.
    virtual void ReloadRecentDocuments() = 0;
    /// The application options read themselves again from the profile.
    virtual void ReloadOptions() {}
    /// The colour scheme of the options, 0 to 5.
    virtual int UIStyle() const { return 0; }
    /// The window took the options' colour scheme after a reload.
    virtual void OnOptionsApplied() {}
    /// The sink of the start page's commands (new, open, the samples, the recent charts);
    /// none here.
    virtual IAppMiscCallback *PanelCommands() { return nullptr; }
    /// The application services every panel is made with; none here.
    virtual XChartApp *PanelServices() { return nullptr; }
    /// The user's folder of the templates of `kind` (0 the templates folder, 1 its "Box", 2
    /// its "Branch", 3 its "View" folder) into `folder`, made first with `create`; false when
    /// it is not a folder (none here).
    virtual bool GetUserTemplatesPath(int kind, QString &folder, bool create) const
    {
        (void)kind, (void)folder, (void)create;
        return false;
    }
    /// Another window on `document`, shown and made the active one; none when it could not
    /// be made (always here).
    virtual CChildFrame *OpenNewWindow(CZentrelDocBase *document)
    {
        (void)document;
        return nullptr;
    }
    /// A new untitled chart document on `project` (which it takes a reference of), opened
    /// in a window of its own; none when it could not be made (always here).
    virtual CZentrelDocBase *OpenDocumentOnProject(XProject *project)
    {
        (void)project;
        return nullptr;
    }
    /// The template file applied to the active chart view by `applyMode` (0 its selected
    /// boxes); false when nothing was applied (always here).
    virtual bool ApplyTemplateFileToActiveView(const QString &path, int applyMode)
    {
        (void)path, (void)applyMode;
        return false;
    }
    /// The options of applying a view template ("ApplyTemplateOptions": bit 0 its design, bit
    /// 1 the previous template cleared first; 3 when never written).
    virtual int GetApplyTemplateOptions() { return 3; }
    virtual void SetApplyTemplateOptions(int options) { (void)options; }

protected:
    ~IMainFrameHost() = default;
};

} // namespace kvx
