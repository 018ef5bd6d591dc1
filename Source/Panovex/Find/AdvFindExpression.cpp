#include "Panovex/Find/AdvFindExpression.h"

#include "Panovex/Find/ComboFillerDelegate.h"
#include "Panovex/Find/CurrentConditionHandler.h"
#include "Panovex/Find/CurrentFieldHandler.h"
#include "Panovex/Find/FindInfoSettings.h"
#include "Panovex/Find/PropValueSetter.h"

namespace nsFind {

using namespace Utils;

CAdvFindExpression::CAdvFindExpression(CAdvFindExpression *previous, FindInfoSettings *owner)
    : m_owner(owner)
    , Operation(previous ? eAdvNotUsed : eAdvFirstRow)
{
    if (previous) {
        m_chaining = std::make_shared<ChangePropertyHandler<EAdvOperation>>(&previous->Operation);
        m_chaining->AddAction(eAdvNotUsed, std::make_shared<PropValueSetter<bool>>(false, &Enabled));
        m_chaining->AddAction(eAdvOr, std::make_shared<PropValueSetter<bool>>(true, &Enabled));
        m_chaining->AddAction(eAdvAnd, std::make_shared<PropValueSetter<bool>>(true, &Enabled));
        m_chaining->AddAction(eAdvFirstRow, std::make_shared<PropValueSetter<bool>>(true, &Enabled));
        m_chaining->AddAction(eAdvNotUsed,
                              std::make_shared<PropValueSetter<EAdvOperation>>(eAdvNotUsed,
                                                                               &Operation));
    }
    m_comboFiller = std::make_shared<ComboFillerDelegate>(&Field, &ComboInit);
    if (m_owner)
        m_currentField = std::make_shared<CurrentFieldHandler>(&m_owner->FieldDefs, &Field);
    m_currentCondition = std::make_shared<CurrentConditionHandler>(&ComboInit, &Condition);
}

CAdvFindExpression::~CAdvFindExpression()
{
    // The reactions go before the properties they watch.
    m_currentCondition.reset();
    m_currentField.reset();
    m_comboFiller.reset();
    m_chaining.reset();
}

} // namespace nsFind
