// The chart view's services to the constants editor: converting a constant's value between
// text, amount and date with the host's locale, and the project's constants. Also the view's
// hierarchy and scenario, and the select action that panels send with a position.

#include "TessarinEdit/View/ZTViewConstants.h"

#include "TessarinEdit/View/ZTView.h"

#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <cmath>

namespace kvx {

namespace {

/// The whole days from 30 December 1899 to `date`, less one (half a second rounds up): the
/// amount a date stands for.
double ztConstantsDaysOf(double date)
{
    return std::floor(date + 0.5 / 86400.0) - 1.0;
}

int ztConstantsNonDigits(const QString &text)
{
    int count = 0;
    for (QChar c : text)
        count += !(c >= u'0' && c <= u'9');
    return count;
}

/// The value as text: an amount or a date as the locale writes it, any other kind empty.
QString ztConstantsText(const XVariant &value, const XLocaleInfo &locale)
{
    QString text;
    switch (value.GetKind()) {
    case xvText:
        return value.GetText();
    case xvAmount:
        locale.FormatAmount(text, value.GetDouble(), nullptr);
        return text;
    case xvDate:
        locale.FormatDate(text, value.GetDouble(), QString(), false);
        return text;
    default:
        return text;
    }
}

} // namespace

CZTView &CZTViewConstants::View()
{
    return static_cast<CZTView &>(*this);
}

bool CZTViewConstants::cvtValue(XVariant &value, int toKind, int hintKind)
{
    if (value.GetKind() == toKind)
        return true;
    XProject *project = View().getXProject();
    XIFHolder *host = project ? project->GetHolder() : nullptr;
    const XLocaleInfo *locale = host ? host->getLocaleInfo() : nullptr;
    if (!locale) {
        value.Clear();
        return false;
    }
    const QString text = ztConstantsText(value, *locale);
    double number = 0.0;
    // The value is set anew: a number of one kind keeps its kind when given another number.
    value.Clear();
    switch (toKind) {
    case xvText:
        value.SetText(text);
        return true;
    case xvAmount: {
        const bool dateFirst = hintKind == xvDate || ztConstantsNonDigits(text) > 1;
        if (dateFirst && locale->ParseDate(text, number)) {
            value.SetAmount(ztConstantsDaysOf(number));
            return true;
        }
        if (locale->ParseAmount(text, number, nullptr)) {
            value.SetAmount(number);
            return true;
        }
        if (hintKind != xvDate && locale->ParseDate(text, number)) {
            value.SetAmount(ztConstantsDaysOf(number));
            return true;
        }
        break;
    }
    case xvDate:
        if ((hintKind == xvText || hintKind == xvDate) && locale->ParseDate(text, number)) {
            value.SetDate(number);
            return true;
        }
        if (locale->ParseAmount(text, number, nullptr)) {
            value.SetDate(std::trunc(number + 1.0));
            return true;
        }
        if (hintKind == xvAmount && locale->ParseDate(text, number)) {
            value.SetDate(number);
            return true;
        }
        break;
    default:
        break;
    }
    value.Clear();
    return false;
}

bool CZTViewConstants::getConstants(XPtr<XIterator> *out)
{
    XProject *project = View().getXProject();
    if (!project) {
        if (out)
            out->Release();
        return false;
    }
    if (auto *objects = dynamic_cast<XChProject *>(project))
        objects->GetConstants(out);
    else if (out)
        out->Release();
    XIFHolder *host = project->GetHolder();
    XBacking *backing = host ? host->getBacking() : nullptr;
    return backing && backing->GetHostKind() == 0;
}

void CZTViewConstants::GetHierarchy(XPtr<XChHierarchy> *out)
{
    if (!out)
        return;
    out->Release();
    if (View().GetXSubChart())
        *out = View().getXHierarchy();
}

void CZTViewConstants::GetScenario(XPtr<XChScenario> *out)
{
    if (!out)
        return;
    out->Release();
    if (View().GetXSubChart())
        *out = View().getXScenario();
}

} // namespace kvx
