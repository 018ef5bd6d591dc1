// The standard profile page's cell edits: the fill colour of the selected cells and the
// labels they get back, and the grid's menu.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ProfileItemStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Widgora/EditCopies/XProfile.h"
#include "Widgora/Links/LinkPropsDlg.h"
#include "Widgora/Profiles/ProfilesAgent.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Widgora/PropInfo/XPropSheetCallBack.h"

#include <memory>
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

bool CStandartProfDlg::OnFormat()
{
    IXPropSheetCallBack *sheet = CXPropInfo::getGlobalPropSheetCallBack();
    if (!sheet || !m_copy || selectedCells().empty())
        return false;
    CProfilesAgent agent(*this);
    auto catalogue = std::make_unique<CXPropInfo>();
    catalogue->setPropAgent(&agent);
    const std::vector<std::pair<int, int>> kept = selectedCells();
    if (sheet->doInfoPropSheet(catalogue.get(), m_page, 0, nullptr) == 1) {
        m_copy->SetModified();
        FillGrid();
        for (const auto &[row, col] : kept)
            m_grid->selectionModel()->select(m_grid->model()->index(row, col),
                                             QItemSelectionModel::Select);
    }
    catalogue->releasePropAgent(&agent);
    UpdateButtons();
    return true;
}

bool CStandartProfDlg::CanEditLink() const
{
    const std::vector<std::pair<int, int>> cells = selectedCells();
    return cells.size() == 1 && cells.front().second == 1 && IsTextRow(cells.front().first);
}

bool CStandartProfDlg::EditLink()
{
    if (!CanEditLink())
        return false;
    XProfDirItem *item = rowAt(selectedCells().front().first);
    QString link = item->Text2();
    QString title = item->Text1();
    if (!ShowLinkPropsDlg(link, title, false, m_page))
        return false;
    return TakeLink(link, title);
}

bool CStandartProfDlg::TakeLink(const QString &link, const QString &title)
{
    if (!CanEditLink())
        return false;
    const int row = selectedCells().front().first;
    XProfDirItem *item = rowAt(row);
    item->SetText2(link);
    item->SetText1(title);
    if (auto *value = dynamic_cast<CTextStyle *>(item->Props().Find(xpTextStyle))) {
        const bool linked = !link.isEmpty();
        value->m_color = linked ? 0xFF0000u : 0u; // blue, as a COLORREF
        value->m_font.lfItalic = linked ? 1 : 0;
        value->m_font.lfUnderline = linked ? 1 : 0;
        value->m_font.lfStrikeOut = 0;
        value->m_font.lfWeight = 400;
        value->m_members |= CTextStyle::mColor | CTextStyle::mItalic | CTextStyle::mUnderline |
                            CTextStyle::mStrikeOut | CTextStyle::mWeight;
    }
    item->SetModified();
    m_copy->SetModified();
    fillRow(row);
    return true;
}

QMenu *CStandartProfDlg::ShowMenu(const QPoint &globalPoint)
{
    if (!m_grid)
        return nullptr;
    auto *menu = new QMenu(m_grid);
    menu->setObjectName(QStringLiteral("ProfileRowsMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (CanEditLink()) {
        QAction *link = menu->addAction(pt::profileDlgString(pt::kEditLink));
        link->setData(kEditLinkCommand);
        // Queued: the menu is gone before the link dialog opens.
        QObject::connect(link, &QAction::triggered, m_page, [this] {
            QMetaObject::invokeMethod(m_page, [this] { EditLink(); }, Qt::QueuedConnection);
        });
        menu->popup(globalPoint);
        return menu;
    }
    QAction *reset = menu->addAction(pt::profileDlgString(pt::kOriginalLabel));
    reset->setData(kResetLabelCommand);
    reset->setEnabled(CanResetLabels());
    QObject::connect(reset, &QAction::triggered, m_page, [this] { ResetLabels(); });
    menu->popup(globalPoint);
    return menu;
}

} // namespace kvx
