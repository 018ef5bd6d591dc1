#include "BoxCountContext.h"

#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx::test {

namespace box_count_context {

CFieldVal *valueOf(CPosition *box, XObj *field)
{
    return box_field_value::ValueOf(box, dynamic_cast<XChFieldDef *>(field));
}

} // namespace box_count_context

bool CBoxCountContext::IsFieldEmpty(XObj *field)
{
    CFieldVal *value = box_count_context::valueOf(m_box, field);
    return !value || value->StoredValue().GetKind() == xvEmpty;
}

bool CBoxCountContext::GetFieldValue(XObj *field, XVariant &out, bool)
{
    CFieldVal *value = box_count_context::valueOf(m_box, field);
    return value && value->GetValue(out);
}

bool CBoxCountContext::GetFieldText(XObj *field, XVariant &out, bool watched)
{
    return GetFieldValue(field, out, watched);
}

int CBoxCountContext::GetLevel()
{
    return m_box ? m_box->GetLevel() : 0;
}

} // namespace kvx::test
