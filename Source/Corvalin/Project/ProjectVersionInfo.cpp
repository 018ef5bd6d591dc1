#include "Corvalin/Project/ProjectVersionInfo.h"

#include "Platform/DateTime/OleDate.h"

namespace kvx {

namespace {

std::int32_t versionInfoSignExtend16(std::uint32_t bits)
{
    return static_cast<std::int16_t>(bits & 0xFFFFu);
}

} // namespace

void CProjectVersionInfo::StartDates(double now)
{
    m_creationDate = now;
    m_date1 = now;
    m_date2 = now;
}

int CProjectVersionInfo::FileType() const
{
    return versionInfoSignExtend16(static_cast<std::uint32_t>(m_fileTypeWord));
}

int CProjectVersionInfo::TemplateType() const
{
    if (!IsTemplateFileType(FileType()))
        return -1;
    return versionInfoSignExtend16(static_cast<std::uint32_t>(m_fileTypeWord) >> 16);
}

void CProjectVersionInfo::SetFileType(int fileType, int templateType)
{
    if (IsTemplateFileType(fileType)) {
        m_fileTypeWord =
            static_cast<std::int32_t>(((static_cast<std::uint32_t>(templateType) & 0xFFFFu) << 16) |
                                      (static_cast<std::uint32_t>(fileType) & 0xFFFFu));
    } else {
        m_fileTypeWord = fileType;
    }
    m_templateType = templateType;
}

int CProjectVersionInfo::EffectiveTemplateType() const
{
    return m_templateType != -1 ? m_templateType : TemplateType();
}

void CProjectVersionInfo::SetProductName(const QString &name)
{
    m_productName = name.isNull() ? QString::fromUtf16(currentProductName) : name;
}

const QUuid &CProjectVersionInfo::Identity()
{
    if (m_projectId.isNull())
        m_projectId = QUuid::createUuid();
    return m_projectId;
}

bool CProjectVersionInfo::GetDate(int which, double &out) const
{
    switch (which) {
    case 0:
        out = m_creationDate;
        return true;
    case 1:
        out = m_date1;
        return m_datesValid[0] != 0;
    case 2:
        out = m_date2;
        return m_datesValid[1] != 0;
    default:
        return false;
    }
}

double CProjectVersionInfo::StoredDate(int kind) const
{
    return kind == 1 ? m_date1 : kind == 2 ? m_date2 : m_creationDate;
}

double *CProjectVersionInfo::DateSlot(int which)
{
    switch (which) {
    case 0:
        return &m_creationDate;
    case 1:
        return &m_date1;
    case 2:
        return &m_date2;
    default:
        return nullptr;
    }
}

double CProjectVersionInfo::CurrentDateTime()
{
    return zt::platform::oleDateNow();
}

} // namespace kvx
