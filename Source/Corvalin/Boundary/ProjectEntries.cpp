#include "Corvalin/Boundary/ProjectEntries.h"

#include "Corvalin/Boundary/NewProjectContent.h"
#include "Corvalin/Copy/CopyPersons.h"
#include "Corvalin/Copy/CopySelection.h"
#include "Corvalin/Copy/XSelection.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/FileHierarchy.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVersion.h"

#include <new>

using namespace kvx;

namespace {

/// The template type of a project read from a template; -1 for any other project.
int entryTemplateTypeOf(XProject *project)
{
    auto *chartProject = dynamic_cast<XChProject *>(project);
    XVersion *version = chartProject ? chartProject->GetVersion() : nullptr;
    return version ? version->GetTemplateType() : -1;
}

int createEntryProject(XProject **out, XIFHolder *host, bool initialise, XProject *templateProject)
{
    if (!out)
        return prWrongArgument;
    *out = nullptr;
    const int templateType = templateProject ? entryTemplateTypeOf(templateProject) : -1;
    if (templateProject && templateType == -1)
        return prWrongArgument;
    // The default content asks the host for the user and the title's look: without one there
    // is nothing to build it with.
    if (initialise && !host)
        return prWrongArgument;
    XPtr<CProject> project;
    try {
        project = CProject::MakeProject(host);
    } catch (const std::bad_alloc &) {
        return prCreationFailed;
    }
    if (!project)
        return prCreationFailed;
    bool attached = false;
    if (initialise) {
        attached = project->Attach();
    } else {
        // A project made to be read into starts as a stored form does: its design maps get
        // no starting designs, which the read would otherwise find beside its own.
        CDataHolder::ReadingScope reading(*project);
        attached = project->Attach();
    }
    if (!attached) {
        const int status = project->GetResult();
        return IsResultSuccess(status) ? prFailed : status;
    }
    int result = project->GetResult();
    if (initialise && IsResultSuccess(result))
        result = CNewProjectContent(*project, host, templateProject, templateType).Build();
    project->SetUndoEnabled(true);
    if (!IsResultSuccess(result))
        return result; // the project goes with its last reference
    *out = static_cast<XChProject *>(project.Detach());
    return result;
}

int clearEntryProject(CProject &project, XProject *source)
{
    project.BeginBatch();
    if (source) {
        // The copy reads the source as a stored form: the objects the clearing makes
        // again start as they are stored, without starting designs of their own.
        CDataHolder::ReadingScope reading(project);
        project.Clear();
        CopyWholeProject(project, source);
    } else {
        project.Clear();
    }
    return project.EndBatch();
}

/// The hierarchy the source's file information names (its author keys) is the copy's current
/// one too, and keeps the author block of that information.
void copyEntryFileHierarchy(CProject &copy, CProject &source)
{
    CProjectFileInfo info;
    source.FileInfo().GetFileInfo(info, CProjectFileInfo::frSavedValue);
    CFileHierarchy(copy).Restore(info.savedValue, CFileHierarchy::BlockOf(info.author));
}

/// One person as a walk of one element; the iterator counts itself, the person is held here.
int entryCopyOnePerson(XObj **out, XChPerson *person)
{
    CAutoStdListIterator persons;
    persons.append(static_cast<XObj *>(person));
    XPtr<XProject> copy;
    const int result = CopyPersonsIntoNewProject(&persons, &copy);
    *out = copy ? static_cast<XObj *>(copy.Detach()) : nullptr;
    return result;
}

int copyEntrySelection(XObj **out, XSelection *selection, XObj *extra)
{
    if (!out)
        return prWrongArgument;
    *out = nullptr;
    if (!selection)
        return prWrongArgument;
    XPtr<XProject> copy;
    const int result = CopySelectionIntoNewProject(selection, extra, &copy);
    *out = copy ? static_cast<XObj *>(copy.Detach()) : nullptr;
    return result;
}

} // namespace

extern "C" {

int XCreateProject(XProject **out, XChartApp *host, bool initialise, XProject *templateProject)
{
    try {
        return createEntryProject(out, host, initialise, templateProject);
    } catch (const std::bad_alloc &) {
        return prCreationFailed;
    } catch (...) {
        return prFailed;
    }
}

int XClearProject(XObj *project, XProject *source)
{
    CProject *target = ProjectObject(project);
    if (!target)
        return prWrongArgument;
    try {
        return clearEntryProject(*target, source);
    } catch (...) {
        target->SetResult(prFailed, false);
        return target->GetResult();
    }
}

int XCopyProject(XProject **out, XProject *source)
{
    if (!out)
        return prWrongArgument;
    *out = nullptr;
    CProject *from = ProjectObject(source);
    if (!from)
        return prWrongArgument;
    try {
        XProject *made = nullptr;
        int result = createEntryProject(&made, from->GetHolder(), false, nullptr);
        if (!made)
            return result;
        XPtr<CProject> copy;
        copy.Attach(ProjectObject(made));
        result = clearEntryProject(*copy, source);
        // The copy is the same file as its source.
        copy->VersionInfo().SetFileType(from->VersionInfo().FileType(),
                                        from->VersionInfo().TemplateType());
        copy->VersionInfo().SetProductName(from->VersionInfo().ProductName());
        QString text;
        from->GetVersion()->GetVersionText1(text);
        copy->GetVersion()->SetVersionText1(text);
        text.clear();
        from->GetVersion()->GetVersionText2(text);
        copy->GetVersion()->SetVersionText2(text);
        // As after a read: the copy's stored download settings reach its image manager.
        static_cast<XProject &>(*copy).ApplyDownloadSettings();
        if (IsResultSuccess(result))
            copyEntryFileHierarchy(*copy, *from);
        *out = static_cast<XChProject *>(copy.Detach());
        return result;
    } catch (const std::bad_alloc &) {
        return prCreationFailed;
    } catch (...) {
        return prFailed;
    }
}

int XCopyPersons(XObj **out, XObj *source)
{
    if (!out)
        return prWrongArgument;
    *out = nullptr;
    try {
        if (auto *person = dynamic_cast<XChPerson *>(source))
            return entryCopyOnePerson(out, person);
        XIterator *persons = source ? source->AsIterator() : nullptr;
        if (!persons || (persons->Reset(), persons->Count() <= 0))
            return prNothingToCopy;
        XPtr<XProject> copy;
        const int result = CopyPersonsIntoNewProject(persons, &copy);
        *out = copy ? static_cast<XObj *>(copy.Detach()) : nullptr;
        return result;
    } catch (const std::bad_alloc &) {
        return prCreationFailed;
    } catch (...) {
        return prFailed;
    }
}

int XCopySelection(XObj **out, XSelection *selection)
{
    try {
        return copyEntrySelection(out, selection, nullptr);
    } catch (...) {
        return prFailed;
    }
}

int XCopySelection2(XObj **out, XSelection *selection, XObj *extra)
{
    try {
        return copyEntrySelection(out, selection, extra);
    } catch (...) {
        return prFailed;
    }
}

} // extern "C"
