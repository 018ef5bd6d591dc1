// The standard profile page's cell edits: the fill colour of the selected cells and the
// labels they get back, and the grid's menu.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ProfileItemStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Widgora/EditCopies/XProfile.h"
#include "Widgora/Profiles/StandartProfDlg.h"
#include "Widgora/Texts/ProfileDlgTexts.h"

#include <set>

namespace kvx {

namespace pt = nmProfileDlgText;

std::vector<std::pair<int, int>> CStandartProfDlg::selectedCells() const
{
    std::set<std::pair<int, int>> cells;
    if (m_grid)
        for (const QModelIndex &index : m_grid->selectionModel()->selectedIndexes())
            cells.insert({index.row(), index.column()});
    return {cells.begin(), cells.end()};
}

bool CStandartProfDlg::OnFillColor(std::uint32_t colour)
{
    bool changed = false;
    for (const auto &[row, col] : selectedCells()) {
        XProfDirItem *item = rowAt(row);
        auto *style = item ? dynamic_cast<CProfileItemStyle *>(item->Props().Find(xpProfileItemStyle))
                           : nullptr;
        if (!style)
            continue;
        const bool value = col == 1 || IsMergedRow(row);
        CBackground &fill = value ? style->m_secondBackground : style->m_firstBackground;
        fill.SetType(bkSimple);
        fill.m_color = colour & 0xFFFFFFu;
        style->m_members |=
            value ? CProfileItemStyle::mSecondBackground : CProfileItemStyle::mFirstBackground;
        item->SetModified();
        changed = true;
    }
    if (!changed)
        return false;
    m_copy->SetModified();
    const std::vector<std::pair<int, int>> kept = selectedCells();
    FillGrid();
    for (const auto &[row, col] : kept)
        m_grid->selectionModel()->select(m_grid->model()->index(row, col),
                                         QItemSelectionModel::Select);
    return true;
}

bool CStandartProfDlg::CanResetLabels() const
{
    const std::vector<std::pair<int, int>> cells = selectedCells();
    if (cells.empty())
        return false;
    for (const auto &[row, col] : cells)
        if (col != 0 || IsMergedRow(row) || !rowAt(row))
            return false;
    return true;
}

bool CStandartProfDlg::ResetLabels()
{
    if (!CanResetLabels())
        return false;
    for (const auto &[row, col] : selectedCells()) {
        XProfDirItem *item = rowAt(row);
        item->SetLabel(IsTextRow(row) ? pt::profileDlgString(pt::kTextRow) : item->FieldName());
        item->SetModified();
        fillRow(row);
    }
    m_copy->SetModified();
    return true;
}

QMenu *CStandartProfDlg::ShowMenu(const QPoint &globalPoint)
{
    if (!m_grid)
        return nullptr;
    auto *menu = new QMenu(m_grid);
    menu->setObjectName(QStringLiteral("ProfileRowsMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *reset = menu->addAction(pt::profileDlgString(pt::kOriginalLabel));
    reset->setData(kResetLabelCommand);
    reset->setEnabled(CanResetLabels());
    QObject::connect(reset, &QAction::triggered, m_page, [this] { ResetLabels(); });
    menu->popup(globalPoint);
    return menu;
}

} // namespace kvx
