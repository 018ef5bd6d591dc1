#pragma once
// IPgMarginsEvents: what the margins picture tells its owner while a line is dragged (the
// owner reads the dragged value with CPgMarginsCtl::GetDragMargin during the call) and while
// the mouse moves over it without a drag.

namespace kvx {

class IPgMarginsEvents
{
public:
    virtual ~IPgMarginsEvents() = default;

    virtual void OnLeftMarginDrag() = 0;
    virtual void OnTopMarginDrag() = 0;
    virtual void OnRightMarginDrag() = 0;
    virtual void OnBottomMarginDrag() = 0;
    /// Never sent by the picture; owners give it a body of their own.
    virtual void OnDragStop() = 0;
    virtual void OnHover() = 0;
    virtual void OnHeaderDrag() = 0;
    virtual void OnFooterDrag() = 0;
};

} // namespace kvx
