#include "Corvalin/Project/ProjectFields.h"

#include "Corvalin/Project/Project.h"

namespace kvx {

const std::vector<XPtr<CDataUnknown>> &CProjectFields::FieldDefsInOrder()
{
    return m_project.FieldDefsInOrder();
}

CDataUnknown *CProjectFields::FieldRuleSet(int fieldDefId) const
{
    return m_project.FieldRuleSet(fieldDefId);
}

CDataUnknown *CProjectFields::DesignatedField(int which) const
{
    return m_project.GetDesignatedField(which);
}

int CProjectFields::GetThirdDesignatedField(XPtr<XChFieldDef> *out, std::uint8_t *flag)
{
    return m_project.GetThirdDesignatedField(out, flag);
}

void CProjectFields::ChooseDesignatedFields()
{
    m_project.ChooseDesignatedFields();
}

} // namespace kvx
