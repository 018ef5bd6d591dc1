#pragma once

// CZTProjectEditSession: the edit session of a project no document holds (a chart shown
// without a document, a copy made to print): an action a document keeps as an undo step is an
// ordinary step of the project itself, unnamed and undoable as the engine keeps its own steps;
// an action a document keeps out of its history opens no step, and its writes act as the
// engine's calls do on their own. Nobody is told and nothing is marked modified: there is no
// document. One session stands for one step (CZTEditStep makes one per step).

#include "Tessarin/Views/ZTEditSession.h"

namespace kvx {

class XChProject;

class CZTProjectEditSession final : public IZTEditSession
{
public:
    /// A session over `project` (not owned; may be null: every step then does nothing and
    /// closes with 10).
    explicit CZTProjectEditSession(XProject *project);

    void BeginEdit(EZTEditAction action, void *origin) override;
    int EndEdit(int hint) override;
    void CancelEdit() override;
    XProject *GetEditedProject() override { return m_project; }

private:
    XProject *m_project;
    XChProject *m_steps;
    /// Whether BeginEdit opened a step of the project.
    bool m_bOpened = false;
};

} // namespace kvx
