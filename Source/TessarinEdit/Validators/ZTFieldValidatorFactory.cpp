#include "TessarinEdit/Validators/ZTFieldValidatorFactory.h"

#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Smorvale/Model/XChField.h"
#include "TessarinEdit/Validators/ZTAmountValidator.h"
#include "TessarinEdit/Validators/ZTDateTimeValidator.h"
#include "TessarinEdit/Validators/ZTMoneyValidator.h"
#include "TessarinEdit/Validators/ZTNameValidator.h"
#include "TessarinEdit/Validators/ZTSpecialTextValidator.h"

#include <cstdint>

namespace kvx {

CZTEditValidator *CreateFieldValidator(XChField *field, XIFHolder *host)
{
    if (!field)
        return nullptr;
    const std::int32_t schema = field->GetSchema();
    switch (schema & 0xff) {
    case CFieldValueText::ftText: {
        const int subKind = (schema >> 8) & 0xff;
        return subKind >= 2 && subKind <= 5 ? new CZTSpecialTextValidator(field, host) : nullptr;
    }
    case CFieldValueText::ftName:
        return new CZTNameValidator(field, host);
    case CFieldValueText::ftMoney:
        return new CZTMoneyValidator(field, host);
    case CFieldValueText::ftAmount:
        return new CZTAmountValidator(field, host);
    case CFieldValueText::ftDate:
        return new CZTDateTimeValidator(field, host);
    default:
        return nullptr;
    }
}

} // namespace kvx
