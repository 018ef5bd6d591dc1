#pragma once

// ZTX::CZtxForm: a computed field's formula as the older chart files store it, a short text
// "@fun(rng,<field>)" (an at sign, a three-letter function, in parentheses a three-letter
// range and a field reference: the byte 1 then the field's number, 0xFF for none), or the
// fraction form "<field>/@sum(...)" that names the field of the total. Made from a field
// definition's formula record; handed to the field definition as its formula property once
// the field it aggregates is known.

#include "Corvalin/Styles/FormulaStyles.h"

#include <cstdint>

namespace ZTX {

class CZtxForm final : public kvx::CFormulaStyleProp
{
public:
    /// The range a new form takes into account: every double.
    static constexpr double lowestValue = -1.7976931348623157e308;
    static constexpr double highestValue = 1.7976931348623157e308;

    /// A form of a formula record's `length` bytes at `data`: the text starts 5 bytes in.
    /// A text that does not parse gives function 0. The field index is -1 for function 0 and
    /// for "cnt", which aggregate no field.
    CZtxForm(const char *data, int length);

    /// Parses `length` bytes of formula text into the function code, the range code and the
    /// field index. The function code is 0 unless the whole text parses; a negative length
    /// parses nothing. The fraction form nests one level only: a fraction inside a fraction
    /// does not parse.
    void ParseLegacyFormula(const char *text, int length);

    /// The field number the text names (-1 for none).
    int FieldIndex() const { return m_fieldIndex; }
    void SetFieldIndex(int index) { m_fieldIndex = index; }

private:
    bool parseAggregate(const unsigned char *text, int length);

    int m_fieldIndex = -1;
};

} // namespace ZTX
