#include "Corvalin/Annotations/AnnotationSupport.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/EngineStrings.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XIFHolder.h"

namespace kvx::annot {

QString RecordText(const char16_t *data, int count)
{
    if (!data)
        return {};
    if (count > 0)
        return QString(reinterpret_cast<const QChar *>(data), count);
    qsizetype length = 0;
    while (data[length] != u'\0')
        ++length;
    return QString(reinterpret_cast<const QChar *>(data), length);
}

std::int32_t TargetVersion(XAction &action)
{
    const int *version = action.GetVersion();
    return version ? *version : versionCurrent;
}

std::int64_t KeyOf(int scope, int id)
{
    return (static_cast<std::int64_t>(scope) << 32) |
           static_cast<std::int64_t>(static_cast<std::uint32_t>(id));
}

QString EngineText(EEngineText id)
{
    return EngineString(id);
}

void ExpressionRecordSource::Deliver(XAction &action)
{
    const int format = TargetVersion(action) >= versionExpression600 ? CExpression::format600
                                                                     : CExpression::format511;
    const QByteArray bytes = m_expression ? m_expression->ToBytes(format) : QByteArray();
    action.OnField(m_tag, bytes.constData(), static_cast<int>(bytes.size()));
}

QString TextWithoutAutoTags(XRichText &service, CTextStyle &base, const QString &text,
                            XObj *subChart, bool withPageTag)
{
    if (!service.SetRichText(base, text, nullptr))
        return text;
    bool replaced = false;
    if (withPageTag)
        replaced = service.RemoveTag(pageAutoTextTag, subChart);
    replaced = service.RemoveTag(dateAutoTextTag, subChart) || replaced;
    QString written;
    service.GetRichTextAndRelease(base, written);
    return replaced ? written : text;
}

} // namespace kvx::annot
