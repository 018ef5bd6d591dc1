#pragma once
// CGridComboDelegate: the grid's cell delegate with combo-box cells. A cell that carries the
// combo style bit and a list of items is edited in a drop-down list whose items may be
// disabled (shown greyed, never chosen); choosing an item writes its text into the cell and
// tells the owner the row, the column and the item. Every other cell is edited as the grid's
// own delegate edits it.

#include "Panovex/Grid/GridCellDelegate.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace kvx {

class CGridComboDelegate : public CGridCellDelegate
{
public:
    /// The cell style bit of a combo-box cell (kept in the cell's extra style).
    static constexpr std::uint32_t kComboCellStyle = 0x80000000u;

    struct SItem
    {
        QString text;
        std::int32_t data = 0;
        bool enabled = true;
    };
    /// Called with the row, the column and the index of the item chosen.
    using ChosenFn = std::function<void(long row, long column, int index)>;

    explicit CGridComboDelegate(CZTGridWnd &grid);

    /// Makes (row, column) a combo-box cell over `items` with `selected` chosen (its text
    /// shown); -1 shows nothing.
    void SetComboCell(long row, long column, std::vector<SItem> items, int selected);
    /// The items of a combo-box cell; none for another cell.
    const std::vector<SItem> *Items(long row, long column) const;
    /// The item chosen in a combo-box cell; -1 for none.
    int Selected(long row, long column) const;
    /// Enables or disables one item of a combo-box cell.
    void EnableItem(long row, long column, int index, bool enabled);
    /// Forgets every combo-box cell of `row` and moves those below it up by one.
    void RemoveRow(long row);
    void SetOnChosen(ChosenFn chosen) { m_chosen = std::move(chosen); }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    struct SCombo
    {
        std::vector<SItem> items;
        int selected = -1;
    };
    const SCombo *combo(const QModelIndex &index) const;

    CZTGridWnd &m_grid;
    std::map<std::pair<long, long>, SCombo> m_combos;
    ChosenFn m_chosen;
};

} // namespace kvx
