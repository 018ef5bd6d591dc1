#include "Corvalin/FieldValues/HeldFieldDef.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DataHolder.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

CHeldFieldDef::CHeldFieldDef(CDataUnknown *object, int id)
{
    CDataHolder *factory = object ? object->GetFactory() : nullptr;
    XProject *project = factory ? factory->GetProject() : nullptr;
    XChFieldDef *found = nullptr;
    if (project && project->GetFieldDef(id, &found) && found) {
        m_fieldDef = XPtr<CFieldDef>(ExactCast<CFieldDef>(found));
        found->Release();
    }
}

CHeldFieldDef::~CHeldFieldDef() = default;

bool CHeldFieldDef::Is(XObj *fieldDef) const
{
    return m_fieldDef && fieldDef &&
           fieldDef->AsFieldDef() == static_cast<XChFieldDef *>(m_fieldDef.Get());
}

bool CHeldFieldDef::Give(XPtr<XChFieldDef> *out) const
{
    if (!out)
        return false;
    *out = XPtr<XChFieldDef>(static_cast<XChFieldDef *>(m_fieldDef.Get()));
    return m_fieldDef.Get() != nullptr;
}

std::int32_t CHeldFieldDef::Schema() const
{
    return m_fieldDef ? m_fieldDef->Schema() : 0;
}

int CHeldFieldDef::ValueKind() const
{
    return CFieldDef::ValueKindOf(Type());
}

bool CHeldFieldDef::HasName() const
{
    return m_fieldDef && m_fieldDef->HasName();
}

void CHeldFieldDef::DisplayName(XVariant &out) const
{
    if (m_fieldDef)
        m_fieldDef->GetDisplayName(out);
    else
        out.Clear();
}

} // namespace kvx
