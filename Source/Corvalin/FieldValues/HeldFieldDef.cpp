#include "Corvalin/FieldValues/HeldFieldDef.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

CHeldFieldDef::CHeldFieldDef(CDataUnknown *object, int id)
{
    CDataHolder *factory = object ? object->GetFactory() : nullptr;
    // Every new value asks: the engine's project answers from its collection, uncounted.
    if (CProjectServices *services = factory ? factory->ProjectServices() : nullptr) {
        m_fieldDef = XPtr<CFieldDef>(services->Fields().FieldDefById(id));
        return;
    }
    XProject *project = factory ? factory->GetProject() : nullptr;
    XChFieldDef *found = nullptr;
    if (project && project->GetFieldDef(id, &found) && found) {
        m_fieldDef = XPtr<CFieldDef>(CFieldDef::Of(found));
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
