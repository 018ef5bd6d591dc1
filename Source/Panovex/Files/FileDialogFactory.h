#pragma once
// The open and save dialogs, the chart preview and the remembered folders, as the file-dialog
// entry points (CommonFileDialog.h) reach them. The dialogs themselves (the program's own
// open/save dialog, its variant with a save-type choice, the picture dialog with a preview)
// are built above this library; they register one factory here. Until one is registered the
// entry points find none and answer 0. Tests register a scripted one.

#include <QtCore/QString>

#include <memory>

class QDialog;
class QWidget;

namespace kvx {

class XChartApp;

/// A preview a dialog shows of the file under the cursor (the chart preview among them). The
/// defaults are those of a preview that shows nothing.
class IPreview
{
public:
    virtual ~IPreview() = default;
    /// Shows this file (empty: nothing); true.
    virtual bool LoadFile(const QString &path) { return (void)path, true; }
    /// Takes the place of `placeholder` (a widget of the dialog) as the preview window; false
    /// when it cannot.
    virtual bool SubclassDlgItem(QWidget *placeholder) { return (void)placeholder, false; }
    /// The preview window; null for none.
    virtual QWidget *GetWnd() { return nullptr; }
    /// Switches previewing on or off.
    virtual void Enable(bool on) { (void)on; }
    /// Asks a file read in progress to stop.
    virtual void Abort() {}
};

/// What the save-type dialog is handed to fill its choice of save types.
class ISaveTypeManager
{
public:
    virtual ~ISaveTypeManager() = default;
};

/// The dialog the system reports when the proposed file name is not valid.
inline constexpr unsigned int FNERR_INVALIDFILENAME = 0x3002;

/// Which dialog to make.
enum class EFileDialogKind {
    Plain,    ///< the program's own open or save dialog
    SaveType, ///< the save dialog with a save-type choice
    Picture,  ///< the open dialog for pictures with a preview
};

/// What a dialog is made with.
struct SFileDialogSpec
{
    EFileDialogKind kind = EFileDialogKind::Plain;
    bool open = true;
    QString defaultExtension;
    QString fileName; ///< the proposed name
    unsigned int flags = 0;
    QString filter; ///< pairs of description and pattern, each followed by "|"
    QWidget *owner = nullptr;
    unsigned int extraFlags = 0;
};

/// One dialog: set up, run modally through the prompter, then asked what the user chose.
class IFileDialog
{
public:
    virtual ~IFileDialog() = default;
    virtual void SetInitialFolder(const QString &folder) = 0;
    virtual void SetFilterIndex(int index) = 0;
    virtual void SetTitle(const QString &title) = 0;
    virtual void SetPreview(IPreview *preview) = 0;
    virtual void SetSubmitTitle(const QString &title) = 0;
    virtual void SetHelpId(int id) = 0;
    virtual void SetSaveTypeManager(ISaveTypeManager *manager) = 0;

    /// The dialog to run.
    virtual QDialog *Dialog() = 0;
    /// After a confirmation: whether the user entered an address, the address, the path.
    virtual bool IsUrl() const = 0;
    virtual QString Url() const = 0;
    virtual QString PathName() const = 0;
    virtual int FileType() const = 0;
    virtual int SaveType() const = 0;
    /// Whether the folder of the choice may be remembered.
    virtual bool CanKeepFolder() const = 0;
    /// After a cancel: why (FNERR_INVALIDFILENAME for a proposed name the system refused).
    virtual unsigned int ErrorCode() const = 0;
};

class IFileDialogFactory
{
public:
    virtual ~IFileDialogFactory() = default;
    /// A new dialog, or null when it cannot be made.
    virtual std::unique_ptr<IFileDialog> CreateFileDialog(const SFileDialogSpec &spec) = 0;
    /// The chart preview of an application's charts, or null.
    virtual std::unique_ptr<IPreview> CreateChartPreview(XChartApp *app) = 0;
    /// The folder remembered for a slot (1 to 15); false when none is.
    virtual bool GetRecentPath(int slot, QString &folder) = 0;
    virtual void SaveRecentPath(int slot, const QString &folder) = 0;
};

/// The factory registered, or null.
IFileDialogFactory *fileDialogFactory();
/// Registers the factory (null: none) and answers the one it replaces; not owned.
IFileDialogFactory *setFileDialogFactory(IFileDialogFactory *factory);

} // namespace kvx
