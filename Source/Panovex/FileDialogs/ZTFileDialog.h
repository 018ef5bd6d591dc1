#pragma once
// CZTFileDialog: the one open and save dialog of every program, made by the file-dialog entry
// points through the dialog factory. A side bar of places, the folder's files in a list or a
// tree per view mode (icons, small icons, list, details, thumbnails read off the user-interface
// thread, tiles; the mode remembered between runs), the file-name box, the type box made from
// the filter string, the split submit button and Cancel, an optional preview pane beside the
// list fed through an IPreview, help on F1 and on the title bar's help button.
//
// Selecting a symbolic link takes its target; a dangling link clears the name. A change of
// file type gives the typed name the type's extension when the type names exactly one
// extension ("(*.ztx)"); a wildcard or multi-pattern type ("(*.*)", "(*.jpg;*.jpeg)") leaves
// the name alone. The checks of a submitted name (a file to open must exist, the folder of a
// place to save must exist, an existing file is overwritten only when the user agrees) ask
// through the prompter. The view mode and the preview state are stored however the dialog
// ends. There are no network or computer folders here, so thumbnails are never prohibited.

#include "Panovex/Files/FileDialogFactory.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

#include <cstdint>

class QAbstractItemView;
class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTreeView;
class QVBoxLayout;

namespace kvx {

class CFileThumbnailModel;
class CXCoolBtn;
class CZTContextMenuPopup;

class CZTFileDialog : public QDialog, public IFileDialog
{
    Q_OBJECT

public:
    // The view modes and their commands.
    enum EViewMode : int {
        vmIcons = 1,
        vmSmallIcons = 2,
        vmList = 3,
        vmDetails = 4,
        vmThumbnails = 5,
        vmTiles = 6,
    };
    static constexpr std::uint32_t kViewMenu = 12243;
    static constexpr std::uint32_t kOpenText = 12047;
    static constexpr std::uint32_t kSaveText = 12048;
    /// The option bit that offers the preview pane (open dialogs only).
    static constexpr unsigned int kOptionPreview = 0x10;
    /// The control ids of the submit and Cancel buttons (the commands they send).
    static constexpr std::uint32_t kSubmitId = 1;
    static constexpr std::uint32_t kCancelId = 2;

    CZTFileDialog(bool open, const QString &defaultExt, const QString &fileName,
                  unsigned int ofnFlags, const QString &filter, QWidget *parent,
                  unsigned int options);
    ~CZTFileDialog() override;

    // ---- IFileDialog ----
    void SetInitialFolder(const QString &folder) override;
    void SetFilterIndex(int index) override;
    void SetTitle(const QString &title) override;
    void SetPreview(IPreview *preview) override;
    void SetSubmitTitle(const QString &title) override;
    void SetHelpId(int id) override { m_helpId = id; }
    void SetSaveTypeManager(ISaveTypeManager *) override {}
    QDialog *Dialog() override { return this; }
    bool IsUrl() const override { return false; }
    QString Url() const override { return {}; }
    QString PathName() const override { return m_pathName; }
    int FileType() const override { return m_fileType; }
    int SaveType() const override { return m_saveType; }
    bool CanKeepFolder() const override { return IsSaveRecentPathEnabled(); }
    unsigned int ErrorCode() const override { return 0; }

    /// Whether the folder of the choice may be remembered.
    virtual bool IsSaveRecentPathEnabled() const { return true; }

    // ---- the running dialog ----
    bool IsOpen() const { return m_open; }
    /// The option word the dialog was made with.
    unsigned int Options() const { return m_options; }
    /// Shows `folder`'s files.
    void NavigatePath(const QString &folder);
    QString CurrentFolder() const { return m_folder; }
    /// The file-name box's text.
    QString FileNameText() const;
    void SetFileNameText(const QString &text);
    /// Makes `path` the selected file, as a click in the list does.
    void SelectFile(const QString &path);
    /// The submit button's press: checks the name and ends the dialog when it passes.
    void Submit();
    /// Never here: no folder is one whose thumbnails cannot be shown.
    bool IsThumbnailModeProhibited() const { return false; }
    /// The extent of `window`'s text with every "&" removed, in its own font; (0, 0) for none.
    static QSize GetControlTextSize(const QWidget *window);
    /// The target of the symbolic link `path` into `path`; false (unchanged) when it is no
    /// link or its target is missing.
    static bool ResolveShortcut(QString &path);
    /// The extension a type's display text gives, or empty when it names no single
    /// extension ("Charts (*.ztx)" gives ".ztx"; "(*.*)" and "(*.jpg;*.jpeg)" give nothing).
    static QString TypeExtension(const QString &displayText);

    // ---- view modes and the preview pane ----
    int ViewMode() const { return m_viewMode; }
    void SetViewMode(int mode);
    bool IsPreviewAvailable() const { return m_previewAvailable; }
    bool IsPreviewShown() const { return m_previewShown; }
    void ShowPreview();
    void HidePreview();
    void TogglePreview();
    /// The view-mode menu as ShowViewModeMenu shows it (the caller shows or deletes it).
    CZTContextMenuPopup *CreateViewModeMenu();
    void ShowViewModeMenu(const QPoint &globalPoint);
    /// The help topic F1 opens.
    int HelpTopic() const;

    // ---- the controls ----
    QComboBox *FileNameBox() const { return m_fileName; }
    QComboBox *FileTypeBox() const { return m_fileTypes; }
    CXCoolBtn *SubmitButton() const { return m_submit; }
    QPushButton *CancelButton() const { return m_cancel; }
    QListView *ListView() const { return m_listView; }
    QTreeView *DetailsView() const { return m_treeView; }
    /// The view of the current mode.
    QAbstractItemView *FileList() const;
    QListWidget *PlacesBar() const { return m_places; }
    QWidget *PreviewPane() const { return m_previewPane; }
    QFileSystemModel *FileModel() const { return m_files; }
    CFileThumbnailModel *ThumbnailModel() const { return m_thumbnails; }

protected:
    virtual void ShowHelp();
    virtual void OnSelChange();
    /// `index` one-based, as the type box's item index + 1.
    virtual void OnFileTypeChange(int index);
    /// After the folder shown changed.
    virtual void OnFolderChange() {}
    /// Adds a row of controls under the file-type row; it takes no spacing of its own, so a
    /// row of fixed height moves the controls above it by exactly that height when it shows.
    void AddBottomRow(QWidget *row);
    QWidget *FileNameLabel() const { return m_nameLabel; }
    QWidget *FileTypeLabel() const { return m_typeLabel; }
    /// Whether the dialog has been shown once.
    bool HasShown() const { return !m_firstShow; }
    /// Whether the submitted name is accepted.
    virtual bool OnFileOK() { return true; }
    /// Stores the view mode and the preview state.
    virtual void SaveState();
    /// Ends the dialog as accepted with `path` (no further checks).
    void AcceptPath(const QString &path);
    void SetSaveTypeValue(int type) { m_saveType = type; }
    void SetFileTypeValue(int type) { m_fileType = type; }
    void SetPreviewShownValue(bool shown) { m_previewShown = shown; }
    /// The full path the selection or the typed name gives; empty for none.
    QString CurrentPathName() const;

    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    /// Return or Enter in the name box submits what was typed there, as the submit button does.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void buildControls();
    void buildPlaces();
    void applyFilter(int index);
    void applyViewMode();
    void layoutPreview();
    void onActivated(const QModelIndex &index);
    bool handleCommand(std::uint32_t command);
    QString completedName(const QString &typed) const;

    bool m_open;
    QString m_defaultExt;
    unsigned int m_flags;
    unsigned int m_options;
    QStringList m_typeNames;
    QStringList m_typePatterns;
    QString m_folder;
    QString m_pathName;
    QString m_currentFile;
    QString m_submitTitle;
    int m_fileType = 0;
    int m_saveType = 0;
    int m_helpId = 2;
    int m_viewMode = vmList;
    bool m_previewAvailable = false;
    bool m_previewShown = false;
    bool m_firstShow = true;
    bool m_stateSaved = false;
    IPreview *m_preview = nullptr;

    QFileSystemModel *m_files = nullptr;
    CFileThumbnailModel *m_thumbnails = nullptr;
    QListWidget *m_places = nullptr;
    QLineEdit *m_folderEdit = nullptr;
    QPushButton *m_viewButton = nullptr;
    QStackedWidget *m_stack = nullptr;
    QListView *m_listView = nullptr;
    QTreeView *m_treeView = nullptr;
    QWidget *m_previewPane = nullptr;
    QWidget *m_previewPlaceholder = nullptr;
    QComboBox *m_fileName = nullptr;
    QComboBox *m_fileTypes = nullptr;
    CXCoolBtn *m_submit = nullptr;
    QPushButton *m_cancel = nullptr;
    QWidget *m_nameLabel = nullptr;
    QWidget *m_typeLabel = nullptr;
    QVBoxLayout *m_bottomRows = nullptr;
};

} // namespace kvx
