#pragma once

// CTrackRejectFixups: what a reject of a tracked change must repair beside the replay of its
// recorded steps (the co-manager groups are the doings' own fixers', TrackUndoFixers.h).
// Made for every item a reject processes (registered with the tracking) before its doings are
// played back, when its preparing steps run; it ends after the item went, when its finishing
// steps run:
// - rejecting a box add first deletes the drawings bound to the box (comments, labels made
//   after the add are not in its recorded steps), then accepts the moves that have come back to
//   where they started (their box is under its old manager again), so that nothing is left to
//   review of them;
// - rejecting a person add first takes the person out of every record that names it, so that
//   no record is left naming a person that is gone;
// - rejecting a box add or a move afterwards deletes the group the box hung in when the group
//   is left empty (a group made along with the add, untracked, is not taken back by the replay);
//   when the box had joined co-managers and one of them at most is left, the arrangement ends:
//   the one left takes the co-manager box's place and the shared subordinates, as when a
//   co-manager moves out of a pair (a change of the reject's step, which its undo takes back);
// - rejecting an assignment afterwards takes the person off its staging-area entry in the
//   box's hierarchy: the person is back in the box and waits no more.

#include "Corvalin/Tracking/TrackFixer.h"
#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CPerson;
class CPosition;
class CTrackItem;

class CTrackRejectFixups final : public ITrackFixer
{
public:
    /// Runs the preparing steps that `item` calls for; nothing for edits and deletions.
    explicit CTrackRejectFixups(CTrackItem &item);
    /// Runs the finishing steps.
    ~CTrackRejectFixups() override;
    CTrackRejectFixups(const CTrackRejectFixups &) = delete;
    CTrackRejectFixups &operator=(const CTrackRejectFixups &) = delete;

    /// Whether a finishing step is left.
    bool HasWork() const { return (m_assigned && m_assignmentBox) || m_manager || m_pair; }

private:
    void releaseBoundDrawings(CTrackItem &item);
    void acceptCancelledMoves(CTrackItem &item);
    void releasePersonLinks(CTrackItem &item);
    void prepareAssignment(CTrackItem &item);
    void clearStagingEntry();
    void rememberManager(CTrackItem &item);
    void dropEmptiedGroup();
    void endLoneCoManager();

    XPtr<CPerson> m_assigned;
    XPtr<CPosition> m_assignmentBox;
    XPtr<CPosition> m_manager; ///< what the added or moved box hung under
    XPtr<CPosition> m_pair;    ///< the box whose co-managers the added or moved box joined
};

} // namespace kvx
