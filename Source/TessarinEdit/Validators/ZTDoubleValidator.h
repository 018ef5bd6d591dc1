#pragma once

// CZTDoubleValidator: the base of the validators of numbers (amounts and money): they paste
// through the window itself.

#include "TessarinEdit/Validators/ZTEditFieldValidator.h"

namespace kvx {

class CZTDoubleValidator : public CZTEditFieldValidator
{
public:
    CZTDoubleValidator(XChField *field, XIFHolder *host);
    ~CZTDoubleValidator() override;

    void DoPaste() override;
};

} // namespace kvx
