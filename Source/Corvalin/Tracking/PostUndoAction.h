#pragma once

// CPostUndoAction: run with a deletion doing the delete-item post-step has just undone. The
// objects the step deleted are back in the model for that moment: their information is
// written (the doing's field 81), and the shared format objects they use are kept with the
// doing, so that a reopened chart can bring them back. CSoulEnumerator lists those objects.

#include "Corvalin/Tracking/Undoer.h"
#include "Corvalin/Undo/Doing.h"

#include <vector>

namespace kvx {

class CDataUnknown;

/// The objects a step deleted: the own object of each life record of a deletion.
class CSoulEnumerator final : public IBufObjEnumer
{
public:
    std::uint32_t GetMask() override { return drfOld; }
    bool Visit(CDataUnknown **slot, int property, std::uint32_t operation, int role) override;

    std::vector<CDataUnknown *> souls;
};

class CPostUndoAction final : public IPostAction
{
public:
    void Run(CTrackDoing &doing) override;
    /// Doings whose information was written.
    int Written() const { return m_written; }

private:
    int m_written = 0;
};

} // namespace kvx
