#pragma once
// nsFind::Utils::PropertySynhronizerHandler: copies every later change of its source (a
// criteria row of the chart the user works in) into its target (the same row of another
// chart), before the source takes it. ConditionSynhronizer writes a comparison the target row
// offers: the one chosen, else the row's first; none while the row has no list.

#include "Panovex/Find/BaseDelegate.h"
#include "Panovex/Find/ComboInit.h"
#include "Panovex/Find/FindEnums.h"

#include <memory>

namespace nsFind::Utils {

template <typename T> class PropertySynhronizerHandler : public BaseDelegate<T>
{
public:
    PropertySynhronizerHandler(nsProp::Property<T> *source, nsProp::Property<T> *target)
        : BaseDelegate<T>(source)
        , m_target(target)
    {}

    bool OnChanging(const T &, const T &newValue) override
    {
        if (m_target)
            m_target->Set(Translate(newValue));
        return true;
    }

protected:
    virtual T Translate(const T &value) const { return value; }

private:
    nsProp::Property<T> *m_target;
};

class ConditionSynhronizer final : public PropertySynhronizerHandler<ECondition>
{
public:
    ConditionSynhronizer(nsProp::Property<ECondition> *source,
                         nsProp::Property<ECondition> *target,
                         nsProp::Property<std::shared_ptr<IComboInit>> *comboInit)
        : PropertySynhronizerHandler<ECondition>(source, target)
        , m_comboInit(comboInit)
    {}

protected:
    ECondition Translate(const ECondition &value) const override
    {
        const IComboInit *list = m_comboInit ? m_comboInit->Value().get() : nullptr;
        if (!list)
            return eCondNone;
        return list->Offers(value) ? value : list->First();
    }

private:
    nsProp::Property<std::shared_ptr<IComboInit>> *m_comboInit;
};

} // namespace nsFind::Utils
