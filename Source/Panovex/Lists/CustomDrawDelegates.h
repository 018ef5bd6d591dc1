#pragma once
// The delegates of the custom-drawn list and tree: each cell's painting runs the item stages
// (and, in the list, the sub-item stages) of the control's dispatch, paints the cell with the
// colours and font they chose unless a stage drew it itself, and runs the post-paint stages.

#include <QtWidgets/QStyledItemDelegate>

namespace kvx {

class CCustomDrawListCtrl;
class CCustomDrawTreeCtrl;
struct CCustomDrawRecord;

class CCustomDrawListDelegate : public QStyledItemDelegate
{
public:
    explicit CCustomDrawListDelegate(CCustomDrawListCtrl &list);
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    CCustomDrawListCtrl &m_list;
};

class CCustomDrawTreeDelegate : public QStyledItemDelegate
{
public:
    explicit CCustomDrawTreeDelegate(CCustomDrawTreeCtrl &tree);
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    CCustomDrawTreeCtrl &m_tree;
};

namespace nsCustomDraw {

/// The item state of a cell's style option.
unsigned StateOf(const QStyleOptionViewItem &option);
/// Gives the option the colours and font the record carries (the default colour and no
/// font leave the control's own).
void ApplyRecord(const CCustomDrawRecord &record, QStyleOptionViewItem &option);

} // namespace nsCustomDraw

} // namespace kvx
