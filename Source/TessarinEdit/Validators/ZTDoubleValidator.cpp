#include "TessarinEdit/Validators/ZTDoubleValidator.h"

namespace kvx {

CZTDoubleValidator::CZTDoubleValidator(XChField *field, XIFHolder *host)
    : CZTEditFieldValidator(field, host)
{}

CZTDoubleValidator::~CZTDoubleValidator() = default;

void CZTDoubleValidator::DoPaste()
{
    PasteThroughControl();
}

} // namespace kvx
