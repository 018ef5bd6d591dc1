#pragma once

// CZTAmountValidator: the validator of amount fields. The field starts in its edit form (all
// significant decimals, the format's separators); the edited text is read back with the
// separators of the field's own amount format. A formula field is read-only.

#include "TessarinEdit/Validators/ZTDoubleValidator.h"

namespace kvx {

class CAmountStyle;

class CZTAmountValidator : public CZTDoubleValidator
{
public:
    CZTAmountValidator(XChField *field, XIFHolder *host);
    ~CZTAmountValidator() override;

    /// `text` read as a number with the format's separators; true when it was one.
    static bool ParseAmount(const QString &text, const CAmountStyle &format, double &result);

    /// The field definition's amount format, every member asked for.
    static void AmountFormatOf(XChField *field, CAmountStyle &format);

protected:
    void FormatForEdit(XChField *field, const XVariant &value, XIFHolder *host,
                       QString &out) override;
    bool ReadBack(const QString &text, XVariant &value) override;
};

} // namespace kvx
