#include "Panovex/Panels/ZTPanelGridWnd.h"

#include "Panovex/Grid/GridModel.h"

#include <QtCore/QItemSelectionModel>

namespace kvx {

CZTPanelGridWnd::CZTPanelGridWnd(QWidget *parent)
    : CZTGridWnd(parent)
{
    SetGridLinesColor(0xCFCAC0);
}

CZTPanelGridWnd::~CZTPanelGridWnd() = default;

std::uint32_t CZTPanelGridWnd::OnGbwQueryBackColor(long column, long row,
                                                    unsigned paintFlags) const
{
    const auto rowParity = [this](long r) {
        return r % 2 == 0 ? m_oddRowBackground : m_evenRowBackground;
    };
    const bool dataRow = row >= 0;
    const bool dataColumn = column >= 0;
    if ((paintFlags & (kPaintForPrinting | kPaintForPreview)) != 0 && dataRow)
        return rowParity(row);
    if (dataRow && dataColumn && (paintFlags & ~0x40u) == 0) {
        const QItemSelectionModel *selection = selectionModel();
        const bool selected = selection
                              && selection->isSelected(Model().index(static_cast<int>(row),
                                                                     static_cast<int>(column)));
        if (!selected)
            return rowParity(row);
        if (m_selectionBackground != 0xFFFFFFFF)
            return m_selectionBackground;
    }
    if (!dataRow || !dataColumn) {
        if (m_headerBackground != 0xFFFFFFFF)
            return m_headerBackground;
    }
    return 0xFFFFFFFF;
}

} // namespace kvx
