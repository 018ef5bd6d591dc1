#include "Tessarin/AutoText/HFDateTargets.h"

#include "Platform/DateTime/OleDate.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/AutoText/HFModel.h"
#include "Tessarin/AutoText/ZTDateTimeFormats.h"
#include "Tessarin/Resources/TessarinResources.h"

namespace kvx {

CHFDateTarget::CHFDateTarget(EAutoTextTag type, const char16_t *name, std::uint32_t captionId)
    : CHFTarget(type, name)
    , m_captionId(captionId)
{}

bool CHFDateTarget::FormatTag(unsigned short &format, XChartApp *app) const
{
    return app && app->ShowFormatDateTimeDlg(format);
}

void CHFDateTarget::GetTagValue(QString &out, unsigned short format,
                                XChSubChart *subChart) const
{
    out.clear();
    if (!subChart || !hf_model::ProjectOf(subChart))
        return;
    const DateAnswer answer = DateOf(subChart);
    if (!answer.known)
        return;
    QString value = QStringLiteral("00/00/00");
    if (answer.set && answer.date != 0) {
        QString pattern;
        CZTDateTimeFormats::GetDateTimeFormats().GetTagDateTimeFormat(pattern, format);
        hf_model::LocaleOf(subChart).FormatDate(value, answer.date, pattern, false);
    }
    if (format & 0x8000)
        out = tessarinString(m_captionId);
    out += value;
}

CHFTodayTarget::CHFTodayTarget()
    : CHFDateTarget(attToday, u"Today", IDS_TS_CURRENT_DATE)
{}

CHFDateTarget::DateAnswer CHFTodayTarget::DateOf(XChSubChart *) const
{
    return {true, true, zt::platform::oleDateNow()};
}

CHFCreatedTarget::CHFCreatedTarget()
    : CHFDateTarget(attCreated, u"Created", IDS_TS_CREATION_DATE)
{}

CHFDateTarget::DateAnswer CHFCreatedTarget::DateOf(XChSubChart *subChart) const
{
    DateAnswer answer;
    answer.known = hf_model::ProjectOf(subChart)->GetDate(0, answer.date);
    answer.set = answer.known;
    return answer;
}

CHFModifiedTarget::CHFModifiedTarget()
    : CHFDateTarget(attModified, u"Modified", IDS_TS_LAST_MODIFIED)
{}

CHFDateTarget::DateAnswer CHFModifiedTarget::DateOf(XChSubChart *subChart) const
{
    // Whatever the query answers; a date of 0 counts as never set.
    DateAnswer answer{true, true, 0};
    hf_model::ProjectOf(subChart)->GetDate(2, answer.date);
    return answer;
}

CHFLastPrintedTarget::CHFLastPrintedTarget()
    : CHFDateTarget(attLastPrinted, u"Printed", IDS_TS_LAST_PRINTED)
{}

CHFDateTarget::DateAnswer CHFLastPrintedTarget::DateOf(XChSubChart *subChart) const
{
    DateAnswer answer{true, false, 0};
    answer.set = hf_model::ProjectOf(subChart)->GetDate(1, answer.date);
    return answer;
}

CHFRefreshedTarget::CHFRefreshedTarget()
    : CHFDateTarget(attRefreshed, u"Refreshed", IDS_TS_REFRESHED)
{}

CHFDateTarget::DateAnswer CHFRefreshedTarget::DateOf(XChSubChart *) const
{
    return {true, false, 0};
}

} // namespace kvx
