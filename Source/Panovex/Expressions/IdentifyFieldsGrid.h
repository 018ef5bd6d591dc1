#pragma once
// CIdentifyFieldsGrid: the grid of "Identify Fields": one row per role, the role's name and a
// drop-down list of the fields that may play it; a field chosen in one row is greyed in every
// other row's list.

#include "Panovex/Grid/GridWnd.h"

namespace kvx {

class CGridComboDelegate;

class CIdentifyFieldsGrid : public CZTGridWnd
{
public:
    explicit CIdentifyFieldsGrid(QWidget *parent = nullptr);

    CGridComboDelegate &Combo() const { return *m_combo; }
    /// The grid's completion of a choice: the lists follow it.
    void OnGridCellInputComplete(long row, long column);

private:
    CGridComboDelegate *m_combo;
};

} // namespace kvx
