#include "ZentrelClient/Clipboard/FieldValueData.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Panovex/Utilities/RegSettings.h"
#include "Sharvel/Clipboard/ClipboardFormats.h"
#include "Sharvel/Clipboard/CopyUtils.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/RichText/RichHelper.h"
#include "Tessarin/Services/HostDates.h"
#include "Tessarin/Services/HostNumbers.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/ClipboardTexts.h"

#include <QtCore/QMimeData>
#include <QtCore/QtEndian>

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {

/// The field types and value kinds read here.
enum : int { kText = 1, kName = 2, kMoney = 3, kAmount = 4, kPicture = 5, kDate = 6 };
/// The definition's option bit that has the value style's text go with the value.
constexpr int kLinkTextOption = 0x8;

/// The value object of the field; none.
XPtr<XChFieldVal> fieldValueOf(CZTField *field)
{
    XPtr<XChFieldVal> value;
    if (field && field->GetXField())
        field->GetXField()->GetFieldVal(&value);
    return value;
}

/// The field's value; false without one.
bool fieldValue(CZTField *field, XVariant &out)
{
    XPtr<XChFieldVal> value = fieldValueOf(field);
    CDataUnknown *data = value ? value->AsDataUnknown() : nullptr;
    return data && data->GetValue(out);
}

CFieldDef *definitionOf(CZTField *field, XPtr<XChFieldDef> &keep)
{
    if (!field || !field->GetXField() || !field->GetXField()->GetFieldDef(&keep) || !keep)
        return nullptr;
    return ExactCast<CFieldDef>(keep->AsDataUnknown());
}

void putSeparator(CSeparatorText &to, const QString &text)
{
    to.fill(u'\0');
    const QString cut = text.left(3);
    std::copy(cut.utf16(), cut.utf16() + cut.size(), to.begin());
}

} // namespace

const QString &CFieldValueData::DateTimeFormat()
{
    static const QString format =
        RegisterClipboardFormat(QString::fromLatin1(kDateTimeFormatName));
    return format;
}

bool CFieldValueData::DateFromBytes(const QByteArray &bytes, double &out)
{
    // Day numbers of 1 January 100 and of the moment after 31 December 9999.
    constexpr double kFirstDay = -657434.0;
    constexpr double kAfterLastDay = 2958466.0;
    if (bytes.size() != 8)
        return false;
    const double date = qFromLittleEndian<double>(bytes.constData());
    if (!std::isfinite(date) || date < kFirstDay || date >= kAfterLastDay)
        return false;
    out = date;
    return true;
}

bool CFieldValueData::ReadDate(const QMimeData *data, double &out)
{
    return data && data->hasFormat(DateTimeFormat()) &&
           DateFromBytes(data->data(DateTimeFormat()), out);
}

bool CFieldValueData::IsFieldEmpty(CZTField *field)
{
    if (!field || !field->GetXField())
        return true;
    if (kvxpu::IPUPicture *picture = field->GetPicture())
        return !picture->GetImage();
    return field->GetFieldValueText(true).isEmpty();
}

QString CFieldValueData::MoneyText(CZTField *field)
{
    XVariant value;
    if (!fieldValue(field, value) || value.GetKind() != xvMoney)
        return {};
    XPtr<XChFieldDef> keep;
    CFieldDef *definition = definitionOf(field, keep);
    CMoneyStyle style(CMoneyStyle::AllMembers);
    if (!definition || !definition->GetMoneyStyle(style) || style.m_members == 0)
        return field->GetFieldValueText(true);
    const CRegSettings &settings = CRegSettings::GetSingletonRegSettings();
    putSeparator(style.m_decimalSeparator, settings.monetaryDecimalSeparator());
    putSeparator(style.m_thousandsSeparator, settings.monetaryThousandSeparator());
    style.m_members |= CMoneyStyle::mDecimalSeparator | CMoneyStyle::mThousandsSeparator;
    return CHostNumbers::FormatMoney(value.GetMoney(), &style);
}

bool CFieldValueData::PutDate(QMimeData &source, double date)
{
    const QString text = CHostDates::FormatDate(date, QString());
    if (!text.isEmpty())
        source.setText(text);
    QByteArray bytes(8, '\0');
    qToLittleEndian<double>(date, bytes.data());
    source.setData(DateTimeFormat(), bytes);
    return true;
}

bool CFieldValueData::FillFieldData(QMimeData *source, CZTField *field)
{
    if (!source || !field || !field->GetXField())
        return false;
    const int type = field->GetFieldType();
    if (type == kPicture)
        return CopyUtils::CopyPicture(source, field->GetPicture());
    XVariant value;
    fieldValue(field, value);
    QString text;
    switch (type) {
    case kName:
        text = value.GetKind() == xvText ? value.GetText() : QString();
        if (!text.isEmpty())
            break;
        [[fallthrough]];
    case kText:
        text = field->GetFieldValueText(true);
        break;
    case kMoney:
        if (value.GetKind() != xvMoney)
            return false;
        text = MoneyText(field);
        break;
    case kAmount:
        if (value.GetKind() != xvAmount)
            return false;
        text = CHostNumbers::FormatAmount(value.GetDouble(), nullptr);
        break;
    case kDate: {
        if (value.GetKind() != xvDate || !PutDate(*source, value.GetDouble()))
            return false;
        const QString shown = field->GetFieldValueText(true);
        if (!shown.isEmpty())
            source->setText(shown);
        return true;
    }
    default:
        return false;
    }
    if (text.isEmpty())
        return false;
    CTextStyle style(CTextStyle::AllMembers);
    field->GetTextStyle(style);
    QString rich = text;
    CRichHelper::ConvertTextToRTF(rich, style);
    source->setText(text);
    return CopyUtils::CopyText(source, rich, true) && source->hasText();
}

bool CFieldValueData::RemoveFieldValue(CZTModel *model, CZTField *field, void *view)
{
    if (!model || !field || field->IsFormula() || !field->GetXField())
        return false;
    XPtr<XChFieldVal> target = fieldValueOf(field);
    XVariant value;
    if (!target || !fieldValue(field, value) || value.GetKind() == xvEmpty ||
        (value.GetKind() == xvText && value.GetText().isEmpty()))
        return false; // nothing to clear
    CZTTransaction step(model, clientString(nmClipboardText::kDeleteField), view);
    if (!model->ChangeContents(XVariant(), target.Get(), 0, view)) {
        step.Cancel();
        return false;
    }
    XPtr<XChFieldDef> keep;
    CFieldDef *definition = definitionOf(field, keep);
    if (definition && definition->GetOptionWord() != -1 &&
        (definition->GetOptionWord() & kLinkTextOption) != 0) {
        XPropAuto<CFieldValStyleProp> style(CFieldValStyle::AllMembers);
        if (!model->ApplyObject(target.Get(), &style, 0, view)) {
            step.Cancel();
            return false;
        }
    }
    const int result = step.End();
    return result >= 0 && result <= 9;
}

} // namespace kvx
