#pragma once
// nsFind::CAdvFindExpression: one criteria row of the Advanced Find page: its And/Or with the
// rows before it, the field compared (none: any field), the comparison and the contents, and
// whether the And/Or can be used. The row keeps itself consistent: it is usable while the row
// before it is (the second always), emptying a row's And/Or disables and empties the rows
// after it, the comparisons offered follow the field's kind, a comparison not offered becomes
// the list's first, and a field the chart's project no longer has becomes any field.

#include "Panovex/Find/ChangePropertyHandler.h"
#include "Panovex/Find/ComboInit.h"
#include "Panovex/Find/FindEnums.h"
#include "Panovex/Find/Property.h"

#include <QtCore/QString>

#include <memory>

namespace kvx {
class XChFieldDef;
}

namespace nsFind {

class FindInfoSettings;

namespace Utils {
class ComboFillerDelegate;
class CurrentConditionHandler;
class CurrentFieldHandler;
} // namespace Utils

class CAdvFindExpression
{
public:
    /// A row after `previous` (none: the first row) of `owner`'s rows.
    CAdvFindExpression(CAdvFindExpression *previous, FindInfoSettings *owner);
    ~CAdvFindExpression();
    CAdvFindExpression(const CAdvFindExpression &) = delete;
    CAdvFindExpression &operator=(const CAdvFindExpression &) = delete;

private:
    FindInfoSettings *m_owner;
    std::shared_ptr<Utils::ChangePropertyHandler<EAdvOperation>> m_chaining;
    std::shared_ptr<Utils::ComboFillerDelegate> m_comboFiller;
    std::shared_ptr<Utils::CurrentFieldHandler> m_currentField;
    std::shared_ptr<Utils::CurrentConditionHandler> m_currentCondition;

public:
    nsProp::Property<bool> Enabled{true};
    nsProp::Property<std::shared_ptr<IComboInit>> ComboInit;
    nsProp::Property<EAdvOperation> Operation;
    nsProp::Property<kvx::XChFieldDef *> Field{nullptr};
    nsProp::Property<ECondition> Condition{eCondNone};
    nsProp::Property<QString> Value;
};

} // namespace nsFind
