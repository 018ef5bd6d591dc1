#include "Panovex/FileDialogs/PreviewReadingLock.h"

#include "Platform/NamedMutex/NamedMutex.h"

namespace kvx {

namespace {
/// How long one try waits, in milliseconds.
constexpr int kPreviewLockTryMs = 10;
} // namespace

CPreviewReadingLock::CPreviewReadingLock(zt::platform::NamedMutex *mutex,
                                         const PreviewTokenPtr &token)
    : m_mutex(mutex)
{
    if (!m_mutex) {
        m_held = !(token && token->IsCancelled());
        return;
    }
    while (!(token && token->IsCancelled())) {
        if (m_mutex->tryLock(kPreviewLockTryMs)) {
            m_locked = true;
            break;
        }
    }
    m_held = m_locked;
}

CPreviewReadingLock::~CPreviewReadingLock()
{
    if (m_locked)
        m_mutex->unlock();
}

} // namespace kvx
