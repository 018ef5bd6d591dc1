#include "TessarinEdit/Validators/ZTDateTimeValidator.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/AutoText/ZTDateTimeFormats.h"

namespace kvx {

CZTDateTimeValidator::CZTDateTimeValidator(XChField *field, XIFHolder *host)
    : CZTEditFieldValidator(field, host)
{
    CFieldDef *definition = DefinitionOf(field);
    QString format;
    CDateTimeStyle style(CDateTimeStyle::AllMembers);
    if (definition && definition->GetDateTimeStyle(style) &&
        (style.m_members & CDateTimeStyle::mFormat) && style.m_format.GetKind() == xvText)
        format = style.m_format.GetText();
    XVariant value;
    FieldValueOf(field, value);
    const CZTDateTimeFormats &formats = CZTDateTimeFormats::GetDateTimeFormats();
    if (formats.IsDateFormatContainsYear(format)) {
        // The value as the field shows it, line breaks kept.
        if (definition && !value.IsEmpty()) {
            definition->FormatValue(value);
            if (value.GetKind() == xvText)
                m_editText = value.GetText();
        }
        return;
    }
    QString withYear;
    formats.GetDateFormatWithYear(format, withYear);
    if (value.GetKind() == xvDate)
        LocaleOf(host).FormatDate(m_editText, value.GetDouble(), withYear, false);
}

CZTDateTimeValidator::~CZTDateTimeValidator() = default;

bool CZTDateTimeValidator::GetValue(XVariant &value)
{
    ReadControlText(false);
    // Blank text clears the value; text that does not read as a date leaves it as it was.
    if (m_editText.trimmed().isEmpty()) {
        value.Clear();
        return true;
    }
    double date = 0;
    if (!ParseDate(m_editText, GetHost(), date))
        return false;
    value.SetDate(date);
    return true;
}

void CZTDateTimeValidator::DoPaste()
{
    PasteThroughControl();
}

bool CZTDateTimeValidator::ParseDate(const QString &text, XIFHolder *host, double &date)
{
    return LocaleOf(host).ParseDate(text, date);
}

} // namespace kvx
