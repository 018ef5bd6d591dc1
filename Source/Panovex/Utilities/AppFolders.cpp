#include "Panovex/Utilities/AppFolders.h"

#include "Panovex/Resources/PanovexResources.h"
#include "Platform/Paths/AppPaths.h"
#include "Platform/StringTable/StringTable.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

#include <algorithm>

namespace kvx {
namespace {

const zt::platform::StringTableRegistration
    appFolderTexts("Panovex", {
                                  {kMyChartsFolderTextId, "My Charts"},
                                  {kTemplatesFolderTextId, "Templates"},
                                  {kSymbolsFolderTextId, "Symbols"},
                                  {kReportsFolderTextId, "Reports"},
                              });

bool isAppFolderSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

bool isAppFolder(const QString &path)
{
    return QFileInfo(path).isDir();
}

/// Makes the folder and its parents when missing; the caller looks at the result itself.
void makeFolderPath(const QString &path)
{
    if (!isAppFolder(path))
        QDir().mkpath(path);
}

/// Makes one missing level; true when the path is a folder afterwards.
bool makeFolderLevel(const QString &path)
{
    return isAppFolder(path) || QDir().mkdir(path);
}

QString appDataFolderName(int version)
{
    const QString prefix =
        version < 10 ? QStringLiteral("Zentrel") : QStringLiteral("Veltrane Zentrel ");
    QString suffix;
    if (version == 4)
        suffix.clear();
    else if (version >= 5 && version <= 9)
        suffix = QString::number(version);
    else if (version == 10)
        suffix = QStringLiteral("2012");
    else
        suffix = QStringLiteral("V11");
    return prefix + suffix;
}

QString versionFolderName()
{
    return QStringLiteral("V%1").arg(kCurrentAppDataVersion);
}

QString appDocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString chartsPathBelow(const QString &documents)
{
    return appendFolderLevel(appendFolderLevel(documents, panovexString(kMyChartsFolderTextId)),
                             versionFolderName());
}

QString appFolderWithoutTrailing(QString path)
{
    while (path.size() > 1 && isAppFolderSeparator(path.back()))
        path.chop(1);
    return path;
}

} // namespace

QString appendFolderLevel(const QString &base, const QString &name)
{
    QString head = base;
    while (!head.isEmpty() && isAppFolderSeparator(head.back()))
        head.chop(1);
    qsizetype from = 0;
    qsizetype to = name.size();
    while (from < to && isAppFolderSeparator(name[from]))
        ++from;
    while (to > from && isAppFolderSeparator(name[to - 1]))
        --to;
    return head + u'/' + name.mid(from, to - from) + u'/';
}

int CommonGetAppPath(char16_t *buffer, int bufferSize)
{
    const QString folder = appFolderWithoutTrailing(zt::platform::executableFolder());
    if (folder.isEmpty())
        return 0;
    if (!buffer)
        return int(folder.size());
    if (bufferSize <= 0)
        return 0;
    const int copied = std::min(int(folder.size()), bufferSize - 1);
    std::copy_n(folder.utf16(), copied, buffer);
    buffer[copied] = u'\0';
    return copied;
}

bool GetApplicationDataPath(QString &folder, int version, bool create)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty()) {
        folder.clear();
        return false;
    }
    makeFolderPath(data);
    folder = appendFolderLevel(data, appDataFolderName(version));
    // The path stays computed when the folder cannot be made, but the answer tells.
    if (create && !isAppFolder(folder))
        return makeFolderLevel(folder);
    return true;
}

QString GetMyChartsPath()
{
    const QString documents = appDocumentsFolder();
    if (documents.isEmpty())
        return {};
    makeFolderPath(documents);
    return chartsPathBelow(documents);
}

bool GetMyChartsFolder(QString &folder)
{
    const QString documents = appDocumentsFolder();
    if (documents.isEmpty()) {
        folder.clear();
        return false;
    }
    makeFolderPath(documents);
    folder = appendFolderLevel(documents, panovexString(kMyChartsFolderTextId));
    makeFolderLevel(folder);
    folder = appendFolderLevel(folder, versionFolderName());
    makeFolderLevel(folder);
    return isAppFolder(folder);
}

bool GetMyTemplatesFolder(QString &folder, bool create)
{
    if (!GetMyChartsFolder(folder)) {
        folder.clear();
        return false;
    }
    folder = appendFolderLevel(folder, panovexString(kTemplatesFolderTextId));
    return create ? makeFolderLevel(folder) : isAppFolder(folder);
}

QString GetSymbolLibraryFolder()
{
    return GetMyChartsPath() + panovexString(kSymbolsFolderTextId);
}

QString GetReportsFolder()
{
    return GetMyChartsPath() + panovexString(kReportsFolderTextId);
}

QString ReportsFolderPath()
{
    const QString documents = appDocumentsFolder();
    return documents.isEmpty() ? QString()
                               : chartsPathBelow(documents) + panovexString(kReportsFolderTextId);
}

QString MyTemplatesFolderPath()
{
    const QString documents = appDocumentsFolder();
    return documents.isEmpty()
               ? QString()
               : appendFolderLevel(chartsPathBelow(documents), panovexString(kTemplatesFolderTextId));
}

bool GetMyPicturesFolder(QString &folder)
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty()) {
        folder = appFolderWithoutTrailing(pictures);
        return true;
    }
    const int length = CommonGetAppPath(nullptr, 0);
    if (length <= 0)
        return false;
    folder = appFolderWithoutTrailing(zt::platform::executableFolder());
    return true;
}

QUrl CommonGetMyDocumentsIDLList()
{
    const QString documents = appDocumentsFolder();
    return documents.isEmpty() ? QUrl() : QUrl::fromLocalFile(documents);
}

QUrl CommonGetMyNetworkPlacesIDLList()
{
    return QUrl();
}

} // namespace kvx
