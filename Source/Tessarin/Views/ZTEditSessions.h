#pragma once

// CZTEditSessions: which edit session writes a project. A document's model lends its session
// out under the project it holds for as long as it holds it; the writers, which know the
// project of what they change (an element's model object, a view's chart), find it here.
// A project no document holds has none; nor has a project written on another thread than the
// one its session lives on (a chart laid out off the user-interface thread writes in the
// engine's own steps, as a project alone does).

namespace kvx {

class IZTEditSession;
class XProject;

class CZTEditSessions
{
public:
    /// `session`, which lives on the calling thread, writes `project` from now on (replacing
    /// any other); nothing for a null one.
    static void Lend(XProject *project, IZTEditSession *session);
    /// `project` has no session any more, when `session` was its session.
    static void Withdraw(XProject *project, IZTEditSession *session);
    /// The session that writes `project` when it lives on the calling thread; null otherwise.
    static IZTEditSession *Of(XProject *project);
};

} // namespace kvx
