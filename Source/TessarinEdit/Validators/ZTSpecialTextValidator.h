#pragma once

// CZTSpecialTextValidator: the validator of the text fields the locale writes in a form of
// their own (ZIP codes, phone and social security numbers). The field starts with its text as
// stored; the edited text is taken as it is, and an empty one clears the value.

#include "TessarinEdit/Validators/ZTEditFieldValidator.h"

namespace kvx {

class CZTSpecialTextValidator : public CZTEditFieldValidator
{
public:
    CZTSpecialTextValidator(XChField *field, XIFHolder *host);
    ~CZTSpecialTextValidator() override;

    /// Always true.
    bool GetValue(XVariant &value) override;
    void DoPaste() override;
};

} // namespace kvx
