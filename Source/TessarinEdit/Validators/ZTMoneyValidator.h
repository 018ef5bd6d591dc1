#pragma once

// CZTMoneyValidator: the validator of money fields, as the amount validator with the money
// format: up to four decimals in the edit form, the format's currency symbol taken out when
// the text is read back, and a text too large for the currency type read as the overflow
// marker.

#include "TessarinEdit/Validators/ZTDoubleValidator.h"

#include <cstdint>

namespace kvx {

class CMoneyStyle;

class CZTMoneyValidator : public CZTDoubleValidator
{
public:
    CZTMoneyValidator(XChField *field, XIFHolder *host);
    ~CZTMoneyValidator() override;

    /// `text` read as money (ten-thousandths) with the format's separators and symbol; true
    /// when it was a number, also when it was too large (the result is then the overflow
    /// marker).
    static bool ParseMoney(const QString &text, const CMoneyStyle &format, std::int64_t &result);

    /// The field definition's money format, every member asked for.
    static void MoneyFormatOf(XChField *field, CMoneyStyle &format);

protected:
    void FormatForEdit(XChField *field, const XVariant &value, XIFHolder *host,
                       QString &out) override;
    bool ReadBack(const QString &text, XVariant &value) override;
};

} // namespace kvx
