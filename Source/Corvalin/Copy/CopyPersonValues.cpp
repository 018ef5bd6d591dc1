#include "Corvalin/Copy/CopyPersonValues.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/IProjectFields.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Persons/Person.h"
#include "Smorvale/Model/XVariant.h"

#include <algorithm>

namespace kvx {

CCopyPersonValues::CCopyPersonValues() = default;

CCopyPersonValues::~CCopyPersonValues() = default;

bool CCopyPersonValues::ReadsValueIntoTable(CPerson &person, int fieldDefId, XVariant &current)
{
    CProjectServices *services = ProjectOf(&person);
    if (!services)
        return person.TakesCopiedValueIntoTable(fieldDefId, current);
    if (services != m_memoProject) {
        m_linkMemo.Forget();
        m_memoProject = services;
    }
    // Installed for this one question only: nothing outside the copy ever sees the memo.
    CDesignLinkMemo *before = services->ExchangeDesignLinkMemo(&m_linkMemo);
    const bool reads = person.TakesCopiedValueIntoTable(fieldDefId, current);
    services->ExchangeDesignLinkMemo(before);
    return reads;
}

CFieldVal *CCopyPersonValues::Begin(CPerson &person, int fieldDefId, const XVariant &current)
{
    CProjectServices *services = ProjectOf(&person);
    const CDataUnknown *fieldDef = services ? services->Fields().FieldDefOf(fieldDefId) : nullptr;
    const auto id = std::lower_bound(m_ids.begin(), m_ids.end(), fieldDefId);
    auto at = m_passing.begin() + (id - m_ids.begin());
    CFieldVal *passing = nullptr;
    if (id != m_ids.end() && *id == fieldDefId) {
        passing = *at ? (*at)->AsFieldVal() : nullptr;
        // A value holds the field definition it was made with: the copy may have brought the
        // field since.
        if (passing && static_cast<const CDataUnknown *>(passing->HeldFieldDef()) != fieldDef) {
            m_ids.erase(id);
            at = m_passing.erase(at);
            passing = nullptr;
        }
    }
    if (!passing) {
        XPtr<CDataUnknown> made;
        if (!CDataHolder::CreateByClass(&person, ciFieldVal, fieldDefId, &made))
            return nullptr;
        passing = made ? made->AsFieldVal() : nullptr;
        if (!passing)
            return nullptr;
        const auto place = std::lower_bound(m_ids.begin(), m_ids.end(), fieldDefId);
        m_passing.insert(m_passing.begin() + (place - m_ids.begin()), std::move(made));
        m_ids.insert(place, fieldDefId);
    }
    passing->PassFor(&person, current);
    return passing;
}

void CCopyPersonValues::End(CFieldVal &passing)
{
    const int fieldDefId = passing.GetId();
    passing.PassFor(nullptr, XVariant());
    if (!passing.Link())
        return;
    // A link stays with the value object that took it: the next person's value starts without.
    const auto id = std::lower_bound(m_ids.begin(), m_ids.end(), fieldDefId);
    if (id == m_ids.end() || *id != fieldDefId)
        return;
    m_passing.erase(m_passing.begin() + (id - m_ids.begin()));
    m_ids.erase(id);
}

} // namespace kvx
