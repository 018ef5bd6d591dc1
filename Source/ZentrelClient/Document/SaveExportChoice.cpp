#include "ZentrelClient/Document/SaveExportChoice.h"

#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/UndoLocker.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

#include <string>

namespace kvx {

CSaveExportChoice::CSaveExportChoice(XObj *object, int option)
    : m_project(object ? XGetProject(object) : nullptr)
    , m_option(option)
{}

CSaveExportChoice::~CSaveExportChoice() = default;

XObj *CSaveExportChoice::getTopChoice()
{
    return m_project ? static_cast<XObj *>(m_project.Get()) : nullptr;
}

bool CSaveExportChoice::enumChoices(int classId, XPtr<XIterator> *out)
{
    auto *own = m_project ? dynamic_cast<XSaveChoice *>(m_project.Get()) : nullptr;
    return own && own->enumChoices(classId, out);
}

bool CSaveExportChoice::enumExtraChoices(XPtr<XIterator> *out)
{
    if (out)
        out->Release();
    return false;
}

bool CSaveExportChoice::enumFlags(int *out)
{
    if (!out)
        return false;
    *out = m_option;
    return true;
}

int CSaveExportChoice::WriteCopy(XObj *object, int option, const QString &path, int fileType)
{
    CSaveExportChoice choice(object, option | kFullCopyOption);
    if (!choice.getTopChoice())
        return prNoProject;
    // What the writing notes in the project (the file it was written to, the version) is no
    // change of the user's: nothing of it reaches the undo history.
    CUndoLocker unrecorded(ProjectOf(choice.getTopChoice()), 1);
    const std::wstring wide = path.toStdWString();
    return XSaveProjectFile(&choice, wide.c_str(), fileType, false);
}

} // namespace kvx
