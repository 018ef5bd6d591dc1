#pragma once

// CPostUndoAction: run with a deletion doing the delete-item post-step has just undone. The
// objects the step deleted are back in the model for that moment: their information is
// written (the doing's field 81), and the shared format objects they use are kept with the
// doing, so that a reopened chart can bring them back. CSoulEnumerator lists those objects.
// The replay runs under the project's undo lock (nothing of it is recorded); writing the
// information is the one change recorded, so that undoing the deletion takes it away too.

#include "Corvalin/Tracking/Undoer.h"
#include "Corvalin/Undo/Doing.h"

#include <unordered_set>
#include <vector>

namespace kvx {

class CDataUnknown;

/// The objects a step deleted: the own object of each life record of a deletion.
class CSoulEnumerator final : public IBufObjEnumer
{
public:
    std::uint32_t GetMask() override { return drfOld; }
    bool Visit(CDataUnknown **slot, int property, std::uint32_t operation, int role) override;

    /// The deleted objects in the order the step names them, each once.
    std::vector<CDataUnknown *> souls;

private:
    std::unordered_set<CDataUnknown *> m_named; ///< the members of `souls`
};

class CUndoLocker;

class CPostUndoAction final : public IPostAction
{
public:
    /// `lock`: the undo lock the replay runs under (may be null: the action then does
    /// nothing). The information is written as an exception to it, so that it is recorded.
    explicit CPostUndoAction(CUndoLocker *lock)
        : m_lock(lock)
    {}
    void Run(CTrackDoing &doing) override;
    /// Doings whose information was written.
    int Written() const { return m_written; }

private:
    CUndoLocker *m_lock;
    int m_written = 0;
};

} // namespace kvx
