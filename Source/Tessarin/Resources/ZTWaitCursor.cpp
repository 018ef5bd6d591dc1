#include "Tessarin/Resources/ZTWaitCursor.h"

#include <atomic>

namespace kvx {

namespace {
std::atomic<CZTWaitCursor::Hook> s_waitCursorHook{nullptr};
} // namespace

CZTWaitCursor::Hook CZTWaitCursor::SetHostHook(Hook hook)
{
    return s_waitCursorHook.exchange(hook);
}

CZTWaitCursor::CZTWaitCursor(bool suppressed)
    : m_suppressed(suppressed)
{
    if (m_suppressed)
        return;
    if (Hook hook = s_waitCursorHook.load()) {
        hook(1);
        m_started = true;
    }
}

CZTWaitCursor::~CZTWaitCursor()
{
    // The hook that started the cursor may have been replaced since; the cursor is ended
    // through the one in place, as the application's cursor is one for all guards.
    if (!m_started)
        return;
    if (Hook hook = s_waitCursorHook.load())
        hook(-1);
}

CZTWaitCursor &CZTWaitCursor::operator=(const CZTWaitCursor &other)
{
    m_suppressed = other.m_suppressed;
    return *this;
}

} // namespace kvx
