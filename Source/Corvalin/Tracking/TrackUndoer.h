#pragma once

// CTrackUndoer: plays tracked doings again where the model needs their records applied: the
// removals (and assignments that took a person out of a box) are undone or redone; edits,
// additions and moves are never replayed.

namespace kvx {

class CTrackDoing;

class CTrackUndoer
{
public:
    enum class EDecision {
        Skip,
        Undo,
        Redo,
    };

    /// `redo`: the undoer plays doings forwards; otherwise backwards.
    explicit CTrackUndoer(bool redo)
        : m_redo(redo)
    {}

    /// Whether this undoer replays `doing`, and which way.
    EDecision Decide(const CTrackDoing &doing) const;
    /// Replays `doing` as decided; answers the decision. A doing without a live step is left
    /// alone.
    EDecision Apply(CTrackDoing &doing) const;

private:
    bool m_redo;
};

} // namespace kvx
