#include "Corvalin/Boundary/ProjectFileEntries.h"

#include "Corvalin/Boundary/DownloadSettings.h"
#include "Corvalin/Boundary/FileReadBytes.h"
#include "Corvalin/Boundary/LastSystemError.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Boundary/Serializer.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectObject.h"

#include <QtCore/QFileInfo>
#include <QtCore/QString>

namespace kvx {

namespace {

CProject *fileEntriesProjectOf(XProject *project)
{
    return ProjectObject(project);
}

} // namespace

int CProjectFileEntries::ReadSource(XChProject *project, XReadBytes *source, int fileType,
                                    const wchar_t *extension)
{
    const QString ext = extension ? QString::fromWCharArray(extension) : QString();
    return CSerializer::Instance().OpenProject(
        project, source, fileType,
        ext.isEmpty() ? nullptr : reinterpret_cast<const char16_t *>(ext.utf16()));
}

int CProjectFileEntries::ReadFile(XChProject *project, const QString &path, int fileType)
{
    if (!project)
        return prWrongArgument;
    const QString suffix = QFileInfo(path).suffix();
    const std::wstring extension =
        suffix.isEmpty() ? std::wstring() : (QStringLiteral(".") + suffix).toStdWString();
    int result = prOk;
    // Opened at once: a file that cannot be opened is reported as unreadable, never handed to
    // the readers' probing (which would answer it as an unknown format).
    CFileReadBytes source(path, true);
    const bool opened = source.GetError() == btNoError;
    if (opened)
        result = project->ReadFrom(&source, fileType,
                                   extension.empty() ? nullptr : extension.c_str());
    const bool closed = source.Close(result);
    if (!opened) {
        // Nothing was read and the project is as it was: the failure is the outcome of one
        // empty step, so that it does not stay pending and refuse the user's next edits (inside
        // a caller's step it stays pending and decides that step).
        SetLastSystemError(source.GetError());
        project->OpenStep(0, 0, false);
        project->CloseStep(prFileUnreadable, false);
        return prFileUnreadable;
    }
    if (!closed) {
        // What was read may be incomplete: the failure stays recorded on the project.
        if (IsResultSuccess(result))
            result = prFileUnreadable;
        SetLastSystemError(source.GetError());
        project->SetResult(result, false);
    }
    return result;
}

int CProjectFileEntries::Save(XSaveChoice *choice, XSaveBytes *sink, bool discardHistory,
                              int fileType, int saveFlags, const wchar_t *extension)
{
    return XSaveProject(choice, sink, discardHistory, fileType, saveFlags, extension);
}

int CProjectFileEntries::SaveFile(XSaveChoice *choice, const wchar_t *path, int fileType,
                                  bool discardHistory)
{
    return XSaveProjectFile(choice, path, fileType, discardHistory);
}

void CProjectFileEntries::ApplyDownloadSettings(XProject *project)
{
    if (CProject *own = fileEntriesProjectOf(project))
        kvx::ApplyDownloadSettings(*own);
}

namespace project_file_entries {
CProjectFileEntries instance;
const bool installed = (InstallProjectFileEntries(&instance), true);
} // namespace project_file_entries

} // namespace kvx
