#include "Corvalin/Drawings/DrawingLocale.h"

#include "Corvalin/FieldDefs/QtLocaleInfo.h"
#include "Corvalin/Model/DataHolder.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx::drawing_locale {

const XLocaleInfo &LocaleOf(CDataUnknown *object)
{
    XProject *project = object ? object->GetProject() : nullptr;
    XIFHolder *host = project ? project->GetHolder() : nullptr;
    const XLocaleInfo *locale = host ? host->getLocaleInfo() : nullptr;
    return locale ? *locale : CQtLocaleInfo::UserDefault();
}

QString ConstantText(const XVariant &value, const XLocaleInfo &locale)
{
    QString text;
    switch (value.GetKind()) {
    case xvText:
        text = value.GetText();
        break;
    case xvAmount:
        locale.FormatAmount(text, value.GetDouble(), nullptr);
        break;
    case xvDate:
        locale.FormatDate(text, value.GetDouble(), QString(), false);
        break;
    default:
        break;
    }
    return text;
}

} // namespace kvx::drawing_locale
