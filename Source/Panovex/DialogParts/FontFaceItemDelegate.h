#pragma once
// CFontFaceItemDelegate: the entries of a font face list (a QListWidget or a QComboBox that
// CFontFaceNameHelper filled) measured and painted by the helper, each in its own face.

#include <QtWidgets/QStyledItemDelegate>

class QComboBox;
class QListWidget;

namespace kvx::nmZTUI {

class CFontFaceItemDelegate : public QStyledItemDelegate
{
public:
    /// For the entries of `list`; the delegate becomes the list's.
    explicit CFontFaceItemDelegate(QListWidget *list);
    /// For the entries of `combo`'s drop-down; the delegate becomes its view's.
    explicit CFontFaceItemDelegate(QComboBox *combo);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    QListWidget *m_list = nullptr;
    QComboBox *m_combo = nullptr;
};

} // namespace kvx::nmZTUI
