#include "Corvalin/FieldValues/TypeFieldDefConverter.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ExactCast.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx::nsField {

int CTypeFieldDefConverter::GetType()
{
    return m_fieldDef ? CFieldDef::ValueKindOf(m_fieldDef->TypeWord() & 0xff) : xvEmpty;
}

void CTypeFieldDefConverter::ConvertValue(XVariant &value)
{
    if (!m_fieldDef)
        return;
    // The engine's own definitions format; a definition of another library has no display
    // form to offer here and leaves the value as it is.
    if (CFieldDef *definition = CFieldDef::Of(m_fieldDef))
        definition->FormatValue(value);
}

} // namespace kvx::nsField
