#pragma once

// CZTDateTimeValidator: the validator of date fields. A field whose date format writes a year
// starts with its shown text; any other starts with its date in the format's four-digit-year
// form, so that the year can be read back. The edited text is read by the host's date reading
// (the user locale's when the host keeps none).

#include "TessarinEdit/Validators/ZTEditFieldValidator.h"

namespace kvx {

class CZTDateTimeValidator : public CZTEditFieldValidator
{
public:
    CZTDateTimeValidator(XChField *field, XIFHolder *host);
    ~CZTDateTimeValidator() override;

    /// Blank text clears the value, a date (the untrimmed text) becomes a date. False,
    /// `value` untouched, for anything else.
    bool GetValue(XVariant &value) override;
    void DoPaste() override;

    /// `text` read as a date (days since 30 December 1899) by the host.
    static bool ParseDate(const QString &text, XIFHolder *host, double &date);
};

} // namespace kvx
