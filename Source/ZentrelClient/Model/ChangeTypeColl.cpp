#include "ZentrelClient/Model/ChangeTypeColl.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/FieldDefs/CmnFieldDef.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <algorithm>

namespace kvx::nmChangeFldType {

void CChangeTypeColl::Collect(const CCmnFieldDef &copy)
{
    XChFieldDef *field = copy.GetField();
    if (!field || copy.GetState() != CCmnFieldDef::EState::Changed)
        return;
    const std::int32_t wanted = copy.getSchema() & ~CCmnFieldDef::kFormulaBit;
    if ((field->TypeWord() & ~CCmnFieldDef::kFormulaBit) == wanted)
        return;
    const auto known = std::find_if(m_changes.begin(), m_changes.end(),
                                    [field](const SChange &c) { return c.field.Get() == field; });
    if (known != m_changes.end())
        known->typeWord = wanted;
    else
        m_changes.push_back({XPtr<XChFieldDef>(field), wanted});
}

bool CChangeTypeColl::Apply(CZTModel &model, int endHint)
{
    if (m_changes.empty())
        return true;
    std::vector<XChFieldDef *> changed;
    for (const SChange &change : m_changes) {
        XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mSchema);
        style.m_schema = change.typeWord;
        auto *target = static_cast<XObj *>(change.field.Get());
        if (IsFailureCode(model.ExecuteCommand(
                CZTCommand(static_cast<XObj *>(&style), target, nullptr, endHint))))
            return false;
        changed.push_back(change.field.Get());
    }
    // Every formula that reads a changed field is set again: it follows the new type.
    XPtr<XIterator> fields;
    if (auto *project = dynamic_cast<XChProject *>(m_pProject))
        project->GetFieldDefs(&fields);
    if (!fields)
        return true;
    std::vector<XPtr<XObj>> all;
    fields->xiRestart();
    for (XObj *item = nullptr; fields->xiGetNext(&item);) {
        XPtr<XObj> held;
        held.Attach(item);
        all.push_back(held);
    }
    for (const XPtr<XObj> &item : all) {
        auto *field = dynamic_cast<CFieldDef *>(item.Get());
        std::vector<XChFieldDef *> read;
        if (!field || !field->IsFormulaField() || !field->GetBasicFieldDefs(read, true, true, false))
            continue;
        if (std::none_of(read.begin(), read.end(), [&changed](XChFieldDef *r) {
                return std::find(changed.begin(), changed.end(), r) != changed.end();
            }))
            continue;
        XPropAuto<CFormula6Prop> formula(CFormula6::mFunction);
        if (!field->GetFormula(formula))
            continue;
        if (IsFailureCode(model.ExecuteCommand(
                CZTCommand(static_cast<XObj *>(&formula), item.Get(), nullptr, endHint))))
            return false;
    }
    return true;
}

} // namespace kvx::nmChangeFldType
