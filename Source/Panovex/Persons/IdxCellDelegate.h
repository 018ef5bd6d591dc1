#pragma once
// CIdxCellDelegate: the directory grid's in-place editors: a text or name cell edits in a
// multi-line editor that keeps its line breaks (Enter ends the edit, Shift+Enter breaks the
// line), every other cell in the grid's line editor; each starts from the value as the grid
// gives it for editing, not from the text the cell shows.

#include "Panovex/Grid/GridCellDelegate.h"

namespace kvx {

class CIdxCtlNew;

class CIdxCellDelegate final : public CGridCellDelegate
{
public:
    explicit CIdxCellDelegate(CIdxCtlNew &grid);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    /// Money, amounts and dates right-aligned, every other value left, vertically centred.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    CIdxCtlNew &m_idx;
};

} // namespace kvx
