#include "Panovex/Find/ProviderFieldDefs.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Panovex/Services/ProjectCharts.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <algorithm>

namespace nsFind {

using namespace kvx;

std::vector<XPtr<XChFieldDef>> CProviderFieldDefs::DefinitionsOf(XProject *project)
{
    std::vector<XPtr<XChFieldDef>> definitions;
    auto *chartProject = dynamic_cast<XChProject *>(project);
    if (!chartProject)
        return definitions;
    XPtr<XIterator> list;
    chartProject->GetFieldDefs(&list);
    for (const XPtr<XObj> &object : listedObjects(list.Get()))
        if (XChFieldDef *definition = object->AsFieldDef())
            definitions.emplace_back(definition);
    return definitions;
}

CProviderFieldDefs::CProviderFieldDefs(XProject *project)
    : m_kept(DefinitionsOf(project))
{
    reserve(m_kept.size() + 1);
    push_back(nullptr);
    for (const XPtr<XChFieldDef> &definition : m_kept)
        push_back(definition.Get());
}

bool CProviderFieldDefs::IsOutdated(XProject *project) const
{
    const std::vector<XPtr<XChFieldDef>> now = DefinitionsOf(project);
    if (size() != now.size() + 1)
        return true;
    return std::any_of(now.begin(), now.end(), [this](const XPtr<XChFieldDef> &definition) {
        return !Offers(definition.Get());
    });
}

bool CProviderFieldDefs::Offers(const XChFieldDef *definition) const
{
    return definition && std::find(begin(), end(), definition) != end();
}

XChFieldDef *CProviderFieldDefs::ByName(const QString &name) const
{
    for (XChFieldDef *definition : *this)
        if (definition && NameOf(definition) == name)
            return definition;
    return nullptr;
}

QString CProviderFieldDefs::NameOf(XChFieldDef *definition)
{
    CDataUnknown *data =
        definition ? static_cast<XObj *>(definition)->AsDataUnknown() : nullptr;
    if (!data || !data->HasName())
        return {};
    XVariant text;
    data->GetDisplayName(text);
    return text.GetKind() == xvText ? text.GetText() : QString();
}

} // namespace nsFind
