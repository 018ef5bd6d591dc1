#include "Corvalin/FieldValues/PlainValueSetting.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Smorvale/Model/XVariant.h"

#include <algorithm>

namespace kvx::plain_value_setting {

namespace {

/// Blanks and tabs only (or nothing) make no text value.
bool plainValueSettingBlank(QStringView text)
{
    for (QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

} // namespace

bool KeptText(QStringView text, QString &widened, QStringView &out)
{
    out = text;
    // A plain look at each unit: most texts hold no tab, and most are short.
    const char16_t *units = text.utf16();
    const char16_t *end = units + text.size();
    if (std::find(units, end, u'\t') != end) {
        widened = text.toString();
        widened.replace(u'\t', QStringLiteral("        "));
        out = widened;
    }
    return !plainValueSettingBlank(out);
}

int NumberKindFor(int currentKind, int fieldType)
{
    if (currentKind == xvAmount || currentKind == xvDate)
        return currentKind;
    return CFieldDef::ValueKindOf(fieldType) == xvDate ? xvDate : xvAmount;
}

EPlainSetting SettingFor(int fieldType, const XVariant &given, XVariant &out, bool *outIsGiven)
{
    const std::int32_t kind = given.GetKind();
    if (outIsGiven)
        *outIsGiven = false;
    switch (fieldType) {
    case CFieldValueText::ftText:
    case CFieldValueText::ftName: {
        if (kind != xvText || given.GetTextLength() == 0)
            return EPlainSetting::Clear;
        // As KeptText keeps it: read where it is held, copied once into `out`, and widened in
        // a copy of its own only when it has tabs.
        const char16_t *units = given.GetTextData();
        const char16_t *end = units + given.GetTextLength();
        const QStringView held(units, end);
        if (std::find(units, end, u'\t') != end) {
            QString widened = held.toString();
            widened.replace(u'\t', QStringLiteral("        "));
            if (plainValueSettingBlank(widened))
                return EPlainSetting::Clear;
            out.SetText(widened);
            return EPlainSetting::Store;
        }
        if (plainValueSettingBlank(held))
            return EPlainSetting::Clear;
        if (outIsGiven)
            *outIsGiven = true;
        else
            out.SetText(units, given.GetTextLength());
        return EPlainSetting::Store;
    }
    case CFieldValueText::ftMoney:
        if (kind == xvText)
            return EPlainSetting::NeedsParsing;
        if (kind != xvMoney)
            return EPlainSetting::Clear;
        out.SetMoney(given.GetMoney());
        return EPlainSetting::Store;
    case CFieldValueText::ftAmount:
        switch (kind) {
        case xvAmount:
            out.SetDouble(given.GetDouble(), xvAmount);
            return EPlainSetting::Store;
        case xvInt:
            out.SetDouble(given.GetInt(), xvAmount);
            return EPlainSetting::Store;
        case xvText:
            return EPlainSetting::NeedsParsing;
        default:
            return EPlainSetting::Clear;
        }
    case CFieldValueText::ftDate:
        switch (kind) {
        case xvDate:
            out.SetDouble(given.GetDouble(), xvDate);
            return EPlainSetting::Store;
        case xvText:
            return EPlainSetting::NeedsParsing;
        case xvEmpty:
            return EPlainSetting::Clear;
        default:
            return EPlainSetting::Keep; // other kinds leave a date as it is
        }
    default:
        return EPlainSetting::NeedsParsing;
    }
}

} // namespace kvx::plain_value_setting
