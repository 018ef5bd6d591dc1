#include "Corvalin/Project/ForgetSavedFileCommand.h"

#include "Corvalin/Project/FileHierarchy.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/Undo/Doing.h"

#include <optional>

namespace kvx {

namespace {

// The forgotten-hierarchy mark on both sides of one forgetting.
struct ForgetSavedFileMarks
{
    std::optional<std::int64_t> before;
    std::optional<std::int64_t> after;
};

} // namespace

void CForgetSavedFileCommand::Execute()
{
    CDataUnknown *self = m_project.AsDataUnknown();
    m_project.RecordCallbackFront(self, 0, &CForgetSavedFileCommand::Replay, 0);
    m_project.FileInfo().ForgetSavedFile();
}

std::intptr_t CForgetSavedFileCommand::Replay(int code, CDataUnknown *object, std::int32_t,
                                              std::intptr_t data)
{
    auto *marks = reinterpret_cast<ForgetSavedFileMarks *>(data);
    CProject *project = ProjectObject(object);
    switch (code) {
    case static_cast<int>(drkAction): {
        if (!project)
            return 0;
        // Recorded before the information forgets: the mark now, and the one it will set.
        auto *made = new ForgetSavedFileMarks;
        made->before = project->FileInfo().ForgottenKey();
        made->after = CFileHierarchy(*project).CurrentKey();
        return reinterpret_cast<std::intptr_t>(made);
    }
    case dmUndo:
        if (project && marks)
            project->FileInfo().SetForgottenKey(marks->before);
        return 0;
    case dmRedo:
        if (project && marks)
            project->FileInfo().SetForgottenKey(marks->after);
        return 0;
    case dmFree:
        delete marks;
        return 0;
    default:
        return 0;
    }
}

} // namespace kvx
