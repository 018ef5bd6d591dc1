#pragma once
// FindInfoSettings: what the find engine keeps for one chart view: the one field replaced in
// (none: any field) and whether blank fields are replaced, the sub-chart last reported, the
// selection's state and whether it changed since the hits were collected, the field list of
// the view's project, the four criteria rows of the Advanced Find page and the criteria built
// from them (told at every build, the same criteria again too). The text to find goes into the
// first row's contents; any field ends replacing blank fields. While another view's settings
// are the current ones (CommonSettings::FindInfoSettings), these follow that view's field and
// rows, fields carried across projects by name.

#include "Panovex/Find/AdvFindExpression.h"
#include "Panovex/Find/ChangePropertyHandler.h"
#include "Panovex/Find/FindEnums.h"
#include "Panovex/Find/Property.h"
#include "Panovex/Find/ProviderFieldDefs.h"
#include "Panovex/Find/ValueCopierHandler.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XPtr.h"

#include <array>
#include <memory>

namespace kvx {
class XChFieldDef;
class XChSubChart;
} // namespace kvx

namespace nsFind {

class CommonSettings;
class CriteriaMaker;

namespace Utils {
class FindInfoSynhronizer;
}

class FindInfoSettings
{
public:
    explicit FindInfoSettings(std::shared_ptr<CommonSettings> common);
    virtual ~FindInfoSettings();
    FindInfoSettings(const FindInfoSettings &) = delete;
    FindInfoSettings &operator=(const FindInfoSettings &) = delete;

    /// The shared settings; none once they are gone (they hold the current chart's settings,
    /// so these keep no share of them).
    std::shared_ptr<CommonSettings> Common() const { return m_common.lock(); }
    static constexpr int kRows = 4;

private:
    std::weak_ptr<CommonSettings> m_common;
    std::shared_ptr<Utils::ChangePropertyHandler<kvx::XChFieldDef *>> m_blankByField;
    std::shared_ptr<Utils::ValueCopierHandler<QString>> m_findWhatCopier;
    std::shared_ptr<Utils::FindInfoSynhronizer> m_synhronizer;
    std::shared_ptr<CriteriaMaker> m_criteriaMaker;

public:
    nsProp::Property<int> ReplaceBlank{0};
    nsProp::Property<kvx::XChFieldDef *> Field{nullptr};
    nsProp::Property<kvx::XChSubChart *> SubChart{nullptr};
    nsProp::Property<ESelectionState> SelectionState{0};
    nsProp::Property<bool> SelectionChanged{false};
    nsProp::Property<std::shared_ptr<CProviderFieldDefs>> FieldDefs;
    nsProp::Property<kvx::XPtr<CExpression>> Criteria{kvx::XPtr<CExpression>(), nullptr};
    std::array<std::shared_ptr<CAdvFindExpression>, kRows> Expressions;
};

} // namespace nsFind
