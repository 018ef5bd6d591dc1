#pragma once

// CDoingScope: one recording undo step for the duration of a scope. The step is opened when the
// scope begins and closed with result 0 when it ends, so that whatever the scope changes is one
// undoable step (or part of the step already open). A caller that needs the code the close
// answers (the step's result at the outermost close, else 0) passes where to put it.

#include "Smorvale/Model/XProject.h"

namespace kvx {

class CProjectServices;

class CDoingScope
{
public:
    explicit CDoingScope(XChProject *project, int *closeCode = nullptr)
        : m_project(project)
        , m_closeCode(closeCode)
    {
        if (m_project)
            m_project->OpenStep(0, 0, true);
    }
    /// The same on the project of the services (none: no step).
    explicit CDoingScope(CProjectServices *project, int *closeCode = nullptr);
    ~CDoingScope()
    {
        const int code = m_project ? m_project->CloseStep(0, false) : 0;
        if (m_closeCode)
            *m_closeCode = code;
        m_project.Release();
    }
    CDoingScope(const CDoingScope &) = delete;
    CDoingScope &operator=(const CDoingScope &) = delete;

private:
    XPtr<XChProject> m_project;
    int *m_closeCode;
};

} // namespace kvx
