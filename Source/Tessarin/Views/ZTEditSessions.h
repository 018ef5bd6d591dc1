#pragma once

// CZTEditSessions: which edit session writes a project. A document's model lends its session
// out under the project it holds for as long as it holds it; the writers, which know the
// project of what they change (an element's model object, a view's chart), find it here.
// A project no document holds has none.

namespace kvx {

class IZTEditSession;
class XProject;

class CZTEditSessions
{
public:
    /// `session` writes `project` from now on (replacing any other); nothing for a null one.
    static void Lend(XProject *project, IZTEditSession *session);
    /// `project` has no session any more, when `session` was its session.
    static void Withdraw(XProject *project, IZTEditSession *session);
    /// The session that writes `project`; null for none.
    static IZTEditSession *Of(XProject *project);
};

} // namespace kvx
