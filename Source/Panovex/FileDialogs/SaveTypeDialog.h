#pragma once
// CSaveTypeDialog: the save dialog with one more row under the file-type box: a caption and a
// list of "save types" (what to save, or in which encoding) and, when the manager has
// settings, a "S&ettings..." button. The manager (ISaveTypeMgr, the caller's) answers what
// each file type offers. The row is 27 pixels high: a file type without save types hides it,
// which moves the controls above it 27 pixels lower and lengthens the file list.
//
// In a folder below "templates/box" or "templates/branch" (either separator, any case) with
// a template file type chosen, only the save type of bit 3 is listed. A filter index above 1
// given before the run is applied once the dialog shows. Without a manager the dialog is the
// plain save dialog: no row, no settings, save type 0.

#include "Panovex/FileDialogs/ZTFileDialog.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace kvx {

class ISaveTypeMgr;

class CSaveTypeDialog : public CZTFileDialog
{
    Q_OBJECT

public:
    static constexpr unsigned int kTemplateId = 12820;
    static constexpr unsigned int kCaptionId = 12821;
    static constexpr unsigned int kSaveTypeBoxId = 12817;
    static constexpr unsigned int kSettingsId = 13075;
    /// The height of the save-type row.
    static constexpr int kRowHeight = 27;
    /// The option bits that let a templates folder narrow the save types.
    static constexpr unsigned int kOptionSaveType = 0x80;
    static constexpr unsigned int kOptionFolderTypes = 0x01;

    CSaveTypeDialog(const QString &defaultExt, const QString &fileName, unsigned int ofnFlags,
                    const QString &filter, QWidget *parent, unsigned int options);
    ~CSaveTypeDialog() override;

    void SetSaveTypeMgr(ISaveTypeMgr *manager) { m_manager = manager; }
    ISaveTypeMgr *SaveTypeMgr() const { return m_manager; }
    void SetSaveTypeManager(ISaveTypeManager *manager) override;
    void SetFilterIndex(int index) override;

    QComboBox *SaveTypeBox() const { return m_saveTypes; }
    QLabel *SaveTypeCaption() const { return m_caption; }
    QPushButton *SettingsButton() const { return m_settings; }
    /// The mask of the save types listed now.
    int CurrentTypeMask() const { return m_typeMask; }
    /// The mask a templates folder imposes, or -1 for none.
    int GetFolderSaveTypes() const;

protected:
    void OnFileTypeChange(int index) override;
    void OnFolderChange() override;
    void showEvent(QShowEvent *event) override;

    virtual void OnInitDialog();
    virtual void CustomResize(bool initial);
    void FillSaveTypes(int mask);
    void UpdateSaveTypeRow(int fileType, bool force);
    void ShowSaveTypeRow(bool show);
    /// `index` one-based.
    int OnRestoreFileType(int index);
    void OnSaveTypeChosen();
    void OnSettings();

private:
    void updateRowVisibility();
    void placeSettings(int fileType, bool rowShown);

    QWidget *m_row = nullptr;
    QComboBox *m_saveTypes = nullptr;
    QPushButton *m_settings = nullptr;
    QLabel *m_caption = nullptr;
    ISaveTypeMgr *m_manager = nullptr;
    int m_typeMask = 0;
    int m_pendingFilter = -1;
    bool m_boxShown = true;
};

} // namespace kvx
