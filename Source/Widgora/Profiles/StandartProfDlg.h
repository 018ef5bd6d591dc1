#pragma once
// CStandartProfDlg: the standard page of the profile settings dialog: the fields the profile
// shows, one row each, with a label cell and a value cell. The user adds fields from
// "Available Fields" (and text rows from its last entry, "Text"), removes and orders rows,
// edits labels (and a text row's text) in place, merges a row's two cells, and opens the
// profile's conditions and advanced options. Every change goes to the edit copy at once; a
// field removed and added again comes back as it was (the page keeps every row it made or
// loaded). The dialog's OK is enabled while the profile has a row.

#include "Smorvale/Model/XPtr.h"
#include "Widgora/EditCopies/XProfDirItem.h"
#include "Widgora/Pickers/ColorPicker.h"
#include "Widgora/Profiles/IProfileMethodHelper.h"

#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <map>
#include <utility>
#include <vector>


namespace kvx {

class CProfileDlg;
class XChFieldDef;
class XProfile;
class XProject;

class CStandartProfDlg final : public IProfileMethodHelper
{
public:
    static constexpr unsigned kTemplateId = 5449;
    static constexpr int kAvailableId = 5276;
    static constexpr int kGridId = 5277;
    static constexpr int kAddId = 1013;
    static constexpr int kRemoveId = 1004;
    static constexpr int kAddAllId = 1014;
    static constexpr int kRemoveAllId = 1065;
    static constexpr int kMoveUpId = 1005;
    static constexpr int kMoveDownId = 1008;
    static constexpr int kConditionsId = 5438;
    static constexpr int kAdvancedId = 5439;
    static constexpr int kMergeId = 5208;
    static constexpr int kFormatId = 4773;
    static constexpr int kFillId = 1007;
    static constexpr unsigned kResetLabelCommand = 32773;
    static constexpr unsigned kEditLinkCommand = 32796;
    /// The text-row keys count down from -1; after this one the next is 0.
    static constexpr int kLastTextKey = -1073741823;

    CStandartProfDlg(XProfile *copy, XProject *project, CProfileDlg *owner);
    ~CStandartProfDlg() override;

    // IProfileMethodHelper
    bool CreatePage(QWidget *host) override;
    bool CommitPage() override { return true; }
    bool ActivatePage() override;
    bool GetMinTrackSize(QSize *out) const override;

    void OnAdd();
    void OnAddAll();
    void OnRemove();
    void OnRemoveAll();
    void OnMoveUp();
    void OnMoveDown();
    void OnMerge();
    void OnConditions();
    void OnAdvanced();
    /// Text typed into cell (row, col): a label, or a text row's text; false when the cell
    /// takes none.
    bool SetCellText(int row, int col, const QString &text);

    /// The fill colour chosen for the selected cells (the value fill for a value cell or a
    /// merged row, else the label fill); false without a selected cell that takes one.
    bool OnFillColor(std::uint32_t colour);
    /// Use Original Label: each selected label cell of an unmerged row gets the field's name
    /// back ("Text" for a text row); false when no selected cell allows it.
    bool ResetLabels();
    /// Whether every selected cell is a label cell of an unmerged row.
    bool CanResetLabels() const;
    /// Format: the application's format sheet over the selected cells (CProfilesAgent); OK
    /// marks the copy modified and shows the rows again. False when no sheet was shown.
    bool OnFormat();
    /// The selected cells as (row, column), rows then columns.
    std::vector<std::pair<int, int>> SelectedCells() const { return selectedCells(); }
    /// The row of the copy shown in grid row `row`; null outside the list.
    XProfDirItem *RowAt(int row) const { return rowAt(row); }
    /// Whether exactly one cell is selected and it is the value cell of a text row.
    bool CanEditLink() const;
    /// Edit Hyperlink: "Hyperlink Properties" over the text row's link and text (its title);
    /// OK stores both and gives the row's value format the link's look (blue, italic and
    /// underlined; plain again for an empty link). False when nothing was changed.
    bool EditLink();
    /// Stores `link` and `title` into the row of the selected cell as Edit Hyperlink's OK does.
    bool TakeLink(const QString &link, const QString &title);
    /// The grid's menu at `globalPoint`: Edit Hyperlink over one value cell of a text row,
    /// else Use Original Label (enabled where it applies).
    QMenu *ShowMenu(const QPoint &globalPoint);
    CColorPicker *FillPicker() const { return m_picker; }

    /// A row whose field the project does not know.
    bool IsTextRow(int row) const;
    bool IsMergedRow(int row) const;
    /// The next key of a text row (-1, -2, ..., then 0 after kLastTextKey).
    int NextTextKey();

    QWidget *Page() const { return m_page; }
    QListWidget *Available() const { return m_available; }
    QTableWidget *Grid() const { return m_grid; }
    QPushButton *Button(int id) const;
    QCheckBox *MergeBox() const { return m_merge; }

    void FillAvailable();
    void FillGrid();
    void UpdateButtons();

private:
    XProfDirItem *rowAt(int row) const;
    std::vector<int> selectedRows() const;
    std::vector<std::pair<int, int>> selectedCells() const;
    void addField(XChFieldDef *field);
    void addTextRow();
    void fillRow(int row);
    void moveRows(bool up);

    XPtr<XProfile> m_copy;
    XPtr<XProject> m_project;
    CProfileDlg *m_owner;
    /// Every row made or loaded, by its key (a field's id, a negative key for a text row).
    std::map<int, XPtr<XProfDirItem>> m_cache;
    int m_textKey = 0;
    bool m_filling = false;
    QPointer<QWidget> m_page;
    QPointer<QListWidget> m_available;
    QPointer<QTableWidget> m_grid;
    QPointer<QCheckBox> m_merge;
    QPointer<CColorPicker> m_picker;
    std::map<int, QPointer<QPushButton>> m_buttons;
};

} // namespace kvx
