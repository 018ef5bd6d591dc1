#pragma once

// CZTWaitCursor: shows the application's wait cursor while it lives, unless suppressed. The
// chart library draws no widgets: the application hands in how its cursor is started (+1) and
// ended (-1); without one the guard does nothing.

namespace kvx {

class CZTWaitCursor
{
public:
    /// How the application starts (+1) and ends (-1) its wait cursor.
    using Hook = void (*)(int step);
    /// Sets the application's hook (none: wait cursors show nothing); answers the one before.
    static Hook SetHostHook(Hook hook);

    explicit CZTWaitCursor(bool suppressed = false);
    ~CZTWaitCursor();
    /// Copies the flag only: each guard ends what it started itself.
    CZTWaitCursor &operator=(const CZTWaitCursor &other);
    CZTWaitCursor(const CZTWaitCursor &) = delete;

    bool IsSuppressed() const { return m_suppressed; }

private:
    bool m_suppressed;
    /// Whether this guard started the cursor (and so ends it).
    bool m_started = false;
};

} // namespace kvx
