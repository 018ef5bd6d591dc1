#include "Panovex/Profile/ProfileValueEntry.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Model/XVariant.h"
#include "TessarinEdit/Validators/ZTAmountValidator.h"
#include "TessarinEdit/Validators/ZTDateTimeValidator.h"
#include "TessarinEdit/Validators/ZTMoneyValidator.h"

#include <cstdint>

namespace kvx {

CProfileValueEntry::EEntry CProfileValueEntry::Read(const QString &text, int fieldType,
                                                    XChFieldDef *definition,
                                                    XIFHolder *host, XVariant &out)
{
    CFieldDef *field = CFieldDef::Of(definition);
    out = XVariant();
    const bool typed = fieldType == 3 || fieldType == 4 || fieldType == 6;
    if (typed && text.trimmed().isEmpty())
        return EEntry::Read; // an empty cell clears the value
    switch (fieldType) {
    case 1:
    case 2:
        out.SetText(text);
        return EEntry::Read;
    case 3: {
        CMoneyStyle format(CMoneyStyle::AllMembers);
        if (!field || !field->GetMoneyStyle(format))
            format.m_members = 0;
        std::int64_t money = 0;
        if (!CZTMoneyValidator::ParseMoney(text, format, money))
            return EEntry::NotMoney;
        out.SetMoney(money);
        return EEntry::Read;
    }
    case 4: {
        CAmountStyle format(CAmountStyle::AllMembers);
        if (!field || !field->GetAmountStyle(format))
            format.m_members = 0;
        double amount = 0.0;
        if (!CZTAmountValidator::ParseAmount(text, format, amount))
            return EEntry::NotAmount;
        out.SetAmount(amount);
        return EEntry::Read;
    }
    case 6: {
        double date = 0.0;
        if (!CZTDateTimeValidator::ParseDate(text, host, date))
            return EEntry::NotDate;
        out.SetDate(date);
        return EEntry::Read;
    }
    default:
        return EEntry::NotWritten;
    }
}

} // namespace kvx
