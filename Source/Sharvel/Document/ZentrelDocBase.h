#pragma once
// CZentrelDocBase: the base of the main program's chart document. It keeps the chart file it
// shows open and locked against other writers (an opener that finds it held is offered it
// read-only), tells the file types apart by extension and by save-dialog entry, holds what the
// save dialog chose for one save, stores the search panel's last search, and saves each file
// type its way:
// - a current chart file (29) is serialised into a new file beside the target that replaces
//   it only once it is complete, durable and locked (ZentrelDocSave.cpp); a save under
//   another name makes that file the kept one;
// - viewer files, XML charts, templates and earlier generations are written by the engine by
//   name; the target is checked first, never created or emptied;
// - a picture (260 to 266) is drawn from the current view's chart, the HTML page (267) is a
//   page beside a JPEG picture of it (Save/ChartPictureExport.cpp); without a view both fail.
// The Save As dialog with what to save and the save settings is ShowSaveChartDialog
// (Save/SaveChartDialog.cpp); the engine's save asks the document back through XSaveHelper.
// A save that fails for any reason leaves the file on disk, the kept file, its lock and the
// modified flag as they were.
//
// No object embedding exists here: the document is never embedded, so the embedded branches
// of the open, the save and the show are never taken, and no in-place frame is ever made.
//
// The derived document gives the project and its mark of an in-place save, and serialises
// the project through the adapters Qy5Reader and Qy5Writer.

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/XSaveBytes.h"
#include "Sharvel/App/ShellDocument.h"
#include "Panovex/App/DataSearchHolder.h"
#include "Panovex/App/SearchDataHolder.h"
#include "Sharvel/Document/ZTDocument.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class QMimeData;

namespace kvx {

class CZTView;
class XProject;
struct tagXOFN;

namespace nmNavigate {
class INavigatePosition;
}

/// What a save writes: the project, the chart, a sub-chart or the selection.
enum ESaveType : int { stProject = 0, stChart = 1, stSubChart = 2, stSelection = 3 };

/// How the last save of a document ended.
enum class ESaveOutcome {
    Saved,      ///< the file was written
    Refused,    ///< not attempted; the reason was shown to the user
    NotWritten, ///< attempted and failed (a full disk, a write error); nothing shown yet
};

class CZentrelDocBase : public CZTDocument, public ISearchDataHolder, public IShellDocument
{
public:
    // The texts of the document base.
    static constexpr std::uint32_t kSameNameText = 6726;
    static constexpr std::uint32_t kOpenedReadOnlyText = 6736;
    static constexpr std::uint32_t kInUseSaveText = 6737;
    static constexpr std::uint32_t kInUseOpenText = 6738;
    static constexpr std::uint32_t kNotWritableSaveText = 57001;
    static constexpr std::uint32_t kSaveChangesText = 61698;
    /// The first picture or page type and the last: only ever written by the export.
    static constexpr int kFirstPictureType = 260;
    static constexpr int kLastPictureType = 267;

    /// Registers the document clipboard formats the first time a document is made.
    CZentrelDocBase();
    ~CZentrelDocBase() override;

    // ---- the document clipboard and drag formats (MIME types, Clipboard/ClipboardFormats.h);
    // empty until the first document registers them ----
    static QString m_cfPersons;
    static QString m_cfChart;
    static QString m_cfSel;
    static QString m_cfContent;
    static QString m_cfSetup;

    // ---- chart links (ZentrelDocLinks.cpp) ----
    /// Follows a chart link: "Zentrel:" (in any case), a chart file and an optional query after
    /// "?" (pairs joined by "&", key and value by "="). A bare file name lies beside this
    /// document, as does a relative path; "\" separates folders as "/" does. A file other than
    /// this document (canonical paths compared exactly) is opened through the application's
    /// OpenDocumentFile, at most one per link; the query is then navigated in the document
    /// that the link names. Without a "?" the link only opens the chart (true); an empty query
    /// after "?", a file that does not open as a chart document, a malformed link or no
    /// navigator answer false.
    bool OpenLinkToObject(const QString &link, nmNavigate::INavigatePosition *navigator);

    // ---- the copy of the one free object (ZentrelDocCopy.cpp) ----
    /// Offers through `source` the value of the one drawing of the project's current
    /// sub-chart (its master-page drawings and its own taken together): a picture drawing's
    /// picture, any other drawing's text for that sub-chart as rich text. False, offering
    /// nothing, without a project or a source, without a current sub-chart, with no drawing
    /// or more than one, and for a drawing without a picture or a text.
    bool CopyFreeObjectValue(QMimeData *source);

    // ---- file types (ZentrelDocFileTypes.cpp) ----
    /// The type of a file by its extension (the last dot and what follows, in any case).
    static EFileType GetFileType(const wchar_t *path);
    /// The type of a save-dialog filter entry (zero-based); 0 for an index outside them.
    static EFileType GetFileType(int index);
    /// The entry's type when not 0, else the forced type when not 0, else the extension's.
    EFileType GetFileType(const wchar_t *path, int index) const;
    /// The text of filter entry `index` (empty outside them); joined in order they make the
    /// chart save dialog's filter.
    static QString GetFilterEntry(int index);
    static constexpr int kFilterEntries = 15;
    static bool IsDirectOpenFileType(EFileType type);
    static bool IsChartFileType(EFileType type);
    static bool IsTemplateFileType(EFileType type);
    static bool IsViewerFileType(EFileType type);
    static bool IsXmlFileType(EFileType type);

    // ---- the pure operations of the derived document ----
    /// The document's project; null when there is none.
    virtual XProject *GetXProject() = 0;
    /// Whether the derived chart model is being saved into the document's own file.
    virtual bool IsModelInPlaceSave() = 0;
    /// Sets that mark; the previous value.
    virtual bool SetModelInPlaceSave(bool inPlace) = 0;

    // ---- the chart window's save-as variants ----
    /// The file type the next Save As dialog opens on (EFileType; -1 none).
    virtual void SetPresetSaveType(int type) { (void)type; }
    virtual int GetPresetSaveType() const { return -1; }
    /// The document's Save As command; false when nothing was saved (cancelled, failed).
    virtual bool RunSaveAs() { return false; }

    // ---- open, save, close ----
    bool OnOpenDocument(const wchar_t *path) override;
    bool OnSaveDocument(const wchar_t *path) override;
    void OnCloseDocument() override;
    void OnShowDocument(bool show) override;
    /// The kept file (the save's target while a save under another name writes), whatever
    /// is asked.
    zt::platform::KeptFile *GetFile(const wchar_t *path, unsigned access) override;
    void ReleaseFile(zt::platform::KeptFile *file, bool abort) override;

    /// Opens a chart file to keep. For an open: read-write and locked, else read-only after
    /// `readOnly` := true. For a save: the target, locked when it exists; nothing is created
    /// or emptied. Null when neither is possible (readOnly false).
    zt::platform::KeptFile *OpenZTXFile(const wchar_t *path, bool &readOnly, bool forSave);
    /// Closes the kept file, if any.
    void CloseZTXFile();
    zt::platform::KeptFile *KeptFile() const { return m_pFile; }
    bool IsReadOnly() const { return m_bReadOnly; }

    // ---- IShellDocument ----
    QString GetPathName() const override { return m_strPathName; }
    void UpdateFrameCounts() override {}
    bool ShowsView(const CZTView *view) const override { return view && view == m_pCurrentView; }
    /// A modified chart asks "Save changes to ...?": Yes saves it to its file (a chart never
    /// saved has none: false), No lets it close unsaved, Cancel refuses.
    bool SaveModified() override;

    // ---- ISearchDataHolder ----
    bool getSearchExpression(CDataSearchHolder *out) override;
    void storeSearchExpression(CDataSearchHolder *search, bool first, bool second) override;

    // ---- accessors ----
    ESaveType GetSaveType() const { return m_nSaveType; }
    int GetSaveChoiceFlags() const { return m_nSaveChoiceFlags; }
    void SetSaveChoiceFlags(int flags) { m_nSaveChoiceFlags = flags; }
    void SetCurrentView(CZTView *view) { m_pCurrentView = view; }
    CZTView *GetCurrentView() const { return m_pCurrentView; }
    void SetServerSerializeProcess(bool on) { m_bServerSerialize = on; }
    bool IsServerSerializeProcess() const { return m_bServerSerialize; }
    bool IsCancelFileOpen() const { return m_bCancelFileOpen; }
    void SetCancelFileOpen(bool cancel) { m_bCancelFileOpen = cancel; }
    bool IsTemporaryFile() const { return m_bTemporaryFile; }
    /// How the last OnSaveDocument ended; a caller that reports to the user says so for
    /// NotWritten (a refusal was shown already).
    ESaveOutcome GetLastSaveOutcome() const { return m_eLastSaveOutcome; }

    /// The engine's byte source over an archive (not owned).
    class Qy5Reader final : public XReadBytes
    {
    public:
        explicit Qy5Reader(zt::platform::Archive &archive)
            : m_archive(archive)
        {}
        Qy5Reader(const Qy5Reader &other) = default;
        /// No compound-file storage: the engine reads the bytes.
        bool GetStorage(zt::platform::Storage *storage) override;
        long Read(long count, void *buffer) override;
        bool Close(int code) override;
        bool Rewind() override { return false; }

    private:
        zt::platform::Archive &m_archive;
    };

    /// The engine's byte sink over an archive (not owned). A write the device refuses is
    /// answered false and makes the close false too.
    class Qy5Writer final : public XSaveBytes
    {
    public:
        explicit Qy5Writer(zt::platform::Archive &archive)
            : m_archive(archive)
        {}
        Qy5Writer(const Qy5Writer &other) = default;
        bool CreateStorage(zt::platform::Storage *storage) override;
        bool Write(long count, const void *data) override;
        /// Flushes the archive's device; false when it or an earlier write failed.
        bool Close(int code) override;

    private:
        zt::platform::Archive &m_archive;
        bool m_failed = false;
    };

protected:
    // ---- Save As (Save/SaveChartDialog.cpp) ----
    /// Runs the save dialog with what to save and the save settings for this document. The
    /// proposed name is the path without its extension, or (replace set, never saved) the
    /// title cut at its first ":", "/" or "\"; `type` preselects its entry. On OK the save
    /// choice flags are the settings' (with the data-source reference removed for XML, and for
    /// an earlier generation saved without the settings); `record` is the module's record,
    /// holding the chosen entry and save type. False when cancelled (nothing changed).
    bool ShowSaveChartDialog(bool replace, bool selectionAllowed, QString &fileName,
                             tagXOFN *&record, EFileType type);

    // ---- the picture and page exports (Save/ChartPictureExport.cpp) ----
    /// Writes the chart the view shows to `path` as a picture of `type` (265 the old-format
    /// metafile, 266 the enhanced one, any other a picture); `flag` has no effect.
    bool SaveAsPicture(const wchar_t *path, CZTView *view, bool flag, EFileType type);
    /// Writes a page to `path` showing a JPEG picture of the chart beside it (the first free
    /// of "name.jpg", "name1.jpg", ...), named in the page by its file name alone.
    bool SaveAsHTML(const wchar_t *path, CZTView *view, bool flag);

    /// Makes the kept file (or the named target) the save's target; false, with string 6736
    /// or 6737 shown, when it is opened read-only or cannot be written.
    bool SetCurrentZtxFileSettingsBeforeSave(const wchar_t *path);
    /// False, with string 6726 shown, when another open document shows `path` (canonical
    /// paths compared exactly); false for no path.
    bool IsSaveAsPossible(const wchar_t *path);
    /// Shows `text` through the application's message boxes (the prompter without one).
    int ShowMessage(const QString &text, unsigned type);

    std::vector<std::uint32_t> m_list1;
    std::vector<std::uint32_t> m_list2;
    CZTView *m_pCurrentView = nullptr;
    EFileType m_nForcedFileType = EFileType(0);
    ESaveType m_nSaveType = stProject;
    int m_nSaveChoiceFlags = 0;
    bool m_bServerSerialize = false;
    CDataSearchHolder m_search;
    /// 0 none, 16 or 32 with the prepared password in m_protectData, 48 with the text.
    int m_nProtectKind = 0;
    QString m_strProtectPassword;
    XVariant m_protectData;
    zt::platform::KeptFile *m_pFile = nullptr;
    bool m_bReadOnly = false;
    bool m_bCancelFileOpen = false;
    bool m_bTemporaryFile = false;

private:
    bool SaveInPlace(const wchar_t *path);
    bool SaveByEngine(const wchar_t *path, int type, bool clearModified);
    bool SaveTemplate(const wchar_t *path, int type);
    /// The engine's save of `path` with this document's save choice (Save/SaveHelper.cpp);
    /// the engine's result code.
    int SaveThroughChoice(const wchar_t *path, int type);
    /// Whether the engine may write `path` by name: the kept file when it is not read-only,
    /// or a target nobody holds; string 6736 or 6737 otherwise.
    bool CheckTargetByName(const wchar_t *path);
    /// The target prepared for a save under another name becomes the kept file.
    void InstallSaveTarget();

    /// OnSaveDocument's work by the type of `path`.
    bool SaveByType(const wchar_t *path);
    /// Shows why `path` cannot be saved (string `text`); the save is refused.
    void ShowSaveRefusal(std::uint32_t text, const wchar_t *path);

    /// The target of a save under another name while it is written; null for the kept file.
    std::unique_ptr<zt::platform::KeptFile> m_pSaveTarget;
    ESaveOutcome m_eLastSaveOutcome = ESaveOutcome::Saved;
};

} // namespace kvx
