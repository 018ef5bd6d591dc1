#include "Panovex/Find/FieldDefProviderHandler.h"

#include "Panovex/Find/ComboItemData.h"
#include "Panovex/Find/FindTexts.h"

#include <QtCore/QSignalBlocker>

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
    m_combo->clear();
    for (kvx::XChFieldDef *definition : *newValue) {
        if (!definition) {
            m_combo->addItem(FindTexts::Text(FindTexts::kAnyField), ComboItemData(definition));
            continue;
        }
        if (m_filter && !m_filter->Accept(definition))
            continue;
        m_combo->addItem(CProviderFieldDefs::NameOf(definition), ComboItemData(definition));
    }
    return true;
}

} // namespace nsFind::Utils
