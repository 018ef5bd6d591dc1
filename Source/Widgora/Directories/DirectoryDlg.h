#pragma once
// CDirectoryDlg: "Directory Settings", in which the user chooses the person fields a
// directory shows, their order, labels and formats, its name, its grid lines and its
// alternating row colours. The same dialog designs the search results (original index -1),
// the tree panel (-2: fields of every owner) and the staging area (-3), which have no name,
// and the last two no colours and no grid box. It works on an edit copy of the directory:
// every edit goes to the copy at once, the caller decides after OK whether the copy is saved.
// Each field the directory can show has one entry for the dialog's life, so a field removed
// and added again keeps its label and formats. The dialog is the property agent of its Format
// button's private catalogue: a label cell hands its label text style to the sheet as a text
// style and takes it back as the label's; a field cell hands over and takes the rest.

#include "Corvalin/Model/AutoObj.h"
#include "Corvalin/Model/PropAgent.h"
#include "Panovex/Dialogs/ZTDialog.h"
#include "Smorvale/Model/XPtr.h"
#include "Widgora/Dialogs/DialogControls.h"
#include "Widgora/Directories/TextReceiver.h"
#include "Widgora/EditCopies/XDirectory.h"

#include <map>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kvx {

class CColorPicker;
class CDirectoryGrid;
class CNoTrackListCtrl;
class XChFieldDef;
class XChIndex;
class XProfDirItem;
class XProject;

class CDirectoryDlg : public CZTDialog, public IXPropAgent, public CAutoObj, public ITextReceiver
{
public:
    /// What the dialog designs, by the id of the directory's original index.
    enum EMode : int { mdDirectory = 0, mdSearchResults = 1, mdTreePanel = 2, mdStagingArea = 3 };

    static constexpr unsigned kTemplateId = 5310;
    static constexpr const char *s_lpszProfSection = "ProfilePgStg";
    static constexpr int kAvailableId = 1120;
    static constexpr int kAddId = 1013;
    static constexpr int kRemoveId = 1004;
    static constexpr int kAddAllId = 1014;
    static constexpr int kRemoveAllId = 1065;
    static constexpr int kMoveUpId = 1005;
    static constexpr int kMoveDownId = 1008;
    static constexpr int kFormatId = 5362;
    static constexpr int kShowGridId = 5295;
    static constexpr int kEvenPickerId = 1010;
    static constexpr int kOddPickerId = 1009;
    static constexpr int kEvenLabelId = 5392;
    static constexpr int kOddLabelId = 5391;
    static constexpr int kRowColorsId = 5463;
    static constexpr int kGridId = 5277;
    static constexpr int kShownLabelId = 5278;
    static constexpr int kNameId = 5219;
    static constexpr int kNameLabelId = 5225;
    static constexpr int kDescriptionId = 5220;

    CDirectoryDlg(XProject *project, XDirectory *directory, QWidget *parent = nullptr,
                  const QString &placement = {});
    /// The dialog in `mode` whatever the directory's original (the search results' index of a
    /// project, for one, which is a built-in index of the project).
    CDirectoryDlg(XProject *project, XDirectory *directory, EMode mode, QWidget *parent,
                  const QString &placement = {});
    ~CDirectoryDlg() override;

    EMode GetSetupMode() const { return m_mode; }
    int GetHelpID() const override;
    /// Rebuilds the grid's rows from the directory, emptying the grid first when asked.
    void RefillGrid(bool clearFirst);
    void RefillAvailable();
    void UpdateButtons();

    // ---- the buttons ----
    void OnAdd();
    void OnAddAll();
    void OnRemove();
    void OnRemoveAll();
    void OnMoveUp();
    void OnMoveDown();
    void OnShowGrid();
    /// A colour chosen in picker `controlId`; -1 for a sender that is no row picker.
    int OnColorSelected(std::uint32_t colour, int controlId);
    void OnFormat();

    // ---- what the grid, the callers and the tests read ----
    XDirectory *Directory() const { return m_directory.Get(); }
    XProject *Project() const { return m_project; }
    /// The entry of grid row `row`; none for a row the directory has no entry for.
    XProfDirItem *ItemAt(int row) const;
    /// The one entry of `field` the dialog keeps; none for a field the directory cannot show.
    XProfDirItem *CachedItem(XChFieldDef *field) const;
    /// Whether `field` may be shown in this dialog's mode.
    bool IsEligible(XChFieldDef *field) const;
    CDirectoryGrid *Grid() const { return m_grid; }
    CNoTrackListCtrl *Available() const { return m_available; }
    QLineEdit *NameEdit() const { return m_name; }
    QLabel *Description() const { return m_description; }
    QCheckBox *ShowGridBox() const { return m_showGrid; }
    CColorPicker *EvenPicker() const { return m_evenPicker; }
    CColorPicker *OddPicker() const { return m_oddPicker; }
    QPushButton *Button(int id) const;
    /// The control of dialog id `id` (a button, a label, a picker, the list, the grid).
    QWidget *Control(int id) const;

    // ---- ITextReceiver ----
    bool ReceiveText(int row, const QString &text) override;
    void OnSelChange() override { UpdateButtons(); }
    int GetRowsCount() override;
    bool SetFormat() override;
    bool CanResetLabel(int row, int col) override;
    void ResetLabel() override;
    CTextStyle *GetTextStyle(long row, long col, unsigned long *rowColour, bool) override;

    // ---- IXPropAgent ----
    void EnumProps(IXPropSink *sink, IXPropSelector *selector) override;
    bool SetXProp(XProperty *property) override;
    bool SetStdPropList(CStdPropList *list) override;
    unsigned long AddRef() override { return CAutoObj::AddRef(); }
    unsigned long Release() override { return CAutoObj::Release(); }

    void accept() override;

protected:
    void OnInitDialog() override;
    void DoAnchors() override;

private:
    void buildControls();
    void buildCache();
    void markModified();
    /// The entries changed: the available list and the grid filled again, the copy modified.
    void entriesChanged();
    /// The project's field of id `id`; none when the project no longer has it.
    XChFieldDef *fieldOf(int id) const;
    QString fieldName(XChFieldDef *field) const;
    /// Applies `property` to the entry of (row, col); false when it was not applied.
    bool applyToCell(int row, int col, XProperty *property, std::int32_t mask);

    XProject *m_project = nullptr;
    XPtr<XDirectory> m_directory;
    EMode m_mode = mdDirectory;
    int m_resetRow = -1;
    /// The project's fields in its order, each held, and by id.
    std::vector<XPtr<XChFieldDef>> m_fields;
    std::map<int, XChFieldDef *> m_fieldsById;
    std::map<XChFieldDef *, XPtr<XProfDirItem>> m_cache;
    CNoTrackListCtrl *m_available = nullptr;
    CColorPicker *m_evenPicker = nullptr;
    CColorPicker *m_oddPicker = nullptr;
    CDirectoryGrid *m_grid = nullptr;
    QLineEdit *m_name = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_description = nullptr;
    QCheckBox *m_showGrid = nullptr;
    CDialogControls m_controls;
};

/// Edits `index` of `project` (or, without one, a new directory named "Directory1",
/// "Directory2", ... by the first free number) in the directory design dialog, asking again
/// with the input kept while the name is empty or another directory's, and saves it into the
/// project after OK; true when it was saved. `made`, when given, receives the directory saved.
bool DoCallDirictoryDlg(XProject *project, XChIndex *index, QWidget *parent,
                        XPtr<XChIndex> *made = nullptr);

} // namespace kvx
