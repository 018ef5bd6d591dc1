#include "Panovex/Expressions/IdentifyFieldsGrid.h"

#include "Panovex/Expressions/IdentifyFieldsDlg.h"
#include "Panovex/Grid/GridComboCell.h"

namespace kvx {

CIdentifyFieldsGrid::CIdentifyFieldsGrid(QWidget *parent)
    : CZTGridWnd(parent)
    , m_combo(new CGridComboDelegate(*this))
{
    setItemDelegate(m_combo);
    m_combo->SetOnChosen(
        [this](long row, long column, int /*index*/) { OnGridCellInputComplete(row, column); });
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked | QAbstractItemView::AnyKeyPressed);
}

void CIdentifyFieldsGrid::OnGridCellInputComplete(long /*row*/, long /*column*/)
{
    CIdentifyFieldsDlg::RefillCombo(*this);
}

} // namespace kvx
