#pragma once

// CLegendEditScope: work on a legend's edit copy that enters no undo history. While it lasts
// the project's undo recording is off (the previous setting comes back at its end) and one step
// is open, so that the changes are finished like any step but nothing can be undone.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ProjectServices.h"

namespace kvx {

class CLegendEditScope
{
public:
    /// Does nothing unless `active`, or without a project.
    CLegendEditScope(CDataUnknown *object, bool active)
        : m_project(active ? ProjectOf(object) : nullptr)
    {
        if (!m_project)
            return;
        m_previous = m_project->Steps().SetTemporaryWork(true);
        m_project->Steps().OpenStep(0, 0, true);
    }
    ~CLegendEditScope()
    {
        if (!m_project)
            return;
        m_project->Steps().CloseStep(0, false);
        m_project->Steps().SetTemporaryWork(m_previous);
    }
    CLegendEditScope(const CLegendEditScope &) = delete;
    CLegendEditScope &operator=(const CLegendEditScope &) = delete;

private:
    CProjectServices *m_project;
    bool m_previous = false;
};

} // namespace kvx
