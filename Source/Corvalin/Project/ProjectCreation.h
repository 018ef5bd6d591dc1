#pragma once

// CProjectCreation: the project's operations that make new content, each call one undo step
// through the factory and commands: top-level objects by class, constants by name, scenarios
// (empty, a full copy, or with a first chart), easy designs and expression groups, and the
// switch of the document mode.

#include "Smorvale/Model/XPtr.h"

class QString;

namespace kvx {

class CDataUnknown;
class CProject;
class CProjectImpl;
class XChConstant;
class XChScenario;
class XChSubChart;
class XObj;
class XProject;

/// CProjectCreation::NewConstant of `project` for callers that hold the project by its model
/// interface; -1 for a project of another kind.
int NewProjectConstant(XProject *project, XPtr<XChConstant> *out, const QString &name);

class CProjectCreation final
{
public:
    CProjectCreation(CProject &project, CProjectImpl &impl)
        : m_project(project)
        , m_impl(impl)
    {}

    /// A new object of the class, made through the factory as one undo step with `id` or, for
    /// -1, the next free id of the class; the bare object into `out` (may be null). Answers
    /// its id, or -1 when nothing was made or the step took it back (`out` left as it is).
    int CreateTopLevel(int classId, int id, XPtr<XObj> *out);
    /// The same inside the caller's step (no step of its own); null when nothing was made.
    XPtr<CDataUnknown> MakeTopLevel(int classId, int id);
    /// Switches the document mode and answers the previous one; mode 3 deletes every profile,
    /// user index and report, leaving mode 3 gives the own sub-chart its box designs again.
    int SetDocumentMode(int mode);
    /// A new easy design (id -1: the next free id) whose design-item style names a property of
    /// that kind with all its members; answers its id, or -1 (nothing made) for a kind no
    /// property has or an id that cannot be used.
    int NewEasyDesign(XPtr<CDataUnknown> *out, int propKind, int id);
    /// The constant of that exact name, made (with a new id) when there is none; answers its
    /// id, -1 for an empty name or when nothing could be made.
    int NewConstant(XPtr<XChConstant> *out, const QString &name);
    /// A new scenario, empty or (given a `source`, of this or another project) a full copy of
    /// the source; answers its id, or -1 with nothing kept when the scenario or a part of the
    /// copy cannot be made.
    int NewScenario(XPtr<XChScenario> *out, XChScenario *source);
    /// A new scenario holding a hierarchy, a chart and its sub-chart; -1, with nothing kept,
    /// when a link of the chain cannot be made. With a `titleSource`, the sub-chart's first
    /// title takes that text as the holder's rich-text builder styles it; with `arrange`, the
    /// sub-chart's layout settings are told to arrange the new chart (option 2, value 0).
    int NewScenarioWithChart(XPtr<XChScenario> *out, const QString *titleSource = nullptr,
                             bool arrange = false);
    /// A new criteria and its expression group (same id), the group marked new; answers the id
    /// or -1.
    int NewExpGroup(XPtr<CDataUnknown> *out);

private:
    /// The first title of a new sub-chart takes `text` as the holder's rich-text builder
    /// styles it: its text style (one kind 6 command), then its text (one kind 5 command).
    void setFirstTitle(XChSubChart *subChart, const QString &text);

    CProject &m_project;
    CProjectImpl &m_impl;
};

} // namespace kvx
