// The project's own load and save operations. Reading and writing go through the entries the
// engine's boundary installs (Model/IProjectFileEntries.h): the registry of readers and
// writers and the file byte sources live above the project.

#include "Corvalin/Model/FileVersion.h"
#include "Corvalin/Model/IProjectFileEntries.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/Actions/ProjectActions.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/ForgetSavedFileCommand.h"
#include "Corvalin/Project/HolderServices.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectFileOperations.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XVersion.h"

#include <QtCore/QString>

#include <utility>
#include <vector>

namespace kvx {

namespace {
/// The list of the host's parameter lists that names what a project keeps about its file.
constexpr int savedFileParamList = 1;
} // namespace

namespace {

int openProjectFile(CProject &project, const wchar_t *path, int fileType, bool keepOnFailure)
{
    const QString name = path ? QString::fromWCharArray(path) : QString();
    if (name.isEmpty())
        return prNoFileName;
    IProjectFileEntries *entries = ProjectFileEntries();
    if (!entries)
        return prFailed;
    const int result = entries->ReadFile(&project, name, fileType, keepOnFailure);
    if (IsResultSuccess(result)) {
        if (XVersion *version = project.GetVersion())
            version->SetVersionText1(name);
    }
    return result;
}

} // namespace

int CProject::OpenFile(const wchar_t *path, int fileType)
{
    return openProjectFile(*this, path, fileType, true);
}

int OpenFileIntoNewProject(CProject &project, const wchar_t *path, int fileType)
{
    return openProjectFile(project, path, fileType, false);
}

int CProject::ReadFrom(XReadBytes *source, int fileType, const wchar_t *extension)
{
    IProjectFileEntries *entries = ProjectFileEntries();
    if (!entries)
        return prFailed;
    if (!source)
        return prWrongArgument;
    // The content is emptied only once the same bytes have been read without failure.
    return entries->ReadKeeping(this, source, fileType, extension);
}

int ReadIntoNewProject(CProject &project, XReadBytes *source, int fileType,
                       const wchar_t *extension)
{
    IProjectFileEntries *entries = ProjectFileEntries();
    if (!entries)
        return prFailed;
    if (!source)
        return prWrongArgument;
    const bool outermost = project.BeginBatch() == 0;
    project.Clear();
    project.FileInfo().ReadDamage().Clear();
    entries->ReadSource(&project, source, fileType,
                        extension && *extension ? extension : nullptr);
    // What was read may hold equal formats more than once: one object of each stays.
    if (outermost)
        CacheAllFmt(project, currentVersionCode);
    project.ApplyDownloadSettings();
    return project.EndBatch();
}

int CProject::SaveTo(XSaveBytes *sink, int fileType, int saveFlags, const wchar_t *extension)
{
    IProjectFileEntries *entries = ProjectFileEntries();
    if (!entries)
        return prFailed;
    return entries->Save(static_cast<XSaveChoice *>(this), sink, false, fileType, saveFlags,
                         extension);
}

int CProject::SaveToFile(const wchar_t *path, int fileType)
{
    IProjectFileEntries *entries = ProjectFileEntries();
    if (!entries)
        return prFailed;
    return entries->SaveFile(static_cast<XSaveChoice *>(this), path, fileType, true);
}

void CProject::ApplyDownloadSettings()
{
    if (IProjectFileEntries *entries = ProjectFileEntries())
        entries->ApplyDownloadSettings(this);
}

void CProject::ClearSavedFileInfo()
{
    std::vector<std::pair<int, int>> saved;
    if (XBacking *backing = HolderServices().GetBacking())
        backing->GetParamList(savedFileParamList, saved);
    // One undo step: the removals and the forgotten hierarchy come back together.
    OpenStep(0, 0, true);
    for (const auto &[parameterId, index] : saved)
        Parameters().RemoveParam(parameterId, index);
    // The file information forgets the hierarchy and the author record of the saved file (the
    // hierarchy keeps its own block) and its preview. The protection text stays: it guards the
    // next save too.
    CForgetSavedFileCommand(*this).Execute();
    FileInfo().PreviewPicture().Clear();
    CloseStep(0, false);
}

bool CProject::IsRecording()
{
    return Steps().IsRecording();
}

} // namespace kvx
