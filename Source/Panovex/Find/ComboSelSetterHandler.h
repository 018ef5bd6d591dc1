#pragma once
// nsFind::Utils::ComboSelSetterHandler: selects the combo box item whose data is its
// property's new value (the first such item; nothing when it is selected already); a value no
// item holds leaves the selection. At its creation it selects the current value's item. Once
// the combo box is gone it does nothing.

#include "Panovex/Find/BaseDelegate.h"
#include "Panovex/Find/ComboItemData.h"

#include <QtCore/QPointer>
#include <QtWidgets/QComboBox>

namespace nsFind::Utils {

template <typename T> class ComboSelSetterHandler final : public BaseDelegate<T>
{
public:
    ComboSelSetterHandler(nsProp::Property<T> *property, QComboBox *combo)
        : BaseDelegate<T>(property)
        , m_combo(combo)
    {
        if (nsProp::Property<T> *watched = this->GetProperty())
            OnChanging(watched->Value(), watched->Value());
    }

    bool OnChanging(const T &, const T &newValue) override
    {
        if (!m_combo)
            return true;
        const QVariant wanted = ComboItemData(newValue);
        for (int index = 0; index < m_combo->count(); ++index)
            if (m_combo->itemData(index) == wanted) {
                if (m_combo->currentIndex() != index)
                    m_combo->setCurrentIndex(index);
                break;
            }
        return true;
    }

private:
    QPointer<QComboBox> m_combo;
};

} // namespace nsFind::Utils
