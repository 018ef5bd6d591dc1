#include "ZentrelClient/App/AppDataFiles.h"

#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Utilities/AppFolders.h"
#include "Platform/Paths/AppPaths.h"
#include "Platform/Prompter/Prompter.h"
#include "Sharvel/Desktop/ZTDocManager.h"
#include "ZentrelClient/App/TaskDatabase.h"
#include "ZentrelClient/Texts/BatchStrings.h"
#include "ZentrelClient/Texts/ClientStrings.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cstdio>

namespace kvx {
namespace {

void appDataFilesSay(std::uint32_t number, const QString &text)
{
    zt::platform::numberedMessage(number, nullptr, text, clientString(nmClientText::kAppTitle),
                                  zt::platform::MB_OK, zt::platform::MB_ICONERROR);
}

QString appDataFolderOf(int version, bool create)
{
    QString folder;
    if (!GetApplicationDataPath(folder, version, create))
        return {};
    return folder;
}

} // namespace

CAppDataFiles::CAppDataFiles() = default;
CAppDataFiles::~CAppDataFiles() = default;

QString CAppDataFiles::TaskDatabasePath()
{
    const QString folder = appDataFolderOf(kCurrentAppDataVersion, false);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QString::fromLatin1(kTaskDatabaseName));
}

CTaskDatabase *CAppDataFiles::GetTaskDatabase()
{
    if (m_pTaskDatabase)
        return m_pTaskDatabase.get();
    namespace bt = nmBatchText;
    const QString folder = appDataFolderOf(kCurrentAppDataVersion, true);
    const QString path =
        folder.isEmpty() ? QString() : QDir(folder).filePath(QString::fromLatin1(kTaskDatabaseName));
    const bool fresh = path.isEmpty() || !QFileInfo::exists(path);
    const QString schema = zt::platform::dataFolder() + QString::fromLatin1(kTaskDatabaseSchema);
    if (fresh && !QFileInfo::exists(schema)) {
        appDataFilesSay(bt::kInputFileNotFound, bt::batchString(bt::kInputFileNotFound)
                            .replace(QStringLiteral("%s"), QString::fromLatin1(kTaskDatabaseName)));
        return nullptr;
    }
    if (path.isEmpty()) {
        appDataFilesSay(bt::kTaskDatabaseNotMade, bt::batchString(bt::kTaskDatabaseNotMade)
                            .arg(QString::fromLatin1(kTaskDatabaseName),
                                 QStringLiteral("the application-data folder cannot be made")));
        return nullptr;
    }
    auto database = std::make_unique<CTaskDatabase>();
    QString why;
    switch (database->Open(path, schema, &why)) {
    case CTaskDatabase::EOpen::Opened:
        break;
    case CTaskDatabase::EOpen::Damaged:
        appDataFilesSay(bt::kTaskDatabaseDamaged, bt::batchString(bt::kTaskDatabaseDamaged).arg(path, why));
        return nullptr;
    case CTaskDatabase::EOpen::NotMade:
        appDataFilesSay(bt::kTaskDatabaseNotMade, bt::batchString(bt::kTaskDatabaseNotMade).arg(path, why));
        return nullptr;
    }
    m_pTaskDatabase = std::move(database);
    if (fresh)
        TakeOverEarlierRelease();
    return m_pTaskDatabase.get();
}

void CAppDataFiles::TakeOverEarlierRelease()
{
    for (int version = 9; version >= 4; --version) {
        const QString folder = appDataFolderOf(version, false);
        if (folder.isEmpty())
            continue;
        const QString old = QDir(folder).filePath(QString::fromLatin1(kOldTaskDatabaseName));
        if (!QFileInfo::exists(old))
            continue;
        // The most recent one found is the only one looked at; a damaged one gives nothing.
        CTaskDatabase older;
        if (older.Open(old) == CTaskDatabase::EOpen::Opened)
            m_pTaskDatabase->TakeOver(older);
        return;
    }
}

void CAppDataFiles::ReleaseTaskDatabase()
{
    m_pTaskDatabase.reset();
}

void CAppDataFiles::EnsurePredefinedFields()
{
    const QString source = zt::platform::dataFolder() +
                           CChartAppImpl::GetLocalizationSubdirectoryName() + u'/' +
                           QString::fromLatin1(kPredefinedFields);
    const QFileInfo installed(source);
    if (!installed.exists())
        return;
    const QString folder = appDataFolderOf(kCurrentAppDataVersion, true);
    if (folder.isEmpty())
        return;
    const QString target = QDir(folder).filePath(QString::fromLatin1(kPredefinedFields));
    const QFileInfo user(target);
    if (user.exists()) {
        const QDateTime written = installed.lastModified();
        const QDateTime born = installed.birthTime();
        const QDateTime userWritten = user.lastModified();
        if (!written.isValid() || !userWritten.isValid())
            return;
        if (userWritten >= written && (!born.isValid() || userWritten >= born))
            return;
    }
    // Copied beside the target, then moved over it in one step.
    const QString copy = target + QStringLiteral(".new");
    QFile::remove(copy);
    if (!QFile::copy(source, copy))
        return;
    if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(target).constData()) != 0)
        QFile::remove(copy);
}

bool CAppDataFiles::RegisterTemplateFileType(CZTDocManager *documents)
{
    return documents && documents->RegisterShellFileTypes(true);
}

bool CAppDataFiles::GetProgramTemplateFolders(QString &templates, QString &charts)
{
    const QString program = zt::platform::programFolder();
    templates = program + QStringLiteral("Templates/");
    charts = program + QStringLiteral("Charts/");
    if (QFileInfo(templates).isDir() && QFileInfo(charts).isDir())
        return true;
    templates.clear();
    charts.clear();
    return false;
}

} // namespace kvx
