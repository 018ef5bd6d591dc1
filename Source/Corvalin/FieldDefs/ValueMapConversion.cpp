#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Corvalin/FieldDefs/ValueMap.h"
#include "Corvalin/FieldDefs/ValueMap_p.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XVariant.h"

#include <QString>

#include <cmath>

// A map's values taken from one storage type into another when its value type changes.

namespace kvx {

bool CMapsTo6::convert(XVariant &value, std::int32_t fromSchema, XProperty *fromFormat,
                       std::int32_t toSchema, XProperty *toFormat) const
{
    switch (value_map::MapType(toSchema)) {
    case value_map::mtText:
        return toText(value, fromSchema, fromFormat);
    case value_map::mtMoney:
        return toMoney(value, fromSchema, fromFormat, toFormat);
    case value_map::mtAmount:
        return toAmount(value, fromSchema, fromFormat);
    case value_map::mtPicture:
        return toPicture(value, fromSchema, fromFormat);
    case value_map::mtDate:
        return toDateTime(value, fromSchema, fromFormat);
    default:
        return false;
    }
}

bool CMapsTo6::toText(XVariant &value, std::int32_t schema, XProperty *format) const
{
    QString text;
    switch (value.GetKind()) {
    case xvObject: {
        XObj *object = value.GetObject();
        if (auto *picture = dynamic_cast<kvxpu::IPUPicture *>(object))
            picture->GetPath(text);
        else if (auto *named = ExactCast<CDataTNamed>(object))
            text = named->NameText();
        if (text.isEmpty())
            text = QStringLiteral("--invalid name--");
        break;
    }
    case xvText:
        // Re-written in the presentation of the old schema (a phone layout, for example).
        text = keyTextIn(value, (schema & 0xff00) | value_map::mtText, format, nullptr);
        if (text.isEmpty())
            text = value.GetText();
        break;
    case xvMoney:
    case xvAmount:
    case xvDate: {
        const int type = value.GetKind() == xvMoney    ? value_map::mtMoney
                         : value.GetKind() == xvAmount ? value_map::mtAmount
                                                       : value_map::mtDate;
        text = keyTextIn(value, type, format, nullptr);
        break;
    }
    default:
        break;
    }
    value.Clear();
    value.SetText(text);
    return true;
}

bool CMapsTo6::toMoney(XVariant &value, std::int32_t schema, XProperty *format,
                       XProperty *target) const
{
    switch (value.GetKind()) {
    case xvMoney:
        return true;
    case xvAmount: {
        const double number = value.GetDouble();
        std::int64_t money = 0;
        if (std::fabs(number) <= value_map::moneyLimit &&
            CFieldValueText::MoneyFromDouble(number, money)) {
            value.SetMoney(money);
            return true;
        }
        break;
    }
    case xvDate: {
        std::int64_t money = 0;
        if (CFieldValueText::MoneyFromDouble(value_map::DayNumber(value.GetDouble()), money)) {
            value.SetMoney(money);
            return true;
        }
        break;
    }
    default:
        break;
    }
    toText(value, schema, format);
    std::int64_t money = 0;
    if (!CFieldValueText(locale()).ParseMoney(value.GetText(), money,
                                              value_map::MoneyStyleOf(target)))
        return false; // left as text
    value.SetMoney(money);
    return true;
}

bool CMapsTo6::toAmount(XVariant &value, std::int32_t schema, XProperty *format) const
{
    switch (value.GetKind()) {
    case xvMoney:
        value.SetDouble(static_cast<double>(value.GetMoney()) / 10000.0, xvAmount);
        return true;
    case xvAmount:
        return true;
    case xvDate:
        value.SetDouble(value_map::DayNumber(value.GetDouble()), xvAmount);
        return true;
    default:
        break;
    }
    toText(value, schema, format);
    double number = 0;
    const bool read = CFieldValueText(locale()).ParseAmount(value.GetText(), number);
    value.Clear();
    if (read)
        value.SetAmount(number);
    return read;
}

bool CMapsTo6::toPicture(XVariant &value, std::int32_t schema, XProperty *format) const
{
    if (value.GetKind() == xvObject)
        return true;
    toText(value, schema, format);
    const QString text = value.GetText();
    value.Clear();
    QString reference;
    const int kind = CFieldValueText(locale()).ParsePicture(text, reference);
    CProjectServices *project = ProjectOf(m_project);
    XPtr<kvxpu::IPUPicture> picture;
    if ((kind != 1 && kind != 2) || !project ||
        !project->Pictures().GetPictureForFile(&picture, reference, kind) || !picture)
        return false;
    value.SetObject(picture.Get());
    return true;
}

bool CMapsTo6::toDateTime(XVariant &value, std::int32_t schema, XProperty *format) const
{
    switch (value.GetKind()) {
    case xvDate:
        return true;
    case xvMoney:
        value.SetDate(static_cast<double>(value.GetMoney()) / 10000.0 + 1.0);
        return true;
    case xvAmount:
        value.SetDate(value.GetDouble() + 1.0);
        return true;
    default:
        break;
    }
    toText(value, schema, format);
    double date = 0;
    const bool read = CFieldValueText(locale()).ParseDate(value.GetText(), date);
    value.Clear();
    if (read)
        value.SetDate(date);
    return read;
}

} // namespace kvx
