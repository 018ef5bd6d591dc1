#pragma once

// CUndoHistory: a project's steps and its two lists of doings. Opening the outermost step makes
// the current doing into which the factory records; closing it commits the doing to the undo
// list or, for a failed step, plays it backwards at once and throws it away. Undo and redo move
// doings between the lists. Both lists keep the newest doing first.

#include "Corvalin/Undo/Doing.h"

#include <cstdint>
#include <deque>

namespace kvx {

class CUndoHistory
{
public:
    CUndoHistory();
    ~CUndoHistory();
    CUndoHistory(const CUndoHistory &) = delete;
    CUndoHistory &operator=(const CUndoHistory &) = delete;

    /// Result codes 0 to 9 are success, except 3 (cancelled); negative codes and codes from
    /// 10 up are failures.
    static bool IsFailure(int result) { return result == 3 || result < 0 || result > 9; }

    /// Opens a step; the outermost one makes the current doing (none inside a batch). Answers
    /// the new depth.
    int OpenStep(std::intptr_t code, bool undoable);
    /// Closes a step; the outermost close commits or rolls back the current doing. Answers the
    /// new depth.
    int CloseStep(int result);
    int GetStepDepth() const { return m_depth; }
    /// Raises the depth by one without opening a step: steps opened meanwhile only nest. With
    /// no current doing (after the outermost close) they record nothing. DropDepth lowers it
    /// again.
    void HoldDepth() { ++m_depth; }
    void DropDepth()
    {
        if (m_depth > 0)
            --m_depth;
    }
    /// The open step records nothing more: its doing is dropped without being played back.
    /// When the outermost step closes both lists are emptied, since their doings cannot be
    /// replayed over changes that were not recorded.
    void StopRecording();
    std::intptr_t GetStepCode() const { return m_code; }

    /// The doing that records the running step: null outside a step, in a batch and while a
    /// doing is being played.
    CDoing *Recorder() const { return m_replaying ? nullptr : m_current.Get(); }
    bool IsReplaying() const { return m_replaying; }

    /// Undoes |n| steps (n < 0) or redoes n steps (n > 0), as many as the lists hold. Changes
    /// recorded but not yet committed are rolled back first. Answers -4 (nothing done) inside a
    /// batch, else 0.
    int UndoRedo(int n);

    /// Bulk work without history: the first BeginBatch empties both lists.
    void BeginBatch();
    void EndBatch();
    bool IsInBatch() const { return m_batch > 0; }

    void SetUndoEnabled(bool enabled) { m_undoEnabled = enabled; }
    bool IsUndoEnabled() const { return m_undoEnabled; }

    /// Frees the doings of the chosen lists, newest first.
    void ClearHistory(bool undo, bool redo);
    /// Outside a step, makes the newest doing of the undo list part of the one before it, so
    /// that one undo takes both back; the older one's texts name the step. False (nothing
    /// changed) inside a step or with fewer than two doings.
    bool JoinNewest();

    const std::deque<XPtr<CDoing>> &UndoList() const { return m_undo; }
    const std::deque<XPtr<CDoing>> &RedoList() const { return m_redo; }

private:
    void rollBack(XPtr<CDoing> doing);
    static void freeList(std::deque<XPtr<CDoing>> &list);

    XPtr<CDoing> m_current;
    std::deque<XPtr<CDoing>> m_undo; ///< newest first
    std::deque<XPtr<CDoing>> m_redo; ///< newest first
    int m_depth = 0;
    int m_batch = 0;
    std::intptr_t m_code = 0;
    bool m_undoable = true;
    bool m_undoEnabled = true;
    bool m_replaying = false;
    bool m_unrecorded = false; ///< the open step stopped recording
};

} // namespace kvx
