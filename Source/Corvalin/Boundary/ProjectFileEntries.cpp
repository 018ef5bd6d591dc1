#include "Corvalin/Boundary/ProjectFileEntries.h"

#include "Corvalin/Boundary/DownloadSettings.h"
#include "Corvalin/Boundary/FileReadBytes.h"
#include "Corvalin/Boundary/LastSystemError.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Boundary/Serializer.h"
#include "Corvalin/Boundary/StreamReadBytes.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectFileOperations.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Smorvale/Streams/MemoryStream.h"

#include <QtCore/QFileInfo>
#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <algorithm>
#include <memory>

namespace kvx {

namespace {

CProject *fileEntriesProjectOf(XProject *project)
{
    return ProjectObject(project);
}

/// Every byte `source` gives, read to its end.
QByteArray fileEntriesBytesOf(XReadBytes &source)
{
    constexpr long piece = 65536;
    QByteArray bytes;
    for (;;) {
        const qsizetype at = bytes.size();
        bytes.resize(at + piece);
        const long got = source.Read(piece, bytes.data() + at);
        bytes.resize(at + std::max(got, 0L));
        if (got <= 0)
            return bytes;
    }
}

/// Reads `bytes` into a new project of `host`, which goes when the read ends.
int fileEntriesTrialRead(XIFHolder *host, const QByteArray &bytes, int fileType,
                         const wchar_t *extension)
{
    XPtr<CProject> trial = CProject::MakeProject(host);
    if (!trial)
        return prCreationFailed;
    {
        // Made as the open entries make a project to be read into.
        CDataHolder::ReadingScope reading(*trial);
        if (!trial->Attach())
            return IsResultSuccess(trial->GetResult()) ? prFailed : trial->GetResult();
    }
    CStreamReadBytes source(std::make_shared<sm::CMemoryStream>(bytes));
    const int result = ReadIntoNewProject(*trial, &source, fileType, extension);
    trial->ClearHistory(true, true);
    return result;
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

int CProjectFileEntries::ReadKeeping(XChProject *project, XReadBytes *source, int fileType,
                                     const wchar_t *extension)
{
    CProject *own = fileEntriesProjectOf(project);
    if (!own || !source)
        return prWrongArgument;
    // The readers empty the project before they read: they get it only with bytes that a
    // project of its own has read without failure.
    const QByteArray bytes = fileEntriesBytesOf(*source);
    const int tried = fileEntriesTrialRead(own->GetHolder(), bytes, fileType, extension);
    if (!IsResultSuccess(tried)) {
        own->OpenStep(0, 0, false);
        own->CloseStep(tried, false);
        return tried;
    }
    CStreamReadBytes again(std::make_shared<sm::CMemoryStream>(bytes));
    return ReadIntoNewProject(*own, &again, fileType, extension);
}

int CProjectFileEntries::ReadFile(XChProject *project, const QString &path, int fileType,
                                  bool keepOnFailure)
{
    CProject *own = fileEntriesProjectOf(project);
    if (!own)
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
    {
        const wchar_t *ext = extension.empty() ? nullptr : extension.c_str();
        result = keepOnFailure ? own->ReadFrom(&source, fileType, ext)
                               : ReadIntoNewProject(*own, &source, fileType, ext);
    }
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
        SetLastSystemError(source.GetError());
        // What was read may be incomplete: the failure stays recorded on the project. A read
        // that failed has had its outcome (the project kept as it was, or given up).
        if (IsResultSuccess(result)) {
            result = prFileUnreadable;
            project->SetResult(result, false);
        }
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
