#include "Corvalin/Tracking/TrackUndoer.h"

#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Tracking/TrackKinds.h"

namespace kvx {

CTrackUndoer::EDecision CTrackUndoer::Decide(const CTrackDoing &doing) const
{
    // Only removals and assignments can be replayed. An assignment is replayed when it took a
    // person out of a box; telling that needs the change's description, which a doing alone
    // does not give, so assignments are left as they are.
    if (track_kind::ChangeOf(doing.GetKind()) != track_kind::tkDelete)
        return EDecision::Skip;
    return m_redo ? EDecision::Redo : EDecision::Undo;
}

CTrackUndoer::EDecision CTrackUndoer::Apply(CTrackDoing &doing) const
{
    const EDecision decision = Decide(doing);
    if (!doing.Step())
        return EDecision::Skip;
    if (decision == EDecision::Undo)
        doing.UndoStep();
    else if (decision == EDecision::Redo)
        doing.RedoStep();
    return decision;
}

} // namespace kvx
