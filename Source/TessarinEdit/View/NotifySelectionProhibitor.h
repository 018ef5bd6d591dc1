#pragma once

// CNotifySelectionProhibitor: while one of these scopes lives (they nest), chart views tell
// nobody that their selection changed. The count is process-wide and belongs to the
// user-interface thread.

namespace kvx {

class CNotifySelectionProhibitor
{
public:
    CNotifySelectionProhibitor();
    ~CNotifySelectionProhibitor();
    CNotifySelectionProhibitor(const CNotifySelectionProhibitor &) = delete;
    CNotifySelectionProhibitor &operator=(const CNotifySelectionProhibitor &) = delete;

    /// Whether a scope is open.
    static bool IsNotifySelectionProhibited() { return m_bProhibitorCount > 0; }

private:
    static int m_bProhibitorCount;
};

} // namespace kvx
