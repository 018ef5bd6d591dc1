#pragma once
// CMapTable: the three-column grid of the value-mapping dialog: per row one mapping row of the
// field being mapped (the grid never owns it): the key ("Value", an editable drop-down that
// offers the key field's values found in the chart that no row uses yet), the mapped text
// ("Maps To"; for a picture field read-only with a browse button, an embedded picture shown
// by its file name, the whole path in the tool tip) and "Default" (a check box; at most one
// row is checked). Tab steps through the cells, wrapping to the "Default" column of the next
// row, and leaves the grid from its last cell. The grid's text goes to the clipboard as
// tab-separated lines for the workbook export.

#include "Panovex/Grid/GridWnd.h"
#include "Widgora/FieldDefs/CmnFieldDef.h"

#include <QtCore/QString>

#include <set>
#include <vector>

namespace kvx {

class CMappingDlg;

class CMapTable final : public CZTGridWnd
{
public:
    using CMapRow = CCmnFieldDef::CMapRow;
    static constexpr long kKeyColumn = 0;
    static constexpr long kMapsToColumn = 1;
    static constexpr long kDefaultColumn = 2;
    static constexpr int kPictureType = 5;

    /// A grid bound to `dialog` in the place of the placeholder `placeholder` (may be null).
    static CMapTable *CreateOn(QWidget *placeholder, CMappingDlg &dialog);
    explicit CMapTable(CMappingDlg &dialog, QWidget *parent);
    ~CMapTable() override;

    /// Every column but the last a third of the client width, the last what remains.
    void ResizeColumns();
    void AppendRow(CMapRow *row);
    void FillRow(long index, CMapRow *row);
    /// The mapping row of a grid row; null for none.
    CMapRow *GetMapRow(long index) const;
    /// Removes every grid row.
    void RemoveAllRows();
    void RemoveRow(long index);

    /// The key field's values the drop-down offers: the chart's values no row uses as its key.
    const std::set<QString> &GetCandidates();
    /// The tab-separated text: the header line, then one line per row, each closed by CR LF.
    QString ClipboardText() const;
    /// Puts ClipboardText on the clipboard as plain text.
    void CopyToClipboard() const;
    /// The tool tip over a cell: the whole mapped text over column 1 of a row with a mapping
    /// row, else none.
    QString OnGridCellGetToolTipText(long row, long column) const;
    /// Tab: the focus moves one cell on (wrapping to column 2 of the next row, the first after
    /// the last); false when it was on the last cell (the focus goes to column 2 of row 0).
    bool MoveFocusToNextCell();
    /// The check of column 2 of `row` set or cleared: at most one default row.
    void OnGridCellSetCheck(long row, bool checked);
    /// A press of the browse button of `row`'s mapped text (picture fields).
    bool OnGridCellButtonPressed(long row, long column);
    /// The selection moved: the dialog's arrows, Delete and Use Symbol follow the current cell.
    void OnGbwSelectionChanged();
    /// A drop-down entry chosen in the key cell of `row`.
    void OnKeyChosen(long row, const QString &text);

    void OnCellInputComplete(CTextChanges *changes) override;
    CMappingDlg &Dialog() const { return m_dialog; }

protected:
    /// An edit left by Tab moves the focus as Tab does outside an edit.
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool event(QEvent *event) override;
    /// A double click on a picture row's mapped text is its browse button's press.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool isPictureField() const;

    CMappingDlg &m_dialog;
    std::set<QString> m_candidates;
    /// The mapping row of each grid row, in the grid's order.
    std::vector<CMapRow *> m_shown;
    bool m_settingChecks = false;
};

} // namespace kvx
