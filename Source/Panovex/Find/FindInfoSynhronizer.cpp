#include "Panovex/Find/FindInfoSynhronizer.h"

#include "Panovex/Find/FieldDefSynhronizer.h"
#include "Panovex/Find/FindInfoSettings.h"
#include "Panovex/Find/PropertySynhronizerHandler.h"

namespace nsFind::Utils {

FindInfoSynhronizer::FindInfoSynhronizer(CurrentProp *current, FindInfoSettings *served)
    : BaseDelegate<std::shared_ptr<FindInfoSettings>>(current)
    , m_served(served)
{
    if (current)
        OnChanging(current->Value(), current->Value());
}

FindInfoSynhronizer::~FindInfoSynhronizer()
{
    release();
}

void FindInfoSynhronizer::release()
{
    m_conditionFollowers.clear();
    m_valueFollowers.clear();
    m_operationFollowers.clear();
    m_fieldFollowers.clear();
}

std::size_t FindInfoSynhronizer::FollowerCount() const
{
    return m_fieldFollowers.size() + m_operationFollowers.size() + m_valueFollowers.size() +
           m_conditionFollowers.size();
}

bool FindInfoSynhronizer::OnChanging(const std::shared_ptr<FindInfoSettings> &,
                                     const std::shared_ptr<FindInfoSettings> &newValue)
{
    release();
    if (newValue && newValue.get() != m_served && m_served)
        follow(newValue.get());
    return true;
}

void FindInfoSynhronizer::follow(FindInfoSettings *active)
{
    FindInfoSettings &served = *m_served;
    m_fieldFollowers.push_back(
        std::make_shared<FieldDefSynhronizer>(&active->Field, &served.Field, &served.FieldDefs));
    for (int row = 0; row < FindInfoSettings::kRows; ++row) {
        CAdvFindExpression &from = *active->Expressions[row];
        CAdvFindExpression &to = *served.Expressions[row];
        m_fieldFollowers.push_back(
            std::make_shared<FieldDefSynhronizer>(&from.Field, &to.Field, &served.FieldDefs));
        if (row > 0)
            m_operationFollowers.push_back(
                std::make_shared<PropertySynhronizerHandler<EAdvOperation>>(&from.Operation,
                                                                            &to.Operation));
        m_valueFollowers.push_back(
            std::make_shared<PropertySynhronizerHandler<QString>>(&from.Value, &to.Value));
        m_conditionFollowers.push_back(std::make_shared<ConditionSynhronizer>(
            &from.Condition, &to.Condition, &to.ComboInit));
    }
}

} // namespace nsFind::Utils
