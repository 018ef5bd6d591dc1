#pragma once

// CScrollUpdateLock: brackets scroll-sensitive work on a chart view. The outermost scope sets
// the view's lock flag and calls ScrollLockUpdate, and at its end ScrollUnlockUpdate and clears
// the flag; scopes inside it do nothing.

namespace kvx {

class CZTView;

class CScrollUpdateLock
{
public:
    explicit CScrollUpdateLock(CZTView *view);
    ~CScrollUpdateLock();
    CScrollUpdateLock(const CScrollUpdateLock &) = delete;
    CScrollUpdateLock &operator=(const CScrollUpdateLock &) = delete;

    bool OwnsLock() const { return m_ownsLock; }

private:
    CZTView *m_view;
    bool m_ownsLock = false;
};

} // namespace kvx
