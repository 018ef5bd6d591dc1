#pragma once
// CPreviewToken: the cancel mark of one preview read. Every read a preview starts has a token
// of its own; a newer selection, the preview's Abort and its destruction set it, and the
// read's worker looks at it between its steps and through the reading host it opens files
// with. Setting one preview's token never touches another preview's read.

#include <atomic>
#include <memory>

namespace kvx {

class CPreviewToken
{
public:
    void Cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    bool IsCancelled() const { return m_cancelled.load(std::memory_order_relaxed); }
    /// The mark itself, for the walks that look at a flag of their own kind.
    const std::atomic<bool> &Flag() const { return m_cancelled; }

private:
    std::atomic<bool> m_cancelled{false};
};

using PreviewTokenPtr = std::shared_ptr<CPreviewToken>;

} // namespace kvx
