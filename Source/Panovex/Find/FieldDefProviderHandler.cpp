#include "Panovex/Find/FieldDefProviderHandler.h"

#include "Panovex/Find/ComboItemData.h"
#include "Panovex/Find/FindTexts.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QStandardItemModel>

#include <utility>
#include <vector>

namespace nsFind::Utils {

FieldDefProviderHandler::FieldDefProviderHandler(FieldDefsProp *fieldDefs, QComboBox *combo,
                                                 std::shared_ptr<IFieldsFilter> filter)
    : BaseDelegate<std::shared_ptr<CProviderFieldDefs>>(fieldDefs)
    , m_combo(combo)
    , m_filter(std::move(filter))
{
    if (FieldDefsProp *watched = GetProperty())
        OnChanging(watched->Value(), watched->Value());
}

bool FieldDefProviderHandler::OnChanging(const std::shared_ptr<CProviderFieldDefs> &,
                                         const std::shared_ptr<CProviderFieldDefs> &newValue)
{
    if (!newValue || !m_combo)
        return true;
    const QSignalBlocker quiet(m_combo.data()); // filling is no choice of the user's
    std::vector<std::pair<QString, QVariant>> items;
    items.reserve(newValue->size());
    for (kvx::XChFieldDef *definition : *newValue) {
        if (!definition)
            items.emplace_back(FindTexts::Text(FindTexts::kAnyField), ComboItemData(definition));
        else if (!m_filter || m_filter->Accept(definition))
            items.emplace_back(CProviderFieldDefs::NameOf(definition), ComboItemData(definition));
    }
    m_combo->clear();
    if (auto *model = qobject_cast<QStandardItemModel *>(m_combo->model())) {
        // All rows in one insertion: a project's long field list fills at once.
        QList<QStandardItem *> rows;
        rows.reserve(static_cast<qsizetype>(items.size()));
        for (const auto &[text, data] : items) {
            auto *row = new QStandardItem(text);
            row->setData(data, Qt::UserRole);
            rows.append(row);
        }
        model->invisibleRootItem()->appendRows(rows);
        if (!rows.isEmpty())
            m_combo->setCurrentIndex(0);
    } else {
        for (const auto &[text, data] : items)
            m_combo->addItem(text, data);
    }
    return true;
}

} // namespace nsFind::Utils
