#pragma once
// CNewTaskGrid: the grid of chart files in the scheduled-task dialog, one stored task
// (STaskRecord, owned by the dialog's list) per row, with an icon per row. It answers the
// selected rows area by area, in order (a row two areas share comes once per area); it hears
// every change of the selection and tells its listener (INewTaskDlg); and it quietly refuses
// texts for column -1, which is what the dialog's mapping gives for a column that its mode
// hides. The row data of the shared grid is 32 bits wide, too narrow for a record's address:
// the grid keeps the records itself and a row's data is the record's number among them.

#include "Panovex/Grid/GridWnd.h"

#include <cstdint>
#include <vector>

namespace kvx {

struct STaskRecord;

class INewTaskDlg
{
public:
    /// The rows selected changed.
    virtual void OnGridSelectionChanged() = 0;

protected:
    ~INewTaskDlg() = default;
};

class CNewTaskGrid : public CZTGridWnd
{
public:
    /// The grid's columns, as the dialog maps its logical columns onto them.
    enum EColumn : int {
        kFileName,
        kFilePath,
        kSourceFile,
        kPublishDate, ///< " Last Updated" in the refresh mode
        kBoxCount,
        kColumnCount,
    };
    /// The title of a column; `refresh` is the dialog's refresh mode.
    static QString ColumnTitle(EColumn column, bool refresh);

    /// `listener` is not owned and may be null.
    explicit CNewTaskGrid(INewTaskDlg *listener, QWidget *parent = nullptr);
    ~CNewTaskGrid() override;

    using CZTGridWnd::GetSelectedRows;
    /// `rows` (may be null) emptied, then filled area by area with each area's rows from top to
    /// bottom. False on a grid without rows; with no `rows`, whether anything is selected;
    /// otherwise whether a row was put in.
    bool GetSelectedRows(std::vector<std::int32_t> *rows);
    /// The record of `row`; null outside the rows or for a row without a record.
    STaskRecord *GetRecord(long row) const;
    /// Keeps `record` (not owned) with `row`; nothing outside the rows.
    void SetRecord(long row, STaskRecord *record);
    /// The icon of `row` (its first cell); nothing for a row whose first cell is missing.
    void SetRowIcon(long row, int icon);

    /// False, nothing changed, for column -1; otherwise the grid's answer.
    bool SetInnerText(long column, long row, const QString &text) override;
    /// Nothing for column -1.
    void SetHeaderText(long column, const QString &text) override;
    /// Every row and column goes, and with them the records kept.
    void Clear() override;

protected:
    /// The selection changed: the listener hears of it.
    virtual void OnGbwSelectionChanged();

private:
    INewTaskDlg *m_pListener;
    /// The records kept; a row's data is its record's index here plus one (0: none).
    std::vector<STaskRecord *> m_records;
};

} // namespace kvx
