#pragma once

// nsField::ITypeConverter: turns values into the kind of another field type, one value at a
// time. A value-substitution list changes its kind through one.

namespace kvx {
class XVariant;
}

namespace kvx::nsField {

class ITypeConverter
{
public:
    /// The XVariant kind the converter's values have (0 when it names none).
    virtual int GetType() = 0;
    /// Converts `value` in place.
    virtual void ConvertValue(XVariant &value) = 0;

protected:
    virtual ~ITypeConverter() = default;
};

} // namespace kvx::nsField
