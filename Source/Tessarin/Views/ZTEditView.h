#pragma once

// IZTEditView: what the chart's elements ask of the chart view they are edited in while they
// lay themselves out again around an in-place editor: the view's conversion from chart inches
// to its device pixels, repainting a device rectangle, and a batch of repaints that the view
// shows at once when the outermost batch ends. The chart view implements it.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Platform/Gdi/Geometry.h"

namespace kvx {

class IZTEditView
{
public:
    /// `rect` (chart inches) in the view's device pixels.
    virtual zt::platform::Rect ABStoDP(const CDRect &rect) = 0;
    /// Marks `rect` (device pixels) for repainting, its background erased when `erase`.
    virtual void InvalidateRect(const zt::platform::Rect &rect, bool erase) = 0;
    /// Opens and closes a batch of repaints; batches nest.
    virtual void BeginUpdateBatch() = 0;
    virtual void EndUpdateBatch() = 0;

protected:
    ~IZTEditView() = default;
};

/// A batch of repaints of `view` (none: nothing) for the scope's lifetime.
class CZTEditViewBatch
{
public:
    explicit CZTEditViewBatch(IZTEditView *view)
        : m_view(view)
    {
        if (m_view)
            m_view->BeginUpdateBatch();
    }
    ~CZTEditViewBatch()
    {
        if (m_view)
            m_view->EndUpdateBatch();
    }
    CZTEditViewBatch(const CZTEditViewBatch &) = delete;
    CZTEditViewBatch &operator=(const CZTEditViewBatch &) = delete;

private:
    IZTEditView *m_view;
};

} // namespace kvx
