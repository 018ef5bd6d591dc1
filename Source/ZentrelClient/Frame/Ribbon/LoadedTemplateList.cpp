#include "ZentrelClient/Frame/Ribbon/LoadedTemplateList.h"

#include "Corvalin/Boundary/ProjectInfoEntries.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "ZentrelClient/Frame/Ribbon/LoadedTemplateBit.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <cstdint>
#include <string>

namespace kvx::nmUtils::Load {
namespace {

/// The extension of template files.
constexpr const char *kTemplatePattern = "*.ztxt";

/// The format code's check: its low byte 0xF2, and a code of the versions this reader knows.
bool formatCodePasses(std::uint32_t code)
{
    return (code & 0xFFu) == 0xF2u && (code <= 0xB00F2u || (code >> 16) == 0x000Bu);
}

std::unique_ptr<CLoadedTemplateList> &processList()
{
    static std::unique_ptr<CLoadedTemplateList> list;
    return list;
}

} // namespace

CLoadedTemplateList::CLoadedTemplateList(const QString &folder, int templateType)
    : m_folder(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'))
    , m_nTemplateType(templateType)
{}

CLoadedTemplateList::~CLoadedTemplateList() = default;

CLoadedTemplateList *CLoadedTemplateList::BoxTemplates(const QString &folder)
{
    if (folder.isEmpty())
        return nullptr;
    std::unique_ptr<CLoadedTemplateList> &list = processList();
    const QString named = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    if (!list || list->Folder() != named)
        list = std::make_unique<CLoadedTemplateList>(named, kBoxTemplate);
    return list.get();
}

CLoadedTemplateList *CLoadedTemplateList::Current()
{
    return processList().get();
}

bool CLoadedTemplateList::IsTemplateOfType(const QString &path, int templateType)
{
    CProjectFileInfo info;
    const std::wstring file = path.toStdWString();
    XGetProjectFileInfo(&info, file.c_str(), 0);
    if (!(info.flags & CProjectFileInfo::fsReadable))
        return false;
    const auto kind = std::int16_t(std::uint32_t(info.version) & 0xFFFFu);
    if (kind <= 0 || kind % 4 != 2)
        return false;
    // The basic information names no version: the code keeps its first value.
    const std::uint32_t code =
        info.programVersion != 0 ? info.programVersion : CProjectFileInfo::noVersionCode;
    if (!formatCodePasses(code))
        return false;
    return std::int16_t(std::uint32_t(info.version) >> 16) == templateType;
}

void CLoadedTemplateList::Refresh(XIFHolder *host)
{
    const QFileInfoList files = QDir(m_folder).entryInfoList(
        {QString::fromLatin1(kTemplatePattern)}, QDir::Files | QDir::Readable, QDir::NoSort);
    for (const QFileInfo &file : files) {
        const QString path = file.absoluteFilePath();
        const bool listed = std::any_of(m_entries.begin(), m_entries.end(),
                                        [&](const auto &entry) { return entry->Path() == path; });
        if (listed || !IsTemplateOfType(path, m_nTemplateType))
            continue;
        m_entries.push_back(std::make_shared<CLoadedTemplateBit>(path, *this, host));
    }
}

std::shared_ptr<CLoadedTemplateBit> CLoadedTemplateList::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_entries[std::size_t(index)] : nullptr;
}

} // namespace kvx::nmUtils::Load
