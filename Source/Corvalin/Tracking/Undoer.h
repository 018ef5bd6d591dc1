#pragma once

// The undoers: play a tracked doing backwards or forwards where the model needs its records
// applied again, the deletions always and the assignments that took a person out of a box.
// Edits, additions and moves are never replayed. An undoer is copied per run over a doing
// list; after each replay it runs its post action (if any) with the doing.
// - CUndoerOpen replays with the doing's own fix-ups (the chart has just been read);
// - CUndoerSave replays without fix-ups (the delete-item post-step only looks at what the
//   undo brings back, and the redo that follows ends it as it was).

#include <memory>

namespace kvx {

class CTrackDoing;
class ITrackFixer;

/// Runs with a doing once an undoer has replayed it.
class IPostAction
{
public:
    virtual void Run(CTrackDoing &doing) = 0;

protected:
    ~IPostAction() = default;
};

class CUndoer
{
public:
    enum class EDecision : int {
        Skip = 0,
        Undo = 1,
        Redo = 2,
    };

    /// `redo`: the undoer plays doings forwards; otherwise backwards.
    CUndoer(bool redo, IPostAction *postRedo, IPostAction *postUndo)
        : m_redo(redo)
        , m_postRedo(postRedo)
        , m_postUndo(postUndo)
    {}
    virtual ~CUndoer() = default;
    CUndoer(const CUndoer &) = default;
    CUndoer &operator=(const CUndoer &) = delete;

    /// Whether the undoer looks at `doing` at all: deletions and assignments.
    virtual bool Accepts(const CTrackDoing &doing) const;
    /// Whether this undoer replays `doing`, and which way.
    EDecision Decide(CTrackDoing &doing) const;
    /// Replays `doing` as decided inside the fixer MakeFixer gives, then runs the post action
    /// of that direction; answers the decision. A doing without a live step is left alone
    /// (answered Skip).
    EDecision Apply(CTrackDoing &doing) const;

protected:
    virtual std::unique_ptr<ITrackFixer> MakeFixer(EDecision decision, CTrackDoing &doing) const = 0;

private:
    bool assignmentReplays(CTrackDoing &doing) const;

    bool m_redo;
    IPostAction *m_postRedo;
    IPostAction *m_postUndo;
};

class CUndoerOpen final : public CUndoer
{
public:
    using CUndoer::CUndoer;

protected:
    std::unique_ptr<ITrackFixer> MakeFixer(EDecision decision, CTrackDoing &doing) const override;
};

class CUndoerSave final : public CUndoer
{
public:
    using CUndoer::CUndoer;

protected:
    std::unique_ptr<ITrackFixer> MakeFixer(EDecision decision, CTrackDoing &doing) const override;
};

} // namespace kvx
