#pragma once
// nsFind::Utils::ListConditionProviderHandler: fills a criteria row's comparison combo box
// from the row's list, at its creation and at every change of the list: each comparison's text
// with the comparison as its data, the row's comparison selected. Nothing once the combo box is
// gone; an empty list leaves the combo box empty.

#include "Panovex/Find/BaseDelegate.h"
#include "Panovex/Find/ComboInit.h"
#include "Panovex/Find/ComboItemData.h"

#include <QtCore/QPointer>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QComboBox>

#include <memory>

namespace nsFind::Utils {

class ListConditionProviderHandler final : public BaseDelegate<std::shared_ptr<IComboInit>>
{
public:
    ListConditionProviderHandler(nsProp::Property<std::shared_ptr<IComboInit>> *list,
                                 nsProp::Property<ECondition> *condition, QComboBox *combo)
        : BaseDelegate<std::shared_ptr<IComboInit>>(list)
        , m_condition(condition)
        , m_combo(combo)
    {
        if (list)
            OnChanging(list->Value(), list->Value());
    }

    bool OnChanging(const std::shared_ptr<IComboInit> &,
                    const std::shared_ptr<IComboInit> &newValue) override
    {
        if (!m_combo)
            return true;
        const QSignalBlocker quiet(m_combo.data());
        m_combo->clear();
        if (!newValue)
            return true;
        const ECondition *values = nullptr;
        const int count = newValue->GetValues(&values);
        for (int at = 0; at < count; ++at) {
            QString text;
            newValue->GetText(values[at], text);
            m_combo->addItem(text, ComboItemData(values[at]));
            if (m_condition && m_condition->Value() == values[at])
                m_combo->setCurrentIndex(m_combo->count() - 1);
        }
        return true;
    }

private:
    nsProp::Property<ECondition> *m_condition;
    QPointer<QComboBox> m_combo;
};

} // namespace nsFind::Utils
