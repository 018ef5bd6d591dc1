#include "Widgora/ValueMaps/MapTableComboCell.h"

#include "Widgora/ValueMaps/MapTable.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace kvx {

CMapTableComboCell::CMapTableComboCell(CMapTable &table)
    : CGridCellDelegate(table)
    , m_table(table)
{}

QWidget *CMapTableComboCell::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    if (index.column() != CMapTable::kKeyColumn)
        return CGridCellDelegate::createEditor(parent, option, index);
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("MapKeyCombo"));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // The list is asked for as the edit starts: the chart's values no row uses yet.
    const std::set<QString> &candidates = m_table.GetCandidates();
    if (candidates.empty())
        combo->addItem(QString());
    for (const QString &text : candidates)
        combo->addItem(text);
    const long row = index.row();
    QObject::connect(combo, &QComboBox::activated, combo, [this, combo, row](int chosen) {
        m_table.OnKeyChosen(row, combo->itemText(chosen));
    });
    return combo;
}

void CMapTableComboCell::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // The cell keeps its text whatever the list holds.
        combo->setEditText(index.data(Qt::EditRole).toString());
        return;
    }
    CGridCellDelegate::setEditorData(editor, index);
}

} // namespace kvx
