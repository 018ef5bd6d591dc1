#pragma once
// CDefineConstantTbl: the table of the constants dialog, one row per constant (icon, name,
// type on a combo-box cell, value). It holds every edit as rows and deletions and changes
// nothing until the dialog applies them: names and values are checked as each cell's edit
// ends, percentages are shown and typed times 100 with "%", a change of type converts the
// value or clears it, and a constant that expressions use is deleted only after the warning.

#include "Panovex/Grid/GridWnd.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <vector>

namespace kvx {

class CGridComboDelegate;
class IConstantEdit;
class XProject;

class CDefineConstantTbl : public CZTGridWnd
{
public:
    /// Columns.
    enum EColumn : long { colIcon = 0, colName = 1, colType = 2, colValue = 3 };
    /// The constant types the table offers.
    static constexpr int kText = 3, kDate = 8, kNumber = 7, kPercentage = 183;
    /// The strip of the type icons (the library's bitmap).
    static constexpr unsigned kIconsBitmap = 11195;

    /// One row.
    struct CConstantDesc
    {
        int flags = 3; ///< 1 the name is set, 2 the type is set
        QString name;
        int type = kText;
        QString value; ///< as shown, without the percent sign
        XPtr<XChConstant> constant; ///< none for a row added here
        bool operator==(const CConstantDesc &other) const
        {
            return flags == other.flags && name == other.name && type == other.type &&
                   value == other.value;
        }
    };

    /// What a check of one cell found.
    struct SFailure
    {
        long row = -1;
        long column = -1;
        QString text;
    };

    CDefineConstantTbl(IConstantEdit *edit, XProject *project, QWidget *parent);

    /// Reads the constants and sets the grid up.
    void Load();
    void FillRow(long row);
    /// Appends a row named after the first free "UnnamedConstant", "UnnamedConstant1", ...
    /// and opens its name's editor.
    void AddRow();
    /// Deletes the row (after the warning when expressions use its constant, else the
    /// question); false when the user kept it.
    bool DeleteRow(long row);
    /// The failure text of (row, column) holding `text`; empty when the cell is valid.
    QString ValidateCell(long row, long column, const QString &text) const;
    /// The first row and cell that fails its check; none (row -1) when every row passes.
    SFailure ValidateAll() const;
    /// Sends every row and deletion through the edit, inside one step labelled `label`;
    /// false when the edit opened no step (nothing applied).
    bool Apply(const QString &label);
    /// The row's type becomes the item chosen in its type cell.
    void OnTypeChosen(long row, int index);

    const std::vector<CConstantDesc> &Rows() const { return m_rows; }
    const std::vector<XPtr<XChConstant>> &Deleted() const { return m_deleted; }
    CGridComboDelegate &Combo() const { return *m_combo; }
    /// The text shown for a row's value (percentages with "%").
    static QString Shown(const CConstantDesc &row);
    /// The icon index of a type.
    static int IconOf(int type);
    /// Whether a row is the chart's built-in date, which may be neither changed nor deleted.
    bool IsFixedRow(long row) const;

    void OnCellInputComplete(CTextChanges *changes) override;

private:
    /// The lines of the warning for the constants being deleted; false when the walk failed.
    bool usageLines(XChConstant *constant, std::vector<QString> &lines) const;

    IConstantEdit *m_edit;
    XProject *m_project;
    std::vector<CConstantDesc> m_rows;
    std::vector<XPtr<XChConstant>> m_deleted;
    QString m_lastFailure;
    long m_lastRow = -1;
    long m_lastColumn = -1;
    CGridComboDelegate *m_combo = nullptr;
};

} // namespace kvx
