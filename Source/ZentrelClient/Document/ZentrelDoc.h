#pragma once
// CZentrelDoc: the chart document of the main program, one per open chart file. It owns the
// chart model (CZTModel), which holds the project the engine reads and writes; the document
// decides where a new chart's project comes from, opens chart files through the document base
// (which reads them into the model), keeps the framework's and the model's modified flags in
// step, tells the application services when a project opens and closes, and keeps its child
// frames' chart tabs in step with the project.
//
// New charts: mode 1 (and 5) makes a blank project; the wizard, import and collaboration modes
// are not available yet and make nothing. A file of a foreign type is not imported yet: the
// open fails with a message and makes nothing.
//
// Opening a file: a file the user cannot reach (not there, in a folder the user may not enter,
// not to be read by the user) or that is no chart is refused by the compatibility check with
// its own message; a chart file whose records break is refused naming the record and its byte
// (COpenDamageNotice); a chart read past damage (its check data wrong or missing, parts of it
// cut off) opens with what was read, marked as changed, after the user is told what was
// damaged; the file itself is never written by an open.
//
// The document hears the application's notifications (CDocumentNotices, registered at the head
// of the application's observers while the document lives) and passes them on to its model,
// its views and its frames. Its services (ZentrelDocServices.cpp) join sub-charts back into
// the chart they hang from, print one sub-chart and tell whether the project has person
// fields.

#include "Sharvel/Document/ZentrelDocBase.h"
#include "ZentrelClient/Document/DocumentCommands.h"
#include "ZentrelClient/Document/DocumentNotices.h"
#include "ZentrelClient/Document/ReloadViewNotes.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QWidget;

namespace kvx {

class CChildFrame;
class CSortInfoExt;
class CStdPropList;
class IDocumentHost;
class XChart;
class XChSubChart;

class CZentrelDoc : public CZentrelDocBase
{
public:
    /// The chart-file code of the current format.
    static constexpr int kCurrentChartVersion = 29;
    // The texts of the saves.
    static constexpr std::uint32_t kSaveChangesToText = 625;
    static constexpr std::uint32_t kNotXmlSafeText = 633;
    static constexpr std::uint32_t kTemplateReadOnlyText = 393;
    static constexpr std::uint32_t kEarlierVersionText = 338;
    static constexpr std::uint32_t kPictureFailedText = 554;
    static constexpr std::uint32_t kNotWrittenText = 57002;

    /// A document of `host` (not owned; may be null).
    explicit CZentrelDoc(IDocumentHost *host);
    ~CZentrelDoc() override;

    CZTModel &GetModel() { return m_model; }
    /// The document's level of the command route.
    CDocumentCommands &Commands() { return m_commands; }
    /// The chart model's project; null before a project is attached.
    XProject *GetProject() { return m_model.GetProject(); }

    // ---- the class library's document operations ----
    void Serialize(zt::platform::Archive &archive) override;
    bool IsModified() const override;
    void SetModifiedFlag(bool modified = true) override;
    /// A new chart by the application's new-chart mode (1 when embedded); false, with no
    /// project, when the mode makes none.
    virtual bool OnNewDocument();
    bool OnOpenDocument(const wchar_t *path) override;
    void OnCloseDocument() override;

    // ---- saving (ZentrelDocSave.cpp) ----
    /// Saves to `path`, or (null or empty) asks where and how through the Save As dialog;
    /// `replace` lets a save of the whole chart in the current format take the path and
    /// title. A plain save of a template asks to save a copy instead, one of a chart read from
    /// an earlier version asks once before writing it in the current one; Save As asks what
    /// an XML chart may lose and writes an earlier version as a copy. False, the file on
    /// disk, its lock and the modified flag as they were, when refused or when it fails.
    bool DoSave(const wchar_t *path, bool replace = true);
    /// "Do you want to save the changes to ...?": Yes saves (Save As for a chart never
    /// saved), No lets the chart go unsaved; Cancel, or a save that fails, keeps it open.
    bool SaveModified() override;
    /// The Save command: to the chart's own file, Save As without one or when read-only.
    bool OnFileSave();
    /// The Save As command.
    bool OnFileSaveAs();
    /// Writes a copy of the whole project to `path` as a chart file through the export
    /// choice (CSaveExportChoice): the document keeps its own file, path, title, undo history
    /// and modified flag. False without a project or when the file cannot be written.
    bool SaveTemporaryCopy(const QString &path);

    // ---- CZentrelDocBase ----
    XProject *GetXProject() override { return m_model.GetProject(); }
    bool IsModelInPlaceSave() override { return m_model.IsSavingFile(); }
    bool SetModelInPlaceSave(bool inPlace) override { return m_model.SetSavingFile(inPlace); }
    bool IsSavingFile() const { return m_model.IsSavingFile(); }
    bool SetSavingFile(bool saving) { return m_model.SetSavingFile(saving); }

    // ---- frames ----
    /// The frame joins (or leaves) the document's frames; the document does not own them.
    void AddFrame(CChildFrame *frame);
    void RemoveFrame(CChildFrame *frame);
    /// The distinct child frames of the document, in the order they were made.
    std::vector<CChildFrame *> CollectChildFrames() const { return m_frames; }
    /// The frame's tabs follow the project; the tab of the first chart is selected.
    void RebuildFrameTabs(CChildFrame *frame);

    /// The main window, the parent of the document's dialogs; null without one.
    QWidget *MainWindow() const;

    /// The document's observer of the application.
    CDocumentNotices &Notices() { return m_notices; }

    // ---- services (ZentrelDocServices.cpp) ----
    /// Joins `subChart` back into the sub-chart holding the box it hangs from, as one command
    /// of the model: the first view that shows it shows that sub-chart instead. False, with
    /// nothing changed, for a top sub-chart, without a project or when the command fails.
    bool ReconnectSubChart(XChSubChart *subChart);
    /// Joins every sub-chart below `subChart` back, the deepest first, as one step named
    /// "Reconnect sub-chart(s)" (part of a step the caller holds open; the engine keeps no
    /// undo history over the removal of a sub-chart, so the step empties the undo list). The
    /// answer is that of the child joined last; when it is false the whole step is rolled
    /// back. A sub-chart with no sub-charts below it answers false and changes nothing.
    bool ReconnectSubChartTree(XChSubChart *subChart);
    /// ReconnectSubChartTree of the chart's top sub-chart; false without one.
    bool ReconnectAllSubCharts(XChart *chart);
    /// Prints `subChart` of the chart without showing it, as Print Direct prints (the
    /// application's printer, no dialog; CSubChartPrint); false when nothing was printed.
    bool PrintSubChart(XChSubChart *subChart);
    /// The formulas sheet over `list` (a field definition's formula and style), "Define
    /// Fields" being `parent`, with the active chart view's constants; 2 without showing
    /// anything when the active chart view belongs to another document or there is no project.
    int DoFormulasPropSheet(CStdPropList *list, QWidget *parent);
    /// Whether some field definition of the project takes its values from the person records
    /// (kind 1); false without a project.
    bool HasPersonFields();
    /// The box sort settings the document keeps (owned); null when it keeps none.
    CSortInfoExt *GetSortSettings() const { return m_sortSettings.get(); }
    void SetSortSettings(std::unique_ptr<CSortInfoExt> settings);
    /// The box sort settings, when the document keeps them, sort its current project.
    void UpdateSortSettingsProject();

    // ---- discarding changes (ZentrelDocReload.cpp) ----
    /// The hints the views are told around a reload: before it and after it.
    static constexpr int kAboutToReloadHint = 2401;
    static constexpr int kReloadedHint = 2400;
    using ViewHintListener = std::function<void(int hint)>;
    /// Whether Discard changes can run: a project, a file it was read from or saved to, and
    /// changes since.
    bool CanReload() const;
    /// Reads the chart again from its file, dropping the changes: the views are told
    /// kAboutToReloadHint, the project's closing is announced, the file opened, the views
    /// told kReloadedHint (each frame shows the tab it showed). False, and nothing asked, for
    /// a chart without a file; false, the open project kept with its changes and the user
    /// told, when the file cannot be read again.
    bool Reload();
    /// Tells the views of the document's frames `hint` (kAboutToReloadHint: each view notes
    /// what it shows and each frame its tab; kReloadedHint: each frame shows that tab again),
    /// then every listener.
    void UpdateAllViews(int hint);
    /// `listener` hears every hint the views are told, after them.
    void AddViewHintListener(ViewHintListener listener);
    /// The chart a merge made into the open chart replaces the document's (ZentrelDocMerge.cpp):
    /// the views told as around a reload, the closing and the opening announced, the search
    /// kept, the document modified; the model takes its own reference. False for no project or
    /// the document's own.
    bool TakeMergedProject(XProject *project);

    // ---- state ----
    bool IsQuietClose() const { return m_bQuietClose; }
    void SetQuietClose(bool quiet) { m_bQuietClose = quiet; }
    int GetDefaultSaveType() const { return m_nDefaultSaveType; }
    void SetDefaultSaveType(int type) { m_nDefaultSaveType = type; }
    void SetPresetSaveType(int type) override { m_nDefaultSaveType = type; }
    int GetPresetSaveType() const override { return m_nDefaultSaveType; }
    bool RunSaveAs() override { return OnFileSaveAs(); }
    int GetLoadedChartVersion() const { return m_nLoadedChartVersion; }
    /// Whether the file opened last was imported into a new chart (it then keeps no path).
    bool IsImported() const { return m_bImported; }
    void SetImported(bool imported) { m_bImported = imported; }
    /// Makes the document an embedded item (only ever for a document not made visible).
    void SetEmbedded(bool embedded) { m_bEmbedded = embedded; }

private:
    void NotifyProjectOpened(XProject *project);
    /// The class library's save: the base's save of `path`, then path and title replaced.
    bool SaveToPath(const wchar_t *path, bool replace);
    /// The document base's save to `path`, recording nothing into the undo history.
    bool WriteUnrecorded(const wchar_t *path);
    bool SaveWithChoices(const wchar_t *path, bool replace);
    bool DoSaveAs(bool replace);
    /// Shows `text` over the main window; the answer.
    int Report(const QString &text, unsigned style);

    IDocumentHost *m_pApp;
    CZTModel m_model;
    CDocumentCommands m_commands{*this};
    CDocumentNotices m_notices{*this};
    std::unique_ptr<CSortInfoExt> m_sortSettings;
    bool m_bQuietClose = false;
    int m_nDefaultSaveType = -1;
    int m_nLoadedChartVersion = kCurrentChartVersion;
    int m_nSplitLevel = -1;
    bool m_bImported = false;
    std::vector<CChildFrame *> m_frames;
    /// The tab each frame showed when a reload began.
    std::map<CChildFrame *, int> m_shownTabs;
    /// The sub-chart each chart page showed when a reload began.
    CReloadViewNotes m_reloadNotes;
    std::vector<ViewHintListener> m_viewHintListeners;
};

} // namespace kvx
