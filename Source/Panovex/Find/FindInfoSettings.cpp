#include "Panovex/Find/FindInfoSettings.h"

#include "Panovex/Find/CommonSettings.h"
#include "Panovex/Find/CriteriaMaker.h"
#include "Panovex/Find/FindInfoSynhronizer.h"
#include "Panovex/Find/PropValueSetter.h"
#include "Smorvale/Expression/Expression.h"

namespace nsFind {

using namespace Utils;

FindInfoSettings::FindInfoSettings(std::shared_ptr<CommonSettings> common)
    : m_common(common)
{
    m_blankByField = std::make_shared<ChangePropertyHandler<kvx::XChFieldDef *>>(&Field);
    m_blankByField->AddAction(nullptr, std::make_shared<PropValueSetter<int>>(0, &ReplaceBlank));
    CAdvFindExpression *previous = nullptr;
    for (auto &row : Expressions) {
        row = std::make_shared<CAdvFindExpression>(previous, this);
        previous = row.get();
    }
    if (common) {
        m_findWhatCopier = std::make_shared<ValueCopierHandler<QString>>(&common->FindWhat,
                                                                         &Expressions[0]->Value);
        m_synhronizer = std::make_shared<FindInfoSynhronizer>(&common->FindInfoSettings, this);
    }
    m_criteriaMaker = std::make_shared<CriteriaMaker>(&Criteria, this,
                                                      common ? &common->MatchCase : nullptr,
                                                      common ? &common->WholeWord : nullptr);
}

FindInfoSettings::~FindInfoSettings()
{
    // The reactions go before the properties and rows they watch.
    m_criteriaMaker.reset();
    m_synhronizer.reset();
    m_findWhatCopier.reset();
    m_blankByField.reset();
}

} // namespace nsFind
