#include "Panovex/Grid/GridComboCell.h"

#include "Panovex/Grid/GridModel.h"
#include "Panovex/Grid/GridWnd.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QComboBox>

namespace kvx {

CGridComboDelegate::CGridComboDelegate(CZTGridWnd &grid)
    : CGridCellDelegate(grid)
    , m_grid(grid)
{}

void CGridComboDelegate::SetComboCell(long row, long column, std::vector<SItem> items,
                                      int selected)
{
    if (selected >= static_cast<int>(items.size()))
        selected = -1;
    const QString shown = selected >= 0 ? items[static_cast<std::size_t>(selected)].text
                                        : QString();
    m_combos[{row, column}] = SCombo{std::move(items), selected};
    m_grid.SetInnerText(column, row, shown);
    if (CZTGridCell *cell = m_grid.Model().TakeCell(static_cast<int>(column),
                                                    static_cast<int>(row)))
        cell->extraStyle |= kComboCellStyle;
}

const std::vector<CGridComboDelegate::SItem> *CGridComboDelegate::Items(long row,
                                                                        long column) const
{
    const auto found = m_combos.find({row, column});
    return found == m_combos.end() ? nullptr : &found->second.items;
}

int CGridComboDelegate::Selected(long row, long column) const
{
    const auto found = m_combos.find({row, column});
    return found == m_combos.end() ? -1 : found->second.selected;
}

void CGridComboDelegate::EnableItem(long row, long column, int index, bool enabled)
{
    const auto found = m_combos.find({row, column});
    if (found != m_combos.end() && index >= 0 &&
        index < static_cast<int>(found->second.items.size()))
        found->second.items[static_cast<std::size_t>(index)].enabled = enabled;
}

void CGridComboDelegate::RemoveRow(long row)
{
    std::map<std::pair<long, long>, SCombo> kept;
    for (auto &[place, held] : m_combos) {
        if (place.first == row)
            continue;
        kept[{place.first > row ? place.first - 1 : place.first, place.second}] = std::move(held);
    }
    m_combos = std::move(kept);
}

const CGridComboDelegate::SCombo *CGridComboDelegate::combo(const QModelIndex &index) const
{
    const CZTGridCell *cell = m_grid.Model().Cell(index.column(), index.row());
    if (!cell || !(cell->extraStyle & kComboCellStyle))
        return nullptr;
    const auto found = m_combos.find({index.row(), index.column()});
    return found == m_combos.end() ? nullptr : &found->second;
}

QWidget *CGridComboDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    const SCombo *held = combo(index);
    if (!held)
        return CGridCellDelegate::createEditor(parent, option, index);
    auto *box = new QComboBox(parent);
    auto *items = new QStandardItemModel(box);
    for (const SItem &item : held->items) {
        auto *entry = new QStandardItem(item.text);
        entry->setData(item.data, Qt::UserRole);
        if (!item.enabled)
            entry->setFlags(entry->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
        items->appendRow(entry);
    }
    box->setModel(items);
    // A choice ends the edit at once.
    auto *self = const_cast<CGridComboDelegate *>(this);
    connect(box, &QComboBox::activated, self, [self, box] {
        emit self->commitData(box);
        emit self->closeEditor(box);
    });
    return box;
}

void CGridComboDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = qobject_cast<QComboBox *>(editor);
    const SCombo *held = combo(index);
    if (!box || !held) {
        CGridCellDelegate::setEditorData(editor, index);
        return;
    }
    box->setCurrentIndex(held->selected);
}

void CGridComboDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                      const QModelIndex &index) const
{
    auto *box = qobject_cast<QComboBox *>(editor);
    const SCombo *held = combo(index);
    if (!box || !held) {
        CGridCellDelegate::setModelData(editor, model, index);
        return;
    }
    const int chosen = box->currentIndex();
    if (chosen < 0 || chosen >= static_cast<int>(held->items.size()) ||
        !held->items[static_cast<std::size_t>(chosen)].enabled || chosen == held->selected)
        return;
    auto &combos = const_cast<CGridComboDelegate *>(this)->m_combos;
    combos[{index.row(), index.column()}].selected = chosen;
    m_grid.SetInnerText(index.column(), index.row(),
                        held->items[static_cast<std::size_t>(chosen)].text);
    if (m_chosen)
        m_chosen(index.row(), index.column(), chosen);
}

} // namespace kvx
