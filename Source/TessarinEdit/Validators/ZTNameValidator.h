#pragma once

// CZTNameValidator: the validator of person-name fields. The field starts with its name as
// typed (name format 0 of the host); the edited text is trimmed, and an empty one clears the
// value.

#include "TessarinEdit/Validators/ZTEditFieldValidator.h"

namespace kvx {

class CZTNameValidator : public CZTEditFieldValidator
{
public:
    CZTNameValidator(XChField *field, XIFHolder *host);
    ~CZTNameValidator() override;

    /// Always true.
    bool GetValue(XVariant &value) override;
    void DoPaste() override;
};

} // namespace kvx
