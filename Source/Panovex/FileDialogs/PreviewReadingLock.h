#pragma once
// CPreviewReadingLock: the template-reading lock taken by a preview's worker, awaited in short
// tries so that a read asked to stop gives up waiting at once. Held until the object goes.

#include "Panovex/FileDialogs/PreviewToken.h"

namespace zt::platform {
class NamedMutex;
}

namespace kvx {

class CPreviewReadingLock
{
public:
    /// Waits for `mutex` (none: nothing to wait for) until it is taken or `token` is set.
    CPreviewReadingLock(zt::platform::NamedMutex *mutex, const PreviewTokenPtr &token);
    ~CPreviewReadingLock();
    CPreviewReadingLock(const CPreviewReadingLock &) = delete;
    CPreviewReadingLock &operator=(const CPreviewReadingLock &) = delete;

    /// Whether the read may go on: the lock is held, or there is none to take.
    bool IsHeld() const { return m_held; }

private:
    zt::platform::NamedMutex *m_mutex;
    bool m_locked = false;
    bool m_held = false;
};

} // namespace kvx
