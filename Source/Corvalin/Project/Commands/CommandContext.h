#pragma once

// CCommandContext: one command on its way through the project. It gives the handlers the
// command, its targets as a list and the few checks they share, and keeps the code the
// command's own step answered when it closed (the step's result when the step was the
// outermost one, else 0), which the project hands back to the caller.

#include "Corvalin/Model/ProjectResult.h"
#include "Smorvale/Model/XPtr.h"

#include <vector>

namespace kvx {

class CDataUnknown;
class CProject;
class XChPosition;
class XCommand;
class XObj;
class XVariant;

class CCommandContext
{
public:
    CCommandContext(CProject &project, const XCommand &command);

    CProject &Project() const { return m_project; }
    const XCommand &Command() const { return m_command; }
    const XVariant &Value() const;
    /// The command's target: one object, an iterator over objects, or null.
    XObj *Target() const;
    /// The objects the command concerns: the target itself or the elements of a target
    /// iterator (nulls left out).
    std::vector<XPtr<XObj>> Targets() const { return TargetsOf(Target()); }
    static std::vector<XPtr<XObj>> TargetsOf(XObj *target);

    /// Whether the project's result is a failure, which ends the walks over targets.
    bool Failed() const;
    /// Keeps `code` as the command's result unless a failure is already kept.
    void Fail(EProjectResult code);
    /// The object as a persistent object of this project; null for anything else.
    CDataUnknown *Own(XObj *object) const;
    /// The child of `holder` of that class and id; null without one.
    static CDataUnknown *FindChild(CDataUnknown *holder, int classId, int id);
    /// The hierarchy of a position, as the object it is (held by `holder`).
    static XObj *HierarchyOf(XChPosition *position, XPtr<XObj> &holder);

    /// Opens the command's own undo step.
    void OpenStep();
    /// Closes the step OpenStep opened, keeping the code it answered.
    void CloseStep();
    /// Where a CDoingScope puts the code its close answered.
    int *CloseCodeSlot() { return &m_closeCode; }
    void SetCloseCode(int code) { m_closeCode = code; }
    int CloseCode() const { return m_closeCode; }

private:
    CProject &m_project;
    const XCommand &m_command;
    int m_closeCode = 0;
};

} // namespace kvx
