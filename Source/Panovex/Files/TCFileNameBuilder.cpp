#include "Panovex/Files/TCFileNameBuilder.h"

#include "Panovex/Resources/PanovexResources.h"
#include "Panovex/Utilities/AppFolders.h"
#include "Platform/StringTable/StringTable.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVersion.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration tcFileNameBuilderTexts(
    "Panovex", {{CTCFileNameBuilder::kBackupFolderTextId, "Backups"}});

/// The last component of a path with either separator.
QString tcFileNameBuilderLastComponent(const QString &path)
{
    const qsizetype separator = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(separator + 1);
}

} // namespace

CTCFileNameBuilder::CTCFileNameBuilder(XChProject *project)
    : m_project(project)
{}

CTCFileNameBuilder::~CTCFileNameBuilder() = default;

QString CTCFileNameBuilder::GetTrackChangesFolderName()
{
    static QString name;
    if (name.isEmpty())
        name = panovexString(kBackupFolderTextId);
    return name;
}

bool CTCFileNameBuilder::GetDirectory(QString &folder)
{
    QString charts;
    if (!GetMyChartsFolder(charts))
        return false;
    QString backups = appendFolderLevel(charts, GetTrackChangesFolderName());
    while (backups.size() > 1 && backups.endsWith(u'/'))
        backups.chop(1);
    if (!QFileInfo(backups).isDir() && !QDir().mkdir(backups)) {
        folder = charts;
        return false;
    }
    folder = backups;
    return true;
}

bool CTCFileNameBuilder::BuildFileName(QString &, QString *)
{
    return false;
}

bool CTCFileNameBuilder::GetProjectName(QString &name)
{
    XVersion *version = m_project ? m_project->GetVersion() : nullptr;
    if (!version)
        return false;
    QString text;
    if (version->GetVersionText1(text) && !text.isEmpty()) {
        const QString file = tcFileNameBuilderLastComponent(text);
        const qsizetype dot = file.lastIndexOf(u'.');
        name = dot > 0 ? file.left(dot) : file;
        return !name.isEmpty();
    }
    text.clear();
    if (version->GetVersionText2(text) && !text.isEmpty()) {
        // Only the last component: a title is not a place.
        const QString last = tcFileNameBuilderLastComponent(text);
        if (last.isEmpty() || last == u"." || last == u"..")
            return false;
        name = last;
        return true;
    }
    return false;
}

} // namespace kvx
