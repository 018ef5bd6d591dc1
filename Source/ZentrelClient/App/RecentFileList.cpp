#include "ZentrelClient/App/RecentFileList.h"

#include "Platform/Registry/AppProfile.h"

#include <QtCore/QFileInfo>

namespace kvx {
namespace {

QString recentEntryName(int index)
{
    return QString::asprintf(CRecentFileList::kEntryFormat, index + 1);
}

} // namespace

CRecentFileList::CRecentFileList(std::function<void(const QString &)> open)
    : m_open(std::move(open))
{}

void CRecentFileList::ReadList()
{
    m_files.clear();
    const QString section = QString::fromLatin1(kSection);
    for (int i = 0; i < kMaxEntries; ++i) {
        const QString path = zt::platform::getProfileString(section, recentEntryName(i), QString());
        if (!path.isEmpty() && !m_files.contains(path))
            m_files.append(path);
    }
}

void CRecentFileList::Add(const QString &path)
{
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    const QString full = info.isAbsolute() ? path : info.absoluteFilePath();
    m_files.removeAll(full);
    m_files.prepend(full);
    while (m_files.size() > kMaxEntries)
        m_files.removeLast();
    WriteList();
}

bool CRecentFileList::Remove(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    const QString full = info.isAbsolute() ? path : info.absoluteFilePath();
    if (m_files.removeAll(full) == 0)
        return false;
    WriteList();
    return true;
}

QString CRecentFileList::GetRecentDocPath(int index) const
{
    return index >= 0 && index < m_files.size() ? m_files.at(index) : QString();
}

void CRecentFileList::OpenRecentDoc(int index)
{
    const QString path = GetRecentDocPath(index);
    if (!path.isEmpty() && m_open)
        m_open(path);
}

void CRecentFileList::WriteList() const
{
    const QString section = QString::fromLatin1(kSection);
    for (int i = 0; i < kMaxEntries; ++i)
        zt::platform::writeProfileString(section, recentEntryName(i),
                                         i < m_files.size() ? m_files.at(i) : QString());
}

} // namespace kvx
