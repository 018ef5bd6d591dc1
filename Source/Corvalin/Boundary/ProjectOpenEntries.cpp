#include "Corvalin/Boundary/ProjectOpenEntries.h"

#include "Corvalin/Boundary/DownloadSettings.h"
#include "Corvalin/Boundary/FileReadBytes.h"
#include "Corvalin/Boundary/LastSystemError.h"
#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Boundary/Serializer.h"
#include "Corvalin/Model/FileVersion.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/Actions/ProjectActions.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XVersion.h"

#include <QtCore/QFileInfo>
#include <QtCore/QString>

#include <new>

using namespace kvx;

namespace {

CProject *openEntryProjectOf(XProject *project)
{
    return project ? dynamic_cast<CProject *>(project) : nullptr;
}

/// Empties `project` and reads it from `source` inside one batch; the batch's status.
int openEntryRead(CProject &project, XReadBytes *source, int fileType, const QString &extension)
{
    const bool outermost = project.BeginBatch() == 0;
    project.Clear();
    CSerializer::Instance().OpenProject(
        &project, source, fileType,
        extension.isEmpty() ? nullptr : reinterpret_cast<const char16_t *>(extension.utf16()));
    // What was read may hold equal formats more than once: one object of each stays.
    if (outermost)
        CacheAllFmt(project, currentVersionCode);
    ApplyDownloadSettings(project);
    return project.EndBatch();
}

/// Hands `project` (one reference) to `out` on success; releases it otherwise or without `out`.
int openEntryHandOut(XProject **out, XProject *project, int result)
{
    if (out && IsResultSuccess(result)) {
        *out = project;
        return result;
    }
    if (project)
        project->Release();
    return result;
}

int openEntryFromSource(XProject **out, XChartApp *host, XReadBytes *source, int fileType,
                        const wchar_t *extension)
{
    if (out)
        *out = nullptr;
    if (!source)
        return prWrongArgument;
    XProject *made = nullptr;
    const int created = XCreateProject(&made, host, false, nullptr);
    CProject *project = openEntryProjectOf(made);
    if (!IsResultSuccess(created) || !project)
        return openEntryHandOut(nullptr, made, IsResultSuccess(created) ? prFailed : created);
    const QString ext = extension ? QString::fromWCharArray(extension) : QString();
    return openEntryHandOut(out, made, openEntryRead(*project, source, fileType, ext));
}

int openEntryFromFile(XProject **out, XChartApp *host, const wchar_t *path, int fileType,
                      int expectedTemplateType)
{
    if (out)
        *out = nullptr;
    const QString name = path ? QString::fromWCharArray(path) : QString();
    if (name.isEmpty())
        return prNoFileName;
    XProject *made = nullptr;
    const int created = XCreateProject(&made, host, false, nullptr);
    CProject *project = openEntryProjectOf(made);
    if (!IsResultSuccess(created) || !project)
        return openEntryHandOut(nullptr, made, IsResultSuccess(created) ? prFailed : created);

    const QString suffix = QFileInfo(name).suffix();
    const QString extension = suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix;
    int result = prFileUnreadable;
    {
        // Opened at once: a file that cannot be opened is reported as unreadable, never handed
        // to the readers' probing (which would answer it as an unknown format).
        CFileReadBytes source(name, true);
        const bool opened = source.GetError() == btNoError;
        if (opened)
            result = openEntryRead(*project, &source, fileType, extension);
        const bool closed = source.Close(result);
        if (!opened || !closed) {
            if (IsResultSuccess(result) || !opened)
                result = prFileUnreadable;
            SetLastSystemError(source.GetError());
            project->SetResult(result, false);
        }
    }
    if (result == prOk && expectedTemplateType != -1) {
        XVersion *version = project->GetVersion();
        const int templateType = version ? version->GetTemplateType() : -1;
        if (templateType != expectedTemplateType)
            result = prNoMatchingFormat;
    }
    if (IsResultSuccess(result)) {
        if (XVersion *version = project->GetVersion())
            version->SetVersionText1(name);
    }
    return openEntryHandOut(out, made, result);
}

} // namespace

int XOpenProject(XProject **out, XChartApp *host, XReadBytes *source, int fileType,
                 const wchar_t *extension)
{
    try {
        return openEntryFromSource(out, host, source, fileType, extension);
    } catch (const std::bad_alloc &) {
        return prCreationFailed;
    } catch (...) {
        return prFailed;
    }
}

int XOpenProjectFile(XProject **out, XChartApp *host, const wchar_t *path, int fileType,
                     int expectedTemplateType)
{
    try {
        return openEntryFromFile(out, host, path, fileType, expectedTemplateType);
    } catch (const std::bad_alloc &) {
        return prCreationFailed;
    } catch (...) {
        return prFailed;
    }
}
