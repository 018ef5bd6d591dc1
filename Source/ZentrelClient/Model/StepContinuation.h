#pragma once
// CStepContinuation: a step a user's next edit of what it made continues. A command that makes
// objects for the user to fill in at once (a line's new label, typed into next) offers its step
// for them; the first later step that edits one of them, when nothing came between, joins the
// offered step in the project's history, so that one undo takes the command and what was typed
// back together. Each object continues the step once; any other step in between ends the offer.

#include "Smorvale/Model/XPtr.h"

#include <vector>

namespace kvx {

class XChProject;
class XObj;

class CStepContinuation
{
public:
    /// Offers the newest step of `project`'s undo list to the first later edit of each of
    /// `objects` (identities only: they are never reached through the offer).
    void Offer(XChProject *project, const std::vector<XObj *> &objects);
    /// After the step that edited `object` closed: when `object` is offered and the offered
    /// step is the one just before the newest, the newest joins it and `object` leaves the
    /// offer. True when joined.
    bool Continue(XChProject *project, XObj *object);
    /// Whether `object` is still offered a continuation.
    bool IsOffered(const XObj *object) const;
    void Clear();

private:
    /// Held, so that no other step can take its place in memory while it is offered.
    XPtr<XObj> m_step;
    std::vector<const XObj *> m_objects;
};

} // namespace kvx
