#include "Corvalin/Boundary/ProjectInfoEntries.h"

#include "Corvalin/Boundary/FileReadBytes.h"
#include "Corvalin/Boundary/Serializer.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Smorvale/Model/XIFHolder.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QString>

#include <new>

using namespace kvx;

namespace {

/// A record as the information queries start from.
CProjectFileInfo infoEntryDefaults(std::uint32_t state)
{
    CProjectFileInfo record;
    record.flags = state;
    record.version = -1;
    record.programVersion = CProjectFileInfo::noVersionCode;
    record.savedValue = -1;
    record.count = -1;
    return record;
}

QString infoEntryExtensionOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix;
}

int infoEntryProbe(CProjectFileInfo &record, XReadBytes *source, const QString &extension)
{
    return CSerializer::Instance().GetProjectFileInfo(
        record, source,
        extension.isEmpty() ? nullptr : reinterpret_cast<const char16_t *>(extension.utf16()));
}

/// Copies the parts asked for (and what is always given) into `info`.
void infoEntryHandOut(CProjectFileInfo *info, const CProjectFileInfo &record, int parts)
{
    if (!info)
        return;
    info->flags = record.flags;
    info->version = record.version;
    if (parts & CProjectFileInfo::frProgramVersion)
        info->programVersion = record.programVersion;
    if (parts & CProjectFileInfo::frSavedValue) {
        info->savedValue = record.savedValue;
        info->author = record.author;
    }
    if (parts & CProjectFileInfo::frCount)
        info->count = record.count;
    if (parts & CProjectFileInfo::frPreview)
        info->preview = record.preview;
    if (parts & CProjectFileInfo::frSummaryTexts) {
        for (int i = 0; i < 5; ++i)
            info->texts[i] = record.texts[i];
        info->protectionText = record.protectionText;
    }
    info->productName = record.productName;
}

int infoEntryOfFile(CProjectFileInfo *info, const wchar_t *path, int parts)
{
    CProjectFileInfo record = infoEntryDefaults(CProjectFileInfo::fsMissing);
    int result = prWrongArgument;
    const QString name = path ? QString::fromWCharArray(path) : QString();
    if (!name.isEmpty()) {
        result = prFileUnreadable;
        const QFileInfo file(name);
        if (file.exists()) {
            record.flags = 0;
            if (file.isWritable())
                record.flags |= CProjectFileInfo::fsWritable;
            if (file.isReadable())
                record.flags |= CProjectFileInfo::fsReadable;
        }
        if (record.flags & CProjectFileInfo::fsReadable) {
            CFileReadBytes source(name, true);
            if (source.GetError() == btNoError) {
                result = infoEntryProbe(record, &source, infoEntryExtensionOf(name));
                source.Close(result);
            }
        }
    }
    infoEntryHandOut(info, record, parts);
    return result;
}

int infoEntryOfSource(CProjectFileInfo *info, XReadBytes *source, int parts)
{
    CProjectFileInfo record = infoEntryDefaults(CProjectFileInfo::fsReadable);
    int result = prWrongArgument;
    if (source) {
        const auto *file = dynamic_cast<CFileReadBytes *>(source);
        result = infoEntryProbe(record, source,
                                file ? infoEntryExtensionOf(file->Path()) : QString());
    }
    infoEntryHandOut(info, record, parts);
    return result;
}

/// Whether `path` begins with `folder` (case aside) and names a file directly in it, or names
/// the folder itself with its closing separator (a template saved "into" the folder).
bool infoEntryDirectlyIn(const QString &path, QString folder)
{
    if (folder.isEmpty() || !path.startsWith(folder, Qt::CaseInsensitive))
        return false;
    QString rest = path.mid(folder.size());
    if (!folder.endsWith(QLatin1Char('/'))) {
        if (!rest.startsWith(QLatin1Char('/')))
            return false; // "templates2/x" and "templates" itself do not lie in "templates"
        rest = rest.mid(1);
    }
    return !rest.contains(QLatin1Char('/'));
}

int infoEntryTemplateType(XBacking *backing, const wchar_t *path)
{
    if (!backing || !path)
        return -1;
    const QString name = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    for (int type = 0; type <= 3; ++type) {
        QString folder;
        if (backing->GetTemplatesPath(type, folder) &&
            infoEntryDirectlyIn(name, QDir::fromNativeSeparators(folder)))
            return type;
    }
    const QString temporary = QDir::fromNativeSeparators(QDir::tempPath());
    return name.startsWith(temporary, Qt::CaseInsensitive) ? 3 : 0;
}

} // namespace

int XGetProjectFileInfo(CProjectFileInfo *info, const wchar_t *path, int parts)
{
    try {
        return infoEntryOfFile(info, path, parts);
    } catch (const std::bad_alloc &) {
        return prCreationFailed;
    } catch (...) {
        return prFailed;
    }
}

int XGetProjectInfo(CProjectFileInfo *info, XReadBytes *source, int parts)
{
    try {
        return infoEntryOfSource(info, source, parts);
    } catch (const std::bad_alloc &) {
        return prCreationFailed;
    } catch (...) {
        return prFailed;
    }
}

int XGetTemplateType(XBacking *backing, const wchar_t *path)
{
    try {
        return infoEntryTemplateType(backing, path);
    } catch (...) {
        return -1;
    }
}
