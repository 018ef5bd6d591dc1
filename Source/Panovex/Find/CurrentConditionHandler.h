#pragma once
// nsFind::Utils::CurrentConditionHandler: a criteria row's comparison follows its list: a new
// list that does not offer the comparison gives the list's first one; one it offers stays. It
// also checks once at its creation.

#include "Panovex/Find/BaseDelegate.h"
#include "Panovex/Find/ComboInit.h"

#include <memory>

namespace nsFind::Utils {

class CurrentConditionHandler final : public BaseDelegate<std::shared_ptr<IComboInit>>
{
public:
    CurrentConditionHandler(nsProp::Property<std::shared_ptr<IComboInit>> *comboInit,
                            nsProp::Property<ECondition> *condition)
        : BaseDelegate<std::shared_ptr<IComboInit>>(comboInit)
        , m_condition(condition)
    {
        if (comboInit)
            OnChanged(comboInit->Value(), comboInit->Value());
    }

    bool OnChanged(const std::shared_ptr<IComboInit> &,
                   const std::shared_ptr<IComboInit> &newValue) override
    {
        if (newValue && m_condition && !newValue->Offers(m_condition->Value()))
            m_condition->Set(newValue->First());
        return true;
    }

private:
    nsProp::Property<ECondition> *m_condition;
};

} // namespace nsFind::Utils
