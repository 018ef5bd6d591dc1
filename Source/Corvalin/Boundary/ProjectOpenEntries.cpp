#include "Corvalin/Boundary/ProjectOpenEntries.h"

#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Model/ReadDamage.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectFileOperations.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Smorvale/Model/XVersion.h"

#include <QtCore/QString>

#include <new>

using namespace kvx;

namespace {

CProject *openEntryProjectOf(XProject *project)
{
    return ProjectObject(project);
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
                        const wchar_t *extension, CReadDamage *damage)
{
    if (out)
        *out = nullptr;
    if (damage)
        damage->Clear();
    if (!source)
        return prWrongArgument;
    XProject *made = nullptr;
    const int created = XCreateProject(&made, host, false, nullptr);
    CProject *project = openEntryProjectOf(made);
    if (!IsResultSuccess(created) || !project)
        return openEntryHandOut(nullptr, made, IsResultSuccess(created) ? prFailed : created);
    const int result = ReadIntoNewProject(*project, source, fileType, extension);
    // Taken before a failed open lets the project go.
    if (damage)
        *damage = project->FileInfo().ReadDamage();
    return openEntryHandOut(out, made, result);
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

    int result = OpenFileIntoNewProject(*project, path, fileType);
    if (result == prOk && expectedTemplateType != -1) {
        XVersion *version = project->GetVersion();
        const int templateType = version ? version->GetTemplateType() : -1;
        if (templateType != expectedTemplateType)
            result = prNoMatchingFormat;
    }
    return openEntryHandOut(out, made, result);
}

} // namespace

int XOpenProject(XProject **out, XChartApp *host, XReadBytes *source, int fileType,
                 const wchar_t *extension)
{
    return XOpenProjectTellingDamage(out, host, source, fileType, extension, nullptr);
}

int XOpenProjectTellingDamage(XProject **out, XChartApp *host, XReadBytes *source, int fileType,
                              const wchar_t *extension, CReadDamage *damage)
{
    try {
        return openEntryFromSource(out, host, source, fileType, extension, damage);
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

int XGetReadDamage(XProject *project, CReadDamage *damage)
{
    CProject *own = openEntryProjectOf(project);
    if (!own || !damage)
        return prWrongArgument;
    *damage = own->FileInfo().ReadDamage();
    return prOk;
}
