#include "Corvalin/ObjectStream/OldFileLinks.h"

#include "Corvalin/Completion/RecordMap.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/IDocumentState.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Persons/Office.h"
#include "Corvalin/Styles/ProfileItemStyle.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XProject.h"

#include <QStringView>
#include <QUrl>

namespace QY5 {

namespace {

kvx::CRecordMap *oldFileRecordMap(kvx::CDataUnknown *project)
{
    kvx::CProjectServices *services = kvx::ProjectOf(project);
    return services ? &services->Document().RecordMap() : nullptr;
}

} // namespace

COldFileLinks::COldFileLinks(kvx::CDataUnknown *project)
    : m_project(project)
    , m_office(kvx::COffice::Make(nullptr, -1))
{
    kvx::CProjectServices *services = kvx::ProjectOf(project);
    m_commands = services ? &services->Project() : nullptr;
}

COldFileLinks::~COldFileLinks()
{
    Forget();
}

kvx::CDataUnknown *COldFileLinks::Substitute(int classId, kvx::CDataUnknown *holder, int id)
{
    if (classId != kvx::ciOffice || !m_office)
        return nullptr;
    m_office->Init(holder, id);
    return m_office.Get();
}

bool COldFileLinks::IsInternetAddress(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(QLatin1Char(' ')))
        return false;
    if (trimmed.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return trimmed.size() > 4 && trimmed.indexOf(QLatin1Char('.'), 4) > 4;
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return url.path().contains(QLatin1Char('@'));
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
            scheme == QLatin1String("ftp")) &&
           !url.host().isEmpty();
}

void COldFileLinks::Property(kvx::CDataUnknown *object, int tag, const void *data, int count,
                             std::int32_t version)
{
    if (version >= firstProfileLinkVersion || tag != captionTextTag || !data || count <= 0 ||
        !m_commands || object->GetClassId() != kvx::ciProfileItem)
        return;
    const QString text = QString::fromUtf16(static_cast<const char16_t *>(data), count);
    if (!IsInternetAddress(text))
        return;
    kvx::XPropAuto<kvx::CProfileItemStyleProp> link(kvx::CProfileItemStyle::mSecondText);
    link.m_secondText.SetText(text);
    m_commands->ExecuteCommand(kvx::XCommand(static_cast<kvx::XObject *>(object), &link));
}

void COldFileLinks::Closed(kvx::CDataUnknown *object, int classId, std::int32_t version)
{
    if (!ClosesClass(classId))
        return;
    switch (classId) {
    case kvx::ciOffice:
        if (version <= lastOfficeVersion && object == m_office.Get()) {
            if (kvx::CRecordMap *map = oldFileRecordMap(m_project.Get())) {
                map->Set(m_office->GetId(), m_office->PersonId());
                m_filed = true;
            }
        }
        break;
    case kvx::ciRecord:
        if (m_filed)
            if (kvx::CDataHolder *factory = object->GetFactory())
                factory->EndObjectCopy(object);
        break;
    case kvx::ciScenario:
    case kvx::ciProject:
        Forget();
        break;
    default:
        break;
    }
}

void COldFileLinks::Forget()
{
    if (!m_filed)
        return;
    m_filed = false;
    if (kvx::CRecordMap *map = oldFileRecordMap(m_project.Get()))
        map->Clear();
}

} // namespace QY5
