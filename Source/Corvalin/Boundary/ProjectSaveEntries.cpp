#include "Corvalin/Boundary/ProjectSaveEntries.h"

#include "Corvalin/Boundary/FileSaveBytes.h"
#include "Corvalin/Boundary/LastSystemError.h"
#include "Corvalin/Boundary/ProjectSaveCommand.h"
#include "Corvalin/Boundary/Serializer.h"
#include "Corvalin/Copy/XSelection.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "Smorvale/Model/XSaveChoice.h"
#include "Smorvale/Model/XVersion.h"

#include <QtCore/QFileInfo>
#include <QtCore/QString>

#include <new>

using namespace kvx;

namespace {

/// The project of the object `choice` names (a selection's sub-chart for a selection).
CProject *saveEntryProjectOf(XSaveChoice *choice)
{
    XObj *top = choice ? choice->getTopChoice() : nullptr;
    if (auto *selection = dynamic_cast<XSelection *>(top))
        top = selection->GetSubChart();
    return ProjectObject(top ? XGetProject(top) : nullptr);
}

int saveEntryToSink(CSerializer &registry, XSaveChoice *choice, XSaveBytes *sink,
                    bool discardHistory, int fileType, int saveFlags, const wchar_t *extension)
{
    if (!choice)
        return prWrongArgument;
    XPtr<CProject> project(saveEntryProjectOf(choice));
    if (!project)
        return prWrongArgument;
    if (discardHistory)
        project->ClearHistory(true, true);
    const QString ext = extension ? QString::fromWCharArray(extension) : QString();
    const bool nested = project->OpenStep(0, 0, !discardHistory) > 0;
    const int saved = registry.SaveProject(
        choice, sink, fileType,
        ext.isEmpty() ? nullptr : reinterpret_cast<const char16_t *>(ext.utf16()), saveFlags);
    const int closed = project->CloseStep(saved, !IsResultSuccess(saved));
    const int result = nested ? saved : closed;
    return IsResultSuccess(result) ? prOk : result;
}

int saveEntryToFile(CSerializer &registry, XSaveChoice *choice, const wchar_t *path,
                    int fileType, bool discardHistory)
{
    const QString name = path ? QString::fromWCharArray(path) : QString();
    if (name.isEmpty())
        return prNoFileName;
    if (!choice)
        return prWrongArgument;
    XPtr<CProject> project(saveEntryProjectOf(choice));
    if (!project)
        return prNoProject;

    XVersion *version = project->GetVersion();
    QString oldPath;
    version->GetVersionText1(oldPath);
    version->SetVersionText1(name);
    const int flags = oldPath.compare(name, Qt::CaseInsensitive) == 0
                          ? CSaveProjectCommand::sfOwnFile
                          : 0;
    std::wstring extension;
    if (fileType == 0) {
        const QString suffix = QFileInfo(name).suffix();
        if (!suffix.isEmpty())
            extension = (QStringLiteral(".") + suffix).toStdWString();
    }

    int result = prWriteFailed;
    CProjectVersionInfo &versionInfo = project->VersionInfo();
    const std::int32_t writtenBefore = versionInfo.WrittenVersion();
    const QString productBefore = versionInfo.ProductName();
    try {
        CFileSaveBytes sink(name);
        result = saveEntryToSink(registry, choice, &sink, discardHistory, fileType, flags,
                                 extension.empty() ? nullptr : extension.c_str());
        // A failed save hands its code to the sink, which then drops the temporary and leaves
        // the file as it was: the version of the last good save stays recorded.
        if (!sink.Close(result)) {
            if (result == prOk)
                result = prWriteFailed;
            SetLastSystemError(sink.GetError());
            versionInfo.SetWrittenVersion(writtenBefore, productBefore);
        }
    } catch (...) {
        version->SetVersionText1(oldPath);
        throw;
    }
    version->SetVersionText1(oldPath);
    return result;
}

} // namespace

int kvx::SaveProjectThrough(CSerializer &registry, XSaveChoice *choice, XSaveBytes *sink,
                            bool discardHistory, int fileType, int saveFlags,
                            const wchar_t *extension)
{
    try {
        return saveEntryToSink(registry, choice, sink, discardHistory, fileType, saveFlags,
                               extension);
    } catch (const std::bad_alloc &) {
        return prCreationFailed;
    } catch (...) {
        return prFailed;
    }
}

int kvx::SaveProjectFileThrough(CSerializer &registry, XSaveChoice *choice,
                                const wchar_t *path, int fileType, bool discardHistory)
{
    try {
        return saveEntryToFile(registry, choice, path, fileType, discardHistory);
    } catch (const std::bad_alloc &) {
        return prCreationFailed;
    } catch (...) {
        return prFailed;
    }
}

int XSaveProject(XSaveChoice *choice, XSaveBytes *sink, bool discardHistory, int fileType,
                 int saveFlags, const wchar_t *extension)
{
    try {
        return saveEntryToSink(CSerializer::Instance(), choice, sink, discardHistory, fileType,
                               saveFlags, extension);
    } catch (const std::bad_alloc &) {
        return prCreationFailed;
    } catch (...) {
        return prFailed;
    }
}

int XSaveProjectFile(XSaveChoice *choice, const wchar_t *path, int fileType, bool discardHistory)
{
    try {
        return saveEntryToFile(CSerializer::Instance(), choice, path, fileType, discardHistory);
    } catch (const std::bad_alloc &) {
        return prCreationFailed;
    } catch (...) {
        return prFailed;
    }
}
