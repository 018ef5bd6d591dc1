// The values of a field as its definition sees them: the blank value of its type and the
// display text of a value in the field's formats, written by the host's locale (or the user's
// Qt locale for a project without a host).

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/QtLocaleInfo.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

const XLocaleInfo *CFieldDef::hostLocale() const
{
    CProjectServices *project = ProjectOf(this);
    XIFHolder *host = project ? project->Document().Holder() : nullptr;
    return host ? host->getLocaleInfo() : nullptr;
}

bool CFieldDef::GetEmptyValue(XVariant &out)
{
    switch (FieldType()) {
    case 3:
    case 4:
    case 6:
        out.Clear();
        return true;
    case 5: {
        // A picture field is never without a picture: its blank is the project's empty one.
        XPtr<XObj> empty;
        out.Clear();
        if (FindCachedObject(fciPictureUrl, 0, &empty) && empty)
            out.SetObject(empty.Get());
        return true;
    }
    default:
        out.Clear();
        out.SetText(QString());
        return true;
    }
}

bool CFieldDef::FormatValue(XVariant &value)
{
    const XLocaleInfo *locale = hostLocale();
    if (!locale)
        locale = &CQtLocaleInfo::UserDefault();
    const int kind = value.GetKind();
    QString text;
    switch (FieldType()) {
    case 0:
    case 1: {
        const int category = (m_schema >> 8) & 0xff;
        if (kind == xvText && category >= 2 && category <= 5)
            locale->FormatText(text, value.GetText(), category);
        else if (kind == xvText)
            return true; // a plain text is shown as it is stored
        break;
    }
    case 2:
        if (kind == xvText && m_nameFormat >= 1 && m_nameFormat <= CNameStyle::lastNameFormat)
            locale->FormatName(text, value.GetText(), m_nameFormat);
        else if (kind == xvText)
            return true;
        break;
    case 3:
        if (kind == xvMoney) {
            XPropAuto<CMoneyStyleProp> style;
            const bool styled = GetProp(&style, false);
            locale->FormatMoney(text, value.GetMoney(), styled ? &style : nullptr);
        }
        break;
    case 4:
        if (kind == xvAmount) {
            XPropAuto<CAmountStyleProp> style;
            const bool styled = GetProp(&style, false);
            locale->FormatAmount(text, value.GetDouble(), styled ? &style : nullptr);
        }
        break;
    case 6:
        if (kind == xvDate)
            locale->FormatDate(text, value.GetDouble(), m_dateFormat, false);
        break;
    default:
        break;
    }
    value.Clear();
    value.SetText(text);
    return true;
}

} // namespace kvx
