#pragma once
// CChartStopRequest: a request that the chart library's long walks over the boxes of a chart
// on one thread end early: the layout run (between its steps, and between boxes while they
// are measured and outlined) and the drawing of the boxes. A worker that makes a chart's
// preview while the user may already have chosen another file sets one for that time; a walk
// that sees it set leaves what it has not reached undone, so that whatever was being made is
// unfinished and is thrown away by the one who set the request. Without a request set on the
// thread (everywhere else) nothing changes.

#include <atomic>

namespace kvx {

class CChartStopRequest
{
public:
    /// While it lives, the walks on this thread end early once `flag` is set (a flag another
    /// thread sets). Scopes nest; the inner one is looked at.
    class CScope
    {
    public:
        explicit CScope(const std::atomic<bool> &flag);
        ~CScope();
        CScope(const CScope &) = delete;
        CScope &operator=(const CScope &) = delete;

    private:
        const std::atomic<bool> *m_previous;
    };

    /// Whether the request of this thread's innermost scope has been made.
    static bool IsStopRequested();

    /// The request of this thread's innermost scope (null without one), for a walk that opens
    /// no scope itself and asks between each of its many steps: read once, looked at with
    /// IsMade at each step.
    static const std::atomic<bool> *ThreadRequest();
    /// Whether `request`, from ThreadRequest, has been made.
    static bool IsMade(const std::atomic<bool> *request)
    {
        return request && request->load(std::memory_order_relaxed);
    }
};

} // namespace kvx
