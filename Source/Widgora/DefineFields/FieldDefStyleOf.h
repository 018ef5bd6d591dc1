#pragma once
// Small reads the define-fields dialogs share: a copy's field-definition style, the flag bits
// of that style, and the names of a schema.

#include "Corvalin/Boundary/ItemNames.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Widgora/FieldDefs/CmnFieldDef.h"

#include <QtCore/QString>

namespace kvx::nmDefineFields {

inline constexpr std::int32_t kLinkFlag = CFieldDefStyle::flagOf(CFieldDefStyle::mLink);
inline constexpr std::int32_t kPrimaryMailFlag = CFieldDefStyle::flagOf(CFieldDefStyle::mMailOption);
inline constexpr std::int32_t kDesignatedFlag = CFieldDefStyle::flagOf(CFieldDefStyle::mDesignated);
/// The flag of a field whose options were set.
inline constexpr std::int32_t kOptionsFlag = 0x100;

/// The copy's field-definition style; null when it holds none.
inline CFieldDefStyleProp *StyleOf(CCmnFieldDef &field)
{
    return dynamic_cast<CFieldDefStyleProp *>(field.Props().Find(xpFieldDefStyle));
}

/// The category name (long) or type name (short) of a schema; empty for none.
inline QString SchemaName(int schema, bool shortForm)
{
    const char16_t *name = XGetFieldSchemaName(schema, shortForm);
    return name ? QString::fromUtf16(name) : QString();
}

} // namespace kvx::nmDefineFields
