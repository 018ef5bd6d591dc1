#pragma once
// TLockedGrid<T>: an update lock over a grid view. While a grid is locked, scroll-bar updates
// and redraws are only recorded; when the outermost CUpdateLocker ends they run once each,
// the scroll-bar update first. Guards nest and end in reverse order; a guard made with no grid
// does nothing, and one that outlives its grid does nothing when it ends.

#include <algorithm>
#include <vector>

namespace kvx {

template <class T>
class TLockedGrid : public T
{
public:
    class CUpdateLocker
    {
    public:
        explicit CUpdateLocker(TLockedGrid *grid)
            : m_grid(grid)
        {
            if (!m_grid)
                return;
            m_grid->LockerAdd(this);
            m_previous = m_grid->m_locked;
            m_grid->m_locked = true;
            if (!m_previous)
                m_grid->m_pending = 0;
        }
        ~CUpdateLocker()
        {
            if (m_grid) {
                m_grid->LockerDel(this);
                m_grid->m_locked = m_previous;
                if (!m_grid->m_locked) {
                    const unsigned pending = m_grid->m_pending;
                    if (pending & pendingScrollBars)
                        m_grid->OnSwUpdateScrollBars();
                    if (pending & pendingRedraw)
                        m_grid->OnSwDoRedraw();
                    m_grid->m_pending = 0;
                }
            }
            m_grid = nullptr;
        }
        CUpdateLocker(const CUpdateLocker &) = delete;
        CUpdateLocker &operator=(const CUpdateLocker &) = delete;

    private:
        friend class TLockedGrid;
        TLockedGrid *m_grid = nullptr;
        bool m_previous = false;
    };

    using T::T;
    ~TLockedGrid() override
    {
        for (CUpdateLocker *locker : m_lockers)
            locker->m_grid = nullptr;
    }

    /// Asks for a scroll-bar update: deferred while locked.
    virtual void OnSwUpdateScrollBars()
    {
        if (m_locked) {
            m_pending |= pendingScrollBars;
            return;
        }
        DoUpdateScrollBars();
        m_pending &= ~pendingScrollBars;
    }
    /// Asks for a redraw: deferred while locked.
    virtual void OnSwDoRedraw()
    {
        if (m_locked) {
            m_pending |= pendingRedraw;
            return;
        }
        DoRedraw();
        m_pending &= ~pendingRedraw;
    }
    bool IsLocked() const { return m_locked; }

protected:
    static constexpr unsigned pendingScrollBars = 0x1;
    static constexpr unsigned pendingRedraw = 0x2;

    /// The view's own scroll-bar update and redraw.
    virtual void DoUpdateScrollBars() { this->updateGeometries(); }
    virtual void DoRedraw() { this->viewport()->update(); }

    bool LockerAdd(CUpdateLocker *locker)
    {
        m_lockers.push_back(locker);
        return true;
    }
    bool LockerDel(CUpdateLocker *locker)
    {
        auto at = std::find(m_lockers.begin(), m_lockers.end(), locker);
        if (at == m_lockers.end())
            return false;
        m_lockers.erase(at);
        return true;
    }

private:
    std::vector<CUpdateLocker *> m_lockers;
    bool m_locked = false;
    unsigned m_pending = 0;
};

} // namespace kvx
