#pragma once
// CSummaryDlg: "Summary Settings", in which the user chooses the rows of the project's summary:
// field rows (the summary's own fields and every formula totalling the entire chart: avg, cmp,
// cnt, max, min, prd, std, sum or var over all boxes) and text rows, their order, their labels
// and texts (edited in place in the grid), whether a row's two cells are merged into one, the
// cells' fill colours, their text formats (Format: the application's format sheet over the
// selected cells, the dialog as its property agent), and whether the summary shows grid lines. It works on an edit copy of
// the summary (XSummary): every change goes to the copy at once, the caller saves it after OK.
// Each field the summary can show has one row object for the dialog's life, so a field removed
// and added again keeps its label and colours.

#include "Corvalin/Model/AutoObj.h"
#include "Corvalin/Model/PropAgent.h"
#include "Panovex/Dialogs/ZTDialog.h"
#include "Smorvale/Model/XPtr.h"
#include "Widgora/Dialogs/DialogControls.h"
#include "Widgora/EditCopies/XSummary.h"

#include <cstdint>
#include <map>
#include <vector>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace kvx {

class CColorPicker;
class CSummarySelGrid;
class XChFieldDef;
class XChSummary;
class XProject;

class CSummaryDlg : public CZTDialog, public IXPropAgent, public CAutoObj
{
public:
    static constexpr unsigned kTemplateId = 5043;
    static constexpr int kHelpId = 375;
    static constexpr const char *kPlacement = "EDIT SUMMARY";
    static constexpr int kNoteId = 4901;
    static constexpr int kAvailableId = 4902;
    static constexpr int kAvailableLabelId = 4903;
    static constexpr int kGridId = 4904;
    static constexpr int kColorId = 4905;
    static constexpr int kColorLabelId = 4906;
    static constexpr int kSelectedLabelId = 4907;
    static constexpr int kPropertiesId = 4910;
    static constexpr int kGridPropertiesId = 4911;
    static constexpr int kAddId = 4773;
    static constexpr int kRemoveId = 4736;
    static constexpr int kAddAllId = 4858;
    static constexpr int kRemoveAllId = 4758;
    static constexpr int kMoveUpId = 4775;
    static constexpr int kMoveDownId = 4776;
    static constexpr int kFormatId = 4777;
    static constexpr int kMergeId = 4780;
    static constexpr int kShowGridId = 4859;
    /// The list's data of the row that adds a text row.
    static constexpr int kTextRowData = 0;

    CSummaryDlg(XProject *project, XSummary *summary, QWidget *parent = nullptr);
    ~CSummaryDlg() override;

    int GetHelpID() const override { return kHelpId; }
    XSummary *GetXSummary() const { return m_summary.Get(); }
    XProject *Project() const { return m_project; }

    // ---- the rows ----
    XSummaryItem *ItemAt(int row) const;
    /// A row whose field the project does not know.
    bool IsTextItem(int row) const;
    bool IsMergedItem(int row) const;
    /// The label of an unmerged field row, and every cell of a text row.
    bool CanEditCell(int row, int col) const;
    /// Stores a text typed into (row, col); false when the cell takes none.
    bool SetItemText(int row, int col, const QString &text);
    /// Writes the texts of row `row` into the grid.
    void UpdateItemText(int row);
    /// The label a row gets back: "Text" for a text row, the field's name for a field row.
    QString OriginalLabel(int row) const;
    /// Every selected label cell of an unmerged row gets its original label back.
    void ResetLabels();

    // ---- the buttons ----
    void OnAdd();
    void OnAddAll();
    void OnRemove();
    void OnRemoveAll();
    void OnMoveUp();
    void OnMoveDown();
    void OnMerge();
    /// Opens the application's format sheet over the selected cells.
    void OnFormat();
    void OnShowGrid();
    /// A colour chosen in the fill picker; -1 when no cell is selected.
    int OnColorSelected(std::uint32_t colour);
    void OnGridSelectionChanged();
    void UpdateControls();
    void FillAvailable();
    void FillSelected();

    CSummarySelGrid *Grid() const { return m_grid; }
    QListWidget *Available() const { return m_availableList; }
    CColorPicker *FillPicker() const { return m_picker; }
    QCheckBox *MergeBox() const { return m_merge; }
    QCheckBox *ShowGridBox() const { return m_showGrid; }
    QPushButton *Button(int id) const;
    QWidget *Control(int id) const;

    // ---- IXPropAgent: what the format sheet reads of the selected cells and applies ----
    void EnumProps(IXPropSink *sink, IXPropSelector *selector) override;
    bool SetXProp(XProperty *property) override;
    bool SetStdPropList(CStdPropList *list) override;
    unsigned long AddRef() override { return CAutoObj::AddRef(); }
    unsigned long Release() override { return CAutoObj::Release(); }

protected:
    void OnInitDialog() override;
    void DoAnchors() override;

private:
    void buildControls();
    void collectAvailable();
    void rowsChanged();
    /// Applies `property` (the members of `mask`, 0 its own) to the row of cell (row, col).
    bool applyToCell(int row, int col, XProperty *property, std::int32_t mask);
    /// The focused grid row; -1 without one.
    int focusRow() const;

    XProject *m_project = nullptr;
    XPtr<XSummary> m_summary;
    /// The row objects of the fields the summary can show, in the project's order of fields.
    std::vector<std::pair<XPtr<XChFieldDef>, XPtr<XSummaryItem>>> m_available;
    QListWidget *m_availableList = nullptr;
    CSummarySelGrid *m_grid = nullptr;
    CColorPicker *m_picker = nullptr;
    QCheckBox *m_merge = nullptr;
    QCheckBox *m_showGrid = nullptr;
    CDialogControls m_controls;
};

/// Edits `summary` of `project` (null: a new summary named "Summary") in the summary settings
/// dialog and, after OK, saves the copy into the project inside the caller's open step; true
/// when it was saved. A new summary left without rows is not made.
bool DoCallSummaryDlg(XProject *project, XChSummary *summary, QWidget *parent);

} // namespace kvx
