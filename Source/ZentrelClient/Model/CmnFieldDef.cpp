#include "ZentrelClient/Model/CmnFieldDef.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XObject.h"
#include "ZentrelClient/Model/XPropList.h"

#include <algorithm>

namespace kvx {

std::unique_ptr<CCmnFieldDef> CCmnFieldDef::Of(XChFieldDef *field)
{
    if (!field)
        return {};
    std::unique_ptr<CCmnFieldDef> copy(new CCmnFieldDef);
    copy->m_id = field->GetId();
    copy->m_field = field;
    copy->m_typeWord = field->TypeWord();
    if (auto *object = dynamic_cast<XObject *>(field); object && object->HasName()) {
        XVariant name;
        object->GetDisplayName(name);
        copy->m_name = name.GetText();
    }
    auto *own = dynamic_cast<CFieldDef *>(field);
    XPropAuto<CFormula6Prop> formula(CFormula6::mFunction);
    if (own && own->IsFormulaField() && own->GetFormula(formula)) {
        auto held = std::make_unique<SFormula>();
        held->function = formula.m_function;
        held->range = formula.m_scope;
        for (const CFormulaArg &argument : formula.m_arguments)
            if (auto *read = argument.value.GetObject() ? argument.value.GetObject()->AsFieldDef()
                                                       : nullptr)
                held->uses.push_back({argument.key, read->GetId()});
        copy->m_formula = std::move(held);
    }
    return copy;
}

std::unique_ptr<CCmnFieldDef> CCmnFieldDef::New(long temporaryId, const QString &name,
                                                std::int32_t typeWord)
{
    std::unique_ptr<CCmnFieldDef> copy(new CCmnFieldDef);
    copy->m_id = temporaryId;
    copy->m_state = EState::New;
    copy->m_name = name;
    copy->m_typeWord = typeWord;
    return copy;
}

void CCmnFieldDef::MarkChanged()
{
    if (m_state == EState::Unchanged)
        m_state = EState::Changed;
}

void CCmnFieldDef::SetName(const QString &name)
{
    m_name = name;
    MarkChanged();
}

void CCmnFieldDef::SetSchema(std::int32_t typeWord)
{
    m_typeWord = (typeWord & ~kFormulaBit) | (m_formula ? kFormulaBit : 0);
    MarkChanged();
}

void CCmnFieldDef::SetField(XChFieldDef *field)
{
    m_field = field;
}

bool CCmnFieldDef::isFormula(std::vector<long> *usedIds) const
{
    if (!m_formula)
        return false;
    if (usedIds) {
        usedIds->clear();
        for (const SUse &use : m_formula->uses)
            if (std::find(usedIds->begin(), usedIds->end(), use.fieldId) == usedIds->end())
                usedIds->push_back(use.fieldId);
    }
    return true;
}

void CCmnFieldDef::SetFormula(const SFormula &formula)
{
    m_formula = std::make_unique<SFormula>(formula);
    m_typeWord |= kFormulaBit;
    MarkChanged();
}

void CCmnFieldDef::RepointUses(long from, long to)
{
    if (!m_formula)
        return;
    for (SUse &use : m_formula->uses)
        if (use.fieldId == from)
            use.fieldId = to;
}

void CCmnFieldDef::parseProps(CXPropList &out)
{
    m_style.m_members = CFieldDefStyle::mSchema;
    m_style.m_schema = m_typeWord & ~kFormulaBit;
    out.AddTail(&m_style);
}

} // namespace kvx
