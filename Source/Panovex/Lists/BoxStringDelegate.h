#pragma once
// The item delegate of the code-page aware boxes: each string is painted in the font its
// box keeps for it, two pixels in from the left, on one line centred vertically; a selected
// string in the highlight colours, a focused one with a focus rectangle.

#include <QtWidgets/QStyledItemDelegate>

namespace kvx {

class CBoxStringDataSaver;

class CBoxStringDelegate : public QStyledItemDelegate
{
public:
    CBoxStringDelegate(const CBoxStringDataSaver &saver, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    /// The option a string is painted with (its font among them).
    QStyleOptionViewItem OptionFor(const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const;

private:
    const CBoxStringDataSaver &m_saver;
};

} // namespace kvx
