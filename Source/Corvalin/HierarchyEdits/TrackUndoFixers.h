#pragma once

// The fixer factory around the replay of a tracked box removal or move (a doing's undo, redo or
// reject). Taking a box out of a co-manager pair ends the pair's arrangement with work the
// doing does not hold (the co-manager box goes, the staying co-manager becomes a plain
// subordinate); the doing keeps the branch style its box left (its fixer value). So:
// - undoing the removal or move (CDelUndo, CMoveUndo): once every twin of the box is back
//   under its owner, the owner takes the kept co-manager style again, which forms the group;
// - redoing it (CDelRedo, CMoveRedo): before the replay, a pair the box leaves ends its
//   arrangement as the edit did (a co-manager track solver), the staying co-manager keeping
//   the shared subordinates.
// A shared subordinate's removal or move keeps the co-manager style too, and its fixers put the
// co-manager box's demote groups back around the replay. A move doing that also moved boxes
// away from the moved box (a branch that joined co-managers and handed its subordinates to
// their co-manager box) gets the move fixers whatever its fixer value: they regroup the
// handed subordinates after a redo and drop the groups an undo empties. Other doings whose
// fixer value is no co-manager style get no fixer. The factory registers its two entries with
// the tracking (TrackFixer.h) when the engine is loaded.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <memory>

namespace kvx {

class CPosition;
class ITrackFixer;

namespace track_fixers {

/// Fixer kinds of the factory's second entry.
enum EFixerKind : int {
    fkRemoval = 1,
    fkMove = 2,
};

/// The factory's second entry: the fixer of kind `kind` (EFixerKind) for `box` under
/// `manager` with the kept style; mode 0 undo, 1 redo. Null for other kinds or modes.
std::unique_ptr<ITrackFixer> MakeFixer(int kind, std::int32_t style, CPosition *manager,
                                       CPosition *box, int mode);

} // namespace track_fixers
} // namespace kvx
