#include "Corvalin/Tracking/UndoKeeper.h"

#include "Corvalin/Tracking/ChangeMap.h"
#include "Corvalin/Undo/Doing.h"

#include <new>
#include <vector>

namespace kvx {

bool CUndoKeeper::TakeLive(const CDoing &step)
{
    if (m_live || step.ByteCount() == 0)
        return false;
    XPtr<CDoing> copy;
    copy.Assign(new (std::nothrow) CDoing());
    if (!copy)
        return false;
    const std::vector<unsigned char> bytes = step.CopyBytes();
    if (!CDoing::InitFromBuffer(copy.Get(), bytes.data(), static_cast<int>(bytes.size())))
        return false;
    m_live = CSelfDestroyDoing(copy.Get());
    return true;
}

bool CUndoKeeper::Split(const void *, int, QByteArray &, QByteArray &) const
{
    // The storable form of undo records (objects named by lasting identities instead of
    // addresses) is not read yet; bytes from outside are never taken as records.
    return false;
}

void CUndoKeeper::CollectChanges(CChangeMap &changes) const
{
    if (m_live)
        changes.Add(m_live.Get());
}

void CUndoKeeper::Clear()
{
    m_live.Reset();
    m_head.clear();
    m_body.clear();
}

} // namespace kvx
