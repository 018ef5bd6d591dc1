#pragma once

// CZTViewUpdator: a scope over a change of a chart view's content. The outermost scope on a
// view holds the view's offscreen lock; when it ends (or on Update) the view repaints what the
// change invalidated once, from its offscreen picture, unless the scope was locked or
// aborted. Inner scopes on the same view own nothing, so nested changes repaint once.

namespace kvx {

class CZTView;

class CZTViewUpdator
{
public:
    /// `view` may be null: the scope then does nothing.
    explicit CZTViewUpdator(CZTView *view);
    /// Runs Update.
    ~CZTViewUpdator();
    CZTViewUpdator(const CZTViewUpdator &) = delete;
    CZTViewUpdator &operator=(const CZTViewUpdator &) = delete;

    /// The scope ends without repainting (the lock is still given back).
    void Lock() { m_locked = true; }
    /// Gives the view's offscreen lock back and repaints it once (see above); later calls do
    /// nothing.
    void Update();
    bool IsAbort() const { return m_aborted; }
    /// Whether this scope holds the view's offscreen lock.
    bool IsOwner() const { return m_ownsLock; }

protected:
    friend class CZTView;
    /// The view goes: the scope touches it no more.
    void Abort() { m_aborted = true; }

private:
    bool m_ownsLock = false;
    bool m_locked = false;
    bool m_aborted = false;
    CZTView *m_view;
};

} // namespace kvx
