#pragma once

// nsField::CTypeFieldDefConverter: the type converter of one field definition. Its kind follows
// the definition's storage type and its conversion is the definition's display form of a value.

#include "Corvalin/FieldValues/ITypeConverter.h"

namespace kvx {
class XChFieldDef;
}

namespace kvx::nsField {

class CTypeFieldDefConverter final : public ITypeConverter
{
public:
    /// `fieldDef` is not owned and may be null (then the kind is 0 and nothing converts); it
    /// must outlive the converter.
    explicit CTypeFieldDefConverter(XChFieldDef *fieldDef)
        : m_fieldDef(fieldDef)
    {}

    /// Storage types 0 to 2 give text, 3 money, 4 double, 5 object (pictures), 6 date, any
    /// other 0.
    int GetType() override;
    /// The definition's display text of `value`; unchanged without a definition.
    void ConvertValue(XVariant &value) override;

private:
    XChFieldDef *m_fieldDef;
};

} // namespace kvx::nsField
